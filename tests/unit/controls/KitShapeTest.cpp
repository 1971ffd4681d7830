// The wave-shape thumbnail: probes of the rendered 32 x 17 picture for each family of
// shapes, and where paint puts it.
#include <gtest/gtest.h>

#include "controls/KitImages.h"
#include "controls/ShapeClass.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    const juce::Colour black (0xff000000);
    const juce::Colour ink (0xffe1e1e1);

    juce::Image waveFor (int shape, int amount)
    {
        ShapeClass thumbnail (30);
        thumbnail.shape = shape;
        thumbnail.amount = amount;
        thumbnail.drawWave();
        return thumbnail.getPicture().createCopy();
    }

    // Brightness 0..255 of a picture pixel.
    int level (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getGreen();
    }

    bool allBlack (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != black)
                    return false;
        return true;
    }

    struct Probe { int x, y; bool lit; };

    void expectProbes (int shape, int amount, std::initializer_list<Probe> probes)
    {
        const auto picture = waveFor (shape, amount);

        for (const auto& p : probes)
            EXPECT_EQ (level (picture, p.x, p.y) > 110, p.lit)
                << "shape " << shape << " amount " << amount << " at " << p.x << "," << p.y
                << " level " << level (picture, p.x, p.y);
    }
}

TEST (ShapeClass, LineShapesDrawTheirOutline)
{
    // Off: one flat line through the middle.
    expectProbes (0, 90, { { 16, 7, true }, { 16, 8, true }, { 16, 4, false }, { 16, 12, false } });

    // Sawtooth: one ramp from the bottom left to the top right at amount 0 ...
    expectProbes (1, 0, { { 16, 8, true }, { 4, 14, true }, { 28, 2, true }, { 4, 3, false }, { 28, 14, false },
                          { 31, 12, true } });   // the stroke down the right edge
    // ... two equal teeth split at 16 at amount 64.
    expectProbes (1, 64, { { 8, 8, true }, { 24, 8, true }, { 16, 12, true }, { 16, 4, true }, { 4, 3, false } });

    // Super Saw draws the sawtooth's picture.
    for (int amount : { 0, 37, 64, 127 })
        EXPECT_TRUE (samePixels (waveFor (1, amount), waveFor (2, amount))) << amount;

    // Pulse: high from 0 to 16.13 at 64, no high part at 0, high all the way at 127.
    expectProbes (3, 64, { { 8, 0, true }, { 24, 0, false }, { 24, 16, true }, { 8, 16, false }, { 16, 8, true } });
    expectProbes (3, 0, { { 8, 0, false }, { 24, 0, false }, { 16, 16, true }, { 31, 12, true } });
    expectProbes (3, 127, { { 8, 0, true }, { 30, 0, true }, { 16, 16, false } });

    // Triangle: the upper half-wave peaks at 8.06, the lower bottoms out at 24.
    expectProbes (4, 64, { { 7, 1, true }, { 24, 16, true }, { 24, 1, false }, { 8, 16, false }, { 15, 7, true } });
    // At 127 the lower half-wave collapses onto the right edge.
    expectProbes (4, 127, { { 16, 0, true }, { 24, 14, false } });
}

TEST (ShapeClass, SineAndNamedWavesPlotTheCurveShiftedByTheAmount)
{
    struct Case { int amount, leftShift, rightShift; };
    const Case cases[] = { { 0, 0, 0 }, { 1, -1, 0 }, { 99, -1, 0 }, { 100, -1, 1 }, { 101, -2, 1 }, { 127, -2, 1 } };

    for (int shape : { 5, 11, 17 })
        for (const auto& c : cases)
        {
            const auto picture = waveFor (shape, c.amount);

            for (int i = 0; i < 32; ++i)
            {
                const int y = ShapeClass::genericWaveCurve[i] + (i < 16 ? c.leftShift : c.rightShift);

                for (int row = 0; row < 17; ++row)
                    ASSERT_EQ (picture.getPixelAt (i, row), row == y || row == y + 1 ? ink : black)
                        << "shape " << shape << " amount " << c.amount << " column " << i << " row " << row;
            }
        }
}

TEST (ShapeClass, SuperWavesCopyTheirStripAndNoisesFillUnderATiltedLine)
{
    const auto sheet = KitImages::get (KitImage::superWaveStrips);
    ASSERT_TRUE (sheet.isValid());

    for (int k = 0; k < 12; ++k)
    {
        const auto picture = waveFor (18 + k, 77);

        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const bool inStrip = x >= 2 && y >= 2 && y < 17;
                const auto expected = inStrip ? black.overlaidWith (sheet.getPixelAt (x - 2, 16 * k + y - 2)) : black;
                ASSERT_EQ (picture.getPixelAt (x, y), expected) << "strip " << k << " at " << x << "," << y;
            }

        EXPECT_TRUE (samePixels (picture, waveFor (18 + k, 0)));   // the amount changes nothing
    }

    // Noise: flat at 9 for amounts 0 and 96; steepest fall at 64; a rise at 127.
    for (int amount : { 0, 96 })
        expectProbes (31, amount, { { 4, 8, false }, { 28, 8, false }, { 4, 10, true }, { 28, 10, true }, { 16, 15, true } });

    expectProbes (30, 64, { { 1, 6, true }, { 29, 6, false }, { 29, 14, true }, { 16, 8, false }, { 16, 10, true } });
    expectProbes (32, 127, { { 1, 10, false }, { 1, 14, true }, { 29, 4, false }, { 29, 7, true } });

    for (int amount : { 0, 64, 127 })
    {
        EXPECT_TRUE (samePixels (waveFor (30, amount), waveFor (31, amount)));
        EXPECT_TRUE (samePixels (waveFor (30, amount), waveFor (32, amount)));
    }

    // The Off line and the super waves ignore the amount; unknown shapes stay black.
    EXPECT_TRUE (samePixels (waveFor (0, 0), waveFor (0, 127)));
    EXPECT_TRUE (allBlack (waveFor (33, 50)));
    EXPECT_TRUE (allBlack (waveFor (-1, 50)));
}

TEST (ShapeClass, PaintsTheFrameWithThePictureAtTwoTwo)
{
    ShapeClass thumbnail (98);
    EXPECT_EQ (thumbnail.getBounds(), juce::Rectangle<int> (0, 0, 36, 21));
    EXPECT_TRUE (allBlack (thumbnail.getPicture()));   // nothing rendered before the first value

    const auto frame = KitImages::get (KitImage::shapeFrame);
    auto image = render (thumbnail);
    EXPECT_EQ (image.getPixelAt (0, 0), frame.getPixelAt (0, 0));
    EXPECT_EQ (image.getPixelAt (35, 20), frame.getPixelAt (35, 20));
    EXPECT_EQ (image.getPixelAt (18, 10), black);

    thumbnail.shape = 3;
    thumbnail.amount = 127;
    thumbnail.drawWave();
    image = render (thumbnail);
    EXPECT_GT (level (image, 2 + 20, 2), 200);   // the pulse's top line at picture row 0
    EXPECT_EQ (image.getPixelAt (2 + 20, 10), black);

    // Zoomed out, the frame shrinks but the picture still starts at (2, 2).
    thumbnail.shape = 31;
    thumbnail.amount = 0;
    thumbnail.drawWave();
    thumbnail.setScale (0.5f);
    EXPECT_EQ (thumbnail.getBounds(), juce::Rectangle<int> (107, 49, 18, 10));
    image = render (thumbnail);
    EXPECT_GT (level (image, 2, 8), 110);
    EXPECT_LT (level (image, 1, 8), 60);
}
