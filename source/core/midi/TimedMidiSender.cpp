#include "TimedMidiSender.h"
#include "HelperThread.h"
#include "WakeSignal.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    constexpr std::uint16_t longMessageMarker = 0xFFFF;
    constexpr double idleWaitMs = 500.0;
}

//==============================================================================
// The queue is a bounded ring of slots in the manner of Vyukov's MPMC queue: each slot
// carries a sequence number that says whose turn it is. A producer reserves a run of
// consecutive slots with one compare-and-swap on the tail, fills them and publishes
// each by advancing its sequence; the consumer (the sender's thread, or a clearing
// caller, one at a time under consumerLock) takes published slots in order.
struct TimedMidiSender::Core
{
    struct Slot
    {
        std::atomic<std::size_t> sequence { 0 };
        double dueMs = 0.0;
        std::uint16_t size = 0;   // longMessageMarker: the bytes wait in longMessages
        std::uint32_t blockLeft = 1;   // slots from this one to its block's last, inclusive
        std::uint8_t bytes[inlineBytes] {};
    };

    struct Pending
    {
        double dueMs = 0.0;
        std::uint64_t order = 0;   // queue order, for events due at the same time
        std::uint16_t size = 0;
        std::uint8_t bytes[inlineBytes] {};
        std::vector<std::uint8_t> longBytes;
    };

    // Heap order: the earliest due on top; equal times in queue order.
    static bool dueLater (const Pending& a, const Pending& b) noexcept
    {
        return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.order > b.order;
    }

    Core (Deliver d, std::size_t capacityToUse, double lateLimit)
        : lateLimitMs (lateLimit),
          deliver (std::move (d)),
          capacity (capacityToUse),
          mask (capacityToUse - 1),
          slots (new Slot[capacityToUse])
    {
        for (std::size_t i = 0; i < capacity; ++i)
            slots[i].sequence.store (i, std::memory_order_relaxed);
        pending.reserve (juce::jmin<std::size_t> (capacity, 1024));
    }

    // Producers -------------------------------------------------------------------
    bool reserve (std::size_t count, std::size_t& first) noexcept
    {
        auto pos = tail.load (std::memory_order_relaxed);
        for (;;)
        {
            // The consumer frees slots in order, so when the run's last slot is free for
            // this lap, all of the run is.
            const auto last = pos + count - 1;
            const auto seq = slots[last & mask].sequence.load (std::memory_order_acquire);
            const auto diff = static_cast<std::ptrdiff_t> (seq) - static_cast<std::ptrdiff_t> (last);

            if (diff == 0)
            {
                if (tail.compare_exchange_weak (pos, pos + count, std::memory_order_relaxed))
                {
                    first = pos;
                    return true;
                }
            }
            else if (diff < 0)
            {
                return false;   // full
            }
            else
            {
                pos = tail.load (std::memory_order_relaxed);
            }
        }
    }

    void publish (std::size_t position, std::size_t blockLeft, double dueMs, const std::uint8_t* data, int size) noexcept
    {
        auto& slot = slots[position & mask];
        slot.dueMs = dueMs;
        slot.blockLeft = static_cast<std::uint32_t> (blockLeft);
        if (size > inlineBytes)
        {
            slot.size = longMessageMarker;
        }
        else
        {
            slot.size = static_cast<std::uint16_t> (size);
            std::memcpy (slot.bytes, data, static_cast<std::size_t> (size));
        }
        slot.sequence.store (position + 1, std::memory_order_release);
    }

    // Consumer (under consumerLock) -----------------------------------------------
    // True when the block that starts at head is published whole. Taking a block only
    // whole keeps a later block, due earlier, from being delivered between its events
    // while its producer is still filling it. A producer publishes its slots in order,
    // so its last slot being published means all of them are.
    bool headBlockReady() const noexcept
    {
        const auto& first = slots[head & mask];
        if (first.sequence.load (std::memory_order_acquire) != head + 1)
            return false;
        const auto last = head + first.blockLeft - 1;
        return slots[last & mask].sequence.load (std::memory_order_acquire) == last + 1;
    }

