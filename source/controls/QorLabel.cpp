/*
 * A text box that paints its text with an optional fill and border, and tells change listeners
 * about clicks inside it.
 */
#include "QorLabel.h"

QorLabel::QorLabel() = default;

QorLabel::~QorLabel() = default;

void QorLabel::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the top row or left column of pixels send nothing.
    if (e.x >= 1 && e.x < getWidth() && e.y >= 1 && e.y < getHeight())
        sendChangeMessage();
}

void QorLabel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();

    // Frame 1 adds a fill and frame 2 adds a one-pixel border.
    if (frame >= 1)
    {
        g.setColour (backgroundColour);
        g.fillRect (area);
    }

    if (frame >= 2)
    {
        g.setColour (borderColour);
        g.drawRect (area, 1);
    }

    // A creator that names no face gets the interface's own.
    g.setFont (juce::Font (fontName.isEmpty() ? juce::String ("Arial") : fontName, textHeight, fontStyle));
    g.setColour (textColour);
    g.drawText (text, area, juce::Justification (justification), false);
}
