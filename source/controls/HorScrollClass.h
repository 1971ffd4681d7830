#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's page scroll bar: a position 0..range. A press on an end zone steps by
// one, a press on the track beside the thumb by pageStep, and a drag makes the thumb's
// centre follow the pointer. Each change sends a change message; the listener reads
// `position`. Nothing sets the position from outside.
class HorScrollClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    HorScrollClass();
    ~HorScrollClass() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}

    int range = 11;
    int position = 0;
    int pageStep = 2;
    int thumbWidth = 60;
    juce::Image stripImage;

private:
    // Track pixels per position; 0 or less when the bar is too narrow for the thumb to
    // travel.
    int unit() const noexcept;
    void moveTo (int newPosition);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorScrollClass)
};
