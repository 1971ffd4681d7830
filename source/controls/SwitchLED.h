#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off LED with a label beside it. A click on the LED (x up to 19) toggles it and
// sends a change message; the owner reads and writes `state` directly, and writing it
// neither repaints nor notifies.
class SwitchLED : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    SwitchLED();
    ~SwitchLED() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    juce::String label;
    bool state = false;
    juce::Colour labelColour { 0xfffefefe };
    float fontHeight = 10.0f;
    juce::Image ledImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchLED)
};
