/*
 * Tracks which button the mouse is over, matches press and release zones, and turns a completed
 * click into a listener call with that button's code. codeAt maps an x to a zone, the hover flags
 * drive paint, and notify walks a copy of the listeners.
 */
#include "WinMovCan.h"

#include "KitImages.h"

WinMovCan::WinMovCan (bool threeZoneFlag, bool buttonsFlag)
    : threeZones (threeZoneFlag), buttons (buttonsFlag)
{
    stripImage = KitImages::get (KitImage::windowButtons);
    hoverImage = KitImages::get (KitImage::windowButtonsHover);
    setSize (70, 22);
}

WinMovCan::~WinMovCan() = default;

void WinMovCan::addListener (winToolListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    // A listener added twice is still called once.
    listeners.addIfNotAlreadyThere (listener);
}

int WinMovCan::codeAt (int x) const noexcept
{
    // The single close button answers anywhere on the strip.
    if (isSingleClose())
        return closeCode;

    if (! isThreeButtons())
        return 0;

    if (x < zoneStarts[1])
        return closeCode;

    // Zones start at 0, 18 and 34: x 17 is close, x 34 minimise, and x 35 full screen.
    return x <= zoneStarts[2] ? minimiseCode : fullScreenCode;
}

bool WinMovCan::isHovering (int code) const noexcept
{
    switch (code)
    {
        case minimiseCode:    return hoverMinimise;
        case fullScreenCode:  return hoverFullScreen;
        case closeCode:       return hoverClose;
        default:              return false;
    }
}

void WinMovCan::mouseMove (const juce::MouseEvent& e)
{
    if (isThreeButtons())
    {
        const int code = codeAt (e.x);

        // Repaints only when the zone under the mouse changes.
        if (! isHovering (code))
        {
            hoverClose = code == closeCode;
            hoverMinimise = code == minimiseCode;
            hoverFullScreen = code == fullScreenCode;
            repaint();
        }
    }
    else if (isSingleClose() && ! hoverClose)
    {
        hoverClose = true;
        repaint();
    }
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    hoverClose = hoverMinimise = hoverFullScreen = false;
    repaint();
}

void WinMovCan::mouseDown (const juce::MouseEvent& e)
{
    if (isThreeButtons() || isSingleClose())
        pressedCode = codeAt (e.x);
}

void WinMovCan::mouseUp (const juce::MouseEvent& e)
{
    // The single close button notifies on every release, wherever the release ends.
    if (isSingleClose())
    {
        releasedCode = closeCode;
        notify (closeCode);
        return;
    }

    if (! isThreeButtons())
        return;

    // A release outside the strip cancels the click.
    if (e.x < 0 || e.x > getWidth() || e.y < 0 || e.y > getHeight())
        return;

    releasedCode = codeAt (e.x);

    // Press and release must fall in the same zone.
    if (releasedCode == pressedCode)
        notify (releasedCode);
}

void WinMovCan::notify (int code)
{
    // A listener may close the window that holds this strip.
    const auto copy = listeners;
    // The SafePointer turns null if a listener deletes the strip, and the loop then stops before
    // touching members.
    const juce::Component::SafePointer<WinMovCan> self (this);

    // Walking the copy keeps listeners added or removed during a call out of this round.
    for (int i = copy.size(); --i >= 0;)
    {
        copy.getUnchecked (i)->winToolCommand (this, code);

        if (self == nullptr)
            return;
    }
}

void WinMovCan::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));

    if (isThreeButtons())
    {
        g.drawImage (stripImage, 0, 2, 54, 17, 0, 0, 54, 17);

        const bool lit[3] = { hoverClose, hoverMinimise, hoverFullScreen };

        for (int i = 0; i < 3; ++i)
            if (lit[i])
                g.drawImage (hoverImage, zoneStarts[i], 2, 16, 17, zoneStarts[i], 0, 16, 17);
    }
    else if (isSingleClose())
    {
        g.drawImage (stripImage, 0, 2, 16, 17, 0, 0, 16, 17);

        if (hoverClose)
            g.drawImage (hoverImage, 0, 2, 16, 17, 0, 0, 16, 17);
    }
}
