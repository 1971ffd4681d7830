#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The 90 x 90 XY pad of the SLIDERS section: its vertical axis drives touch slider 1
// and its horizontal axis slider 2. A drag reports the values to the model's cable
// listeners as the specials 1025 and 1026; on release each axis whose latch is off
// falls back to 0. The pad keeps its own two values; its crosshair shows the model's
// slider positions, which come back by way of the host.
//
// The owner sets the scale, then the bounds. Message thread only.
class P_Pad : public juce::Component,
              public juce::ChangeBroadcaster
{
public:
    explicit P_Pad (MidiCntrState* model);
    ~P_Pad() override;

    // Reports what changed (vertical first), stores both and repaints; nothing at all
    // when neither changed.
    void sendValues (int vertical, int horizontal);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int value1 = 0;   // vertical, last reported as 1025
    int value2 = 0;   // horizontal, last reported as 1026
    float scale = 1.0f;

private:
    MidiCntrState* model;
    juce::Image padImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (P_Pad)
};
