#pragma once

// Stand-ins the benchmarks share: MIDI devices that cost nothing, so a measured figure is
// our own code's, and the bare JUCE processor the baselines run.
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

#include "BarePassThrough.h"
#include "core/midi/MidiBackend.h"
#include "core/model/MidiCntrState.h"

namespace vantorbench
{
    // Leaves the settings folder as a user's instance finds it once the plug-in has been
    // used: the settings, the ports and a full bank data file (811,034 bytes), which every
    // instance reads. An instance that changed no bank writes none, so one bank is
    // changed here. False when the file could not be made.
    inline bool ensureStoredFiles()
    {
        constexpr juce::int64 fullBankDataFile = 811034;
        if (MidiCntrState::getBankDataFile().getSize() != fullBankDataFile)
        {
            MidiCntrState first;
            first.banks[0]->slots.set (0, static_cast<juce::uint8> (first.banks[0]->slots[0] ^ 1));
        }
        return MidiCntrState::getBankDataFile().getSize() == fullBankDataFile;
    }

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
        bool startBackgroundThread() override { return true; }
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
}
