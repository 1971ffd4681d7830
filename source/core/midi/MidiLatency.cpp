/*
 * Turns a sample rate into a rate index, then a preset and index into a latency in milliseconds:
 * from the fixed table for the three size presets, from item 6 of the user's values for USER, or
 * from the per-rate user value for preset numbers below firstPreset.
 */
#include "MidiLatency.h"

namespace
{
    constexpr int presetTable[3][MidiLatency::numRates] =
    {
        {  66,  62, 34, 32, 22, 20 },   // SMALL
        {  67,  64, 34, 31, 23, 20 },   // MEDIUM
        { 138, 128, 70, 64, 45, 40 },   // LARGE
    };
}

int MidiLatency::rateIndexFor (double rate) noexcept
{
    // Exact comparisons, so a rate such as 47999.9 gets index 0.
    if (rate == 48000.0)  return 1;
    if (rate == 88200.0)  return 2;
    if (rate == 96000.0)  return 3;
    if (rate == 176400.0) return 4;
    if (rate == 192000.0) return 5;
    return 0;
}

int MidiLatency::presetLatency (int preset, int rateIndex) noexcept
{
    if (preset < presetSmall || preset > presetLarge || rateIndex < 0 || rateIndex >= numRates)
        return 0;
    // Rows start at presetSmall, so preset 402 with rate index 3 reads row 1, item 3: 31.
    return presetTable[preset - presetSmall][rateIndex];
}

int MidiLatency::latencyFor (int preset, int rateIndex, const LatencyValues& values) noexcept
{
    if (preset < firstPreset)
        return (rateIndex >= 0 && rateIndex < numRates) ? values[rateIndex] : 0;
    if (preset == presetUser)
        return values[6];
    // Presets from firstPreset up to 399, or above presetLarge, reach here and get 0.
    return presetLatency (preset, rateIndex);
}
