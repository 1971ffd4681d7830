// The embedded artwork, the shared images and the interface font.
#include <gtest/gtest.h>

#include "controls/KitImages.h"
#include "controls/KitLookAndFeel.h"
#include "controls/QorResor.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/ThreadStartFaults.h"

#include <VantorBinaryData.h>

using vantortest::samePixels;

namespace
{
    // Decodes an embedded picture without the image cache, for comparisons.
    juce::Image decodeFresh (KitImage::Id id)
    {
        int size = 0;
        const auto* data = KitImages::getData (id, size);
        return juce::PNGImageFormat::loadFrom (data, (size_t) size);
    }

    juce::Colour blend (juce::Colour under, juce::Colour over)
    {
        return under.overlaidWith (over);
    }

    // The largest difference of any colour component between two pictures of one size.
    int worstDifference (const juce::Image& a, const juce::Image& b)
    {
        int worst = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                worst = juce::jmax (worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()));
            }
        return worst;
    }

    bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }
}

TEST (KitImages, EveryTableEntryIsEmbeddedAndDecodesAtItsSize)
{
    for (int i = 0; i < KitImage::count; ++i)
    {
        const auto id = (KitImage::Id) i;
        const auto& entry = KitImages::entry (id);
        SCOPED_TRACE (entry.fileName);

        const auto image = KitImages::get (id);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);
        EXPECT_EQ (image.hasAlphaChannel(), entry.hasAlpha);
    }

    // The strips hold their frames at the pitches the controls cut them at.
    EXPECT_EQ (58 * 54 + 56, KitImages::entry (KitImage::knobStrip).width);
    EXPECT_EQ (54 * 34 + 52, KitImages::entry (KitImage::wheelSprite).width);
}

// Pictures are decoded by our own reader; every one must give the framework loader's
// pixels, translucent edges included, and damaged bytes must give nothing.
TEST (KitImages, OurDecodingGivesTheFrameworkLoadersPixels)
{
    for (int i = 0; i < KitImage::count; ++i)
    {
        const auto id = (KitImage::Id) i;
        SCOPED_TRACE (KitImages::entry (id).fileName);
        int size = 0;
        const auto* data = KitImages::getData (id, size);
        const auto ours = KitImages::decode (data, (size_t) size);
        const auto theirs = decodeFresh (id);

        EXPECT_EQ (ours.getFormat(), theirs.getFormat());
        EXPECT_TRUE (samePixels (ours, theirs));
    }

    int size = 0;
    const auto* data = static_cast<const char*> (KitImages::getData (KitImage::knobStrip, size));
    juce::MemoryBlock damaged (data, (size_t) size);
    static_cast<char*> (damaged.getData())[size / 2] ^= 0x5a;

    for (const auto& bytes : { juce::MemoryBlock (data, 40), juce::MemoryBlock (data, (size_t) size / 2), damaged, juce::MemoryBlock ("not a picture", 13) })
        EXPECT_FALSE (KitImages::decode (bytes.getData(), bytes.getSize()).isValid());
}

// Pictures decoded ahead on threads of their own are those decoded when asked for, and
// are in the cache once waited for; one never waited for waits as it goes.
TEST (KitImages, PicturesDecodedAheadAreThoseDecodedWhenAskedFor)
{
    juce::ImageCache::releaseUnusedImages();
    {
        KitImages::DecodeAhead ahead;
        ahead.wait();

        for (int i = 0; i < KitImage::count; ++i)
        {
            int size = 0;
            const auto* data = KitImages::getData ((KitImage::Id) i, size);
            const auto cached = juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) data);
            ASSERT_TRUE (cached.isValid()) << KitImages::entry ((KitImage::Id) i).fileName;
            EXPECT_TRUE (samePixels (cached, KitImages::decode (data, (size_t) size))) << KitImages::entry ((KitImage::Id) i).fileName;
        }
    }

    juce::ImageCache::releaseUnusedImages();
    const KitImages::DecodeAhead gone;
}

