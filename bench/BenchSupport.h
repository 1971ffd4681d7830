#pragma once

// Stand-ins the benchmarks share: MIDI devices that cost nothing, so a measured figure is
// our own code's, and the bare JUCE processor the baselines run.
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

#include "core/midi/MidiBackend.h"

namespace vantorbench
{
    // A backend with no inputs and one output device, named as given; each port opened on
    // it is made by `makePort`.
    class OneOutputBackend : public MidiBackend
    {
    public:
        using PortMaker = std::function<std::unique_ptr<MidiOutputPort>()>;

        OneOutputBackend (juce::String deviceName, PortMaker makePort)
            : name (std::move (deviceName)), make (std::move (makePort))
        {
        }

        juce::Array<juce::MidiDeviceInfo> availableInputs() override  { return {}; }
        juce::Array<juce::MidiDeviceInfo> availableOutputs() override { return { juce::MidiDeviceInfo (name, name) }; }
        std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return {}; }
        std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return make(); }

    private:
        const juce::String name;
        const PortMaker make;
    };

    // An output that only counts the events handed to it.
    class CountingOutput final : public MidiOutputPort
    {
    public:
        explicit CountingOutput (std::atomic<long>& c) : count (c) {}
        void sendMessageNow (const juce::MidiMessage&) override { ++count; }
        bool sendBlockOfMessages (const juce::MidiBuffer& b, double, double) override { count += b.getNumEvents(); return true; }
        void clearAllPendingMessages() override {}
        void startBackgroundThread() override {}
        void stopBackgroundThread() override {}

    private:
        std::atomic<long>& count;
    };

    // One output device, "Counter", whose ports count into `events`.
    class CountingBackend final : public OneOutputBackend
    {
    public:
        CountingBackend()
            : OneOutputBackend ("Counter", [this] { return std::make_unique<CountingOutput> (events); })
        {
        }

        std::atomic<long> events { 0 };
    };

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
