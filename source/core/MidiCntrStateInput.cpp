/*
 * Receives whole MIDI messages and partial SysEx chunks from an input; both callbacks ignore them.
 */
#include "MidiCntrState.h"

void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&)
{
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
}
