#pragma once

#include "core/midi/MidiBackend.h"
#include "VirtualMidiWire.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vantortest
{
    // The test form of the MIDI seam: devices that exist only in this process.
    //
    // Input devices (what the plug-in reads from) are Sources: whatever a test or a
    // virtual synth emits on one reaches the callbacks of the started inputs opened on
    // it, on the emitting thread. Output devices (what the plug-in writes to) end in a
    // Sink; an opened output behaves like JUCE's MidiOutput: sendMessageNow hands the
    // bytes over at once, timed blocks wait in a queue for the port's background thread.
    //
    // Names may repeat; identifiers are unique. Every use of an output port after it
    // began closing counts as a violation (see violations()).
    class VirtualMidiBackend : public MidiBackend
    {
    public:
        using Bytes = std::vector<std::uint8_t>;
        // bytes of one message (or one slice of a chunked SysEx) and the time on the
        // millisecond counter it was due.
        using Sink = std::function<void (const Bytes& bytes, double dueMs)>;

        class Source
        {
        public:
            void emit (const juce::MidiMessage& message);
            void emit (const Bytes& bytes);

        private:
            friend class VirtualMidiBackend;
            struct Listener;
            std::mutex lock;
            std::vector<std::shared_ptr<Listener>> listeners;
        };

        VirtualMidiBackend();
        ~VirtualMidiBackend() override;

        // position -1 appends; otherwise the device is listed at that position.
        std::shared_ptr<Source> addInputDevice (const juce::String& name, const juce::String& identifier, int position = -1);
        void addOutputDevice (const juce::String& name, const juce::String& identifier, Sink sink, int position = -1);
        // A MIDI loop cable: an output and an input device of this name; what goes out
        // comes back in.
        void addLoopback (const juce::String& name, const juce::String& inputIdentifier, const juce::String& outputIdentifier);
        // Unlists a device. Ports already open on it stay usable.
        void removeDevice (const juce::String& identifier);
        // Replaces an output device's sink with nothing (its owner is going away).
        void disconnectOutput (const juce::String& identifier);

        // Waits until no open output port holds queued messages or is delivering one.
        bool waitUntilOutputsIdle (int timeoutMs) const;

        // How many events the open outputs' queues take before they refuse a timed block
        // as a full queue does; no limit by default.
        void setQueueCapacity (std::size_t events) noexcept   { counters->queueCapacity = events; }

        // While stalled, a sender handing a timed block to an open output waits at its
        // door, as a sender waits out a port change. waitForStalledSender answers once
        // one waits there.
        void stallTimedBlocks (bool shouldStall);
        bool waitForStalledSender (int timeoutMs);

        int violations() const noexcept        { return counters->violations.load(); }
        int openOutputPorts() const noexcept   { return counters->openOutputs.load(); }
        int openInputPorts() const noexcept    { return counters->openInputs.load(); }

        //==============================================================================
        juce::Array<juce::MidiDeviceInfo> availableInputs() override;
        juce::Array<juce::MidiDeviceInfo> availableOutputs() override;
        std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
        std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

        struct Counters
        {
            std::atomic<int> violations { 0 }, openOutputs { 0 }, openInputs { 0 };
            std::atomic<std::size_t> queueCapacity { SIZE_MAX };
            std::mutex stallLock;
            std::condition_variable stallChanged;
            bool stalled = false;
            int stalledSenders = 0;
        };
        struct OutputDevice;
        struct PortCore;
        class OutputPort;
        class InputPort;

    private:
        struct InputEntry  { juce::MidiDeviceInfo info; std::shared_ptr<Source> source; };
        struct OutputEntry { juce::MidiDeviceInfo info; std::shared_ptr<OutputDevice> device; };

        mutable std::mutex lock;
        std::vector<InputEntry> inputs;
        std::vector<OutputEntry> outputs;
        std::vector<std::weak_ptr<PortCore>> openPorts;
        std::shared_ptr<Counters> counters;
        std::vector<std::unique_ptr<VirtualMidiWire>> loopbacks;
    };
}
