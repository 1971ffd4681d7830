#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
    // JUCE's own Linux message loop step; the plug-ins are built without modal loops,
    // so tests pump the queue through this instead of runDispatchLoopUntil.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vantortest
{
    // Delivers pending messages (async updates, change messages, timers) on the calling
    // thread, which must be the message thread, for about the given time.
    inline void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        do
        {
            while (juce::dispatchNextMessageOnSystemQueue (true)) {}
            juce::Thread::sleep (1);
        } while (juce::Time::getMillisecondCounter() < end);
    }

    // Pumps until the condition holds or the time runs out; returns the condition.
    template <typename Condition>
    bool pumpUntil (Condition&& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            while (juce::dispatchNextMessageOnSystemQueue (true)) {}
            juce::Thread::sleep (1);
        }
        return true;
    }
}
