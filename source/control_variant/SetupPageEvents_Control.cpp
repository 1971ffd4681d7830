// The control build has neither thru options nor a latency panel: their reports are
// ignored.
#include "mainwindow/SetupPageEvents.h"

namespace SetupPageEvents
{
bool setThruOption (MidiCntrState&, int, bool)
{
    return false;
}

bool applyLatencyReport (MidiCntrState&, MIDI_Setup&, juce::ChangeBroadcaster*)
{
    return false;
}
}
