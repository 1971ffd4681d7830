/*
 * Toggles and broadcasts on press; release only clears the pressed picture. Paint shows the
 * pressed picture over either ticked state while held, and draws the label only when it is inside.
 */
#include "Check_But.h"

#include "KitImages.h"

Check_But::Check_But()
{
    tickedImage = KitImages::get (KitImage::checkTicked);
    untickedImage = KitImages::get (KitImage::checkUnticked);
    pressedImage = KitImages::get (KitImage::checkPressed);
    setSize (30, 30);
}

Check_But::~Check_But() = default;

void Check_But::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    // Toggled on press, not on release, so a press whose pointer then leaves the box still counts.
    ticked = ! ticked;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Check_But::paint (juce::Graphics& g)
{
    if (labelInside)
    {
        g.setColour (labelColour);
        g.setFont (juce::Font ("Arial", labelHeight, juce::Font::plain));
        g.drawText (label, 30, 0, 300, 15, juce::Justification (33), true);
    }

    const auto& image = pressed ? pressedImage : (ticked ? tickedImage : untickedImage);
    g.setOpacity (1.0f);
    g.drawImage (image, 2, 2, 20, 11, 0, 0, image.getWidth(), image.getHeight());
}

void Check_But::paintLabel (juce::Graphics& g)
{
    if (labelInside)
        return;

    g.setColour (labelColour);
    g.setFont (juce::Font ("Arial", labelHeight, juce::Font::plain));
    // Coordinates are the parent's, offset by this box's own position.
    g.drawText (label, getX() + 30, getY(), 300, 15, juce::Justification (33), true);
}
