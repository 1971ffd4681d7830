/*
 * Runs one worker thread that takes packets from a locked queue in push order and hands each to
 * the delivery function with the lock released. With a byte rate set, the worker keeps
 * lineFreeAtMs as the time the previous packet finished and sleeps until the current one would
 * have finished too. busy marks a packet in flight, so idle means an empty queue and no delivery
 * running. shutdown clears the queue and joins the worker.
 */
#include "VirtualMidiWire.h"

#include <juce_core/juce_core.h>

#include <chrono>

namespace vantortest
{
    VirtualMidiWire::VirtualMidiWire (Deliver deliverTo)
        : deliver (std::move (deliverTo)), thread ([this] { run(); })
    {
    }

    VirtualMidiWire::~VirtualMidiWire()
    {
        shutdown();
    }

    void VirtualMidiWire::shutdown()
    {
        {
            const std::lock_guard<std::mutex> g (lock);
            quit = true;
            queue.clear();
        }
        wake.notify_all();
        // A delivery function that calls shutdown runs on the worker itself, which cannot join
        // itself; it then returns to run, sees quit and exits.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
        // waitUntilIdle's predicate accepts quit, so waiters return true instead of timing out.
        idle.notify_all();
    }

    void VirtualMidiWire::push (Packet packet)
    {
        {
            const std::lock_guard<std::mutex> g (lock);
            // After shutdown, pushed packets are dropped.
            if (quit)
                return;
            queue.push_back (std::move (packet));
        }
        wake.notify_all();
    }

    void VirtualMidiWire::setBytesPerSecond (double rate)
    {
        const std::lock_guard<std::mutex> g (lock);
        bytesPerSecond = rate;
    }

    void VirtualMidiWire::clear()
    {
        const std::lock_guard<std::mutex> g (lock);
        queue.clear();
    }

    bool VirtualMidiWire::isIdle() const
    {
        const std::lock_guard<std::mutex> g (lock);
        return queue.empty() && ! busy;
    }

    bool VirtualMidiWire::waitUntilIdle (int timeoutMs) const
    {
        std::unique_lock<std::mutex> g (lock);
        return idle.wait_for (g, std::chrono::milliseconds (timeoutMs),
                              [this] { return quit || (queue.empty() && ! busy); });
    }

    void VirtualMidiWire::run()
    {
        std::unique_lock<std::mutex> g (lock);
        for (;;)
        {
            wake.wait (g, [this] { return quit || ! queue.empty(); });
            if (quit)
                return;

            auto packet = std::move (queue.front());
            queue.pop_front();
            busy = true;

            if (bytesPerSecond > 0.0)
            {
                // The line carries one byte after another: this packet starts when the
                // previous one has gone and takes its length in byte times.
                const double now = juce::Time::getMillisecondCounterHiRes();
                const double start = juce::jmax (now, lineFreeAtMs);
                // Example: a 10-byte packet at 3125 bytes per second on a free line finishes 3.2
                // ms from now; a second one pushed at once finishes 3.2 ms after that.
                lineFreeAtMs = start + 1000.0 * static_cast<double> (packet.size()) / bytesPerSecond;
                const auto due = std::chrono::steady_clock::now()
                                 + std::chrono::microseconds (static_cast<long long> ((lineFreeAtMs - now) * 1000.0));
                // Only quit ends this wait early, and the packet is then dropped undelivered.
                if (wake.wait_until (g, due, [this] { return quit; }))
                    return;
            }

            // Unlocked so that a delivery function can push, clear or query without deadlocking.
            g.unlock();
            deliver (packet);
            g.lock();

            busy = false;
            if (queue.empty())
                idle.notify_all();
        }
    }
}
