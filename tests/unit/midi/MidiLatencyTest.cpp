/*
 * Checks how the model maps sample rates to rate indexes, how latency comes from the preset tables
 * or from user values, how stored latency settings are read back, and how hosts are recognised
 * from their path and name. setSampleRate sets rateIndex and a truncated sampleRate.
 * restoreLatencySettings takes a host code, decides whether presets apply and loads values from
 * the settings block. currentLatency then combines the preset or user values with the current rate
 * index. Every test that builds a MidiCntrState sets up a vantortest::TestHome first.
 */
#include <gtest/gtest.h>

#include "core/model/HostDetection.h"
#include "core/model/MidiCntrState.h"
#include "core/files/SettingsBlock.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

TEST (MidiLatency, RateIndexAndSampleRateCut)
{
    // Rates are truncated before they are matched, and any rate that is not a listed one gives
    // index 0. For example, 48000.7 truncates to 48000 and gives 1, while 47999.9 truncates to
    // 47999 and gives 0.
    const std::pair<double, int> cases[] = {
        { 44100.0, 0 }, { 48000.0, 1 }, { 88200.0, 2 }, { 96000.0, 3 }, { 176400.0, 4 }, { 192000.0, 5 },
        { 32000.0, 0 }, { 22050.0, 0 }, { 48000.7, 1 }, { 47999.9, 0 }, { 0.0, 0 },
    };

    vantortest::TestHome home;
    MidiCntrState model;
    for (auto [rate, index] : cases)
    {
        model.setSampleRate (rate);
        EXPECT_EQ (model.rateIndex, index) << rate;
        EXPECT_EQ (model.sampleRate, std::trunc (rate)) << rate;
    }
}

TEST (MidiLatency, PresetTablesAtEveryRateIndex)
{
    // Rows are presets 401, 402 and 403; columns are rate indexes 0 to 5.
    const int table[3][6] = { { 66, 62, 34, 32, 22, 20 },
                              { 67, 64, 34, 31, 23, 20 },
                              { 138, 128, 70, 64, 45, 40 } };
    LatencyValues user;
    // User values 900 to 906 would show up in the result if a preset read them, and the table
    // values prove none does.
    for (int i = 0; i < 7; ++i)
        user.set (i, 900 + i);

    for (int preset = 401; preset <= 403; ++preset)
    {
        for (int index = 0; index < 6; ++index)
            EXPECT_EQ (MidiLatency::latencyFor (preset, index, user), table[preset - 401][index]) << preset << " @ " << index;
        // Index 6 lies past the table, so each preset gives 0 there.
        EXPECT_EQ (MidiLatency::latencyFor (preset, 6, user), 0) << preset;
    }
}

TEST (MidiLatency, UserValuesAndOtherPresets)
{
    LatencyValues values;
    for (int i = 0; i < 6; ++i)
        values.set (i, 10 + i);
    // Slots 0 to 5 hold the per-rate values, and slot 6 holds the single value that preset 400
    // uses at every rate.
    values.set (6, 25);

    for (int index = 0; index < 6; ++index)
    {
        EXPECT_EQ (MidiLatency::latencyFor (0, index, values), 10 + index);   // per rate
        EXPECT_EQ (MidiLatency::latencyFor (-3, index, values), 10 + index);  // below 100 counts as per rate
        EXPECT_EQ (MidiLatency::latencyFor (400, index, values), 25);         // "USER" at every rate
        // Codes from 100 to 399 and above 403 are neither per-rate nor a table, so they give 0.
        for (int other : { 100, 399, 404, 1000 })
            EXPECT_EQ (MidiLatency::latencyFor (other, index, values), 0) << other;
    }
    // Reads outside slots 0 to 6, and reads of a default-constructed set, give 0 rather than
    // failing.
    EXPECT_EQ (LatencyValues()[3], 0);
    EXPECT_EQ (values[7], 0);
    EXPECT_EQ (values[-1], 0);
}

namespace
{
    void writeSettings (const juce::MemoryBlock& b)
    {
        // Writes the block to the model's settings file, creating its folder, and fails the test
        // if the write does not succeed.
        ASSERT_TRUE (vantortest::writeWithFolder (MidiCntrState::getSettingsFile(), b));
    }
}

TEST (MidiLatency, FreshSettingsInAPresetHostAndInAnyOther)
{
    vantortest::TestHome home;
    MidiCntrState model;

    model.restoreLatencySettings (HostDetection::presetLatencyHost);
    EXPECT_TRUE (model.usesLatencyPresets);
    EXPECT_EQ (model.latencyPreset, 402);
    // With preset 402, each rate reads the 402 row. 32000 falls to index 0 and reads 67, and
    // 192000 is index 5 and reads 20.
    const std::pair<double, int> medium[] = { { 44100.0, 67 }, { 96000.0, 31 }, { 32000.0, 67 }, { 192000.0, 20 } };
    for (auto [rate, ms] : medium)
    {
        model.setSampleRate (rate);
        EXPECT_EQ (model.currentLatency(), ms) << rate;
    }

    model.restoreLatencySettings (0);
    EXPECT_FALSE (model.usesLatencyPresets);
    EXPECT_EQ (model.latencyPreset, 0);
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        model.setSampleRate (rate);
        // A host without presets on fresh settings has no stored per-rate values, so the latency
        // is 0 at every rate.
        EXPECT_EQ (model.currentLatency(), 0) << rate;
    }
}

