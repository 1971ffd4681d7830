#include "QorResor.h"

#include <algorithm>
#include <utility>

#include "KitImages.h"
#include "core/midi/HelperThread.h"
#include "core/model/MidiCntrState.h"

namespace
{
    // The knob strip holds 55 frames of 56 x 56, frame k at column 58 k.
    constexpr int frameCount = 55, frameSide = 56, frameStep = 58;
}

QorResor& QorResor::of (MidiCntrState& model)
{
    if (model.sharedImages == nullptr)
        model.sharedImages = std::make_shared<QorResor>();

    return *model.sharedImages;
}

QorResor::QorResor()
{
    whiteKeyUp   = KitImages::get (KitImage::whiteKeyUp);
    whiteKeyDown = KitImages::get (KitImage::whiteKeyDown);
    blackKeyUp   = KitImages::get (KitImage::blackKeyUp);
    blackKeyDown = KitImages::get (KitImage::blackKeyDown);
}

QorResor::~QorResor()
{
    if (canvasComposer.joinable())
        canvasComposer.join();
}

namespace
{
    juce::ColourGradient backgroundGradient()
    {
        return juce::ColourGradient (juce::Colour (0x1ac3c3c3), 40.0f, 232.0f,
                                     juce::Colour (0xbb030403), 1168.0f, 616.0f,
                                     false);
    }
}

void QorResor::fillBackgroundGradient (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setGradientFill (backgroundGradient());
    g.fillRect (area);
}

void QorResor::makeBackground (int width, int height)
{
    if (width < 1 || height < 1)
        return;

    canvasWidth = width;
    canvasHeight = height;
}

void QorResor::composeAhead()
{
    if (canvasComposer.joinable() || canvasWidth < 1 || canvasHeight < 1
        || (backgroundCanvas.getWidth() >= canvasWidth && backgroundCanvas.getHeight() >= canvasHeight))
        return;

    composedAhead = juce::Image (juce::Image::RGB,
                                 juce::jmax (canvasWidth, backgroundCanvas.getWidth()),
                                 juce::jmax (canvasHeight, backgroundCanvas.getHeight()),
                                 false);
    canvasComposer = HelperThread::start ([canvas = composedAhead, tile = KitImages::get (KitImage::backgroundTile)]() mutable
                                          { composeCanvas (canvas, tile); });

    if (! canvasComposer.joinable())
        composedAhead = {};   // composed when drawn
}

const juce::Image& QorResor::canvas()
{
    if (canvasComposer.joinable())
    {
        canvasComposer.join();
        backgroundCanvas = std::exchange (composedAhead, {});
    }

    if (canvasWidth < 1 || canvasHeight < 1)
        return backgroundCanvas;

    int width = canvasWidth, height = canvasHeight;

    // The tiles and the gradient are anchored at the canvas origin, so a larger canvas
    // shows the same pixels over the smaller area: one that covers the size already
    // serves it, and a grown one covers every size drawn before, so opening, laying out
    // and zooming editors again repaints nothing here.
    if (backgroundCanvas.isValid())
    {
        if (backgroundCanvas.getWidth() >= width && backgroundCanvas.getHeight() >= height)
            return backgroundCanvas;

        width = juce::jmax (width, backgroundCanvas.getWidth());
        height = juce::jmax (height, backgroundCanvas.getHeight());
    }

    // Every pixel is covered by an opaque tile, so the canvas needs no clearing, and
    // needs no alpha either: the sections copy it into their opaque images as it is,
    // without blending every pixel.
    backgroundCanvas = juce::Image (juce::Image::RGB, width, height, false);
    composeCanvas (backgroundCanvas, KitImages::get (KitImage::backgroundTile));
    return backgroundCanvas;
}

void QorResor::composeCanvas (juce::Image& canvas, const juce::Image& tile)
{
    juce::Graphics g (canvas);

    // A tile with alpha shows over black.
    if (! tile.isValid() || tile.hasAlphaChannel())
        g.fillAll (juce::Colours::black);

    if (tile.isValid())
    {
        g.setTiledImageFill (tile, 0, 0, 1.0f);
        g.fillAll();
    }

    fillBackgroundGradient (g, canvas.getBounds());
}

namespace
{
    // A zoom drag passes through many scales; only the latest few are worth keeping.
    constexpr size_t knobScalesKept = 4;
}

juce::Image QorResor::knobPictureAt (int frame, float scale)
{
    if (! knobStrip.isValid() || ! juce::isPositiveAndBelow (frame, frameCount) || ! (scale >= 0.5f)
        || knobStrip.getWidth() < frameStep * frame + frameSide)
        return {};

    auto kept = std::find_if (knobPictures.begin(), knobPictures.end(),
                              [scale] (const KnobPictures& p) { return p.scale == scale; });

    if (kept == knobPictures.end())
    {
        if (knobPictures.size() >= knobScalesKept)
            knobPictures.erase (std::min_element (knobPictures.begin(), knobPictures.end(),
                                                  [] (const KnobPictures& a, const KnobPictures& b) { return a.lastUse < b.lastUse; }));

        knobPictures.push_back ({ scale, 0, std::vector<juce::Image> ((size_t) frameCount) });
        kept = knobPictures.end() - 1;
    }

    kept->lastUse = ++knobPictureUses;
    auto& image = kept->frames[(size_t) frame];

    if (! image.isValid())
    {
        // Drawn at whole pixels from the image's origin, as a knob at a whole-pixel place
        // draws them, so the copy shows what drawing them there would.
        const int size = (int) (50 * scale);
        image = juce::Image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        paintKnob (g, knobStrip, frame, 0, scale);
    }

    return image;
}

