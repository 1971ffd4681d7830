#include "KitImages.h"

#include <VantorBinaryData.h>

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

juce::Image KitImages::get (KitImage::Id id)
{
    int size = 0;

    if (auto* data = getData (id, size); data != nullptr && size > 0)
        return juce::ImageCache::getFromMemory (data, size);

    return {};
}
