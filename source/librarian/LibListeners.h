#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The listener list of the librarian's components: each listener once, added under a
// lock of its own, and called last registered first. A call stops when a listener
// deletes the component that calls (a DONE that closes its window, say).
template <typename Listener>
class LibListeners
{
public:
    void add (Listener* listener)
    {
        const juce::ScopedLock sl (lock);
        listeners.addIfNotAlreadyThere (listener);
    }

    void remove (Listener* listener)
    {
        const juce::ScopedLock sl (lock);
        listeners.removeFirstMatchingValue (listener);
    }

    template <typename Call>
    void callLastFirst (juce::Component& owner, Call&& call)
    {
        const juce::Component::SafePointer<juce::Component> alive (&owner);

        for (int i = listeners.size(); --i >= 0 && alive != nullptr;)
            if (i < listeners.size())
                call (*listeners.getUnchecked (i));
    }

private:
    juce::Array<Listener*> listeners;
    juce::CriticalSection lock;
};
