// The knob frame strip, the wheel sprite and the wheel's well.
#include "Artwork.h"

namespace artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    constexpr float pi = juce::MathConstants<float>::pi;

    // The knob's centre within its 56 x 56 frame. The control draws a frame into 50 x 50
    // at (W / 2 - 15) of a W-wide control and centres its texts under the control, so a
    // knob centred at x 17.4 of the frame stands over its value and label; its shadow,
    // which the control draws at (8, 8, 30, 30), then falls to the lower right.
    constexpr float knobX = 17.4f;
    constexpr float knobY = 18.5f;
    constexpr float sweepDegrees = 289.0f;   // 54 steps of 5.35 degrees

    juce::Image knobStrip()
    {
        auto image = blankFor (KitImage::knobStrip);
        juce::Graphics g (image);

        const float start = -sweepDegrees * 0.5f * pi / 180.0f;
        const float arcRadius = 15.2f;

        for (int frame = 0; frame < 55; ++frame)
        {
            const float cx = 58.0f * (float) frame + knobX;
            const float cy = knobY;
            const float angle = start + (float) frame * 5.35f * pi / 180.0f;

            // The value arc: a dark groove over the whole sweep, lit up to the pointer.
            juce::Path groove;
            groove.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, start, -start, true);
            g.setColour (Colour (0xff08090a));
            g.strokePath (groove, juce::PathStrokeType (3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (Colour (0xff24272b));
            g.strokePath (groove, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            if (frame > 0)
            {
                juce::Path lit;
                lit.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, start, angle, true);
                g.setColour (colours::accent.withAlpha (0.35f));
                g.strokePath (lit, juce::PathStrokeType (3.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                g.setColour (colours::accent);
                g.strokePath (lit, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }

            // The skirt: a dark ring with fine grip lines.
            const float skirt = 11.8f;
            g.setGradientFill (juce::ColourGradient (Colour (0xff4a4e54), cx - 6.0f, cy - 8.0f,
                                                     Colour (0xff15171a), cx + 8.0f, cy + 10.0f, false));
            g.fillEllipse (cx - skirt, cy - skirt, skirt * 2, skirt * 2);
            g.setColour (Colour (0xff050607));
            g.drawEllipse (cx - skirt, cy - skirt, skirt * 2, skirt * 2, 0.8f);

            for (int i = 0; i < 36; ++i)
            {
                const float a = angle + (float) i * 2.0f * pi / 36.0f;
                const float s = std::sin (a), c = -std::cos (a);
                g.setColour (Colour (0x30000000));
                g.drawLine (cx + s * 9.4f, cy + c * 9.4f, cx + s * 11.4f, cy + c * 11.4f, 0.7f);
            }

            // The cap: brushed top lit from the upper left.
            const float cap = 8.8f;
            g.setGradientFill (juce::ColourGradient (Colour (0xff6e737a), cx - 4.0f, cy - 6.0f,
                                                     Colour (0xff2a2d31), cx + 5.0f, cy + 7.0f, false));
            g.fillEllipse (cx - cap, cy - cap, cap * 2, cap * 2);
            g.setColour (Colour (0x50ffffff));
            g.drawEllipse (cx - cap + 0.4f, cy - cap + 0.4f, cap * 2 - 0.8f, cap * 2 - 0.8f, 0.6f);

            // The pointer, from the cap's middle out over the skirt.
            const float s = std::sin (angle), c = -std::cos (angle);
            g.setColour (Colour (0xff000000).withAlpha (0.5f));
            g.drawLine (cx + s * 3.5f + 0.5f, cy + c * 3.5f + 0.5f, cx + s * 11.0f + 0.5f, cy + c * 11.0f + 0.5f, 2.6f);
            g.setColour (Colour (0xfff4f6f8));
            g.drawLine (cx + s * 3.5f, cy + c * 3.5f, cx + s * 11.0f, cy + c * 11.0f, 2.0f);
        }

        return image;
    }

    // 35 frames at a 54-pixel pitch, each 55 wide: the wheel stays inside columns 2..51
    // of its frame, so the shared column between frames and the cut last frame stay clear.
    // The notch turns from the bottom (frame 0) to the top (frame 34).
    juce::Image wheelSprite()
    {
        auto image = blankFor (KitImage::wheelSprite);
        juce::Graphics g (image);

        const float maxTurn = 62.0f * pi / 180.0f;
        const float radius = 96.0f;
        const float cy = 100.0f;

        for (int frame = 0; frame < 35; ++frame)
        {
            const float x0 = 54.0f * (float) frame;
            const auto body = Rectangle<float> (x0 + 4.0f, 3.0f, 46.0f, 194.0f);
            const float turn = -maxTurn + 2.0f * maxTurn * (float) frame / 34.0f;

            juce::Graphics::ScopedSaveState save (g);
            juce::Path outline;
            outline.addRoundedRectangle (body, 6.0f);
            g.reduceClipRegion (outline);

            // The rubber: bright where it faces the player, dark where it turns away.
            for (int y = (int) body.getY(); y < (int) body.getBottom(); ++y)
            {
                const float phi = std::asin (juce::jlimit (-1.0f, 1.0f, (cy - (float) y - 0.5f) / radius));
                const float light = 0.25f + 0.75f * std::cos (phi) * (0.85f + 0.15f * std::sin (phi + 0.6f));
                g.setColour (Colour::fromFloatRGBA (0.30f * light, 0.31f * light, 0.33f * light, 1.0f));
                g.fillRect (body.getX(), (float) y, body.getWidth(), 1.0f);
            }

            // Ribs that turn with the wheel.
            const float ribStep = 7.0f * pi / 180.0f;

            for (int i = -40; i <= 40; ++i)
            {
                const float phi = turn + (float) i * ribStep;

                if (std::abs (phi) > 1.45f)
                    continue;

                const float y = cy - radius * std::sin (phi);
                const float depth = std::cos (phi);
                g.setColour (Colour (0xff000000).withAlpha (0.55f * depth));
                g.fillRect (body.getX(), y - 0.8f * depth, body.getWidth(), 1.4f * depth);
                g.setColour (Colour (0xffffffff).withAlpha (0.10f * depth));
                g.fillRect (body.getX(), y + 0.7f * depth, body.getWidth(), 0.8f * depth);
            }

            // The notch.
            {
                const float y = cy - radius * std::sin (turn);
                const float depth = std::cos (turn);
                g.setColour (Colour (0xff000000));
                g.fillRect (body.getX(), y - 3.5f * depth, body.getWidth(), 7.0f * depth);
                g.setColour (Colour (0xffe8ecf0));
                g.fillRect (body.getX() + 3.0f, y - 1.8f * depth, body.getWidth() - 6.0f, 3.6f * depth);
            }

            // The side walls curve away.
            g.setGradientFill (juce::ColourGradient::horizontal (Colour (0x90000000), body.getX(),
                                                                 Colour (0x00000000), body.getX() + 9.0f));
            g.fillRect (body.withWidth (9.0f));
            g.setGradientFill (juce::ColourGradient::horizontal (Colour (0x00000000), body.getRight() - 9.0f,
                                                                 Colour (0xa0000000), body.getRight()));
            g.fillRect (body.withX (body.getRight() - 9.0f).withWidth (9.0f));
        }

        return image;
    }

    // The slot behind a wheel. The wheel covers its left 62 columns; the right part
    // carries a printed scale.
    juce::Image wheelWell()
    {
        auto image = blankFor (KitImage::wheelWell);
        juce::Graphics g (image);

        const auto slot = Rectangle<float> (0.5f, 0.5f, 62.0f, 205.0f);
        g.setColour (Colour (0xff030304));
        g.fillRoundedRectangle (slot, 7.0f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xb0000000), slot.getY(),
                                                           Colour (0x00000000), slot.getY() + 20.0f));
        g.fillRoundedRectangle (slot, 7.0f);
        g.setColour (Colour (0xff44474d));
        g.drawRoundedRectangle (slot, 7.0f, 1.0f);
        g.setColour (Colour (0xff000000));
        g.drawRoundedRectangle (slot.reduced (1.5f), 6.0f, 1.5f);

        for (int i = 0; i <= 8; ++i)
        {
            const float y = 16.0f + (float) i * 174.0f / 8.0f;
            const bool major = i == 0 || i == 4 || i == 8;
            g.setColour (major ? Colour (0xffa8adb5) : Colour (0xff5c6068));
            g.fillRect (67.0f, y - (major ? 1.0f : 0.75f), major ? 12.0f : 7.0f, major ? 2.0f : 1.5f);
        }

        return image;
    }
}

juce::Image paintKnobPart (KitImage::Id id)
{
    switch ((int) id)
    {
        case KitImage::knobStrip:    return knobStrip();
        case KitImage::wheelSprite:  return wheelSprite();
        case KitImage::wheelWell:    return wheelWell();
        default:                     return {};
    }
}
}