// Decoders that cannot be started (here for want of memory), the first or a later one,
// throw nothing and leave their pictures to wait(), with any decoder already running.
TEST (KitImages, PicturesWhoseDecodersCannotStartAreDecodedWhenWaitedFor)
{
    for (const int startsThatWork : { 0, 1 })
    {
        juce::ImageCache::releaseUnusedImages();
        {
            const vantortest::FailingThreadStarts fewThreads (startsThatWork);
            std::unique_ptr<KitImages::DecodeAhead> ahead;
            EXPECT_NO_THROW (ahead = std::make_unique<KitImages::DecodeAhead>()) << startsThatWork;
            ahead.reset();
        }

        for (int i = 0; i < KitImage::count; ++i)
        {
            int size = 0;
            const auto* data = KitImages::getData ((KitImage::Id) i, size);
            EXPECT_TRUE (juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) data).isValid())
                << KitImages::entry ((KitImage::Id) i).fileName << ", " << startsThatWork;
        }
    }
}

TEST (KitImages, EveryPictureHasVisibleContent)
{
    for (int i = 0; i < KitImage::count; ++i)
    {
        const auto image = KitImages::get ((KitImage::Id) i);
        int opaque = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                opaque += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;

        EXPECT_GT (opaque, image.getWidth() * image.getHeight() / 20) << KitImages::entry ((KitImage::Id) i).fileName;
    }
}

TEST (QorResor, ConstructionLoadsOnlyTheKeys)
{
    QorResor images;
    EXPECT_EQ (images.whiteKeyUp.getBounds(), juce::Rectangle<int> (25, 152));
    EXPECT_EQ (images.whiteKeyDown.getBounds(), juce::Rectangle<int> (25, 152));
    EXPECT_EQ (images.blackKeyUp.getBounds(), juce::Rectangle<int> (16, 100));
    EXPECT_EQ (images.blackKeyDown.getBounds(), juce::Rectangle<int> (16, 100));
    EXPECT_FALSE (images.canvas().isValid());
    EXPECT_FALSE (images.knobStrip.isValid());
    EXPECT_FALSE (images.envelopeBackdrop.isValid());
}

TEST (QorResor, BackgroundIsTheTileUnderTheGradient)
{
    QorResor images;
    const auto tile = decodeFresh (KitImage::backgroundTile);
    const juce::Colour start (0x1ac3c3c3), end (0xbb030403);

    images.makeBackground (1, 1);
    ASSERT_EQ (images.canvas().getBounds(), juce::Rectangle<int> (1, 1));
    EXPECT_TRUE (near (images.canvas().getPixelAt (0, 0), blend (tile.getPixelAt (0, 0), start)));

    images.makeBackground (1300, 700);
    const auto& canvas = images.canvas();
    ASSERT_EQ (canvas.getBounds(), juce::Rectangle<int> (1300, 700));
    EXPECT_TRUE (near (canvas.getPixelAt (40, 232), blend (tile.getPixelAt (40, 32), start), 3));
    EXPECT_TRUE (near (canvas.getPixelAt (1290, 690), blend (tile.getPixelAt (90, 90), end)));
    EXPECT_TRUE (near (canvas.getPixelAt (1200, 650), blend (tile.getPixelAt (0, 50), end)));   // tiles repeat

    // Sizes below one pixel keep the canvas.
    images.makeBackground (0, 500);
    images.makeBackground (500, 0);
    EXPECT_EQ (images.canvas().getBounds(), juce::Rectangle<int> (1300, 700));
}

// The canvas is composed when it is drawn, for the size last asked: the sizes an editor
// passes through while it is built and laid out cost nothing, and a canvas that covers
// the last size stays as it is.
TEST (QorResor, TheCanvasIsComposedWhenDrawnForTheSizeLastAskedFor)
{
    QorResor images;
    images.makeBackground (2426, 710);
    images.makeBackground (1216, 900);
    images.makeBackground (2426, 710);
    const auto first = images.canvas();
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (2426, 710));

    // The next editor is built at another size and laid out at the same size again.
    images.makeBackground (1216, 900);
    images.makeBackground (2426, 710);
    EXPECT_TRUE (images.canvas() == first);
}