void QorResor::paintKnob (juce::Graphics& g, const juce::Image& strip, int frame, int x, float scale)
{
    const int size = (int) (50 * scale);
    g.setColour (juce::Colour (0x44000000));
    g.fillEllipse ((float) x + 7 + scale, 7 + scale, 30 * scale, 30 * scale);
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (strip, x, 0, size, size, frameStep * frame, 0, frameSide, frameSide);
}

void QorResor::drawKnob (MidiCntrState* model, juce::Graphics& g, int frame, int x, float scale)
{
    if (model == nullptr)
    {
        paintKnob (g, {}, frame, x, scale);
        return;
    }

    auto& images = of (*model);

    if (drawsOneToOne (g))
    {
        if (const auto picture = images.knobPictureAt (frame, scale); picture.isValid())
        {
            g.setColour (juce::Colour (0xff000000));
            g.drawImageAt (picture, x, 0);
            return;
        }
    }

    paintKnob (g, images.knobStrip, frame, x, scale);
}

void QorResor::copyPicture (juce::Graphics& g, const juce::Image& image, int dx, int dy, int width, int height, int sx, int sy)
{
    constexpr int bandRows = 64;

    for (int top = 0; top < height; top += bandRows)
    {
        const int rows = juce::jmin (bandRows, height - top);
        g.drawImage (image, dx, dy + top, width, rows, sx, sy + top, width, rows);
    }
}

bool QorResor::drawsOneToOne (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
}

void QorResor::drawScaled (MidiCntrState* model, juce::Graphics& g, const juce::Image& image, int dx, int dy, int dw, int dh,
                           int sx, int sy, int sw, int sh)
{
    const bool scaled = dw != sw || dh != sh;

    if (model != nullptr && scaled && drawsOneToOne (g))
    {
        if (const auto picture = of (*model).scaledPicture (image, { sx, sy, sw, sh }, dw, dh); picture.isValid())
        {
            g.drawImageAt (picture, dx, dy);
            return;
        }
    }

    g.drawImage (image, dx, dy, dw, dh, sx, sy, sw, sh);
}

juce::Image QorResor::scaledPicture (const juce::Image& image, juce::Rectangle<int> area, int width, int height)
{
    // Enough for the keyboard strip and the pages at two sizes.
    constexpr size_t budget = 8 * 1024 * 1024;

    if (! image.isValid() || width < 1 || height < 1 || area.isEmpty() || ! image.getBounds().contains (area))
        return {};

    auto kept = std::find_if (scaledPictures.begin(), scaledPictures.end(), [&] (const ScaledPicture& p)
    {
        return p.width == width && p.height == height && p.area == area && p.source == image;
    });

    if (kept == scaledPictures.end())
    {
        // Drawn from the picture's origin as drawImage draws it at any whole-pixel place.
        // An opaque picture scaled into a whole rectangle covers it but for edge pixels it
        // only partly covers, which blend with what lies under them: black, never whatever
        // the memory held before. Copied from here it shows what scaling in place shows,
        // within one colour level.
        const auto format = image.getFormat() == juce::Image::RGB ? juce::Image::RGB : juce::Image::ARGB;
        juce::Image picture (format, width, height, true);
        {
            juce::Graphics pg (picture);
            pg.setColour (juce::Colour (0xff000000));
            pg.drawImage (image, 0, 0, width, height, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        }

        const auto bytes = (size_t) width * (size_t) height * (format == juce::Image::RGB ? 3u : 4u);

        while (! scaledPictures.empty() && scaledPictureBytes + bytes > budget)
        {
            auto oldest = std::min_element (scaledPictures.begin(), scaledPictures.end(),
                                            [] (const ScaledPicture& a, const ScaledPicture& b) { return a.lastUse < b.lastUse; });
            scaledPictureBytes -= (size_t) oldest->width * (size_t) oldest->height
                                  * (oldest->picture.getFormat() == juce::Image::RGB ? 3u : 4u);
            scaledPictures.erase (oldest);
        }

        scaledPictures.push_back ({ image, area, width, height, picture, 0 });
        scaledPictureBytes += bytes;
        kept = scaledPictures.end() - 1;
    }

    kept->lastUse = ++scaledPictureUses;
    return kept->picture;
}

void QorResor::loadEditorImages()
{
    const auto strip = KitImages::get (KitImage::knobStrip);

    if (strip != knobStrip)
        knobPictures.clear();

    knobStrip = strip;

    // Prepared once: the same picture serves every later editor, and the kept scaled
    // copies of it stay valid.
    if (envelopeBackdrop.isValid())
        return;

    const auto backdrop = KitImages::get (KitImage::envelopeBackdrop);

    if (! backdrop.isValid())
    {
        envelopeBackdrop = {};
        return;
    }

    envelopeBackdrop = backdrop.createCopy();
    juce::Graphics g (envelopeBackdrop);
    fillBackgroundGradient (g, { 0, 0, 214, 80 });
}
