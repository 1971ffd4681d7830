/*
 * A horizontal scroll bar whose position runs from 0 to range. End zones as wide as the bar is
 * high step by one, clicks on the track beside the thumb page by pageStep, and dragging puts the
 * thumb's centre under the pointer. Every change goes through moveTo, which clamps, ignores no-ops
 * and then broadcasts and repaints.
 */
#include "HorScrollClass.h"

#include "KitImages.h"

HorScrollClass::HorScrollClass()
{
    stripImage = KitImages::get (KitImage::scrollStrip);
    setSize (40, 14);
}

HorScrollClass::~HorScrollClass() = default;

int HorScrollClass::unit() const noexcept
{
    // Pixels per step across the track, less the thumb and the two 14-pixel ends, by integer
    // division: width 200, thumb 20 and range 50 give 152 / 50 = 3.
    return range > 0 ? (getWidth() - thumbWidth - 28) / range : 0;
}

void HorScrollClass::moveTo (int newPosition)
{
    // A target past either end, such as a page step beyond range, stops at that end.
    newPosition = juce::jlimit (0, range, newPosition);

    if (newPosition == position)
        return;

    position = newPosition;
    sendChangeMessage();
    repaint();
}

void HorScrollClass::mouseDown (const juce::MouseEvent& e)
{
    const int w = getWidth();
    const int h = getHeight();
    // The thumb's left edge in component pixels, 14 past the left end zone.
    const int thumbStart = (int) ((double) unit() * position + 14.0);
    const int x = e.x;

    int step = 0;

    if (x < h)                                 step = -1;
    else if (x > w - h)                        step = 1;
    else if (x < thumbStart)                   step = -pageStep;
    else if (x > thumbStart + thumbWidth)      step = pageStep;

    if (step != 0)
        moveTo (position + step);
}

void HorScrollClass::mouseDrag (const juce::MouseEvent& e)
{
    const int u = unit();

    // A bar too narrow for the thumb to travel has no drag to follow.
    if (u < 1)
        return;

    // With unit 3, thumb 20 and x 50: (50 - 10 - 14) / 3 gives 8, and moveTo clamps anything
    // outside the range.
    const int p = (int) ((double) (e.x - thumbWidth / 2 - 14) / (double) u);

    if (p != position)
        moveTo (p);
}

void HorScrollClass::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int trackWidth = w - 28;

    g.setColour (juce::Colour (0xff000000));
    // The strip's 2-pixel column at x 5 is stretched over the whole bar.
    g.drawImage (stripImage, 0, 0, w, 14, 5, 0, 2, 14);

    if (trackWidth > 0 && thumbWidth > 0)
    {
        // The track and thumb are built as images on every paint, the thumb drawn into the track,
        // and the track placed after the 14-pixel left end.
        juce::Image trackImage (juce::Image::ARGB, trackWidth, 14, true);
        juce::Image thumbImage (juce::Image::ARGB, thumbWidth, 14, true);

        {
            juce::Graphics tg (trackImage);
            tg.fillAll (juce::Colour (0xff808080));
            tg.setColour (juce::Colour (0xff616161));
            tg.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) trackWidth, 14.0f), 1.0f);
        }

        {
            juce::Graphics thg (thumbImage);
            thg.setColour (juce::Colour (0xff000000));
            thg.drawImage (stripImage, 0, 0, thumbWidth, 14, 5, 0, 2, 14);
            thg.setColour (juce::Colour (0xff808080));
            thg.drawLine (0.0f, 0.0f, 0.0f, 14.0f);
        }

        {
            juce::Graphics tg (trackImage);
            // Thumb offset within the track: (trackWidth - thumbWidth) / range pixels per step.
            const int thumbX = range > 0 ? (int) ((float) (trackWidth - thumbWidth) / (float) range * (float) position)
                                         : 0;
            tg.drawImageAt (thumbImage, thumbX, 0);
        }

        g.drawImageAt (trackImage, 14, 0);
    }

    g.setColour (juce::Colour (0xff808080));
    g.drawLine ((float) w, 0.0f, (float) w, 14.0f);
}