    // Moves every whole published block into `pending`, in time order; or drops them.
    void drainQueue (bool keep)
    {
        for (std::size_t left = 0;;)
        {
            if (left == 0)
            {
                if (! headBlockReady())
                    return;
                left = slots[head & mask].blockLeft;
            }
            --left;
            auto& slot = slots[head & mask];

            Pending p;
            p.dueMs = slot.dueMs;
            if (slot.size == longMessageMarker)
            {
                const std::lock_guard<std::mutex> g (longLock);
                p.longBytes = std::move (longMessages.front());
                longMessages.pop_front();
                p.size = longMessageMarker;
            }
            else
            {
                p.size = slot.size;
                std::memcpy (p.bytes, slot.bytes, slot.size);
            }

            slot.sequence.store (head + capacity, std::memory_order_release);
            ++head;

            if (keep)
            {
                p.order = nextOrder++;
                pending.push_back (std::move (p));
                std::push_heap (pending.begin(), pending.end(), dueLater);
            }
        }
    }

    void deliverPending (const Pending& p)
    {
        const auto* data = p.size == longMessageMarker ? p.longBytes.data() : p.bytes;
        const int size = p.size == longMessageMarker ? static_cast<int> (p.longBytes.size()) : p.size;
        if (size <= 0)
            return;

        const juce::MidiMessage message (data, size, p.dueMs * 0.001);
        const std::lock_guard<std::mutex> g (deliverLock);
        if (deliver)
            deliver (message);
    }

    const double lateLimitMs;
    Deliver deliver;
    const std::size_t capacity, mask;
    std::unique_ptr<Slot[]> slots;
    alignas (64) std::atomic<std::size_t> tail { 0 };
    alignas (64) std::size_t head = 0;

    std::mutex consumerLock;          // one consumer at a time; guards head and pending
    std::vector<Pending> pending;     // taken from the queue; a heap by time
    std::uint64_t nextOrder = 0;
    std::mutex longLock;              // producers of long messages, and their list
    std::deque<std::vector<std::uint8_t>> longMessages;
    std::mutex deliverLock;           // the device is handed one message at a time

    // Producers wake the thread only when it may be asleep: a wake-up is a system call,
    // and a busy thread finds their events on its next pass anyway.
    void wakeIfAsleep() noexcept
    {
        std::atomic_thread_fence (std::memory_order_seq_cst);
        if (asleep.load (std::memory_order_relaxed) && asleep.exchange (false))
            wake.post();
    }

    // The thread's side: announces the sleep, then looks at the queue once more, so a
    // producer either sees the announcement or has its events seen here.
    void sleepFor (double ms)
    {
        asleep.store (true);
        std::atomic_thread_fence (std::memory_order_seq_cst);
        bool published;
        {
            const std::lock_guard<std::mutex> g (consumerLock);
            published = headBlockReady();
        }
        if (! published)
            wake.waitFor (ms);
        asleep.store (false);
    }

    WakeSignal wake;
    std::atomic<bool> asleep { false };
    std::atomic<std::uint64_t> generation { 0 };   // a thread runs while it matches
};

//==============================================================================
struct TimedMidiSender::Worker
{
    std::mutex lock;
    std::condition_variable finishedChanged;
    bool finished = true;
    std::thread thread;
};

//==============================================================================
TimedMidiSender::TimedMidiSender (Deliver deliver, std::size_t capacity, double lateLimitMs)
{
    // A ring indexed with a mask needs a power of two.
    std::size_t size = 2;
    while (size < capacity)
        size <<= 1;
    core = std::make_shared<Core> (std::move (deliver), size, lateLimitMs);
}

TimedMidiSender::~TimedMidiSender()
{
    stop();
}

