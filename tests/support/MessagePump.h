#pragma once

#include <juce_events/juce_events.h>

#include "Patience.h"

namespace juce
{
    // JUCE's own Linux message loop step; the plug-ins are built without modal loops,
    // so tests pump the queue through this instead of runDispatchLoopUntil.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vantortest
{
    // Delivers every message already posted to the message thread (async updates, change
    // messages, calls) and those their handling posts in turn, then returns without
    // waiting. Enough for whatever the calling thread, the message thread, posted itself.
    // Other threads that keep posting could keep the queue from ever running empty, so
    // it gives up after many rounds rather than spin on.
    inline void dispatchPendingMessages()
    {
        for (int round = 0; round < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++round) {}
    }

    // Pumps messages until the condition holds or the time runs out; returns the
    // condition. For what another thread or a timer brings about.
    template <typename Condition>
    bool pumpUntil (Condition&& condition, int timeoutMs = patientMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            dispatchPendingMessages();
            juce::Thread::sleep (1);
        }
        return true;
    }

    // Pumps messages until the message thread has run every timer that falls due within
    // the given time from now, however late a loaded machine gets to them. What a test
    // needs before it checks that a timer did not act: a plain wait of that time proves
    // nothing when no timer message was delivered meanwhile.
    //
    // JUCE calls due timers in the order they fall due, so once a timer of our own
    // started now with this interval has been called, so has every earlier one.
    inline bool pumpTimersDueWithin (int milliseconds)
    {
        struct Marker : juce::Timer
        {
            void timerCallback() override { stopTimer(); called = true; }
            bool called = false;
        } marker;

        marker.startTimer (juce::jmax (1, milliseconds));
        return pumpUntil ([&] { return marker.called; }, milliseconds + patientMs);
    }
}
