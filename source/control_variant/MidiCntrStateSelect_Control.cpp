// Program selection of the control build: the host hears of it only through its
// program parameter, never as MIDI.
#include "core/model/MidiCntrState.h"
#include "core/model/MidiCntrStateSteps.h"

void MidiCntrState::selectProgram (int global, bool sendToSynth, bool echo)
{
    ProgramSelection::Value selected {};
    if (! MidiCntrStateSteps::makeProgramCurrent (*this, global, selected))
        return;

    if (echo)
        MidiCntrStateSteps::echoSelectionAsProgramParameter (*this, selected);

    if (sendToSynth)
        MidiCntrStateSteps::sendSelectionToSynth (*this, selected);
}
