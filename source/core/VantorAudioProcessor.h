#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "CableListener.h"
#include "MidiClockMessages.h"
#include "MidiCntrState.h"

// The plug-in's audio processor: the host's bridge to the synth model. It is the one
// entry for every parameter change, whether from the host, the interface or the synth.
class VantorAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeListener,
                             public CableListener,
                             public juce::Timer,
                             public juce::ChangeBroadcaster
{
public:
    VantorAudioProcessor();
    ~VantorAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    // The index-based parameter interface: host index 0..878.
    using AudioProcessor::getParameterName;
    using AudioProcessor::getParameterText;
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;

    //==============================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void cableChanged (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface) override;
    void timerCallback() override;

    //==============================================================================
    // Audio passes through unchanged; output channels beyond the inputs are silenced.
    static void passAudioThrough (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels);

    //==============================================================================
    juce::AudioPlayHead::CurrentPositionInfo transportSnapshot;
    MidiCntrState model;
    int numHostParameters = 0;
    juce::HeapBlock<juce::uint8> gestureOpen;
    juce::Array<juce::int16> gestureEndQueue;
    MidiClockMessages clockMessages;
    juce::MidiBuffer clockBuffer;
    juce::CriticalSection clockLock;
    // Block processing: the host notes of one block on their way to the synth, and
    // when the last forwarded note is due (ms counter), so none overtakes another.
    juce::MidiBuffer thruBuffer;
    double lastThruDueMs = 0.0;

    static constexpr int gestureFlagCount = 2000;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantorAudioProcessor)
};
