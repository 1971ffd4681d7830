#include "core/plugin/VantorAudioProcessor.h"

void VantorAudioProcessor::prepareToPlay (double, int)
{
}

void VantorAudioProcessor::releaseResources()
{
}

void VantorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    passAudioThrough (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
    midi.clear();
}
