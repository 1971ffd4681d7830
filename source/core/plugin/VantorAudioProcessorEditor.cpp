#include "VantorAudioProcessorEditor.h"
#include "VantorAudioProcessor.h"

VantorAudioProcessorEditor::VantorAudioProcessorEditor (VantorAudioProcessor& p)
    : AudioProcessorEditor (p)
{
    setSize (800, 400);
}

void VantorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1d20));
}
