#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The interface's shared images, one set per plug-in instance, so every control of
// every editor opened for it draws from the same images.
class QorResor : public juce::Component
{
public:
    QorResor() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorResor)
};
