#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The Pro 2's 7-bit packing of a 1024-byte program, written independently of the
// plug-in's codec so each can check the other. Each group of up to seven bytes goes
// out as one byte holding their top bits (bit k for the group's byte k) followed by
// the seven bytes with bit 7 cleared: 146 groups of 8 and a last one of 3 = 1171 bytes.
namespace vantortest::pro2
{
    constexpr int programSize = 1024;
    constexpr int packedSize = 1171;
    using Program = std::array<std::uint8_t, programSize>;

    inline std::vector<std::uint8_t> pack (const Program& program)
    {
        std::vector<std::uint8_t> out;
        out.reserve (packedSize);
        for (int start = 0; start < programSize; start += 7)
        {
            const int count = programSize - start < 7 ? programSize - start : 7;
            std::uint8_t top = 0;
            for (int k = 0; k < count; ++k)
                if (program[static_cast<std::size_t> (start + k)] & 0x80)
                    top = static_cast<std::uint8_t> (top | (1 << k));
            out.push_back (top);
            for (int k = 0; k < count; ++k)
                out.push_back (program[static_cast<std::size_t> (start + k)] & 0x7F);
        }
        return out;
    }

    // Decodes as far as the packed bytes go; bytes not produced are 0.
    inline Program unpack (const std::uint8_t* packed, int size)
    {
        Program program {};
        int out = 0;
        for (int group = 0; group * 8 < size && out < programSize; ++group)
        {
            const std::uint8_t top = packed[group * 8];
            for (int k = 0; k < 7 && group * 8 + 1 + k < size && out < programSize; ++k, ++out)
                program[static_cast<std::size_t> (out)] = static_cast<std::uint8_t> (packed[group * 8 + 1 + k] | (((top >> k) & 1) << 7));
        }
        return program;
    }
}
