// The About box's two pictures: the title panel with the plug-in's name, and the
// maker's logo. Text is set in the embedded face, so the pictures come out the same on
// every machine that draws them.
#include "Artwork.h"

#include "controls/KitLookAndFeel.h"

namespace artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    void text (juce::Graphics& g, const juce::String& s, Rectangle<int> area, float height, bool bold,
               Colour colour, juce::Justification justification = juce::Justification::centredLeft)
    {
        g.setColour (colour);
        g.setFont (juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain));
        g.drawText (s, area, justification, false);
    }

    // A small sine trace, the logo's and the title's mark.
    juce::Path sineTrace (Rectangle<float> area, float cycles)
    {
        juce::Path p;
        const int steps = 120;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = (float) i / (float) steps;
            const float x = area.getX() + t * area.getWidth();
            const float y = area.getCentreY() - 0.5f * area.getHeight() * std::sin (t * cycles * juce::MathConstants<float>::twoPi);
            if (i == 0)
                p.startNewSubPath (x, y);
            else
                p.lineTo (x, y);
        }
        return p;
    }

    juce::Image title()
    {
        auto image = blankFor (KitImage::aboutTitle);
        juce::Graphics g (image);
        const auto all = image.getBounds().toFloat();

        // A brushed dark panel with a lit top edge and a dark rim.
        fillVertical (g, all, Colour (0xff2a2c31), Colour (0xff141518));
        for (int y = 0; y < image.getHeight(); ++y)
        {
            g.setColour (Colour (0xffffffff).withAlpha (0.018f + 0.012f * noise (0, y, 7)));
            g.drawHorizontalLine (y, 0.0f, all.getWidth());
        }
        g.setColour (colours::edgeLight);
        g.drawHorizontalLine (0, 0.0f, all.getWidth());
        g.setColour (colours::edgeDark);
        g.drawRect (image.getBounds(), 1);

        // The name, with the cyan trace under it.
        text (g, "PRO 2", { 48, 26, 160, 50 }, 44.0f, true, Colour (0xffeceef2));
        text (g, "VANTOR", { 186, 26, 250, 50 }, 44.0f, false, colours::accentLight);
        g.setColour (colours::accent);
        g.strokePath (sineTrace ({ 50.0f, 80.0f, 370.0f, 10.0f }, 6.0f), juce::PathStrokeType (1.6f));

        // Rows 100..130 at x 50..250 stay plain: the panel writes the version there.
        text (g, "Sound editor, librarian and MIDI link", { 50, 146, 380, 22 }, 17.0f, false, Colour (0xffc9ccd2));
        text (g, "for the DSI Pro 2 synthesizer", { 50, 168, 380, 22 }, 17.0f, false, Colour (0xffc9ccd2));

        g.setColour (Colour (0xff3a3d44));
        g.drawHorizontalLine (208, 50.0f, 417.0f);
        text (g, "Instrument and Control plug-ins, VST3", { 50, 218, 380, 18 }, 13.0f, false, Colour (0xff9aa0a8));
        text (g, "Free software under the GNU GPL, version 3 or later", { 50, 238, 380, 18 }, 13.0f, false,
              Colour (0xff9aa0a8));

        // Three LEDs at the top right, as on the synth's panel.
        for (int i = 0; i < 3; ++i)
            paintRoundLed (g, { 402.0f + 16.0f * (float) i, 18.0f }, 4.0f, i == 0);

        return image;
    }

    juce::Image logo()
    {
        auto image = blankFor (KitImage::aboutLogo);
        juce::Graphics g (image);

        // On a plate of its own: it lies below the title card, over the veiled editor,
        // whose labels would otherwise show through the name and the tagline.
        const auto plate = Rectangle<float> (8.0f, 23.0f, 380.0f, 116.0f);
        g.setColour (Colour (0xf0141518));
        g.fillRoundedRectangle (plate, 8.0f);
        g.setColour (Colour (0xff3a3d44));
        g.drawRoundedRectangle (plate.reduced (0.5f), 8.0f, 1.0f);

        // A round badge: a knob-like disc with the trace across it.
        const auto disc = Rectangle<float> (24.0f, 35.0f, 92.0f, 92.0f);
        g.setGradientFill (juce::ColourGradient (Colour (0xff4a4e56), disc.getX(), disc.getY(),
                                                 Colour (0xff16171a), disc.getRight(), disc.getBottom(), false));
        g.fillEllipse (disc);
        g.setColour (colours::accent);
        g.drawEllipse (disc.reduced (1.0f), 2.0f);
        g.setColour (colours::accentLight);
        g.strokePath (sineTrace (disc.reduced (18.0f, 30.0f), 1.5f), juce::PathStrokeType (3.0f, juce::PathStrokeType::curved,
                                                                                           juce::PathStrokeType::rounded));

        text (g, "BRIGHTFELL", { 134, 52, 250, 40 }, 36.0f, true, Colour (0xffeceef2));
        g.setColour (colours::accent);
        g.fillRect (136.0f, 96.0f, 238.0f, 2.0f);
        text (g, "instruments for instruments", { 136, 102, 250, 22 }, 15.0f, false, Colour (0xffa9aeb6));

        return image;
    }
}

juce::Image paintAboutPart (KitImage::Id id)
{
    // "Arial" resolves to the embedded face while this is held.
    juce::SharedResourcePointer<KitLookAndFeel> look;

    switch (id)
    {
        case KitImage::aboutTitle: return title();
        case KitImage::aboutLogo:  return logo();
        default:                   return {};
    }
}
}
