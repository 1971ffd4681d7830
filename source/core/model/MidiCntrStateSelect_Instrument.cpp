// Program selection of the instrument build: the echo also hands the host the bank
// select and program change on the host channel, when there is one.
#include "MidiCntrState.h"
#include "MidiCntrStateSteps.h"

void MidiCntrState::selectProgram (int global, bool sendToSynth, bool echo)
{
    if (! MidiCntrStateSteps::makeProgramCurrent (*this, global))
        return;

    if (echo)
    {
        MidiCntrStateSteps::echoSelectionAsProgramParameter (*this);

        const int bank = currentBank.load();
        const int program = currentProgram.load();
        const int channel = hostChannel.load();
        addControllerToHostBuffer (channel, 32, bank);
        if (channel >= 0 && channel <= 16 && program >= 0 && program <= 127)
            addToHostBuffer (juce::MidiMessage::programChange (juce::jmax (1, channel), program));
    }

    if (sendToSynth)
        MidiCntrStateSteps::sendSelectionToSynth (*this);
}
