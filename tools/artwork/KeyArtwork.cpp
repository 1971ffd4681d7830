// The on-screen keys and the octave strip's miniature keyboard.
#include "Artwork.h"

namespace artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    // White keys sit side by side at a 25-pixel pitch: each carries its own gap at the
    // right, and a front lip that shortens while the key is down.
    juce::Image whiteKey (bool down)
    {
        auto image = blankFor (down ? KitImage::whiteKeyDown : KitImage::whiteKeyUp);
        juce::Graphics g (image);

        g.fillAll (Colour (0xff111111));

        const float lip = down ? 4.0f : 9.0f;
        const auto face = Rectangle<float> (0.0f, 0.0f, 24.0f, 152.0f - lip);

        // A key that is down takes a cool tint, so a held chord reads at a glance.
        if (down)
            fillVertical (g, face, Colour (0xffaec4cc), Colour (0xffcfe0e6));
        else
            fillVertical (g, face, Colour (0xffe4e4df), Colour (0xfffbfbf8));

        // Shadow under the drawer's edge and the black keys.
        g.setGradientFill (juce::ColourGradient::vertical (Colour (down ? 0x70000000 : 0x48000000), 0.0f,
                                                           Colour (0x00000000), down ? 14.0f : 8.0f));
        g.fillRect (face.withHeight (14.0f));

        // The front lip, darker, rounded at the bottom.
        const auto front = Rectangle<float> (0.0f, 152.0f - lip, 24.0f, lip - 1.0f);
        fillVertical (g, front, Colour (down ? 0xff9fb3ba : 0xffd2d2cc), Colour (down ? 0xff88999f : 0xffa8a8a2), 0.0f);
        g.setColour (Colour (0xff808080));
        g.drawHorizontalLine ((int) front.getY(), 0.0f, 24.0f);

        // Edges: a light left edge, a soft shade towards the gap.
        g.setColour (Colour (0x80ffffff));
        g.drawVerticalLine (0, 0.0f, front.getY());
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0x00000000), 20.0f, Colour (0x28000000), 24.0f));
        g.fillRect (20.0f, 0.0f, 4.0f, 152.0f);
        return image;
    }

    juce::Image blackKey (bool down)
    {
        auto image = blankFor (down ? KitImage::blackKeyDown : KitImage::blackKeyUp);
        juce::Graphics g (image);

        const auto body = Rectangle<float> (0.0f, -4.0f, 16.0f, 104.0f);
        g.setColour (Colour (0xff050505));
        g.fillRoundedRectangle (body, 2.5f);

        // The top face: a bevelled slab that shows less front while the key is down.
        const float front = down ? 4.0f : 10.0f;
        const auto top = Rectangle<float> (2.0f, 0.0f, 12.0f, 100.0f - front - 1.0f);
        fillVertical (g, top, Colour (down ? 0xff22343c : 0xff202124), Colour (down ? 0xff36576a : 0xff333438), 1.5f);
        g.setColour (down ? Colour (0x603fb8dc) : Colour (0x40ffffff));
        g.drawVerticalLine (3, 2.0f, top.getBottom() - 2.0f);

        const auto lip = Rectangle<float> (1.0f, top.getBottom(), 14.0f, front);
        fillVertical (g, lip, Colour (down ? 0xff45474c : 0xff55585e), Colour (0xff1a1b1d), 1.5f);
        return image;
    }

    // Notes 0..127 with one octave every 25 pixels: seven white keys of 3.573 pixels.
    // The drawer shows the strip 16 units high, so the keyboard and its frame keep to
    // rows 0..15 and the last two rows are plain panel. The white keys form one ivory
    // band with fine seams, which stays a keyboard rather than a bar code when the
    // drawer draws the strip at 0.7 of its size or less.
    juce::Image octaveStrip()
    {
        auto image = blankFor (KitImage::octaveStrip);
        juce::Graphics g (image);
        const float whiteWidth = 25.0f / 7.0f;
        const float top = 1.0f, whiteHeight = 14.0f, blackHeight = 9.0f;

        g.fillAll (Colour (0xff0c0c0d));

        // Note 127 is the G of the eleventh octave: the band ends with that key.
        const float bandEnd = 25.0f * 10.0f + whiteWidth * 5.0f;
        fillVertical (g, { 1.0f, top, bandEnd - 1.0f, whiteHeight }, Colour (0xffd8d8d3), Colour (0xfff4f4f0));

        for (int k = 1; k < 75; ++k)
        {
            const float x = whiteWidth * (float) k;
            const bool octave = k % 7 == 0;

            if (x >= bandEnd)
                break;

            g.setColour (octave ? Colour (0xff3a3a3e) : Colour (0xff9c9c96));
            g.fillRect (x - (octave ? 0.5f : 0.3f), top, octave ? 1.0f : 0.6f, whiteHeight);
        }

        for (int note = 0; note < 128; ++note)
        {
            float offset = -1.0f;

            switch (note % 12)
            {
                case 1:  offset = 1.0f; break;
                case 3:  offset = 2.0f; break;
                case 6:  offset = 4.0f; break;
                case 8:  offset = 5.0f; break;
                case 10: offset = 6.0f; break;
                default: break;
            }

            if (offset < 0.0f)
                continue;

            const float x = 25.0f * (float) (note / 12) + whiteWidth * offset - 1.1f;
            g.setColour (Colour (0xff17171a));
            g.fillRect (x, top, 2.2f, blackHeight);
        }

        g.setColour (Colour (0xff3a3c40));
        g.drawRect (0, 0, 269, 16, 1);
        return image;
    }
}

juce::Image paintKeyPart (KitImage::Id id)
{
    switch ((int) id)
    {
        case KitImage::whiteKeyUp:    return whiteKey (false);
        case KitImage::whiteKeyDown:  return whiteKey (true);
        case KitImage::blackKeyUp:    return blackKey (false);
        case KitImage::blackKeyDown:  return blackKey (true);
        case KitImage::octaveStrip:   return octaveStrip();
        default:                      return {};
    }
}
}
