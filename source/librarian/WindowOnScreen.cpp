// The framework's X11 layer is asked directly, through the headers it opens to its own
// plug-in wrappers for this; this file is compiled without the precompiled JUCE headers,
// which are made without them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "WindowOnScreen.h"

bool isWindowOnScreen (const juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr || ! component.isShowing())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return true;

    XWindowAttributes attributes {};
    const juce::XWindowSystemUtilities::ScopedXLock xLock;

    // Mapped under an ancestor that is not (a host's hidden window) is "unviewable".
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) peer->getNativeHandle(), &attributes) != 0
           && attributes.map_state == IsViewable;
   #else
    return true;
   #endif
}
