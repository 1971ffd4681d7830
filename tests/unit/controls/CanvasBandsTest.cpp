// The background canvas, painted in bands on threads of their own (also run under TSan).
#include <gtest/gtest.h>

#include "controls/KitImages.h"
#include "controls/QorResor.h"
#include "support/SyntheticMouse.h"

using vantortest::samePixels;

// The canvas is painted by hand, in bands on several threads; it must show exactly what
// the framework paints with the tile and the gradient, whatever the band count and size.
TEST (CanvasBands, TheCanvasInBandsIsWhatTheFrameworkPaints)
{
    int bytes = 0;
    const auto* data = KitImages::getData (KitImage::backgroundTile, bytes);
    const auto tile = juce::PNGImageFormat::loadFrom (data, (size_t) bytes);
    const auto alphaTile = tile.convertedToFormat (juce::Image::ARGB);
    juce::Image::BitmapData (alphaTile, juce::Image::BitmapData::readWrite).setPixelColour (3, 4, juce::Colour (0x80ff2000));

    for (const auto& size : { juce::Point<int> (1, 1), juce::Point<int> (257, 130), juce::Point<int> (1300, 700) })
    {
        for (const auto& picture : { tile, alphaTile, juce::Image() })
        {
            juce::Image expected (juce::Image::RGB, size.x, size.y, true);
            {
                juce::Graphics g (expected);
                g.setColour (juce::Colours::black);

                if (picture.isValid())
                    for (int x = 0; x < size.x; x += 100)
                        for (int y = 0; y < size.y; y += 100)
                            g.drawImageAt (picture, x, y);

                QorResor::fillBackgroundGradient (g, expected.getBounds());
            }

            for (int bands : { 1, 2, 3, 4, 9 })
            {
                juce::Image canvas (juce::Image::RGB, size.x, size.y, false);
                QorResor::composeCanvas (canvas, picture, bands);
                EXPECT_TRUE (samePixels (canvas, expected)) << size.x << " x " << size.y << ", " << bands << " bands, tile "
                                                            << (picture.isValid() ? (picture.hasAlphaChannel() ? "with alpha" : "opaque") : "missing");
            }
        }
    }
}

// The canvas composed ahead on a thread of its own is the one composed when drawn; one
// that covers the size already is kept, and an instance may go while its thread works.
TEST (CanvasBands, TheCanvasComposedAheadIsTheOneComposedWhenDrawn)
{
    QorResor drawn, ahead;
    drawn.makeBackground (1300, 700);
    ahead.makeBackground (1300, 700);
    ahead.composeAhead();
    ahead.composeAhead();   // one thread at a time
    EXPECT_TRUE (samePixels (ahead.canvas(), drawn.canvas()));

    const auto kept = ahead.canvas();
    ahead.makeBackground (1216, 600);
    ahead.composeAhead();
    EXPECT_TRUE (ahead.canvas() == kept) << "a canvas that covers the size stays";

    // A larger size is composed ahead over both.
    ahead.makeBackground (1216, 900);
    ahead.composeAhead();
    EXPECT_EQ (ahead.canvas().getBounds(), juce::Rectangle<int> (1300, 900));

    QorResor gone;
    gone.makeBackground (2426, 900);
    gone.composeAhead();
}