bool TimedMidiSender::queueBlock (const juce::MidiBuffer& block, double startMs, double rate)
{
    if (! (rate > 0.0))
        return false;

    std::size_t count = 0;
    bool anyLong = false;
    for (const auto meta : block)
    {
        ++count;
        anyLong = anyLong || meta.numBytes > inlineBytes;
    }
    if (count == 0)
        return true;
    if (count > core->capacity)
        return false;

    auto& c = *core;
    std::unique_lock<std::mutex> longGuard (c.longLock, std::defer_lock);
    std::size_t longAdded = 0;
    if (anyLong)
    {
        // Added to the list before their slots are published, and in slot order, since
        // the slots of long messages are reserved under the same lock.
        longGuard.lock();
        for (const auto meta : block)
        {
            if (meta.numBytes > inlineBytes)
            {
                c.longMessages.emplace_back (meta.data, meta.data + meta.numBytes);
                ++longAdded;
            }
        }
    }

    std::size_t first = 0;
    if (! c.reserve (count, first))
    {
        for (; longAdded > 0; --longAdded)
            c.longMessages.pop_back();
        return false;
    }

    const double msPerOffset = 1000.0 / rate;
    std::size_t position = first;
    for (const auto meta : block)
    {
        c.publish (position, count - (position - first), startMs + msPerOffset * meta.samplePosition,
                   meta.data, meta.numBytes);
        ++position;
    }

    if (longGuard.owns_lock())
        longGuard.unlock();
    c.wakeIfAsleep();
    return true;
}

void TimedMidiSender::sendNow (const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> g (core->deliverLock);
    if (core->deliver)
        core->deliver (message);
}

void TimedMidiSender::clearPending()
{
    const std::lock_guard<std::mutex> g (core->consumerLock);
    core->drainQueue (false);
    core->pending.clear();
}

bool TimedMidiSender::isIdle() const
{
    const std::lock_guard<std::mutex> g (core->consumerLock);
    return core->pending.empty() && core->tail.load() == core->head;
}

//==============================================================================
void TimedMidiSender::run (std::shared_ptr<Core> corePtr, std::shared_ptr<Worker> w, std::uint64_t generation)
{
    auto& c = *corePtr;

    while (c.generation.load() == generation)
    {
        double waitMs = idleWaitMs;
        {
            const std::lock_guard<std::mutex> g (c.consumerLock);
            // Every wake-up posted so far is answered by this drain.
            while (c.wake.tryWait()) {}
            c.drainQueue (true);

            const double now = juce::Time::getMillisecondCounterHiRes();
            while (! c.pending.empty() && c.pending.front().dueMs <= now && c.generation.load() == generation)
            {
                std::pop_heap (c.pending.begin(), c.pending.end(), Core::dueLater);
                if (c.pending.back().dueMs > now - c.lateLimitMs)
                    c.deliverPending (c.pending.back());
                c.pending.pop_back();
            }

            if (! c.pending.empty())
                waitMs = juce::jmin (idleWaitMs, c.pending.front().dueMs - now);
        }

        if (c.generation.load() == generation)
            c.sleepFor (waitMs);
    }

    {
        const std::lock_guard<std::mutex> g (w->lock);
        w->finished = true;
    }
    w->finishedChanged.notify_all();
}

bool TimedMidiSender::start() noexcept
{
    const std::lock_guard<std::mutex> g (controlLock);
    if (worker != nullptr)
        return true;

    std::shared_ptr<Worker> w;
    try
    {
        w = std::make_shared<Worker>();
    }
    catch (...)
    {
        return false;
    }

    w->finished = false;
    const auto generation = ++core->generation;
    w->thread = HelperThread::start ([c = core, w, generation] { run (c, w, generation); });
    if (! w->thread.joinable())
        return false;

    worker = std::move (w);
    return true;
}

bool TimedMidiSender::stop (int timeoutMs)
{
    const std::lock_guard<std::mutex> control (controlLock);
    if (worker == nullptr)
        return true;

    auto w = std::move (worker);
    ++core->generation;
    core->wake.post();   // asleep or not: it must see the generation change now

    bool finished;
    {
        std::unique_lock<std::mutex> g (w->lock);
        finished = w->finishedChanged.wait_for (g, std::chrono::milliseconds (juce::jmax (0, timeoutMs)),
                                                [&] { return w->finished; });
    }

    if (! finished)
    {
        // Stuck in the device: it owns a share of everything it uses, and its
        // generation no longer matches, so once the device lets it go it delivers
        // nothing more and ends.
        w->thread.detach();
        return false;
    }

    w->thread.join();
    clearPending();
    return true;
}

bool TimedMidiSender::isRunning() const
{
    const std::lock_guard<std::mutex> g (controlLock);
    return worker != nullptr;
}
