// The host's program list: the 99 slots of the model's program bank. Selecting one
// makes it the edit buffer; nothing goes to the synth, whose own banks and program are
// another matter.
#include "VantorAudioProcessor.h"
#include "core/model/ProgramBankAccess.h"

int VantorAudioProcessor::getNumPrograms()
{
    return Bank_Program::numSlots;
}

int VantorAudioProcessor::getCurrentProgram()
{
    int preset = model.currentPreset.load();
    if (preset < 0)
    {
        preset = 0;
        model.currentPreset = 0;
    }
    return preset;
}

void VantorAudioProcessor::setCurrentProgram (int index)
{
    // There are no other slots to select.
    if (! juce::isPositiveAndBelow (index, Bank_Program::numSlots))
        return;

    // Edits since the last selection are dropped: only an explicit store keeps them.
    model.currentPreset = index;
    ProgramBankAccess::loadSlotIntoEditBuffer (model, index);
    model.postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
}

const juce::String VantorAudioProcessor::getProgramName (int index)
{
    const juce::ScopedLock sl (model.lock);
    return model.programBank->getProgramName (index);
}

void VantorAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! juce::isPositiveAndBelow (index, Bank_Program::numSlots))
        return;

    {
        const juce::ScopedLock sl (model.lock);
        model.programBank->setProgramName (index, newName);
    }
    setCurrentProgram (index);
}
