// Program selection of the instrument build: the echo also hands the host the bank
// select and program change on the host channel, when there is one.
#include "MidiCntrState.h"
#include "MidiCntrStateSteps.h"

void MidiCntrState::selectProgram (int global, bool sendToSynth, bool echo)
{
    ProgramSelection::Value selected {};
    if (! MidiCntrStateSteps::makeProgramCurrent (*this, global, selected))
        return;

    if (echo)
    {
        MidiCntrStateSteps::echoSelectionAsProgramParameter (*this, selected);
        MidiCntrStateSteps::echoSelectionToHostMidi (*this, selected);
    }

    if (sendToSynth)
        MidiCntrStateSteps::sendSelectionToSynth (*this, selected);
}
