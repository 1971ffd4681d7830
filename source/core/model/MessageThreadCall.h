#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Runs a function on the message thread after trigger() is called from any thread.
// Several triggers before it runs make one call; destroying the object cancels a call
// that has not run yet, so its owner may go away at any time.
class MessageThreadCall : private juce::AsyncUpdater
{
public:
    explicit MessageThreadCall (std::function<void()> functionToRun) : function (std::move (functionToRun)) {}
    ~MessageThreadCall() override { cancelPendingUpdate(); }

    void trigger()   { triggerAsyncUpdate(); }

private:
    void handleAsyncUpdate() override   { function(); }

    std::function<void()> function;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadCall)
};
