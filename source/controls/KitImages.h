#pragma once

#include <juce_graphics/juce_graphics.h>

#include "KitImageTable.h"

#include <array>
#include <atomic>
#include <thread>
#include <vector>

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

    // Decodes every picture the cache does not hold yet on a few threads of their own,
    // from its construction on, so an editor's pictures are decoded while the window
    // system is being set up for it; wait() (or the destructor) puts them in the cache.
    // The largest pictures are taken first: one of them alone takes as long as half of
    // all the others. Message thread.
    class DecodeAhead
    {
    public:
        DecodeAhead();
        ~DecodeAhead() { wait(); }

        void wait();

    private:
        void decodeWhatIsLeft();

        std::vector<KitImage::Id> missing;
        std::atomic<size_t> nextMissing { 0 };
        std::array<juce::Image, KitImage::count> decoded;
        std::vector<std::thread> decoders;

        JUCE_DECLARE_NON_COPYABLE (DecodeAhead)
    };

    // The embedded PNG bytes of a picture (nullptr and 0 when missing).
    static const void* getData (KitImage::Id id, int& sizeInBytes);

    static const KitImageEntry& entry (KitImage::Id id) { return kitImageTable[id]; }

private:
    static juce::int64 cacheKey (const void* data);

    KitImages() = delete;
};
