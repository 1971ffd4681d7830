#include "SysexProgramCodec.h"

#include "ProgramData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
    constexpr int wholeGroups = 146;            // program bytes 0..1021
    constexpr std::uint64_t low7Bytes = 0x00FFFFFFFFFFFFFFull;
    constexpr std::uint64_t clearTopBits = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t topBits = 0x8080808080808080ull;

    // Byte k of the word is p[k]: the group arithmetic below works on the bytes of a
    // group as the lanes of one 64-bit word, whatever the machine's byte order.
    inline std::uint64_t loadBytes (const juce::uint8* p) noexcept
    {
        std::uint64_t x;
        std::memcpy (&x, p, sizeof (x));
       #if JUCE_BIG_ENDIAN
        x = juce::ByteOrder::swap (x);
       #endif
        return x;
    }

    inline void storeBytes (juce::uint8* p, std::uint64_t x) noexcept
    {
       #if JUCE_BIG_ENDIAN
        x = juce::ByteOrder::swap (x);
       #endif
        std::memcpy (p, &x, sizeof (x));
    }

    // Bit 7 of each of the seven low lanes, gathered into bits 0..6. The multiplier
    // moves lane k's bit to bit 56 + k; no two partial products meet, so no carries.
    inline std::uint64_t gatherTopBits (std::uint64_t sevenBytes) noexcept
    {
        const auto ones = (sevenBytes >> 7) & 0x0001010101010101ull;
        return (ones * 0x0102040810204080ull) >> 56;
    }

    // The reverse: bit k of a 7-bit value goes to bit 7 of lane k.
    inline std::uint64_t spreadTopBits (std::uint64_t lead) noexcept
    {
        return ((lead & 0x7F) * 0x0002040810204080ull) & topBits;
    }
}

void SysexProgramCodec::pack (const juce::uint8* program, int programBytes, juce::uint8* packed) noexcept
{
    if (program == nullptr || programBytes < ProgramLayout::size)
    {
        ProgramData padded {};
        if (program != nullptr && programBytes > 0)
            std::memcpy (padded.data(), program, static_cast<size_t> (programBytes));
        pack (padded.data(), ProgramLayout::size, packed);
        return;
    }

    // Loading eight bytes at 7g stays inside the 1024 bytes for g <= 145.
    for (int g = 0; g < wholeGroups; ++g)
    {
        const auto bytes = loadBytes (program + 7 * g) & low7Bytes;
        storeBytes (packed + 8 * g, gatherTopBits (bytes) | ((bytes & clearTopBits) << 8));
    }

    const auto a = program[1022], b = program[1023];
    packed[1168] = static_cast<juce::uint8> ((a >> 7) | ((b >> 7) << 1));
    packed[1169] = static_cast<juce::uint8> (a & 0x7F);
    packed[1170] = static_cast<juce::uint8> (b & 0x7F);
}

void SysexProgramCodec::unpack (const juce::uint8* packed, int packedBytes, juce::uint8* program) noexcept
{
    if (packed == nullptr)
        packedBytes = 0;

    // Whole groups first: eight packed bytes in, seven program bytes out (the eighth
    // lane stored is 0 and is overwritten by the next group or the zero fill).
    const int fastGroups = std::clamp (packedBytes / 8, 0, wholeGroups);
    for (int g = 0; g < fastGroups; ++g)
    {
        const auto word = loadBytes (packed + 8 * g);
        const auto bytes = (word >> 8) & clearTopBits & low7Bytes;
        storeBytes (program + 7 * g, bytes | spreadTopBits (word));
    }
    int produced = 7 * fastGroups;

    // Then whatever groups remain, the last (or a cut-short) group included.
    for (int g = fastGroups; 8 * g < packedBytes && produced < ProgramLayout::size; ++g)
    {
        const int lead = packed[8 * g];
        for (int k = 0; k < 7; ++k)
        {
            const int source = 8 * g + 1 + k;
            if (source >= packedBytes || produced >= ProgramLayout::size)
                break;
            program[produced++] = static_cast<juce::uint8> ((packed[source] & 0x7F) | (((lead >> k) & 1) << 7));
        }
    }

    std::memset (program + produced, 0, static_cast<size_t> (ProgramLayout::size - produced));
}
