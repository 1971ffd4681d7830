#pragma once

namespace juce { class Component; }

// Whether the user can see the window that holds a component: shown by us, on the
// desktop, and (on X11) viewable. A host may hide the window it embeds the editor in and
// keep the editor alive (Ardour does when its plug-in window is closed): the editor's
// own window then stays mapped and shown as far as the framework knows, and only the X
// server can tell that it is off the screen. Message thread.
bool isWindowOnScreen (const juce::Component&);
