/*
 * Draws a touch slider strip from values it reads straight from the model, and reports drags
 * through the model. sendValues compares against the model's current values rather than a copy of
 * its own, reports the changes and then stores them; setValues stores them without reporting. A
 * slider number other than 1 reads and writes slider 2.
 */
#include "P_Slider.h"

#include "KitImages.h"
#include "core/model/MidiCntrState.h"

P_Slider::P_Slider (MidiCntrState* m, int number)
    : sliderNumber (number), model (m)
{
    stripImage = KitImages::get (KitImage::touchSlider);
    setSize (20, 20);
}

P_Slider::~P_Slider() = default;

int P_Slider::position() const noexcept
{
    return sliderNumber == 1 ? model->touchSlider1.load() : model->touchSlider2.load();
}

int P_Slider::pressure() const noexcept
{
    return model->touchPressure.load();
}

void P_Slider::storeValues (int newPosition, int newPressure)
{
    (sliderNumber == 1 ? model->touchSlider1 : model->touchSlider2) = newPosition;
    model->touchPressure = newPressure;
    repaint();
}

void P_Slider::sendValues (int newPosition, int newPressure)
{
    const bool positionChanged = newPosition != position();
    const bool pressureChanged = newPressure != pressure();

    if (! positionChanged && ! pressureChanged)
        return;

    if (positionChanged)
        model->notifyCableListeners (sliderNumber == 1 ? 1025 : 1026, newPosition, false, true, true);

    if (pressureChanged)
        model->notifyCableListeners (1027, newPressure, false, true, true);

    storeValues (newPosition, newPressure);
}

void P_Slider::setValues (int newPosition, int newPressure)
{
    if (newPosition != position() || newPressure != pressure())
        storeValues (newPosition, newPressure);
}

void P_Slider::mouseDrag (const juce::MouseEvent& e)
{
    const int xi = (int) ((float) e.x / scale);
    const int yi = (int) ((float) e.y / scale);

    // No pressure over the strip; each unit further right adds one.
    sendValues (juce::jlimit (0, 127, 127 - yi), juce::jlimit (0, 127, xi - 36));
}

void P_Slider::mouseUp (const juce::MouseEvent&)
{
    const int latch = sliderNumber == 1 ? model->sliderLatch1.load() : model->sliderLatch2.load();

    // Sends (0, 0), so the pressure shared by both strips falls back to 0 as well.
    if (latch == 0)
        sendValues (0, 0);
}

void P_Slider::paint (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (stripImage, 0, 0, (int) (36 * s), (int) (130 * s), 0, 0, 36, 130);

    const auto column = [&] (int value, float x, juce::Colour colour)
    {
        g.setColour (colour);

        // A value of 30 reaches the thresholds 1, 13 and 25, which lights the three bottom squares
        // at y 113, 100 and 87.
        for (int row = 0; row < 9; ++row)
            if (value >= rowThreshold[row])
                g.fillRect (x * s, (float) rowY[row] * s, 8 * s, 8 * s);
    };

    column (position(), 21, juce::Colour (0xff800000));
    column (pressure(), 6, juce::Colour (0xffa3a3a3));
}