TEST (QorResor, ReopeningTheEditorDoesNotDarkenTheEnvelopeBackdrop)
{
    QorResor images;
    images.loadEditorImages();
    EXPECT_EQ (images.knobStrip.getBounds(), juce::Rectangle<int> (3188, 56));
    ASSERT_EQ (images.envelopeBackdrop.getBounds(), juce::Rectangle<int> (214, 80));
    const auto first = images.envelopeBackdrop.createCopy();

    // The backdrop is its own copy: the cached picture keeps its pixels...
    EXPECT_TRUE (samePixels (KitImages::get (KitImage::envelopeBackdrop), decodeFresh (KitImage::envelopeBackdrop)));
    EXPECT_FALSE (samePixels (first, decodeFresh (KitImage::envelopeBackdrop)));

    // ...so the next editor, in this instance or another, prepares the same picture.
    images.loadEditorImages();
    EXPECT_TRUE (samePixels (images.envelopeBackdrop, first));

    QorResor other;
    other.loadEditorImages();
    EXPECT_TRUE (samePixels (other.envelopeBackdrop, first));
    EXPECT_TRUE (samePixels (images.whiteKeyUp, decodeFresh (KitImage::whiteKeyUp)));
}

// A kept knob picture copied onto a background shows what drawing the shadow and the
// scaled frame there shows, within a colour level of rounding; knobs of one scale share it.
TEST (QorResor, KeptKnobPicturesShowTheShadowAndFrameDrawnInPlace)
{
    QorResor images;
    EXPECT_FALSE (images.knobPictureAt (0, 1.0f).isValid());   // no strip before an editor opens
    images.loadEditorImages();

    for (const float scale : { 1.0f, 0.77f, 0.5421f })
    {
        for (const int frame : { 0, 27, 54 })
        {
            const auto picture = images.knobPictureAt (frame, scale);
            const int size = (int) (50 * scale);
            ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (size, size));
            EXPECT_TRUE (picture == images.knobPictureAt (frame, scale));

            juce::Image drawn (juce::Image::RGB, size + 10, size, false);
            juce::Image copied (juce::Image::RGB, size + 10, size, false);
            {
                juce::Graphics g (drawn);
                g.fillAll (juce::Colour (0xff5a6470));
                g.setColour (juce::Colour (0x44000000));
                g.fillEllipse (10 + 7 + scale, 7 + scale, 30 * scale, 30 * scale);
                g.setColour (juce::Colour (0xff000000));
                g.drawImage (images.knobStrip, 10, 0, size, size, 58 * frame, 0, 56, 56);
            }
            {
                juce::Graphics g (copied);
                g.fillAll (juce::Colour (0xff5a6470));
                g.setColour (juce::Colour (0xff000000));
                g.drawImageAt (picture, 10, 0);
            }

            EXPECT_LE (worstDifference (drawn, copied), 1) << "frame " << frame << " at " << scale;
        }
    }

    // Outside the strip, or too small for the shadow: the knob draws itself.
    EXPECT_FALSE (images.knobPictureAt (55, 1.0f).isValid());
    EXPECT_FALSE (images.knobPictureAt (-1, 1.0f).isValid());
    EXPECT_FALSE (images.knobPictureAt (3, 0.4f).isValid());
}

// Copied in bands of rows, an area of a picture shows what one drawImage shows, through a
// clip with holes in it and at any height.
TEST (QorResor, PicturesCopiedInBandsShowWhatDrawImageShows)
{
    juce::Image picture (juce::Image::RGB, 320, 260, false);
    juce::Random random (7);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (x, y, juce::Colour (random.nextInt()).withAlpha (1.0f));

    for (const int height : { 1, 64, 65, 200 })
    {
        const auto draw = [&] (bool inBands)
        {
            juce::Image out (juce::Image::ARGB, 300, 240, true);
            juce::Graphics g (out);
            g.excludeClipRegion ({ 40, 30, 50, 100 });
            g.excludeClipRegion ({ 150, 60, 20, 20 });
            g.setColour (juce::Colour (0xff000000));

            if (inBands)
                QorResor::copyPicture (g, picture, 5, 9, 280, height, 17, 33);
            else
                g.drawImage (picture, 5, 9, 280, height, 17, 33, 280, height);
            return out;
        };

        EXPECT_TRUE (samePixels (draw (true), draw (false))) << height << " rows";
    }
}

