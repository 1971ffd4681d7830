#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <limits>

// One Pro 2 program as the whole system carries it: 1024 unpacked bytes. Byte k
// (0..1013) is the value of parameter k; 377 is the category, 378..393 the name
// the editor shows and writes, 394..397 the rest of the synth's 20-character name
// field. Bytes 1014..1023 belong to no parameter and are carried unchanged.
using ProgramData = std::array<juce::uint8, 1024>;

namespace ProgramLayout
{
    constexpr int size            = 1024;
    constexpr int categoryByte    = 377;
    constexpr int nameByte        = 378;
    constexpr int nameLength      = 16;   // what this system shows and writes
}

// Byte stores (program data, bank slots, edit buffers) are written and read by one
// rule everywhere: a negative index writes nothing, an index inside the store
// overwrites, any other index appends at the end (so a write far past the end lands
// at the next free position); reading at or past the end gives 0.
namespace ByteStore
{
    inline juce::uint8 read (const juce::Array<juce::uint8>& store, std::int64_t index) noexcept
    {
        return (index >= 0 && index < store.size()) ? store.getUnchecked (static_cast<int> (index)) : 0;
    }

    inline void write (juce::Array<juce::uint8>& store, std::int64_t index, juce::uint8 value)
    {
        if (index < 0)
            return;
        if (index < store.size())
            store.setUnchecked (static_cast<int> (index), value);
        else
            store.add (value);
    }

    constexpr std::int64_t noLimit = std::numeric_limits<std::int64_t>::max() / 4;

    // Writes count bytes from source at index onward, as if byte by byte under the
    // rule above; bytes whose own index is at or past limit are not written at all.
    void writeRun (juce::Array<juce::uint8>& store, std::int64_t index, const juce::uint8* source,
                   int count, std::int64_t limit = noLimit);
}
