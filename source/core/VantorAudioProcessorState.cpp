/*
 * Host calls to save and restore the whole state or the current program; none of them reads or
 * writes data.
 */
#include "VantorAudioProcessor.h"

void VantorAudioProcessor::getStateInformation (juce::MemoryBlock&)
{
}

void VantorAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock&)
{
}

void VantorAudioProcessor::setStateInformation (const void*, int)
{
}

void VantorAudioProcessor::setCurrentProgramStateInformation (const void*, int)
{
}
