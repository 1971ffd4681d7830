/*
 * Handles the delay slider's input and drawing. mouseDown sorts a press by its x: an arrow starts
 * the 100 ms step timer, and the track turns dragging on. mouseDrag and timerCallback then change
 * value through setLimited, repaint and send a change message, and mouseUp stops the timer. paint
 * draws everything from value and the arrow flags alone, so a change only needs a repaint.
 */
#include "RateSlider.h"

#include "KitImages.h"

RateSlider::RateSlider()
{
    barImage = KitImages::get (KitImage::rateBar);
    pressedImage = KitImages::get (KitImage::rateBarPressed);
    setSize (200, 18);
}

RateSlider::~RateSlider()
{
    stopTimer();
}

void RateSlider::setLimited (float v)
{
    // Negative values become 0, then anything above maximum becomes maximum: with maximum 1000, -5
    // gives 0 and 1200 gives 1000.
    value = v < 0.0f ? 0.0f : juce::jmin (v, maximum);
}

void RateSlider::setValue (int v)
{
    setLimited ((float) v);
    repaint();
}

void RateSlider::mouseDown (const juce::MouseEvent& e)
{
    // Clears the last gesture's flags, so only the part pressed now counts.
    leftArrowPressed = rightArrowPressed = dragging = false;

    // An arrow changes nothing at once: the first step comes with the first tick.
    if (e.x <= 17)
    {
        leftArrowPressed = true;
        step = -1;
        startTimer (100);
    }
    else if (e.x >= 183)
    {
        rightArrowPressed = true;
        step = 1;
        startTimer (100);
    }
    else
    {
        dragging = true;
    }
}

void RateSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Track x becomes whole milliseconds: at the default 0.164 pixels per ms, x 100 gives (100 -
    // 18) / 0.164 = 500. Points left of the track come out negative and clamp to 0.
    setLimited ((float) (int) ((float) (e.x - 18) / pixelsPerStep));
    repaint();
    sendChangeMessage();
}

void RateSlider::mouseUp (const juce::MouseEvent&)
{
    leftArrowPressed = rightArrowPressed = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    // Adds -1 or +1 and truncates, so a held arrow moves one millisecond a tick. At 0 or maximum
    // it stops moving but still sends a message each tick.
    setLimited ((float) (int) ((float) step + value));
    repaint();
    sendChangeMessage();
}

void RateSlider::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffff));
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (barImage, 0, 0, 200, 18, 0, 0, 200, 18);

    // Only the held arrow's 18-pixel square is taken from the pressed image, at the same place as
    // in the bar.
    if (leftArrowPressed)
        g.drawImage (pressedImage, 0, 0, 18, 18, 0, 0, 18, 18);

    if (rightArrowPressed)
        g.drawImage (pressedImage, 182, 0, 18, 18, 182, 0, 18, 18);

    // The track right of the value is blacked out.
    const int p = (int) (value * pixelsPerStep);
    g.setColour (juce::Colour (0xff000000));
    // With value 500 at the default scale p is 82, so black covers x 100..181. At maximum p is 164
    // and nothing is covered.
    g.fillRect (18 + p, 1, 164 - p, 16);

    g.setColour (juce::Colour (0xfffff2ff));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    g.drawText (juce::String ((int) value) + " ms", 28, 0, 140, 18, juce::Justification::centred, true);
}
