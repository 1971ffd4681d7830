/*
 * Implements the focus overlay: parking hides it off screen, a press broadcasts, and one timer
 * tick parks it.
 */
#include "GroupImg.h"

GroupImg::GroupImg (juce::uint32 c)
    : colour (c)
{
    park();
}

GroupImg::~GroupImg()
{
    stopTimer();
}

void GroupImg::park()
{
    shown = false;
    setVisible (false);
    setBounds (-100, -100, 2, 2);
}

void GroupImg::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void GroupImg::paint (juce::Graphics& g)
{
    if (! shown)
        return;

    // A nonzero colour wins, so a dim overlay never draws its image.
    if (colour != 0)
        g.fillAll (juce::Colour (colour));
    else if (image.isValid())
        g.drawImageAt (image, 0, 0);
}

void GroupImg::timerCallback()
{
    park();
    stopTimer();
}
