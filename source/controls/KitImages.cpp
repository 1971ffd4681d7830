#include "KitImages.h"

#include <VantorBinaryData.h>

const void* KitImages::getData (KitImage::Id id, int& sizeInBytes)
{
    sizeInBytes = 0;

    if (id < 0 || id >= KitImage::count)
        return nullptr;

    // The resource names are mangled file names; match on the original file name so a
    // picture is found however the build tool spells its variable.
    const juce::String wanted (kitImageTable[id].fileName);

    for (int i = 0; i < VantorData::namedResourceListSize; ++i)
        if (wanted == VantorData::originalFilenames[i])
            return VantorData::getNamedResource (VantorData::namedResourceList[i], sizeInBytes);

    return nullptr;
}

juce::Image KitImages::get (KitImage::Id id)
{
    int size = 0;

    if (auto* data = getData (id, size); data != nullptr && size > 0)
        return juce::ImageCache::getFromMemory (data, size);

    return {};
}
