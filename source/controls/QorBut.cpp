/*
 * A skinned push button that draws a stretched image with hover and press shades, and turns a
 * release inside its bounds into a call to each registered listener, last added first.
 */
#include "QorBut.h"

QorBut::QorBut (const juce::String& caption, int id)
    : text (caption), commandId (id)
{
}

QorBut::~QorBut() = default;

void QorBut::setup (int x, int y, int width, int height, const juce::Image& skin)
{
    designX = x;
    designY = y;
    designWidth = width;
    designHeight = height;
    background = skin;
    // setup resets the colours and font height, so custom ones must be set after it.
    textColour = juce::Colour (0xff000000);
    pressedTextColour = juce::Colour (0xffffffff);
    fontHeight = 12.0f;
    setBounds (x, y, width, height);
}

void QorBut::moveTo (int x, int y)
{
    designX = x;
    designY = y;
    // Only the position changes; the design size from setup stays.
    setBounds (x, y, designWidth, designHeight);
}

void QorBut::addListener (qorbutChangeListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void QorBut::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void QorBut::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void QorBut::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void QorBut::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;

    pressed = false;

    // The edges count as inside. A release outside only clears the press, with no click.
    const bool inside = e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight();

    if (! inside)
        return;

    repaint();

    // A listener may close the panel that owns this button.
    const auto copy = listeners;
    // The listeners are walked from a copy, and the button is watched through a SafePointer, so a
    // listener that deletes it ends the loop before this object is touched again.
    const juce::Component::SafePointer<QorBut> self (this);

    for (int i = copy.size(); --i >= 0;)
    {
        copy.getUnchecked (i)->qorButChanged (this);

        if (self == nullptr)
            return;
    }
}

void QorBut::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.setColour (juce::Colour (0xff000000));

    if (background.isValid())
    {
        // The skin is centred vertically on its design height, and only the top half of the skin
        // image is drawn.
        const int top = (int) ((double) (h - designHeight) * 0.5);
        const int band = background.getHeight() / 2;

        // Narrow buttons take the skin's left w pixels. Wider ones stretch a 10 px strip from x 2
        // across the width and redraw a 2 px left cap. Both get the 2 px right cap from source x
        // 98.
        if (w <= 99)
        {
            g.drawImage (background, 0, top, w, h, 0, 0, w, band);
        }
        else
        {
            g.drawImage (background, 0, top, w, h, 2, 0, 10, band);
            g.drawImage (background, 0, top, 2, h, 0, 0, 2, band);
        }

        g.drawImage (background, w - 2, top, 2, h, 98, 0, 2, band);
    }

    // The hover and press shades stack when both hold.
    if (hover)
    {
        g.setColour (juce::Colour (0x11000000));
        g.fillAll();
    }

    if (pressed)
    {
        g.setColour (juce::Colour (0x22000000));
        g.fillAll();
    }

    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.setColour (pressed ? pressedTextColour : textColour);
    g.drawText (text, 0, 0, w, h, juce::Justification::centred, false);
}
