#include "LateImageCache.h"

//==============================================================================
namespace
{
    // Paints run on the message thread only. How many empty caches are painting straight
    // through at the moment, and whether a cache is being filled (the caches nested in it
    // are then filled too).
    int paintingThrough = 0;
    bool fillingNow = false;
}

void LateImageCache::CachedImage::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (image.isNull() && ! fillingNow)
    {
        const bool outermost = paintingThrough == 0;
        ++paintingThrough;
        owner.paintEntireComponent (g, false);
        --paintingThrough;

        pendingScale = scale;
        if (outermost && ! isTimerRunning())
            startTimer (fillDelayMs);
        return;
    }

    fill (scale);

    const auto bounds = owner.getLocalBounds();
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()),
                            false);
}

void LateImageCache::CachedImage::timerCallback()
{
    stopTimer();

    if (image.isNull())
    {
        const juce::ScopedValueSetter<bool> filling (fillingNow, true);
        fill (pendingScale);
    }
}

// Brings the image up to date: made anew at a new size or scale, and whatever is not
// valid in it painted again.
void LateImageCache::CachedImage::fill (float scale)
{
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    if (image.isNull() || image.getBounds() != imageBounds)
    {
        // Cleared even for an opaque owner: at a scale that puts the owner's edges between
        // pixels, its painting only partly covers the image's edge pixels, which would
        // otherwise blend with whatever the memory held before.
        image = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                             juce::jmax (1, imageBounds.getWidth()), juce::jmax (1, imageBounds.getHeight()),
                             true);
        validArea.clear();
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));

        for (auto& valid : validArea)
            context.excludeClipRectangle (valid);

        if (! owner.isOpaque())
        {
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }

        owner.paintEntireComponent (imageGraphics, true);
    }

    validArea = bounds;
}

bool LateImageCache::CachedImage::invalidateAll()
{
    validArea.clear();
    return true;
}

bool LateImageCache::CachedImage::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void LateImageCache::bufferToImage (juce::Component& component)
{
    component.setCachedComponentImage (new CachedImage (component));
}