// A picture drawn scaled through the kept copies shows what drawing it scaled shows, within
// a colour level where a picture with alpha blends twice; a context that scales draws the
// picture itself, exactly as drawImage does.
TEST (QorResor, KeptScaledPicturesShowWhatScalingInPlaceShows)
{
    MidiCntrState model;
    auto& images = QorResor::of (model);
    images.loadEditorImages();

    struct Case { juce::Image picture; juce::Rectangle<int> area, target; float contextScale; int tolerance; };
    const Case cases[] = {
        { images.whiteKeyUp, { 0, 0, 25, 152 }, { 3, 2, 20, 125 }, 1.0f, 1 },
        { images.knobStrip, { 58 * 20, 0, 56, 56 }, { 7, 5, 41, 41 }, 1.0f, 1 },
        { images.knobStrip, { 58 * 20, 0, 56, 56 }, { 7, 5, 41, 41 }, 0.5f, 0 },
    };

    for (const auto& c : cases)
    {
        const auto draw = [&] (bool kept)
        {
            juce::Image out (juce::Image::RGB, 60, 140, false);
            juce::Graphics g (out);
            g.addTransform (juce::AffineTransform::scale (c.contextScale));
            g.fillAll (juce::Colour (0xff5a6470));
            g.setColour (juce::Colour (0xff000000));
            const auto& a = c.area;
            const auto& t = c.target;

            for (int round = 0; round < 2; ++round)   // the second draw takes the kept copy
            {
                if (kept)
                    QorResor::drawScaled (&model, g, c.picture, t.getX(), t.getY(), t.getWidth(), t.getHeight(),
                                          a.getX(), a.getY(), a.getWidth(), a.getHeight());
                else
                    g.drawImage (c.picture, t.getX(), t.getY(), t.getWidth(), t.getHeight(),
                                 a.getX(), a.getY(), a.getWidth(), a.getHeight());
            }
            return out;
        };

        EXPECT_LE (worstDifference (draw (false), draw (true)), c.tolerance) << c.target.toString() << " at " << c.contextScale;
    }
}

// A kept copy is the picture scaled over black, whatever its memory held before: an
// opaque picture scaled up leaves its edge pixels partly covered.
TEST (QorResor, KeptScaledPicturesShowNothingOfTheirMemory)
{
    MidiCntrState model;
    auto& images = QorResor::of (model);
    images.loadEditorImages();
    const auto& picture = images.whiteKeyUp;
    const int width = 161, height = 150;

    const auto draw = [&] (bool kept)
    {
        juce::Image out (juce::Image::RGB, width, height, true);
        juce::Graphics g (out);
        g.setColour (juce::Colour (0xff000000));
        for (int round = 0; round < 2; ++round)   // the second draw takes the kept copy
            if (kept)
                QorResor::drawScaled (&model, g, picture, 0, 0, width, height, 0, 0, 25, 152);
            else
                g.drawImage (picture, 0, 0, width, height, 0, 0, 25, 152);
        return out;
    };

    const auto overBlack = draw (false);

    // Memory just given back with light pixels in it, as the kept copy is likely handed.
    {
        juce::Image used (juce::Image::RGB, width, height, false);
        used.clear (used.getBounds(), juce::Colours::white);
    }

    EXPECT_EQ (worstDifference (overBlack, draw (true)), 0);
}

TEST (KitLookAndFeel, ArialResolvesToTheEmbeddedLiberationSans)
{
    vantortest::TestHome home;
    auto processor = std::make_unique<VantorAudioProcessor>();
    QorResor::of (processor->model);   // the shared images install the look

    const juce::Font plain ("Arial", 12.0f, juce::Font::plain);
    const juce::Font bold ("Arial", 18.0f, juce::Font::bold);
    EXPECT_EQ (plain.getTypefacePtr()->getName(), "Liberation Sans");
    EXPECT_EQ (plain.getTypefacePtr()->getStyle(), "Regular");
    EXPECT_EQ (bold.getTypefacePtr()->getStyle(), "Bold");
    EXPECT_EQ (juce::Font (13.0f).getTypefacePtr()->getName(), "Liberation Sans");

    // Text measures with the embedded face, not a system fallback.
    const juce::Font embedded (juce::Typeface::createSystemTypefaceFor (VantorData::LiberationSansRegular_ttf,
                                                                       (size_t) VantorData::LiberationSansRegular_ttfSize));
    EXPECT_FLOAT_EQ (plain.getStringWidthFloat ("OFF-LINE"), embedded.withHeight (12.0f).getStringWidthFloat ("OFF-LINE"));

    processor.reset();
    EXPECT_EQ (dynamic_cast<KitLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
