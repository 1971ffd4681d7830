// The librarian window's text button (body with its left cap, and the right cap) and
// the scroll thumb of its lists. The button pictures are drawn at twice the size they
// are shown at, so their curves stay smooth.
#include "Artwork.h"

namespace artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    const Colour buttonFaceTop    { 0xff5a5e68 };
    const Colour buttonFaceBottom { 0xff2b2d33 };
    const Colour buttonRim        { 0xff0b0c0e };
    const Colour buttonSheen      { 0x50ffffff };

    // One rounded face 48 rows high; `area` may run past the picture, so that only one
    // cap falls inside it.
    void paintButtonFace (juce::Graphics& g, Rectangle<float> area)
    {
        constexpr float corner = 12.0f;
        fillVertical (g, area.reduced (1.0f), buttonFaceTop, buttonFaceBottom, corner);

        // A lit line along the top edge and a soft shadow inside the bottom one.
        g.setColour (buttonSheen);
        g.drawRoundedRectangle (area.reduced (2.5f).withTrimmedBottom (area.getHeight() * 0.5f), corner - 2.0f, 1.5f);
        g.setColour (Colour (0x40000000));
        g.fillRoundedRectangle (area.reduced (3.0f).withTrimmedTop (area.getHeight() * 0.62f), corner - 3.0f);

        g.setColour (buttonRim);
        g.drawRoundedRectangle (area.reduced (1.0f), corner, 2.0f);
    }

    juce::Image libButBody()
    {
        auto image = blankFor (KitImage::libButBody);
        juce::Graphics g (image);
        // The last ten columns stay clear: a 100-pixel button draws its right cap there,
        // and the body's square end must not show around the cap's rounded corners.
        g.reduceClipRegion (0, 0, 190, 48);
        paintButtonFace (g, { 0.0f, 0.0f, 260.0f, 48.0f });   // the right cap lies past the edge
        return image;
    }

    juce::Image libButEnd()
    {
        auto image = blankFor (KitImage::libButEnd);
        juce::Graphics g (image);
        paintButtonFace (g, { -50.0f, 0.0f, 60.0f, 48.0f });   // only the right cap falls inside
        return image;
    }

    // A grip the width of the scroll strip: a raised rounded block with three grooves.
    juce::Image listThumb()
    {
        auto image = blankFor (KitImage::listThumb);
        juce::Graphics g (image);
        const auto body = Rectangle<float> (1.0f, 1.0f, 23.0f, 41.0f);

        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xffb3b8c0), body.getX(),
                                                             Colour (0xff5a5f67), body.getRight()));
        g.fillRoundedRectangle (body, 5.0f);
        g.setColour (Colour (0x60ffffff));
        g.drawRoundedRectangle (body.reduced (1.0f), 4.0f, 1.0f);
        g.setColour (Colour (0xff121316));
        g.drawRoundedRectangle (body, 5.0f, 1.2f);

        for (int i = 0; i < 3; ++i)
        {
            const float y = 16.0f + 5.0f * (float) i;
            g.setColour (Colour (0xff34373d));
            g.fillRect (6.0f, y, 13.0f, 1.0f);
            g.setColour (Colour (0xffdfe3e8));
            g.fillRect (6.0f, y + 1.0f, 13.0f, 1.0f);
        }

        return image;
    }
}

juce::Image paintLibrarianPart (KitImage::Id id)
{
    switch ((int) id)
    {
        case KitImage::libButBody:  return libButBody();
        case KitImage::libButEnd:   return libButEnd();
        case KitImage::listThumb:   return listThumb();
        default:                    return {};
    }
}
}
