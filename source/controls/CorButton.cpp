/*
 * Splits its width at x 39: the left part shows the zoom percentage and ignores presses, and the
 * right part is a grip. A grip press resets the drag to the current base size and broadcasts,
 * drags broadcast only when the height changes, and release broadcasts the final size. Width
 * shrinks as the pointer moves right; height grows as it moves down.
 */
#include "CorButton.h"

#include "KitImages.h"

CorButton::CorButton()
{
    cornerImage = KitImages::get (KitImage::zoomCorner);
    zoomPercent = 100;
    setSize (52, 14);
}

CorButton::~CorButton() = default;

void CorButton::mouseEnter (const juce::MouseEvent& e)
{
    mouseMove (e);
}

void CorButton::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.x < 39 ? juce::MouseCursor::NormalCursor : juce::MouseCursor::UpDownResizeCursor);
}

void CorButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.x < 39)
    {
        // Marks the gesture as ignored, so its drag and release send nothing.
        gripState = gripIgnored;
        return;
    }

    gripState = gripHeld;
    changeCode = pressCode;
    pressX = e.x;
    pressY = e.y;

    // Every grip gesture measures from its own press: a release without a drag
    // reports the size the editor has.
    dragX = dragY = 0;
    reportedWidth = lastWidth = baseWidth;
    reportedHeight = lastHeight = baseHeight;

    sendChangeMessage();
}

void CorButton::mouseDrag (const juce::MouseEvent& e)
{
    if (gripState != gripHeld)
        return;

    dragX = e.x - pressX;
    dragY = e.y - pressY;
    changeCode = dragCode;

    // Base 600 x 400, press at (45, 5), pointer at (55, 25): dx 10 and dy 20, reporting 590 x 420.
    const int newWidth = baseWidth - dragX;
    const int newHeight = baseHeight + dragY;

    if (newHeight != lastHeight)
    {
        reportedWidth = newWidth;
        reportedHeight = newHeight;
        sendChangeMessage();
    }

    lastWidth = reportedWidth;
    lastHeight = reportedHeight;
}

void CorButton::mouseUp (const juce::MouseEvent&)
{
    if (gripState != gripHeld)
        return;

    reportedWidth = baseWidth - dragX;
    reportedHeight = baseHeight + dragY;
    changeCode = releaseCode;
    sendChangeMessage();
}

void CorButton::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (cornerImage, 0, 0, 50, 14, 0, 0, 50, 14);

    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (juce::String (zoomPercent) + "%", 0, 0, 38, 14, juce::Justification::centred, true);
}
