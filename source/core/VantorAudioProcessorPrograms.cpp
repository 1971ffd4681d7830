/*
 * Reports 99 programs and the current preset; the remaining program calls do nothing.
 */
#include "VantorAudioProcessor.h"

int VantorAudioProcessor::getNumPrograms()
{
    return 99;
}

int VantorAudioProcessor::getCurrentProgram()
{
    int preset = model.currentPreset.load();
    // A negative preset is reported as 0 and stored as 0 in the model, so later reads agree.
    if (preset < 0)
    {
        preset = 0;
        model.currentPreset = 0;
    }
    return preset;
}

void VantorAudioProcessor::setCurrentProgram (int)
{
}

const juce::String VantorAudioProcessor::getProgramName (int)
{
    return {};
}

void VantorAudioProcessor::changeProgramName (int, const juce::String&)
{
}
