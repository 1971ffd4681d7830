#pragma once

#include <atomic>
#include <array>

// The MIDI latency: the delay, in whole milliseconds, with which MIDI derived from
// the host's timeline (transport, forwarded notes, automation NRPN) is sent.
//
// LatencyValues holds the user's seven values: items 0..5 the latency for sample-rate
// index 0..5, item 6 the "USER" latency used at every rate. The setup page replaces
// them on the message thread while the audio thread reads them; each item is atomic
// and a reader only ever takes one, so no reader sees a value half written.
class LatencyValues
{
public:
    static constexpr int numValues = 7;

    int operator[] (int index) const noexcept    { return isPositiveAndBelow (index) ? values[(std::size_t) index].load (std::memory_order_relaxed) : 0; }
    void set (int index, int ms) noexcept        { if (isPositiveAndBelow (index)) values[(std::size_t) index].store (ms, std::memory_order_relaxed); }

private:
    static bool isPositiveAndBelow (int index) noexcept   { return index >= 0 && index < numValues; }
    std::array<std::atomic<int>, numValues> values {};
};

struct MidiLatency
{
    // Latency presets, as the setup page's change codes.
    static constexpr int presetUser = 400;
    static constexpr int presetSmall = 401;
    static constexpr int presetMedium = 402;
    static constexpr int presetLarge = 403;
    // A preset number below this means: use the per-rate user values.
    static constexpr int firstPreset = 100;

    static constexpr int numRates = 6;

    // 48000 Hz 1, 88200 Hz 2, 96000 Hz 3, 176400 Hz 4, 192000 Hz 5, every other rate 0.
    static int rateIndexFor (double wholeRate) noexcept;

    // The preset tables' value, 0 for a preset or index outside them.
    static int presetLatency (int preset, int rateIndex) noexcept;

    // The latency for a preset and rate index, with the user's values.
    static int latencyFor (int preset, int rateIndex, const LatencyValues& values) noexcept;
};
