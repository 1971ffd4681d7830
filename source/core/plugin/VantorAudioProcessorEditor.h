#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VantorAudioProcessor;

// The plug-in's window.
class VantorAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VantorAudioProcessorEditor (VantorAudioProcessor&);
    ~VantorAudioProcessorEditor() override = default;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantorAudioProcessorEditor)
};
