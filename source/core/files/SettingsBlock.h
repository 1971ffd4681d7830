#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "SharedFile.h"

// The plug-in's settings record as it lies in memory and in "did2vantorst.dat": a raw
// byte block, 400 bytes when created (a longer file keeps its own length). Four-byte
// integers are signed 32-bit big-endian; single bytes are unsigned; a flag is on only
// when its byte holds 1. Bytes no rule names are reserved and carried unchanged.
//
// Only the layout and the readers' rules live here; the model owns the block and its
// file (MidiCntrStateFiles.cpp).
struct SettingsBlock
{
    static constexpr std::size_t defaultSize = 400;
    // A longer file is taken whole and written back whole; one this large is no
    // settings file at all (and is not read).
    static constexpr juce::int64 maxFileBytes = 1024 * 1024;

    // Byte offsets.
    static constexpr std::size_t scanInputIndex = 0;
    static constexpr std::size_t scanOutputIndex = 1;
    static constexpr std::size_t thruHostToOutFlag = 4;
    static constexpr std::size_t channel = 6;
    static constexpr std::size_t clockFlag = 7;
    static constexpr std::size_t thruInToHostFlag = 10;
    static constexpr std::size_t programChangeFlag = 11;
    static constexpr std::size_t editorWidth = 20;
    static constexpr std::size_t editorHeight = 24;
    static constexpr std::size_t editorSizeBytes = 8;   // width and height
    static constexpr std::size_t zoom = 60;
    static constexpr std::size_t latencyMarker = 68;
    static constexpr std::size_t rateLatencies = 172;   // six values, rate index 0..5
    static constexpr std::size_t latencyPreset = 196;
    static constexpr std::size_t userLatency = 200;
    static constexpr std::size_t layoutFlag = 210;

    static constexpr int markerValue = 333;
    static constexpr int defaultLatencyPreset = 402;    // "MEDIUM"
    static constexpr int maxLatencyMs = 1000;

    // What one instance changes at a time, for a block of this size: each setting, the
    // editor's width and height together, each latency setting (each rate's, the preset,
    // the user latency) with the marker, the two scanned ports together, and each run of
    // bytes no setting names. Instances save
    // only the parts they changed, over the block as the file holds it then.
    static std::vector<SharedFile::Part> parts (std::size_t blockSize);
    // Whether the part is one of the latency settings (which carry the marker).
    static bool isLatencyPart (const SharedFile::Part& part) noexcept   { return ! part.empty() && part.front().offset == latencyMarker; }

    // 400 bytes: FF FF FF 64, then zeros.
    static juce::MemoryBlock makeDefault();

    // Big-endian 32-bit value at offset; 0 when the block does not hold all four bytes.
    static int readInt32 (const juce::MemoryBlock&, std::size_t offset) noexcept;
    // Writes all four bytes, or nothing when the block is too short.
    static void writeInt32 (juce::MemoryBlock&, std::size_t offset, int value) noexcept;
    // Unsigned byte at offset; 0 past the end.
    static int byteAt (const juce::MemoryBlock&, std::size_t offset) noexcept;
    static void setByte (juce::MemoryBlock&, std::size_t offset, int value) noexcept;

    static bool flag (const juce::MemoryBlock& b, std::size_t offset) noexcept   { return byteAt (b, offset) == 1; }

    // The synth channel: byte 6 when it is 1..16, otherwise 1, which is then written
    // back into byte 6 so the next save stores a valid channel.
    static int takeChannel (juce::MemoryBlock&) noexcept;

    // Zoom factor from byte 60 (value / 1000); anything outside 0.1..1.0 reads as 1.0.
    static float zoomFactor (const juce::MemoryBlock&) noexcept;
    // Width and height are used only when both stored values are at least 100.
    static bool hasStoredEditorSize (const juce::MemoryBlock&) noexcept;
    static bool hasStoredZoom (const juce::MemoryBlock&) noexcept;
    static bool compactLayout (const juce::MemoryBlock& b) noexcept   { return byteAt (b, layoutFlag) != 0; }

    static bool hasLatencyMarker (const juce::MemoryBlock& b) noexcept { return readInt32 (b, latencyMarker) == markerValue; }
    // Marker 333, six per-rate latencies 0, preset 402, user latency 0.
    static void writeLatencyDefaults (juce::MemoryBlock&) noexcept;
    // Latency item 0..5 (per rate) or 6 (user); a stored value outside 0..1000 ms reads as 0.
    static int storedLatency (const juce::MemoryBlock&, int item) noexcept;
};
