#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace vantortest
{
    // A 64-bit FNV-1a hash of a text's UTF-8 bytes: a fingerprint of a whole table,
    // written out as text one entry per line, so any changed entry changes it.
    inline std::uint64_t fingerprint (const juce::String& text)
    {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (auto* p = text.toRawUTF8(); *p != 0; ++p)
        {
            hash ^= static_cast<unsigned char> (*p);
            hash *= 0x100000001b3ull;
        }
        return hash;
    }
}
