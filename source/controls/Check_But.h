#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A check box drawn from three small pictures, with a text label beside it. Each press
// toggles it and sends a change message; listeners read `ticked`. The label is drawn by
// the box itself or, when `labelInside` is false, by its parent through paintLabel.
class Check_But : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    Check_But();
    ~Check_But() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // Draws the label into the parent's graphics beside the box; nothing when the box
    // draws its label itself.
    void paintLabel (juce::Graphics&);

    bool ticked = false;
    juce::Colour labelColour { 0xff000000 };
    float labelHeight = 14.0f;
    bool labelInside = false;
    juce::String label;
    bool pressed = false;

private:
    juce::Image tickedImage, untickedImage, pressedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
