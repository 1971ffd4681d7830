#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

// Shows a pop-up menu of the interface: asynchronously (a plug-in never spins a nested
// event loop inside its host), attached to a component, in the common menu look. The
// look lives until the menu has closed; the result goes to the given handler on the
// message thread, 0 when the menu was dismissed.
class QorMenu
{
public:
    static void showAsync (juce::PopupMenu menu, juce::Component* target, std::function<void (int)> handler);

private:
    QorMenu() = delete;
};
