// The background tile, the envelope and wave displays, the touch-slider strip and the pad.
#include "Artwork.h"

#include <functional>

namespace artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    // Full turn in radians, used for the wave phases.
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    // Brushed dark metal that repeats without seams: streaks are smoothed noise along
    // each row, wrapped at 100 pixels, and rows are independent.
    juce::Image backgroundTile()
    {
        // The loops below set every pixel of a 100 × 100 area.
        auto image = blankFor (KitImage::backgroundTile);
        // Write-only access is enough, since every pixel of that area is set.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < 100; ++y)
        {
            // Gives each row a constant brightness offset of ±2.
            const float rowShade = noise (0, y, 7) * 2.0f;

            for (int x = 0; x < 100; ++x)
            {
                float streak = 0.0f;

                // A 13-tap sum along the row. The modulo wraps across the tile's edges, so pixel 2
                // with d = -6 reads column 96. The first and last columns therefore blend into
                // each other and the tile repeats without a seam.
                for (int d = -6; d <= 6; ++d)
                    streak += noise ((x + d + 100) % 100, y, 11);

                // The sum of 13 noise values spans ±13, scaled here to ±11.7. Adding the row and
                // pixel terms of ±2 each, v stays roughly within 40..72 around a base of 56.
                // jlimit still bounds it to a byte.
                const float v = 56.0f + rowShade + streak * 0.9f + noise (x, y, 23) * 2.0f;
                const auto level = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v));
                // Blue is three steps above red and green for a cool tint, capped at 255.
                pixels.setPixelColour (x, y, Colour (level, level, (juce::uint8) juce::jmin (255, level + 3)));
            }
        }

        return image;
    }

    juce::Image envelopeBackdrop()
    {
        auto image = blankFor (KitImage::envelopeBackdrop);
        juce::Graphics g (image);
        // Half-pixel offsets make the 1-pixel outline below land on whole pixels.
        const auto body = Rectangle<float> (0.5f, 0.5f, 213.0f, 79.0f);

        fillVertical (g, body, Colour (0xff0d1114), Colour (0xff06080a), 4.0f);

        // The grid of the graph: time steps across, levels every 16 units from the top
        // (8) to the floor (72). Dotted, dim enough to sit under the envelope.
        for (int y = 8; y <= 72; y += 16)
            for (int x = 12; x <= 204; x += 2)
            {
                // Dotted lines at rows 8, 24, 40, 56 and 72, with a dot every other column. The
                // floor row at 72 is brighter.
                g.setColour (y == 72 ? Colour (0xff3c454c) : Colour (0xff262d33));
                g.fillRect (x, y, 1, 1);
            }

        // Columns 12, 28 … 204, thirteen in all. They are drawn after the rows, so at every
        // crossing the column's colour replaces the row's dot, the floor included.
        for (int x = 12; x <= 204; x += 16)
            for (int y = 8; y <= 72; y += 2)
            {
                g.setColour (Colour (0xff1e252a));
                g.fillRect (x, y, 1, 1);
            }

        g.setColour (Colour (0xff000000));
        g.drawRoundedRectangle (body, 4.0f, 1.0f);
        g.setColour (Colour (0x22ffffff));
        // A faint light line along the bottom. It runs from x 4 to 210 so it stays within the
        // 4-pixel corners.
        g.drawHorizontalLine (78, 4.0f, 210.0f);
        return image;
    }

    // A sunken frame: mid-grey bevel (darker top and left), a dark grey border inside
    // it, and the black 32 x 17 interior at (2, 2) where the wave picture goes.
    juce::Image shapeFrame()
    {
        auto image = blankFor (KitImage::shapeFrame);
        juce::Graphics g (image);

        g.fillAll (Colour (0xff8c9096));
        g.setColour (Colour (0xff55595f));
        // The top row and left column are darker, as a sunken bevel would be.
        g.fillRect (0, 0, 36, 1);
        g.fillRect (0, 0, 1, 21);
        g.setColour (Colour (0xff2a2c30));
        g.drawRect (1, 1, 34, 19, 1);
        g.setColour (Colour (0xff000000));
        g.fillRect (2, 2, 32, 17);
        return image;
    }

    // The twelve super waves, each a few detuned copies of its named wave.
    juce::Image superWaveStrips()
    {
        // std::function lets the twelve different lambdas share one array. Index k is the wave of
        // strip k.
        const std::function<float (float)> waves[12] =
        {
            [] (float p) { return 0.7f * std::sin (p) + 0.3f * std::sin (7.0f * p); },                          // Tines
            [] (float p) { return 0.92f * std::sin (p) + 0.08f * std::sin (2.0f * p); },                        // Mellow
            [] (float p) { return 0.5f * std::sin (p) + 0.3f * std::sin (2.0f * p) + 0.2f * std::sin (4.0f * p); }, // Church
            [] (float p) { return 0.85f * std::sin (p) + 0.15f * std::sin (3.0f * p); },                        // Muted
            [] (float p) { return 0.5f * std::tanh (3.0f * std::sin (p)) + 0.4f * std::sin (3.0f * p); },       // Nasal
            [] (float p) { return std::sin (p + 2.0f * std::sin (3.0f * p)); },                                  // Boing
            [] (float p) { return 0.6f * std::sin (p) + 0.4f * std::sin (5.0f * p); },                          // Gothic
            [] (float p) { return 0.6f * std::sin (p) + 0.4f * std::sin (4.0f * p) * std::abs (std::sin (p)); }, // Ahhh
            [] (float p) { float s = 0; for (int n = 1; n <= 7; ++n) s += std::sin ((float) n * p) / (float) n; return 0.55f * s; }, // Shrill
            [] (float p) { return 0.8f * std::sin (p) + 0.3f * std::sin (2.0f * p); },                          // Ohhhh
            [] (float p) { return 0.95f * std::tanh (6.0f * std::sin (p)); },                                   // Buzzzz
            [] (float p) { return 0.5f * std::sin (p) + 0.5f * std::sin (3.0f * p + 1.0f); },                   // Meh
        };

        auto image = blankFor (KitImage::superWaveStrips);
        juce::Graphics g (image);

        for (int k = 0; k < 12; ++k)
        {
            // Strips sit 16 rows apart: 15 dark rows, then one white separator row. Strip 11
            // starts at row 176 and its separator is row 191.
            const float top = 16.0f * (float) k;
            g.setColour (Colour (0xff0c0c0c));
            g.fillRect (0.0f, top, 30.0f, 15.0f);
            g.setColour (Colour (0xffffffff));
            g.fillRect (0.0f, top + 15.0f, 30.0f, 1.0f);

            // Samples one cycle at 200 points to find each wave's peak. The peak is then scaled to
            // 6 pixels either side of row top + 7, so every wave fills its strip alike. The start
            // at 0.001 keeps the division away from zero.
            float peak = 0.001f;

            for (int i = 0; i < 200; ++i)
                peak = juce::jmax (peak, std::abs (waves[k] (twoPi * (float) i / 200.0f)));

            // The clip keeps strokes, which reach past the sampled points by half their width,
            // inside this strip. The saved state drops the clip before the next strip.
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (0, (int) top, 30, 15);

            const float detune[3] = { 1.0f, 1.09f, 0.93f };
            const float alpha[3] = { 1.0f, 0.45f, 0.45f };

            // Copies are drawn from 2 down to 0, so the full-alpha, thicker main copy lies on top.
            for (int copy = 2; copy >= 0; --copy)
            {
                juce::Path line;

                for (int i = 0; i <= 60; ++i)
                {
                    const float x = (float) i * 0.5f;
                    // Copy 0 shows 1.5 cycles across the 30 pixels. Copy 1 shows 1.635 cycles and
                    // copy 2 shows 1.395, shifted by 0.4 and 0.8 radians.
                    const float phase = twoPi * 1.5f * detune[copy] * x / 30.0f + 0.4f * (float) copy;
                    const float y = top + 7.0f - 6.0f * waves[k] (phase) / peak;

                    if (i == 0)
                        line.startNewSubPath (x, y);
                    else
                        line.lineTo (x, y);
                }

                g.setColour (Colour (0xffc8c8c8).withAlpha (alpha[copy]));
                g.strokePath (line, juce::PathStrokeType (copy == 0 ? 1.2f : 0.8f));
            }
        }

        return image;
    }

    // The touch-slider strip: dim cells where the control lights its squares, the
    // pressure column at x 6 and the position column at x 21, nine rows 13 apart.
    juce::Image touchSlider()
    {
        auto image = blankFor (KitImage::touchSlider);
        juce::Graphics g (image);
        const auto body = Rectangle<float> (0.5f, 0.5f, 35.0f, 129.0f);

        fillFramed (g, body, Colour (0xff16181b), Colour (0xff0b0c0e), 4.0f, Colour (0xff3e4147));
        g.setColour (Colour (0xff1c1f23));
        // A dividing line between the two columns of cells.
        g.drawVerticalLine (17, 4.0f, 126.0f);

        for (int row = 0; row < 9; ++row)
            for (int column : { 6, 21 })
            {
                // Cells are 8 × 8. Row 0 starts at y 9 and row 8 at y 113, ending at 121.
                const auto cell = Rectangle<float> ((float) column, 9.0f + 13.0f * (float) row, 8.0f, 8.0f);
                g.setColour (Colour (0xff25292e));
                g.fillRoundedRectangle (cell, 1.5f);
                g.setColour (Colour (0xff050607));
                // Reduced by half a pixel so the dark border lies inside the cell.
                g.drawRoundedRectangle (cell.reduced (0.5f), 1.5f, 1.0f);
            }

        return image;
    }

    juce::Image xyPad()
    {
        auto image = blankFor (KitImage::xyPad);
        juce::Graphics g (image);
        const auto body = Rectangle<float> (0.5f, 0.5f, 89.0f, 89.0f);

        // A radial fill, lighter at the pad's centre (45, 45) and darker out to the corner at (0,
        // 0).
        g.setGradientFill (juce::ColourGradient (Colour (0xff1a1d21), 45.0f, 45.0f, Colour (0xff0a0b0d), 0.0f, 0.0f, true));
        g.fillRoundedRectangle (body, 4.0f);

        for (int i = 1; i < 8; ++i)
        {
            const float p = 1.0f + 11.0f * (float) i;
            g.setColour (i == 4 ? Colour (0xff2e3439) : Colour (0xff1e2226));
            g.drawHorizontalLine ((int) p, 2.0f, 88.0f);
            g.drawVerticalLine ((int) p, 2.0f, 88.0f);
        }

        g.setColour (Colour (0xff3e4147));
        // Drawn last, over the ends of the grid lines.
        g.drawRoundedRectangle (body, 4.0f, 1.0f);
        return image;
    }
}

juce::Image paintDisplayPart (KitImage::Id id)
{
    // Ids outside this family return an invalid image, so artwork::paint moves on to the next
    // family.
    switch ((int) id)
    {
        case KitImage::backgroundTile:    return backgroundTile();
        case KitImage::envelopeBackdrop:  return envelopeBackdrop();
        case KitImage::shapeFrame:        return shapeFrame();
        case KitImage::superWaveStrips:   return superWaveStrips();
        case KitImage::touchSlider:       return touchSlider();
        case KitImage::xyPad:             return xyPad();
        default:                          return {};
    }
}
}
