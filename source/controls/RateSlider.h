#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The latency panel's delay slider (instrument build): a fixed 200 x 18 bar with a
// minus arrow square at its left end and a plus arrow square at its right end, showing
// the value in whole milliseconds followed by " ms". The track between the arrows
// (x 18..182) spans 0..maximum; a drag there sets the value, a held arrow steps it by
// one every 100 ms. Every drag event and every step sends a change message; the
// listener reads the value.
//
// Only instrument-build files include this header. Message thread only.
class RateSlider : public juce::Component,
                   public juce::ChangeBroadcaster,
                   public juce::Timer
{
public:
    RateSlider();
    ~RateSlider() override;

    // Limits the value to 0..maximum and repaints, without a change message.
    void setValue (int v);

    int getValue() const noexcept               { return (int) value; }
    bool isLeftArrowPressed() const noexcept    { return leftArrowPressed; }
    bool isRightArrowPressed() const noexcept   { return rightArrowPressed; }
    bool isDragging() const noexcept            { return dragging; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}
    void timerCallback() override;

    float value = 0.0f;
    float maximum = 1000.0f;
    float pixelsPerStep = 164.0f / 1000.0f;

private:
    void setLimited (float v);

    int step = 0;
    bool leftArrowPressed = false;
    bool rightArrowPressed = false;
    bool dragging = false;
    juce::Image barImage;
    juce::Image pressedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSlider)
};
