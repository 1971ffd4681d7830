/*
 * Reads and writes fields of the settings byte block at fixed offsets. Every accessor checks
 * bounds, so a short block reads as 0 or is left unchanged rather than overrun. The readers
 * takeChannel, zoomFactor, hasStoredZoom and storedLatency fall back to defaults when a stored
 * value is out of range. parts() splits the block into the groups of bytes that SharedFile writes
 * separately, and every byte belongs to at least one group.
 */
#include "SettingsBlock.h"

juce::MemoryBlock SettingsBlock::makeDefault()
{
    // The true argument zero-fills the block, so every byte after the first four starts at 0.
    juce::MemoryBlock block (defaultSize, true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    bytes[0] = 255;
    bytes[1] = 255;
    bytes[2] = 255;
    bytes[3] = 100;
    return block;
}

int SettingsBlock::readInt32 (const juce::MemoryBlock& block, std::size_t offset) noexcept
{
    // For example, with a 400-byte block and offset 397, 401 > 400, so the read gives 0.
    if (offset + 4 > block.getSize())
        return 0;

    const auto* p = static_cast<const juce::uint8*> (block.getData()) + offset;
    // The most significant byte comes first, so 00 00 03 E8 reads as 1000.
    const auto value = (juce::uint32 (p[0]) << 24) | (juce::uint32 (p[1]) << 16)
                     | (juce::uint32 (p[2]) << 8) | juce::uint32 (p[3]);
    // Values of 0x80000000 and above come back negative, so FF FF FF FF gives -1.
    return static_cast<int> (value);
}

void SettingsBlock::writeInt32 (juce::MemoryBlock& block, std::size_t offset, int value) noexcept
{
    if (offset + 4 > block.getSize())
        return;

    auto* p = static_cast<juce::uint8*> (block.getData()) + offset;
    // Converting to unsigned first keeps the shifts defined for negative values, so -1 is written
    // as FF FF FF FF.
    const auto v = static_cast<juce::uint32> (value);
    p[0] = static_cast<juce::uint8> (v >> 24);
    p[1] = static_cast<juce::uint8> (v >> 16);
    p[2] = static_cast<juce::uint8> (v >> 8);
    p[3] = static_cast<juce::uint8> (v);
}

int SettingsBlock::byteAt (const juce::MemoryBlock& block, std::size_t offset) noexcept
{
    return offset < block.getSize() ? static_cast<const juce::uint8*> (block.getData())[offset] : 0;
}

void SettingsBlock::setByte (juce::MemoryBlock& block, std::size_t offset, int value) noexcept
{
    if (offset < block.getSize())
        static_cast<juce::uint8*> (block.getData())[offset] = static_cast<juce::uint8> (value);
}

int SettingsBlock::takeChannel (juce::MemoryBlock& block) noexcept
{
    // A 0, or 17 to 255, in byte 6 falls through to channel 1, as does a block shorter than 7
    // bytes.
    const auto stored = byteAt (block, channel);
    if (stored >= 1 && stored <= 16)
        return stored;

    // On a block too short to hold byte 6, nothing is written, yet 1 is still returned.
    setByte (block, channel, 1);
    return 1;
}

float SettingsBlock::zoomFactor (const juce::MemoryBlock& block) noexcept
{
    // A stored 500 gives 0.5, while a stored 50 fails hasStoredZoom and gives 1.0.
    return hasStoredZoom (block) ? static_cast<float> (readInt32 (block, zoom)) / 1000.0f : 1.0f;
}

bool SettingsBlock::hasStoredZoom (const juce::MemoryBlock& block) noexcept
{
    const auto thousandths = readInt32 (block, zoom);
    return 100 <= thousandths && thousandths <= 1000;
}

bool SettingsBlock::hasStoredEditorSize (const juce::MemoryBlock& block) noexcept
{
    // Both values must pass, so width 800 with height 0 means neither is used.
    return readInt32 (block, editorWidth) >= 100 && readInt32 (block, editorHeight) >= 100;
}

void SettingsBlock::writeLatencyDefaults (juce::MemoryBlock& block) noexcept
{
    writeInt32 (block, latencyMarker, markerValue);
    // Six four-byte values fill bytes 172 to 195, ending where latencyPreset begins at 196.
    for (std::size_t i = 0; i < 6; ++i)
        writeInt32 (block, rateLatencies + 4 * i, 0);
    writeInt32 (block, latencyPreset, defaultLatencyPreset);
    writeInt32 (block, userLatency, 0);
}

int SettingsBlock::storedLatency (const juce::MemoryBlock& block, int item) noexcept
{
    if (item < 0 || item > 6)
        return 0;

    // Item 6 maps to offset 200, and item 3 maps to 172 + 12 = 184.
    const auto offset = item == 6 ? userLatency : rateLatencies + 4 * static_cast<std::size_t> (item);
    const auto value = readInt32 (block, offset);
    return (value < 0 || value > maxLatencyMs) ? 0 : value;
}

std::vector<SharedFile::Part> SettingsBlock::parts (std::size_t blockSize)
{
    // Keeps the per-rate values, the preset and the user latency contiguous, matching the six-step
    // loops here and in writeLatencyDefaults.
    static_assert (latencyPreset == rateLatencies + 24 && userLatency == latencyPreset + 4);

    std::vector<SharedFile::Part> named {
        { { scanInputIndex, 2 } },
        { { thruHostToOutFlag, 1 } },
        { { channel, 1 } },
        { { clockFlag, 1 } },
        { { thruInToHostFlag, 1 } },
        { { programChangeFlag, 1 } },
        { { editorWidth, editorSizeBytes } },
        { { zoom, 4 } },
        { { layoutFlag, 1 } },
    };

    // Each rate's latency, the preset and the user latency are set one at a time, each
    // in its own place of the interface. The marker says the values are settings, so it
    // goes with whichever of them is written.
    for (std::size_t i = 0; i < 6; ++i)
        named.push_back ({ { latencyMarker, 4 }, { rateLatencies + 4 * i, 4 } });
    named.push_back ({ { latencyMarker, 4 }, { latencyPreset, 4 } });
    named.push_back ({ { latencyMarker, 4 }, { userLatency, 4 } });

    // At least defaultSize, so every named offset fits even in a shorter block. Bytes of a longer
    // block past the named ones end up in unnamed runs.
    std::vector<bool> covered (juce::jmax (blockSize, defaultSize), false);
    for (const auto& part : named)
        for (const auto& range : part)
            for (auto i = range.offset; i < range.offset + range.size; ++i)
                covered[i] = true;

    // The bytes no setting names, run by run: nothing here changes them, so they are
    // written only where this instance's block differs from what it read.
    for (std::size_t i = 0; i < covered.size();)
    {
        if (covered[i])
        {
            ++i;
            continue;
        }
        // For example, bytes 2 and 3 lie between the two-byte scan part and byte 4, so they become
        // the part {2, 2}, and byte 5 becomes {5, 1}.
        auto end = i;
        while (end < covered.size() && ! covered[end])
            ++end;
        named.push_back ({ { i, end - i } });
        i = end;
    }
    return named;
}
