// The control build's MIDI input callback: nothing of the synth's MIDI goes on to the
// host; every message goes straight to the model's own handling.
#include "core/model/MidiCntrState.h"

void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    handleSynthMessage (message);
}
