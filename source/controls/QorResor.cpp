#include "QorResor.h"

#include "KitImages.h"
#include "core/model/MidiCntrState.h"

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

QorResor::~QorResor() = default;

void QorResor::fillBackgroundGradient (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x1ac3c3c3), 40.0f, 232.0f,
                                             juce::Colour (0xbb030403), 1168.0f, 616.0f,
                                             false));
    g.fillRect (area);
}

void QorResor::makeBackground (int width, int height)
{
    if (width < 1 || height < 1)
        return;

    // The tiles and the gradient are anchored at the canvas origin, so a larger canvas
    // shows the same pixels over the smaller area: one that covers the size already
    // serves it, and a grown one covers every size asked before, so opening, laying out
    // and zooming editors again repaints nothing here.
    if (backgroundCanvas.isValid())
    {
        if (backgroundCanvas.getWidth() >= width && backgroundCanvas.getHeight() >= height)
            return;

        width = juce::jmax (width, backgroundCanvas.getWidth());
        height = juce::jmax (height, backgroundCanvas.getHeight());
    }

    const auto tile = KitImages::get (KitImage::backgroundTile);

    // Every pixel is covered by an opaque tile, so the canvas needs no clearing, and
    // needs no alpha either: the sections copy it into their opaque images as it is,
    // without blending every pixel.
    backgroundCanvas = juce::Image (juce::Image::RGB, width, height, false);

    juce::Graphics g (backgroundCanvas);
    g.setColour (juce::Colour (0xff000000));

    if (tile.isValid())
        for (int i = 0; i <= width / 100; ++i)
            for (int j = 0; j <= height / 100; ++j)
                g.drawImage (tile, 100 * i, 100 * j, 100, 100, 0, 0, 100, 100);
    else
        g.fillAll();

    fillBackgroundGradient (g, { 0, 0, width, height });
}

void QorResor::loadEditorImages()
{
    knobStrip = KitImages::get (KitImage::knobStrip);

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
