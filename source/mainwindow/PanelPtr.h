#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <memory>

// An owned panel of the main window that may be null. The panel's class need only be
// declared where the pointer is declared or destroyed: the panel is deleted through its
// juce::Component base, so only the code that makes one needs its header.
template <typename Panel>
class PanelPtr
{
public:
    PanelPtr() = default;
    ~PanelPtr() { reset(); }

    // Takes ownership; the previous panel, if any, is deleted first.
    template <typename Made>
    Panel& reset (std::unique_ptr<Made> made)
    {
        reset();
        typed = made.get();
        owner = std::move (made);
        return *typed;
    }

    // The pointer reads null before the panel goes, so nothing reached from the panel's
    // destructor finds it half destroyed.
    void reset()
    {
        typed = nullptr;
        owner.reset();
    }

    // Gives up the panel without deleting it; the pointer reads null from here on.
    std::unique_ptr<juce::Component> release()
    {
        typed = nullptr;
        return std::move (owner);
    }

    Panel* get() const noexcept           { return typed; }
    Panel* operator->() const noexcept    { return typed; }
    Panel& operator*() const noexcept     { return *typed; }
    explicit operator bool() const noexcept { return typed != nullptr; }
    bool operator== (std::nullptr_t) const noexcept { return typed == nullptr; }
    bool operator!= (std::nullptr_t) const noexcept { return typed != nullptr; }
    // The panel as a component, for code that does not see the panel's class.
    juce::Component* component() const noexcept { return owner.get(); }

private:
    std::unique_ptr<juce::Component> owner;
    Panel* typed = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PanelPtr)
};
