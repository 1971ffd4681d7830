#include "JuceMidiBackend.h"
#include "TimedMidiSender.h"

#include <mutex>

namespace
{
    class JuceInputPort final : public MidiInputPort
    {
    public:
        explicit JuceInputPort (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}
        void start() override { input->start(); }
        void stop() override  { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;   // its destructor stops it
    };

    // JUCE's own timed send allocates a record per event on the caller's thread, which
    // the audio thread must never do. Timed blocks therefore go through our sender,
    // whose thread hands each message to the device when it is due; JUCE's background
    // thread is never started.
    class JuceOutputPort final : public MidiOutputPort
    {
    public:
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> out)
            : output (std::move (out)),
              // The sender's thread keeps its own share of the device: should a stop time
              // out, the device outlives this port until the thread lets go.
              sender ([device = output] (const juce::MidiMessage& m) { device->sendMessageNow (m); })
        {
        }

        ~JuceOutputPort() override { sender.stop(); }

        void sendMessageNow (const juce::MidiMessage& m) override  { sender.sendNow (m); }
        bool sendBlockOfMessages (const juce::MidiBuffer& b, double startMs, double rate) override
        {
            return sender.queueBlock (b, startMs, rate);
        }
        void clearAllPendingMessages() override { sender.clearPending(); }
        bool startBackgroundThread() override   { return sender.start(); }
        void stopBackgroundThread() override    { sender.stop (5000); }

    private:
        std::shared_ptr<juce::MidiOutput> output;
        TimedMidiSender sender;
    };

    std::mutex installLock;
    std::shared_ptr<MidiBackend> installed;
}

juce::Array<juce::MidiDeviceInfo> JuceMidiBackend::availableInputs()  { return juce::MidiInput::getAvailableDevices(); }
juce::Array<juce::MidiDeviceInfo> JuceMidiBackend::availableOutputs() { return juce::MidiOutput::getAvailableDevices(); }

std::unique_ptr<MidiInputPort> JuceMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (identifier.isEmpty() || callback == nullptr)
        return {};
    if (auto in = juce::MidiInput::openDevice (identifier, callback))
        return std::make_unique<JuceInputPort> (std::move (in));
    return {};
}

std::unique_ptr<MidiOutputPort> JuceMidiBackend::openOutput (const juce::String& identifier)
{
    if (identifier.isEmpty())
        return {};
    if (auto out = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutputPort> (std::move (out));
    return {};
}

//==============================================================================
std::shared_ptr<MidiBackend> MidiBackend::current()
{
    const std::lock_guard<std::mutex> g (installLock);
    if (installed == nullptr)
        installed = std::make_shared<JuceMidiBackend>();
    return installed;
}

void MidiBackend::install (std::shared_ptr<MidiBackend> backend)
{
    const std::lock_guard<std::mutex> g (installLock);
    installed = std::move (backend);
}
