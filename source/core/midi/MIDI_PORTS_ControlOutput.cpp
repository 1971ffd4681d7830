// The port manager's senders: every message for the synth leaves through one of these.
#include "MIDI_PORTS_Control.h"

namespace
{
    thread_local int realtimeDepth = 0;

    juce::MidiMessage controllerMessage (int channel, int controller, int value)
    {
        return juce::MidiMessage::controllerEvent (juce::jmax (1, channel), controller & 0x7F, value & 0x7F);
    }
}

MIDI_PORTS_Control::RealtimeScope::RealtimeScope() noexcept  { ++realtimeDepth; }
MIDI_PORTS_Control::RealtimeScope::~RealtimeScope() noexcept { --realtimeDepth; }
bool MIDI_PORTS_Control::RealtimeScope::isActive() noexcept    { return realtimeDepth > 0; }

//==============================================================================
// A sender's hold on the open output for the length of one send. Empty when the
// output is closed, or when a realtime thread found a port change under way.
class MIDI_PORTS_Control::OutputAccess
{
public:
    explicit OutputAccess (MIDI_PORTS_Control& p) : owner (p)
    {
        if (realtimeDepth > 0)
        {
            inside = owner.guard.tryBeginSend();
        }
        else
        {
            owner.guard.beginSend();
            inside = true;
        }

        if (inside && owner.outputOpen.load())
            output = owner.activeOutput;
    }

    ~OutputAccess()
    {
        if (inside)
            owner.guard.endSend();
    }

    MidiOutputPort* get() const noexcept { return output; }

private:
    MIDI_PORTS_Control& owner;
    bool inside = false;
    MidiOutputPort* output = nullptr;

    JUCE_DECLARE_NON_COPYABLE (OutputAccess)
};

//==============================================================================
bool MIDI_PORTS_Control::sendBlockTimed (const juce::MidiBuffer& block, double startMs, double rate)
{
    if (! (rate > 0.0) || ! outputOpen.load())
        return false;

    const OutputAccess access (*this);
    auto* output = access.get();
    if (output == nullptr)
        return false;

    // A block the output's queue has no room for is dropped whole: reported as not sent.
    return block.isEmpty() || output->sendBlockOfMessages (block, startMs, rate);
}

bool MIDI_PORTS_Control::sendController (int channel, int controller, int value)
{
    if (channel < 0 || channel > 16)
        return false;
    return sendShortMessagesNow ({ controllerMessage (channel, controller, value) });
}

bool MIDI_PORTS_Control::sendShortMessagesNow (std::initializer_list<juce::MidiMessage> messages)
{
    if (! outputOpen.load())
        return false;

    // Into the output first (this may wait for a port change), then the block's lock,
    // which is therefore only ever held for the queueing.
    const OutputAccess access (*this);
    auto* output = access.get();
    if (output == nullptr)
        return false;

    const juce::SpinLock::ScopedLockType sl (controllerBlockLock);
    controllerBlock.clear();
    for (const auto& m : messages)
        controllerBlock.addEvent (m, 0);
    return controllerBlock.isEmpty()
        || output->sendBlockOfMessages (controllerBlock, juce::Time::getMillisecondCounter(), 1000.0);
}

bool MIDI_PORTS_Control::sendSysex (const juce::MemoryBlock& message)
{
    const auto size = static_cast<int> (message.getSize());
    if (size <= 0 || ! outputOpen.load())
        return false;

    const int chunk = chunkSizeForMode (sysexChunkMode.load());
    const auto* bytes = static_cast<const juce::uint8*> (message.getData());

    if (size <= chunk)
    {
        juce::MidiBuffer block;
        block.addEvent (juce::MidiMessage (bytes, size), 0);
        return sendBlockTimed (block, juce::Time::getMillisecondCounter(), 1000.0);
    }

    // Too long for the output's queue: slices go straight out from this thread while
    // the background thread is stopped, so nothing queued lands between them. The
    // output can't be closed under the slices (this sender is inside the guard); other
    // senders go on queueing, and what they queue goes out after the restart.
    std::unique_lock<std::mutex> oneAtATime (chunkLock, std::defer_lock);
    if (realtimeDepth > 0 ? ! oneAtATime.try_lock() : (oneAtATime.lock(), false))
        return false;

    const OutputAccess access (*this);
    auto* output = access.get();
    if (output == nullptr)
        return false;

    output->clearAllPendingMessages();
    output->stopBackgroundThread();

    for (int offset = 0; offset < size; offset += chunk)
    {
        const int length = juce::jmin (chunk, size - offset);
        output->sendMessageNow (juce::MidiMessage (bytes + offset, length));
    }

    // A thread that cannot start again leaves an output that sends nothing on time:
    // from here on it is told as not open, and opening the port again starts anew.
    // (Senders are kept out of port changes, so this flag is not racing one.)
    if (! output->startBackgroundThread())
        outputOpen = false;
    return true;
}
