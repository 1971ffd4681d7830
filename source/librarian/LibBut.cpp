/*
 * Draws the librarian's buttons and two small text widgets. A LibBut passes each mouse enter, exit
 * and press to its listeners along with its id, and it paints its two images with a caption on
 * top. styleHintLabel and SimpleLabel format the text lines that sit beside the buttons.
 */
#include "LibBut.h"

#include "controls/KitImages.h"

LibBut::LibBut (const juce::String& captionToUse, int idToUse)
    : caption (captionToUse), id (idToUse)
{
    // The images are fetched once here; paint only scales them into place.
    bodyImage = KitImages::get (KitImage::libButBody);
    endImage = KitImages::get (KitImage::libButEnd);
    // This size holds only until the owner sets the bounds; LibClass makes each button 100 by 34.
    setSize (60, 40);
}

LibBut::~LibBut() = default;

void LibBut::addListener (LibButListener* listener)     { listeners.add (listener); }
void LibBut::removeListener (LibButListener* listener)  { listeners.remove (listener); }

void LibBut::callListeners (void (LibButListener::*operation) (LibBut*, int))
{
    // The member pointer lets all three mouse handlers share this one loop, and each listener
    // receives this button and its id.
    listeners.callLastFirst (*this, [this, operation] (LibButListener& l) { (l.*operation) (this, id); });
}

void LibBut::mouseEnter (const juce::MouseEvent&)  { callListeners (&LibButListener::libButEntered); }
void LibBut::mouseExit (const juce::MouseEvent&)   { callListeners (&LibButListener::libButExited); }
void LibBut::mouseDown (const juce::MouseEvent&)   { callListeners (&LibButListener::libButClicked); }

void LibBut::paint (juce::Graphics& g)
{
    const int w = getWidth();
    // This centres a 24-pixel strip in the height: a height of 34 gives y0 = 5, a height of 40
    // gives 8.
    const int y0 = (getHeight() - 24) / 2;

    // The body is always drawn 100 wide from x = 0, and the end cap fills the last 5 pixels. Both
    // are scaled from their whole source images.
    g.drawImage (bodyImage, 0, y0, 100, 24, 0, 0, bodyImage.getWidth(), bodyImage.getHeight());
    g.drawImage (endImage, w - 5, y0, 5, 24, 0, 0, endImage.getWidth(), endImage.getHeight());

    if (caption.isNotEmpty())
    {
        g.setColour (juce::Colour (0xfff7f7f7));
        g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
        // The caption is centred over the whole component, not just the strip, and may be cut
        // short with an ellipsis.
        g.drawText (caption, 0, 0, w, getHeight(), juce::Justification::centred, true);
    }
}

//==============================================================================
void styleHintLabel (juce::Label& label)
{
    label.setFont (juce::Font (15.0f));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffcebdbd));
    label.setSize (400, 24);
}

SimpleLabel::SimpleLabel()
{
    // Clicks pass through to whatever lies underneath.
    setInterceptsMouseClicks (false, false);
}

void SimpleLabel::setText (const juce::String& newText)
{
    // Setting the same text again causes no repaint.
    if (text != newText)
    {
        text = newText;
        repaint();
    }
}

void SimpleLabel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));

    if (text.isNotEmpty())
    {
        g.setColour (juce::Colour (textColour));
        g.setFont (juce::Font ("Arial", fontHeight, fontStyle));
        // The text row is always 20 high, whatever the component's height.
        g.drawText (text, 0, 0, getWidth(), 20, juce::Justification (justification), true);
    }
}
