// The instrument build's MIDI input callback: with thru on, the synth's messages go on
// to the host first; what the model itself needs of them is in MidiCntrStateInput.cpp.
#include "MidiCntrState.h"

void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (data == nullptr || size <= 0)
        return;

    if (thruInToHost.load() && data[0] != 0xF0)
    {
        const int kind = data[0] & 0xF0;

        if (kind == 0xB0 && size >= 3)
        {
            const int number = data[1], value = data[2];

            // NRPN controllers are the synth talking to the editor, not music for the host.
            if (number == 6 || number == 38 || number == 98 || number == 99)
            {
                handleSynthMessage (message);
                return;
            }

            addToHostBuffer (message);

            // A bank select alone selects only when no program is current; otherwise
            // the program change that follows does.
            if (number == 32 && value != currentBank.load())
            {
                const int program = currentSelection.storeBank (value).program;
                if (! juce::isPositiveAndBelow (program, 256))
                    selectFromSynth (value, program & 0xFF);
            }
            return;
        }

        addToHostBuffer (message);

        if (kind == 0xC0 && size >= 2)
            followProgramChange (data[1]);
        return;
    }

    handleSynthMessage (message);
}
