/*
 * Builds a veil over the window that shows two pictures and a version line inside a box. placeBox
 * sets the box origin that paint draws from. A click, or the timer once armed, sends the change
 * message that tells the owner to close the panel.
 */
#include "AboutPanel.h"

#include "controls/KitImages.h"

AboutPanel::AboutPanel (const juce::String& version)
    : versionText (version)
{
    titlePicture = KitImages::get (KitImage::aboutTitle);
    logoPicture = KitImages::get (KitImage::aboutLogo);
}

AboutPanel::~AboutPanel()
{
    stopTimer();
}

void AboutPanel::armAutoClose (int ms)
{
    startTimer (ms);
    autoCloseArmed = true;
}

void AboutPanel::placeBox (int ownerWidth, int ownerHeight)
{
    boxX = (ownerWidth - boxWidth) / 2;
    // E.g. a 1024 x 768 owner puts the box at x 262, y (768 - 440) / 3 = 109.
    boxY = (ownerHeight - boxHeight) / 3;
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::timerCallback()
{
    autoCloseArmed = false;
    // The timer stops itself, so it sends only one message.
    stopTimer();
    sendChangeMessage();
}

void AboutPanel::paint (juce::Graphics& g)
{
    // Translucent black dims the window behind the panel without hiding it.
    g.fillAll (juce::Colour (0xaa000000));

    g.setOpacity (1.0f);
    g.drawImageAt (titlePicture, boxX, boxY);
    g.drawImage (logoPicture, boxX + 34, boxY + 280, 389, 162, 0, 0, logoPicture.getWidth(), logoPicture.getHeight());

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    g.drawText ("Version " + versionText + "  " + " - March 12, 2022", boxX + 50, boxY + 100, 200, 30,
                juce::Justification::centredLeft, true);
}
