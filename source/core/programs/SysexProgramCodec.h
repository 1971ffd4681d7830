#pragma once

#include <juce_core/juce_core.h>

// The Pro 2's 7-bit SysEx form of a program. The 1024 program bytes are cut into
// groups of seven (146 whole groups and a last group of two); each group travels as
// a leading byte that carries bit 7 of the group's bytes (bit k for byte k) followed
// by the bytes with bit 7 cleared: 146 x 8 + 3 = 1171 packed bytes.
struct SysexProgramCodec
{
    static constexpr int packedSize         = 1171;
    static constexpr int programDumpSize    = 1178;  // F0 01 2C 02 bank program <packed> F7
    static constexpr int editBufferDumpSize = 1176;  // F0 01 2C 03 <packed> F7
    static constexpr int programDumpBody    = 6;
    static constexpr int editBufferDumpBody = 4;

    // Packs a program into packedSize bytes. A program shorter than 1024 bytes counts
    // as padded with zeros; bytes past 1024 are not packed.
    static void pack (const juce::uint8* program, int programBytes, juce::uint8* packed) noexcept;

    // Decodes packedBytes packed bytes into exactly 1024 program bytes. Decoding stops
    // where the input ends (a shorter last group included); every byte no group
    // carries is 0. A packed byte of 0x80 or more, which no SysEx message can hold,
    // is taken by its low seven bits.
    static void unpack (const juce::uint8* packed, int packedBytes, juce::uint8* program) noexcept;
};
