#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

class MidiCntrState;
class MIDI_Setup;

// What the main window does with the setup page's reports: opening and closing ports,
// setting the options and storing the latency values. Kept apart from the main window
// so each step is testable on a model and a page alone. Message thread only.
namespace SetupPageEvents
{
    // Carries out the page's last report (its code and value), all but "OK", whose
    // closing of the page is the owner's. Returns whether the code was one it handles.
    bool apply (MidiCntrState& model, MIDI_Setup& page);

    // The identity request and settings save that follow every option and port change.
    void closingSteps (MidiCntrState& model);

    // Opens the device the page listed at `index` (0 "NONE"), found again by its name,
    // after closing the port of that direction; writes the outcome back to the page.
    void choosePort (MidiCntrState& model, MIDI_Setup& page, bool isInput, int index);

    // Clock and program-change options; thru options where the build has them. Returns
    // false for a code the build does not handle.
    bool setOption (MidiCntrState& model, int code, bool on);
    bool setThruOption (MidiCntrState& model, int code, bool on);
    // Sets an option's model flag and its settings byte (1 on, 0 off).
    void storeOption (MidiCntrState& model, std::atomic<bool>& flag, std::size_t settingsByte, bool on);

    // Stores a latency preset and values in the model and the settings block (saved
    // with the block's next save).
    void storeLatency (MidiCntrState& model, int preset, const juce::Array<int>& values);

    // When `source` is the page's latency panel: stores what it holds and returns true.
    bool applyLatencyReport (MidiCntrState& model, MIDI_Setup& page, juce::ChangeBroadcaster* source);
}
