#pragma once

// The baseline processor the benchmarks run, and the base of the bare bundle the
// instantiation benchmark loads: plain JUCE only, so the bundle links nothing of ours.
#include <juce_audio_processors/juce_audio_processors.h>

namespace vantorbench
{
    // The baseline processor: stereo in and out, audio passed through as it came (extra
    // outputs cleared), MIDI left as it is, no parameters, no state.
    class BarePassThrough : public juce::AudioProcessor
    {
    public:
        BarePassThrough()
            : AudioProcessor (BusesProperties()
                                  .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                  .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        {
        }

        const juce::String getName() const override               { return "Bare"; }
        void prepareToPlay (double, int) override                 {}
        void releaseResources() override                          {}
        using AudioProcessor::processBlock;
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
        {
            for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
                buffer.clear (ch, 0, buffer.getNumSamples());
        }
        double getTailLengthSeconds() const override              { return 0.0; }
        bool acceptsMidi() const override                         { return true; }
        bool producesMidi() const override                        { return true; }
        juce::AudioProcessorEditor* createEditor() override       { return nullptr; }
        bool hasEditor() const override                           { return false; }
        int getNumPrograms() override                             { return 1; }
        int getCurrentProgram() override                          { return 0; }
        void setCurrentProgram (int) override                     {}
        const juce::String getProgramName (int) override          { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override    {}
        void setStateInformation (const void*, int) override      {}
    };
}
