#pragma once

#include <chrono>
#include <thread>

namespace vantortest
{
    // How long a test waits for something before it gives up, in ms. Generous, because a
    // loaded machine may be slow, and free, because a passing test never waits it out:
    // every wait ends as soon as what it waits for has happened.
    constexpr int patientMs = 30000;

    // Waits on a thread of the test's own, which has no messages to deliver, until the
    // condition holds or the time runs out; returns the condition. On the message thread
    // use pumpUntil, which delivers messages meanwhile.
    template <typename Condition>
    bool waitUntil (Condition&& condition, int timeoutMs = patientMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::yield();
        }
        return true;
    }
}
