#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/QorLabel.h"
#include "controls/RateSlider.h"

class MidiCntrState;

// The latency panel of the setup page (instrument build only; only *_Instrument files
// include this header). Outside Logic it edits one delay for the sample rate the host
// runs at; in Logic it offers the buffer-range presets, "USER" with its own delay. It
// keeps a copy of the values and broadcasts each change; its owner stores them in the
// model. Message thread only.
class MIDI_Sync : public juce::Component,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster
{
public:
    MIDI_Sync();
    ~MIDI_Sync() override;

    // Copies the model's latency state and shows it.
    void fillFromModel (const MidiCntrState& model);
    // The same from given values (rate index 0..5, preset, the seven delays).
    void fill (bool bufferRangeForm, int preset, int modelRateIndex, const juce::Array<int>& values);

    static juce::String rateName (int rateIndex);
    static juce::String presetName (int preset);

    static juce::PopupMenu buildPresetMenu();
    void handlePresetMenuResult (int itemId);

    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    bool hostIsLogic = false;
    int preset = 0;
    int rateIndex = 0;
    juce::Array<int> latencies;

    QorLabel presetField;
    QorLabel rateField;
    RateSlider delaySlider;
    juce::Label delayLabel;

    static constexpr int userValueIndex = 6;

private:
    void showDelay (bool show);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Sync)
};
