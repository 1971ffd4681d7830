#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// Timed delivery of MIDI messages for one output: senders queue blocks of events with
// a start time on the millisecond counter, and the sender's own thread hands each
// message to the device when it is due, in time order (equal times keep the order in
// which they were queued, and a block's events are never interleaved with another's).
//
// Queueing a block never allocates and never waits, so the audio thread may do it:
// events of up to inlineBytes bytes go into preallocated slots of a lock-free queue
// that any number of threads may fill at once. Longer messages (SysEx) are copied to
// the heap under a lock; only threads that may wait send those.
//
// Like JUCE's MidiOutput it drops a message that comes due more than 200 ms late (the
// limit is a constructor argument so tests of ordering can't lose messages to a slow
// machine), and
// stopping the thread discards what is queued; what is queued while it is stopped goes
// out after the next start.
class TimedMidiSender
{
public:
    // Hands one message to the device. Called on the sender's thread, or by sendNow on
    // the caller's; never two at once.
    using Deliver = std::function<void (const juce::MidiMessage&)>;

    static constexpr int inlineBytes = 16;
    static constexpr std::size_t defaultCapacity = 8192;   // events; a power of two
    static constexpr double defaultLateLimitMs = 200.0;

    explicit TimedMidiSender (Deliver deliver, std::size_t capacity = defaultCapacity,
                              double lateLimitMs = defaultLateLimitMs);
    ~TimedMidiSender();   // stops the thread

    // Queues every event of the block for startMs + samplePosition * 1000 / rate on the
    // millisecond counter. Returns false, queueing nothing, when the rate is not above 0
    // or the queue has no room for the whole block.
    bool queueBlock (const juce::MidiBuffer& block, double startMs, double rate);

    // Delivers one message at once from the calling thread.
    void sendNow (const juce::MidiMessage& message);

    // Discards everything queued and not yet delivered.
    void clearPending();

    // Starts the thread unless it runs. Returns whether it runs: a thread that cannot be
    // made (no thread or memory left) leaves the sender stopped, throws nothing, and a
    // later start may succeed. Meanwhile sendNow still delivers, and what is queued
    // waits for a start, as it does while the sender is stopped.
    bool start() noexcept;
    // Stops the thread, waiting at most timeoutMs for it; discards what was queued.
    // Returns false when the thread did not finish in time (it is then left to finish
    // on its own, delivering nothing more).
    bool stop (int timeoutMs = 5000);
    bool isRunning() const;

    // Nothing queued or waiting for its time.
    bool isIdle() const;

private:
    struct Core;
    struct Worker;
    static void run (std::shared_ptr<Core>, std::shared_ptr<Worker>, std::uint64_t generation);

    std::shared_ptr<Core> core;
    mutable std::mutex controlLock;   // start and stop
    std::shared_ptr<Worker> worker;

    JUCE_DECLARE_NON_COPYABLE (TimedMidiSender)
};
