#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

// A 64-bit fingerprint of a run of bytes, fed in pieces of any size: the same bytes give
// the same value however they are split. It tells whether stored content changed since
// it was read or written, and whether a file holds the bytes that were written to it.
// Not a defence against anyone crafting collisions; a change made by editing is caught.
//
// Four independent lanes of 8-byte words keep it near memory speed, so fingerprinting
// the eight banks costs little beside reading them.
class ContentFingerprint
{
public:
    void add (const void* data, std::size_t size) noexcept
    {
        if (size == 0)
            return;

        const auto* p = static_cast<const juce::uint8*> (data);
        total += size;

        if (held > 0)
        {
            const auto take = juce::jmin (size, stripeBytes - held);
            std::memcpy (pending + held, p, take);
            held += take;
            p += take;
            size -= take;
            if (held < stripeBytes)
                return;
            mixStripe (pending);
            held = 0;
        }

        for (; size >= stripeBytes; p += stripeBytes, size -= stripeBytes)
            mixStripe (p);

        std::memcpy (pending, p, size);
        held = size;
    }

    juce::uint64 value() const noexcept
    {
        auto h = rotl (lanes[0], 1) + rotl (lanes[1], 7) + rotl (lanes[2], 12) + rotl (lanes[3], 18);
        h ^= total * prime1;
        for (std::size_t i = 0; i < held; ++i)
            h = rotl (h ^ (pending[i] * prime5), 11) * prime1;
        h ^= h >> 33;
        h *= prime2;
        h ^= h >> 29;
        h *= prime3;
        return h ^ (h >> 32);
    }

    static juce::uint64 of (const void* data, std::size_t size) noexcept
    {
        ContentFingerprint f;
        f.add (data, size);
        return f.value();
    }

private:
    static constexpr std::size_t stripeBytes = 32;
    static constexpr juce::uint64 prime1 = 0x9E3779B185EBCA87ull, prime2 = 0xC2B2AE3D27D4EB4Full,
                                  prime3 = 0x165667B19E3779F9ull, prime5 = 0x27D4EB2F165667C5ull;

    static juce::uint64 rotl (juce::uint64 x, int r) noexcept   { return (x << r) | (x >> (64 - r)); }

    void mixStripe (const juce::uint8* p) noexcept
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            juce::uint64 word;
            std::memcpy (&word, p + 8 * lane, 8);
            lanes[lane] = rotl (lanes[lane] + word * prime2, 31) * prime1;
        }
    }

    juce::uint64 lanes[4] { prime1 + prime2, prime2, 0, 0 - prime1 };
    juce::uint8 pending[stripeBytes] {};
    std::size_t held = 0;
    juce::uint64 total = 0;
};
