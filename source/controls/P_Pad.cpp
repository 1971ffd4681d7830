/*
 * Turns drags on the XY pad into two values from 0 to 127 and draws the model's touch slider
 * positions as a crosshair. mouseDrag converts the pointer to design units and hands both values
 * to sendValues. sendValues reports to the model only what differs from the pad's own stored
 * values. mouseUp sets each axis whose latch is 0 back to 0.
 */
#include "P_Pad.h"

#include "KitImages.h"
#include "core/model/MidiCntrState.h"

namespace
{
    // 128 values over the pad's 88 design units.
    constexpr float unitsToValue = 1.4545455f;
    // 88 / 128, the inverse of the factor above.
    constexpr float valueToUnits = 0.6875f;
}

P_Pad::P_Pad (MidiCntrState* m)
    : model (m)
{
    padImage = KitImages::get (KitImage::xyPad);
}

P_Pad::~P_Pad() = default;

void P_Pad::sendValues (int a, int b)
{
    if (a == value1 && b == value2)
        return;

    if (a != value1)
        model->notifyCableListeners (1025, a, false, true, true);

    if (b != value2)
        model->notifyCableListeners (1026, b, false, true, true);

    value1 = a;
    value2 = b;
    repaint();
}

void P_Pad::mouseDrag (const juce::MouseEvent& e)
{
    const int xi = (int) ((float) e.x / scale);
    const int yi = (int) ((float) e.y / scale);

    // At scale 1, y = 44 gives (88 - 44) * 1.4545 ≈ 64, and x = 100 gives about 145, which is
    // clamped to 127.
    const int a = (int) juce::jlimit (0.0f, 127.0f, (float) (88 - yi) * unitsToValue);
    const int b = (int) juce::jlimit (0.0f, 127.0f, (float) xi * unitsToValue);
    sendValues (a, b);
}

void P_Pad::mouseUp (const juce::MouseEvent&)
{
    if (model->sliderLatch1.load() == 0 && value1 != 0)
        sendValues (0, value2);

    if (model->sliderLatch2.load() == 0 && value2 != 0)
        sendValues (value1, 0);
}

void P_Pad::paint (juce::Graphics& g)
{
    const float s = scale;
    const int d = (int) (90 * s);
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (padImage, 0, 0, d, d, 0, 0, 90, 90);

    // One-pixel lines at every zoom.
    g.setColour (juce::Colour (0xffc8c8c8));

    if (const int p1 = model->touchSlider1.load(); p1 > 0)
    {
        // Position 64 gives 89 - 44 = 45 units down; jmax keeps the line at least one unit below
        // the top.
        const float y = (float) juce::jmax (1, (int) (89.0f - valueToUnits * (float) p1)) * s;
        g.fillRect (juce::Rectangle<float> (s, y, 88 * s, 1.0f));
    }

    if (const int p2 = model->touchSlider2.load(); p2 > 0)
    {
        const float x = (float) (int) (valueToUnits * (float) p2 + 1.0f) * s;
        g.fillRect (juce::Rectangle<float> (x, s, 1.0f, 88 * s));
    }
}
