// The control build's setup page has no clock or thru options and no latency panel.
#include "mainwindow/MIDI_Setup.h"

void MIDI_Setup::addInstrumentParts() {}

void MIDI_Setup::fillInstrumentParts() {}

juce::ChangeBroadcaster* MIDI_Setup::latencyBroadcaster() const
{
    return nullptr;
}
