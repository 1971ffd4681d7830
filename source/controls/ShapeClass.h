#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small picture of an oscillator's wave shape beside each oscillator: shape 0..32
// with its shape modulation 0..127, rendered once by drawWave into a 32 x 17 picture
// that paint copies into a sunken frame. No mouse input, no messages.
//
// The owner writes shape and amount, calls drawWave and repaints; on a zoom change it
// writes scale and sets the bounds (setScale does both). Message thread only.
class ShapeClass : public juce::Component
{
public:
    explicit ShapeClass (int designY);
    ~ShapeClass() override;

    // Renders the picture for shape and amount. Does not repaint.
    void drawWave();

    // Writes the scale and sets the bounds to the design rectangle times it.
    void setScale (float newScale);

    const juce::Image& getPicture() const noexcept   { return picture; }

    void paint (juce::Graphics&) override;

    int amount = 0;
    int shape = 0;
    float scale = 1.0f;
    int designX = 214;
    int designY = 0;

    // The curve of the sine and the named waves, one pixel row per picture column.
    static constexpr int genericWaveCurve[32] =
    {
        9, 8, 7, 7, 8, 8, 9, 9, 8, 7, 6, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 9, 10, 10, 11, 11, 10
    };

private:
    juce::Image frameImage;
    juce::Image superWaveStrips;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeClass)
};
