/*
 * Works out the MIDI latency: the sample rate is reduced to a rate index, and restoring reads the
 * preset and per-rate latencies from the settings block, writing defaults first when none are
 * stored.
 */
#include "MidiCntrState.h"
#include "HostDetection.h"
#include "core/files/SettingsBlock.h"

#include <cmath>

int MidiCntrState::currentLatency() const
{
    return MidiLatency::latencyFor (latencyPreset.load(), rateIndex.load(), latencies);
}

void MidiCntrState::setSampleRate (double newRate)
{
    // The fraction is dropped before the rate index is chosen, so 44100.5 counts as 44100.
    const auto whole = std::trunc (newRate);
    sampleRate = whole;
    rateIndex = MidiLatency::rateIndexFor (whole);
}

void MidiCntrState::restoreLatencySettings (int hostCode)
{
    usesLatencyPresets = (hostCode == HostDetection::presetLatencyHost);

    if (! SettingsBlock::hasLatencyMarker (settings))
        SettingsBlock::writeLatencyDefaults (settings);

    // In a host without presets a stored preset is ignored: the per-rate values apply.
    latencyPreset = usesLatencyPresets ? SettingsBlock::readInt32 (settings, SettingsBlock::latencyPreset) : 0;

    for (int i = 0; i < LatencyValues::numValues; ++i)
        latencies.set (i, SettingsBlock::storedLatency (settings, i));
}
