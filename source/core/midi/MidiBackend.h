#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// The one door between the model and MIDI hardware. The port manager reaches devices
// only through these three small interfaces, so tests can put a virtual synth behind
// them. Production uses JUCE's MidiInput/MidiOutput (JuceMidiBackend).

// An opened input device. Delivers to the callback it was opened with while started;
// once stop() has returned (or the object is destroyed) no further callback arrives.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// An opened output device with a background thread that sends timed messages.
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    virtual void sendMessageNow (const juce::MidiMessage&) = 0;
    // Queues every event for startMs + samplePosition * 1000 / rate on the
    // millisecond counter; the background thread sends them in time order. Returns
    // false, queueing nothing, when the block can't be queued (a full queue).
    virtual bool sendBlockOfMessages (const juce::MidiBuffer&, double startMs, double rate) = 0;
    virtual void clearAllPendingMessages() = 0;
    // Returns whether the thread runs. One that cannot be started (no thread or memory
    // left) throws nothing: the port then sends only what is sent now.
    virtual bool startBackgroundThread() = 0;
    // Waits at most 5000 ms for the thread to finish.
    virtual void stopBackgroundThread() = 0;
};

class MidiBackend
{
public:
    virtual ~MidiBackend() = default;

    // Available devices, in the system's order; names may repeat, identifiers don't.
    virtual juce::Array<juce::MidiDeviceInfo> availableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> availableOutputs() = 0;

    // Empty results when the device can't be opened.
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    // The backend that port managers built from now on use: the installed one, or
    // JUCE's when none is installed. Installing affects only later port managers.
    static std::shared_ptr<MidiBackend> current();
    static void install (std::shared_ptr<MidiBackend> backend);   // nullptr: back to JUCE's
};