TEST (MidiLatency, StoredValuesAreKeptUnderTheMarker)
{
    vantortest::TestHome home;
    auto block = SettingsBlock::makeDefault();
    SettingsBlock::writeInt32 (block, 68, 333);
    const int perRate[] = { 10, 11, 12, 13, 1001, -1 };
    // The six per-rate values sit 4 bytes apart from offset 172. Offset 196 holds the preset code
    // and 200 the value that preset 400 uses.
    for (int i = 0; i < 6; ++i)
        SettingsBlock::writeInt32 (block, 172 + 4 * static_cast<std::size_t> (i), perRate[i]);
    SettingsBlock::writeInt32 (block, 196, 400);
    SettingsBlock::writeInt32 (block, 200, 0);
    writeSettings (block);

    MidiCntrState model;
    model.restoreLatencySettings (0);   // a host without presets: the stored preset is ignored
    EXPECT_EQ (model.latencyPreset, 0);
    // 1001 and -1 fall outside 0 to 1000 ms, so they read as 0.
    const int expected[] = { 10, 11, 12, 13, 0, 0 };   // outside 0..1000 ms reads as 0
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (model.latencies[i], expected[i]) << i;
    model.setSampleRate (96000.0);
    // 96000 is index 3, which reads 13; 22050 falls to index 0, which reads 10.
    EXPECT_EQ (model.currentLatency(), 13);
    model.setSampleRate (22050.0);
    EXPECT_EQ (model.currentLatency(), 10);

    model.restoreLatencySettings (HostDetection::presetLatencyHost);
    EXPECT_EQ (model.latencyPreset, 400);
    // The stored preset 400 now applies, and its value at offset 200 is 0.
    EXPECT_EQ (model.currentLatency(), 0);   // zero user latency kept
    EXPECT_EQ (SettingsBlock::readInt32 (model.settings, 196), 400);

    // Only the model's block is changed here, and the next restore picks the new value up at every
    // rate.
    SettingsBlock::writeInt32 (model.settings, 200, 25);
    model.restoreLatencySettings (HostDetection::presetLatencyHost);
    for (double rate : { 44100.0, 96000.0, 192000.0 })
    {
        model.setSampleRate (rate);
        EXPECT_EQ (model.currentLatency(), 25) << rate;
    }
}

TEST (HostDetection, HostTable)
{
    struct Case { const char* path; const char* name; int code; };
    const Case cases[] =
    {
        { "/Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", "Logic Pro X", 6 },
        { "/usr/bin/logic pro x", "logic pro x", 0 },                                          // "Logic" in exact case only
        { "/Applications/Ableton Live 9 Suite.app/Contents/MacOS/Live", "Live", 4 },
        { "/Applications/Live 8.2/Ableton Live 8.app/Contents/MacOS/Foo", "Foo", 3 },         // path rows win, whatever the name
        { "/x/Live 6.1/Ableton", "Ableton", 1 },
        { "/x/LIVE 7.0/y", "y", 2 },
        { "/Applications/REAPER64.app/Contents/MacOS/REAPER", "REAPER", 11 },
        { "/a/Cubase 5.app/Cubase 5", "Cubase 5", 15 },
        { "/a/Cubase 8.app/Cubase 8", "Cubase 8", 17 },
        { "/a/Cubase4", "Cubase4", 17 },
        { "/a/Cubase 7", "cubase 7", 19 },
        { "/a/Pro Tools.app/Contents/MacOS/Pro Tools", "Pro Tools", 9 },
        { "/a/Adobe Premiere Pro", "Adobe Premiere Pro", 5 },
        { "/a/WaveLab 7.app/Contents/MacOS/x", "x", 22 },
        { "/a/WaveLab 8", "WaveLab 8", 23 },
        { "/a/WaveBurner", "WaveBurner", 27 },
        { "/a/Digital Performer", "Digital Performer", 28 },
        { "/a/digital performer", "digital performer", 0 },
        { "/Applications/Studio One 5.app/Contents/MacOS/Studio One", "Studio One", 29 },
        { "/usr/bin/ardour8", "ardour8", 0 },
        { "", "", 0 },
    };
    for (auto c : cases)
        EXPECT_EQ (HostDetection::codeFor (c.path, c.name), c.code) << c.path;
}

TEST (HostDetection, ExecutablesAndOncePerProcess)
{
   #if ! JUCE_MAC
    // Folder names say nothing about the host here: only the executable's name counts.
    EXPECT_EQ (HostDetection::codeForExecutable (juce::File ("/opt/Live 8.0/bin/ardour")), 0);
    // Without the executable's own name matching, the folder names "Live 8.0" and "Studio One"
    // give 0. The lowercase name "reaper" still gives 11.
    EXPECT_EQ (HostDetection::codeForExecutable (juce::File ("/opt/Studio One/bin/host")), 0);
    EXPECT_EQ (HostDetection::codeForExecutable (juce::File ("/opt/REAPER/reaper")), 11);
    EXPECT_EQ (HostDetection::codeForExecutable (juce::File ("/opt/x/Studio One")), 29);
   #endif

    // The value from detectHostType agrees with the code for the host application path, and a
    // second call returns the same value.
    const auto first = detectHostType();
    EXPECT_EQ (first, HostDetection::codeForExecutable (juce::File::getSpecialLocation (juce::File::hostApplicationPath)));
    EXPECT_EQ (detectHostType(), first);
    EXPECT_EQ (first, 0);   // the test program is no listed host
}
