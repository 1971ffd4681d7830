#include "KitImages.h"

#include "core/midi/HelperThread.h"

#include <VantorBinaryData.h>

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
    struct Resource { const void* data = nullptr; int size = 0; };

    // The resource names are mangled file names; match on the original file name so a
    // picture is found however the build tool spells its variable. Looked up once per
    // process: every control asks for its pictures as it is built.
    const std::array<Resource, KitImage::count>& resources()
    {
        static const auto table = []
        {
            std::array<Resource, KitImage::count> found {};

            for (int id = 0; id < KitImage::count; ++id)
            {
                for (int i = 0; i < VantorData::namedResourceListSize; ++i)
                {
                    if (std::strcmp (kitImageTable[id].fileName, VantorData::originalFilenames[i]) == 0)
                    {
                        auto& r = found[(size_t) id];
                        r.data = VantorData::getNamedResource (VantorData::namedResourceList[i], r.size);
                        break;
                    }
                }
            }

            return found;
        }();

        return table;
    }
}

const void* KitImages::getData (KitImage::Id id, int& sizeInBytes)
{
    sizeInBytes = 0;

    if (id < 0 || id >= KitImage::count)
        return nullptr;

    const auto& r = resources()[(size_t) id];
    sizeInBytes = r.data != nullptr ? r.size : 0;
    return r.data;
}

// Pictures are shared through the framework's cache under the key its own loader uses.
juce::int64 KitImages::cacheKey (const void* data)
{
    return (juce::int64) (juce::pointer_sized_int) data;
}

juce::Image KitImages::decode (const void* data, size_t size)
{
    // Decoded by libpng straight into the picture's own pixels: the framework's reader
    // first decodes a whole second copy and converts it, and on the editor's first
    // opening that copy's fresh memory cost as much as the decoding. The pixels are
    // the ones that reader gives (straight colours premultiplied by alpha the same way).
    png_image png {};
    png.version = PNG_IMAGE_VERSION;

    if (! png_image_begin_read_from_memory (&png, data, size))
        return {};

    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;

    juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, (int) png.width, (int) png.height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    if (pixels.pixelStride != (alpha ? 4 : 3)
        || ! png_image_finish_read (&png, nullptr, pixels.data, (png_int_32) pixels.lineStride, nullptr))
    {
        png_image_free (&png);
        return {};
    }

    if (alpha)
        for (int y = 0; y < pixels.height; ++y)
            for (auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)), *end = p + pixels.width; p != end; ++p)
                p->premultiply();

    return image;
}

juce::Image KitImages::get (KitImage::Id id)
{
    int size = 0;
    auto* data = getData (id, size);

    if (data == nullptr || size <= 0)
        return {};

    const auto key = cacheKey (data);
    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isNull())
    {
        image = decode (data, (size_t) size);
        juce::ImageCache::addImageToCache (image, key);
    }

    return image;
}

//==============================================================================
KitImages::DecodeAhead::DecodeAhead()
{
    for (int id = 0; id < KitImage::count; ++id)
    {
        int size = 0;
        if (auto* data = getData ((KitImage::Id) id, size); data != nullptr && size > 0
                                                             && juce::ImageCache::getFromHashCode (cacheKey (data)).isNull())
            missing.push_back ((KitImage::Id) id);
    }

    std::stable_sort (missing.begin(), missing.end(), [] (KitImage::Id a, KitImage::Id b)
    {
        return entry (a).width * entry (a).height > entry (b).width * entry (b).height;
    });

    // Three decoders finish the kit about when the framework has set up its window system
    // for the editor; one took as long again, and the editor waited for it.
    const auto cores = (int) std::thread::hardware_concurrency();
    const auto threads = juce::jmin ((size_t) juce::jlimit (1, 3, cores - 1), missing.size());
    decoders.reserve (threads);

    while (decoders.size() < threads)
    {
        auto decoder = HelperThread::start ([this] { decodeWhatIsLeft(); });

        // The pictures no decoder took are decoded in wait().
        if (! decoder.joinable())
            break;

        decoders.push_back (std::move (decoder));
    }
}

void KitImages::DecodeAhead::decodeWhatIsLeft()
{
    for (auto i = nextMissing++; i < missing.size(); i = nextMissing++)
    {
        int size = 0;
        const auto* data = getData (missing[i], size);
        decoded[(size_t) missing[i]] = decode (data, (size_t) size);
    }
}

void KitImages::DecodeAhead::wait()
{
    if (missing.empty())
        return;

    decodeWhatIsLeft();

    for (auto& decoder : decoders)
        decoder.join();

    decoders.clear();

    for (auto id : missing)
    {
        int size = 0;
        const auto key = cacheKey (getData (id, size));

        if (juce::ImageCache::getFromHashCode (key).isNull())
            juce::ImageCache::addImageToCache (decoded[(size_t) id], key);

        decoded[(size_t) id] = {};
    }

    missing.clear();
}
