/*
 * Renders an oscillator's shape picture. drawWave redraws the 32 x 17 picture from shape and
 * amount: straight lines, a two-row curve, a band of the prepared super-wave strip, or a filled
 * area. paint stretches that picture and the frame image by the scale. setScale moves and sizes
 * the component to its design rectangle times the zoom; the picture itself keeps its size and is
 * only stretched when painted.
 */
#include "ShapeClass.h"

#include "KitImages.h"

ShapeClass::ShapeClass (int y)
    : designY (y)
{
    frameImage = KitImages::get (KitImage::shapeFrame);
    superWaveStrips = KitImages::get (KitImage::superWaveStrips);
    setSize (36, 21);

    // Black until the first drawWave.
    picture = juce::Image (juce::Image::ARGB, 32, 17, true);
    picture.clear (picture.getBounds(), juce::Colour (0xff000000));
}

ShapeClass::~ShapeClass() = default;

void ShapeClass::setScale (float newScale)
{
    scale = newScale;
    // Position and size scale together: at 1.5 the default designX 214 gives x 321, and the size
    // becomes 54 x 31.
    setBounds ((int) ((float) designX * scale), (int) ((float) designY * scale), (int) (36 * scale), (int) (21 * scale));
}

void ShapeClass::drawWave()
{
    juce::Graphics g (picture);
    // Each call starts from black, so nothing of the previous shape remains.
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (0xffe1e1e1));

    const auto line = [&g] (float x1, float y1, float x2, float y2) { g.drawLine (x1, y1, x2, y2, 2.0f); };
    const float a = (float) amount;

    switch (shape)
    {
        case 0:   // Off
            line (0, 8, 32, 8);
            break;

        case 1:   // Sawtooth and Super Saw: two rising ramps that split at w
        case 2:
        {
            // w is amount / 4: amount 0 puts the split at the left edge, and 127 puts it at 31.75.
            const float w = a * 0.25f;
            line (0, 17, w, 0);
            line (w, 0, w, 17);
            line (w, 17, 32, 0);
            line (32, 0, 32, 17);
            break;
        }

        case 3:   // Pulse
        {
            // The factor equals 32 / 127, so amount 127 keeps the pulse high across all 32 columns
            // and 64 about half of them.
            const float w = a * 0.2519685f;
            line (0, 0, 0, 8);
            line (0, 0, w, 0);
            line (w, 0, w, 17);
            line (w, 17, 32, 17);
            line (32, 8, 32, 17);
            break;
        }

        case 4:   // Triangle: upper half-wave over 0..w, lower over w..32
        {
            const float w = a * 0.2519685f;
            const float h = w * 0.5f;
            line (0, 8, h, 0);
            line (h, 0, w, 8);
            // m is the whole-pixel midpoint of w..32: amount 64 gives w about 16.13, so m = (int)
            // 24.06 = 24.
            const float m = (float) (int) ((32.0f - w) * 0.5f + w);
            line (w, 8, m, 17);
            line (m, 17, 32, 8);
            break;
        }

        case 5: case 6: case 7: case 8: case 9: case 10: case 11:
        case 12: case 13: case 14: case 15: case 16: case 17:   // Sine and the named waves
        {
            // Truncation makes the shift uneven. In the first 16 columns any amount above 0 lifts
            // the curve one row (9 - 0.01 becomes 8). In the last 16, only amounts of 100 and up
            // lower it.
            const double d = (double) amount * 0.01;

            for (int i = 0; i < 32; ++i)
            {
                const int y = (int) (i < 16 ? genericWaveCurve[i] - d : genericWaveCurve[i] + d);
                // Two stacked pixels make the curve two rows thick, like the 2-pixel lines of the
                // other shapes.
                g.fillRect (i, y, 1, 1);
                g.fillRect (i, y + 1, 1, 1);
            }
            break;
        }

        case 18: case 19: case 20: case 21: case 22: case 23:
        case 24: case 25: case 26: case 27: case 28: case 29:   // the super waves, drawn ahead of time
            // Each super wave has its own 16-row band of the strip: shape 20 reads rows 32..46.
            g.drawImage (superWaveStrips, 2, 2, 30, 15, 0, 16 * (shape - 18), 30, 15);
            break;

        case 30: case 31: case 32:   // the noises: the area under a tilted line
        {
            float yL, yR;

            // Amount 0 gives a flat line at 9, and 64 the steepest downward tilt (y 5 to 13). Past
            // 64 the tilt swings back, flat at 96 and reversed to 12.875 and 5.125 at 127.
            if (amount <= 64)
            {
                yL = 9.0f - a * 0.0625f;
                yR = 9.0f + a * 0.0625f;
            }
            else
            {
                const float r = (a - 64.0f) * 0.125f;
                yL = 5.0f + r;
                yR = 13.0f - r;
            }

            juce::Path area;
            area.startNewSubPath (0, 16);
            area.lineTo (0, yL);
            area.lineTo (31, yR);
            area.lineTo (31, 16);
            area.closeSubPath();
            g.fillPath (area);
            break;
        }

        default:   // no such shape: the picture stays black
            break;
    }
}

void ShapeClass::paint (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (juce::Colour (0xff000000));
    // Both images are read at their design size and stretched by the scale, so the picture keeps
    // its 32 x 17 detail at any zoom.
    g.drawImage (frameImage, 0, 0, (int) (36 * s), (int) (21 * s), 0, 0, 36, 21);
    g.drawImage (picture, 2, 2, (int) (32 * s), (int) (17 * s), 0, 0, 32, 17);
}
