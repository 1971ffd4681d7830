#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Value-to-text rules for parameter display, note names and the common pop-up menu
// look. Stateless: every operation is static and safe on any thread.
class ParDes : public juce::Component
{
public:
    ParDes() = default;

    static juce::String valueText (int displayType, int value);

    // A new look for a pop-up menu; the caller owns it and keeps it alive while the
    // menu is shown.
    static juce::LookAndFeel_V2* menuLookAndFeel();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParDes)
};
