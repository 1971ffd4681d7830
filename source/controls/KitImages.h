#pragma once

#include <juce_graphics/juce_graphics.h>

#include "KitImageTable.h"

// Loads the kit's embedded pictures. Each goes through the framework's image cache,
// so every control that draws one shares a single decoded copy. The cached image is
// shared: whoever paints on a picture must take a copy first.
class KitImages
{
public:
    // The decoded picture, or an empty image when the data is missing or undecodable.
    static juce::Image get (KitImage::Id id);

    // Decodes PNG bytes into a picture of the kind the framework's loader makes (ARGB
    // premultiplied when the file has alpha, RGB otherwise); empty when undecodable.
    static juce::Image decode (const void* data, size_t size);

    // The embedded PNG bytes of a picture (nullptr and 0 when missing).
    static const void* getData (KitImage::Id id, int& sizeInBytes);

    static const KitImageEntry& entry (KitImage::Id id) { return kitImageTable[id]; }

private:
    KitImages() = delete;
};
