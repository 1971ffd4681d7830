/*
 * A toggle with an LED and a label: a click within the left 20 pixels flips state, notifies
 * listeners and repaints.
 */
#include "SwitchLED.h"

#include "KitImages.h"

SwitchLED::SwitchLED()
{
    ledImage = KitImages::get (KitImage::switchLed);
}

SwitchLED::~SwitchLED() = default;

void SwitchLED::mouseDown (const juce::MouseEvent& e)
{
    if (e.x > 19)
        return;

    state = ! state;
    sendChangeMessage();
    repaint();
}

void SwitchLED::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    // The off LED is read from x 0 of the image and the on LED from x 15.
    g.drawImage (ledImage, 0, 5, 14, 9, state ? 15 : 0, 0, 14, 9);

    g.setColour (labelColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (label, 20, 0, 140, 18, juce::Justification::centredLeft, true);
}
