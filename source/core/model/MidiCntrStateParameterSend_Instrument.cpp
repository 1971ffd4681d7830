// Parameter sends of the instrument build: host automation reaches the synth after the
// MIDI latency it is given, so that it lines up with the audio the host hears.
#include "MidiCntrState.h"
#include "MidiCntrStateSteps.h"

void MidiCntrState::sendParameter (int param, int value, int delayMs, double sampleRateToUse)
{
    MidiCntrStateSteps::sendRunningNrpn (*this, param, value, delayMs, sampleRateToUse);
}
