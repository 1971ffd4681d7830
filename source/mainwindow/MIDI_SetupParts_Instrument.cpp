// The setup page's instrument-build parts: the clock and thru options and the latency
// panel. The control build compiles its own file in their place.
#include "MIDI_Setup.h"
#include "MIDI_Sync.h"
#include "core/model/MidiCntrState.h"

// Creates the three optional boxes and the latency panel. It must run before the constructor's
// listener loop, or these boxes would never be subscribed.
void MIDI_Setup::addInstrumentParts()
{
    thruInToHostBox = std::make_unique<Check_But>();
    setupCheckBox (*thruInToHostBox, "THRU: MIDI In Port -> Host", 13.0f, { 390, 84, 300, 18 });
    addAndMakeVisible (*thruInToHostBox);

    thruHostToOutBox = std::make_unique<Check_But>();
    setupCheckBox (*thruHostToOutBox, "THRU: Host -> MIDI Out Port", 13.0f, { 390, 108, 300, 18 });
    addAndMakeVisible (*thruHostToOutBox);

    clockBox = std::make_unique<Check_But>();
    setupCheckBox (*clockBox, "Clock ON/OFF", 14.0f, { 60, 220, 300, 18 });
    addAndMakeVisible (*clockBox);

    auto panel = std::make_unique<MIDI_Sync>();
    // The typed pointer is kept for MIDI_Sync calls, while latencyPanel owns the same object as a
    // plain Component.
    sync = panel.get();
    latencyPanel = std::move (panel);
    latencyPanel->setBounds (373, 184, 300, 80);
    addAndMakeVisible (*latencyPanel);
}

void MIDI_Setup::fillInstrumentParts()
{
    // Unlike fillFromModel's version, this dereferences the boxes without a null check, so
    // addInstrumentParts must have run first.
    const auto tick = [] (Check_But& box, bool on) { box.ticked = on; box.repaint(); };
    tick (*clockBox, model->clockOn.load());
    tick (*thruHostToOutBox, model->thruHostToOut.load());
    tick (*thruInToHostBox, model->thruInToHost.load());

    sync->fillFromModel (*model);
}

juce::ChangeBroadcaster* MIDI_Setup::latencyBroadcaster() const
{
    // The owner subscribes to this to store latency changes in the model.
    return sync;
}
