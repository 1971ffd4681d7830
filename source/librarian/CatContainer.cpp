/*
 * Builds the library page's category chooser: 27 picture buttons on a fixed grid placed by
 * buttonPosition, each with a count label below it. Each button turns a completed click into a
 * change message. The chooser listens to every button, maps the sender back to its position in
 * buttons, and passes that number to its CatListeners as the category.
 */
#include "CatContainer.h"

#include "controls/KitImages.h"
#include "controls/LateImageCache.h"
#include "params/ValueText.h"

QoBut::QoBut (const juce::String& captionToUse, int indexToUse)
    : caption (captionToUse), index (indexToUse)
{
}

void QoBut::mouseEnter (const juce::MouseEvent&)  { hover = true;  repaint(); }
void QoBut::mouseExit (const juce::MouseEvent&)   { hover = false; repaint(); }
void QoBut::mouseDown (const juce::MouseEvent&)   { pressed = true; repaint(); }

void QoBut::mouseUp (const juce::MouseEvent& event)
{
    // A press that began on this button is always ended here, but a change message is sent only
    // when the release point lies inside the button, edges included.
    if (! pressed)
        return;

    pressed = false;

    const auto x = event.x;
    const auto y = event.y;

    if (x >= 0 && x <= getWidth() && y >= 0 && y <= getHeight())
    {
        repaint();
        sendChangeMessage();
    }
}

void QoBut::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // This centres the picture vertically; for the 18 px buttons the chooser makes, y0 is 0.
    const int y0 = (h - imageHeight) / 2;

    if (image.isValid())
    {
        // Only the upper half of the picture's rows is the face; columns 0-1 and 98-99
        // are its caps, and 2..11 stretch across a wide button.
        const int face = image.getHeight() / 2;

        // Wider buttons stretch columns 2..11 across the whole width, then draw the left cap over
        // pixels 0-1. The right cap below covers the last two pixels.
        if (w > 99)
        {
            g.drawImage (image, 0, y0, w, h, 2, 0, 10, face);
            g.drawImage (image, 0, y0, 2, h, 0, 0, 2, face);
        }
        else
        {
            g.drawImage (image, 0, y0, w, h, 0, 0, w, face);
        }

        g.drawImage (image, w - 2, y0, 2, h, 98, 0, 2, face);
    }

    // The hover and press shades stack, so a pressed button under the pointer gets both.
    if (hover)
        g.fillAll (juce::Colour (0x11000000));
    if (pressed)
        g.fillAll (juce::Colour (0x22000000));

    g.setColour (juce::Colour (pressed ? pressedTextColour : textColour));
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (caption, 0, 0, w, h, juce::Justification::centred, false);
}

//==============================================================================
CatContainer::CatContainer()
{
    LateImageCache::bufferToImage (*this);

    // The first pass creates the buttons and labels as hidden children. The second pass gives them
    // captions, pictures and places, and only then shows them.
    for (int i = 0; i < buttonCount; ++i)
    {
        auto* button = buttons.add (new QoBut ({}, i));
        addChildComponent (button);

        auto* label = countLabels.add (new SimpleLabel());
        label->backgroundColour = backgroundColour;
        label->textColour = 0xffffffff;
        label->fontHeight = 12.0f;
        label->fontStyle = juce::Font::plain;
        label->justification = juce::Justification::centred;
        label->setSize (100, 20);
        addChildComponent (label);
    }

    const auto picture = KitImages::get (KitImage::button18);

    for (int i = 0; i < buttonCount; ++i)
    {
        auto* button = buttons[i];
        button->addChangeListener (this);
        button->caption = i == 0 ? juce::String ("-----")
                        : i == listAll ? juce::String ("LIST ALL")
                                       : ValueText::categoryName (i);
        button->imageHeight = 18;
        button->image = picture;
        button->textColour = 0xff000000;
        button->pressedTextColour = 0xffffffff;
        button->fontHeight = 12.0f;

        const auto at = buttonPosition (i);
        button->setBounds (at.x, at.y, 100, 18);
        button->setVisible (true);
        countLabels[i]->setBounds (at.x, at.y + 18, 100, 18);
        countLabels[i]->setVisible (true);
    }
}

CatContainer::~CatContainer()
{
    for (auto* button : buttons)
        button->removeChangeListener (this);
}

juce::Point<int> CatContainer::buttonPosition (int index)
{
    if (index == listAll)
        return { 330, 276 };   // the last column of the seventh row; (220, 276) stays empty

    // There are four columns 110 px apart and rows 46 px apart, so button 25 lands at (110, 276).
    return { 110 * (index % 4), 46 * (index / 4) };
}

void CatContainer::addListener (CatListener* listener)     { listeners.add (listener); }
void CatContainer::removeListener (CatListener* listener)  { listeners.remove (listener); }

void CatContainer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void CatContainer::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < buttons.size(); ++i)
    {
        // The category is the button's position in buttons, which equals the index each QoBut was
        // built with. A sender that is not one of the buttons is ignored.
        if (buttons[i] == source)
        {
            listeners.callLastFirst (*this, [i] (CatListener& l) { l.categorySelected (i); });
            return;
        }
    }
}
