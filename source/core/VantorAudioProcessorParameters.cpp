/*
 * Answers the host's index-based parameter calls through the model's host parameter list and name
 * table.
 */
#include "VantorAudioProcessor.h"

int VantorAudioProcessor::getNumParameters()
{
    return numHostParameters;
}

const juce::String VantorAudioProcessor::getParameterName (int index)
{
    if (! juce::isPositiveAndBelow (index, numHostParameters))
        return {};
    const int param = model.hostParameterList[index];
    // Numbers below firstSpecialRow are their own row, and numbers from 1024 follow
    // firstSpecialRow: with firstSpecialRow 800, 1027 reads row 803.
    const int row = param < model.firstSpecialRow ? param : model.firstSpecialRow + (param - 1024);
    return model.paramName[row];
}

float VantorAudioProcessor::getParameter (int)
{
    return 0.0f;
}

const juce::String VantorAudioProcessor::getParameterText (int)
{
    return {};
}

void VantorAudioProcessor::setParameter (int, float)
{
}
