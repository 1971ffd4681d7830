#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Lets any number of senders use an output at the same time and a port change exclude
// them all. A sender holds it from its check of the output until its send returns; a
// port change holds it while it swaps or removes an output, after waiting for the
// senders inside to leave. tryBeginSend never blocks, so the audio thread can use it:
// it fails only while a port change is under way.
class PortChangeGuard
{
public:
    bool tryBeginSend() noexcept
    {
        senders.fetch_add (1);
        if (! changing.load())
            return true;
        endSend();
        return false;
    }

    void beginSend()
    {
        while (! tryBeginSend())
        {
            std::unique_lock<std::mutex> l (waitLock);
            changeEnded.wait_for (l, std::chrono::milliseconds (1), [this] { return ! changing.load(); });
        }
    }

    // Never blocks: a port change that misses the wake-up sees the count within 1 ms.
    void endSend() noexcept
    {
        if (senders.fetch_sub (1) == 1 && changing.load())
            sendersLeft.notify_all();
    }

    void beginChange()
    {
        changeLock.lock();
        changing.store (true);
        std::unique_lock<std::mutex> l (waitLock);
        while (senders.load() != 0)
            sendersLeft.wait_for (l, std::chrono::milliseconds (1));
    }

    void endChange()
    {
        {
            const std::lock_guard<std::mutex> l (waitLock);
            changing.store (false);
        }
        changeEnded.notify_all();
        changeLock.unlock();
    }

    struct ScopedChange
    {
        explicit ScopedChange (PortChangeGuard& g) : guard (g) { guard.beginChange(); }
        ~ScopedChange() { guard.endChange(); }
        ScopedChange (const ScopedChange&) = delete;
        ScopedChange& operator= (const ScopedChange&) = delete;
        PortChangeGuard& guard;
    };

private:
    std::atomic<int> senders { 0 };
    std::atomic<bool> changing { false };
    std::mutex changeLock;   // one port change at a time; changes don't nest
    std::mutex waitLock;
    std::condition_variable sendersLeft, changeEnded;
};
