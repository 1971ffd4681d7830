// Parameter sends of the control build. It has no MIDI latency: every change, automated
// or not, goes to the synth at once, whatever delay the caller names.
#include "core/model/MidiCntrState.h"
#include "core/model/MidiCntrStateSteps.h"

void MidiCntrState::sendParameter (int param, int value, int, double)
{
    MidiCntrStateSteps::sendRunningNrpn (*this, param, value, 0, 0.0);
}
