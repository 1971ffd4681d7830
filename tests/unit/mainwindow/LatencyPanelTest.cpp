// The latency panel in both forms, and what storing its report leaves in the model and
// the settings block.
#include <gtest/gtest.h>

#include "core/files/SettingsBlock.h"
#include "core/midi/MidiLatency.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/MIDI_Sync.h"
#include "mainwindow/SetupPageEvents.h"
#include "support/SetupPageRig.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // There are seven values, one per sample-rate slot. In the buffer-range form, index 6 is the
    // user value.
    const juce::Array<int> someValues { 10, 20, 30, 40, 50, 60, 70 };

    struct LatencyPanel : ::testing::Test
    {
        // Calls the panel's change handler directly, with the slider as the source, as a slider
        // change would.
        void moveSliderTo (int ms)
        {
            sync.delaySlider.setValue (ms);
            sync.changeListenerCallback (&sync.delaySlider);
        }

        MIDI_Sync sync;
        // Counts the change broadcasts from the panel. deliver () returns how many arrived since
        // the last call.
        ChangeCounter reports { sync };
    };
}

TEST_F (LatencyPanel, PerRateFormEditsTheValueOfTheHostsRate)
{
    // In the per-rate form (first argument false), rate index 1 is shown as 48000 Hz, and the
    // slider shows latencies[1] = 20.
    sync.fill (false, 0, 1, someValues);
    EXPECT_FALSE (sync.presetField.isVisible());
    EXPECT_EQ (sync.rateField.text, "48000 Hz");
    EXPECT_TRUE (sync.delaySlider.isVisible());
    EXPECT_EQ (sync.delaySlider.getValue(), 20);

    // Only the entry at the shown rate index is changed (20 → 25), and each move yields one
    // report.
    moveSliderTo (25);
    EXPECT_EQ (reports.deliver(), 1);
    EXPECT_EQ (sync.latencies, juce::Array<int> ({ 10, 25, 30, 40, 50, 60, 70 }));
    EXPECT_EQ (sync.preset, 0);
}

TEST_F (LatencyPanel, BufferRangeFormShowsThePresetAndUserHasItsOwnValue)
{
    // In the buffer-range form, rate index 3 (96000 Hz) is shown, but the slider stays hidden
    // unless USER is the preset.
    sync.fill (true, MidiLatency::presetMedium, 3, someValues);
    EXPECT_TRUE (sync.presetField.isVisible());
    EXPECT_EQ (sync.presetField.text, "MEDIUM");
    EXPECT_FALSE (sync.delaySlider.isVisible() || sync.delayLabel.isVisible());
    EXPECT_EQ (sync.rateField.text, "96000 Hz");

    moveSliderTo (300);   // hidden, but were it moved it would still edit the user value
    // A menu result of 0 is a dismissal and changes nothing. After USER is chosen, the user slot
    // at index 6 reads 0, and the slider follows it.
    sync.handlePresetMenuResult (0);
    sync.handlePresetMenuResult (MidiLatency::presetUser);
    EXPECT_TRUE (sync.delaySlider.isVisible() && sync.delayLabel.isVisible());
    EXPECT_EQ (sync.latencies[6], 0);
    EXPECT_EQ (sync.delaySlider.getValue(), 0);
    EXPECT_EQ (sync.preset, MidiLatency::presetUser);
    EXPECT_EQ (sync.presetField.text, "USER");
    reports.deliver();

    // Here the slider edits index 6, not the shown rate's index 3.
    moveSliderTo (42);
    EXPECT_EQ (reports.deliver(), 1);
    EXPECT_EQ (sync.latencies[6], 42);
    EXPECT_EQ (sync.latencies[3], 40);

    sync.handlePresetMenuResult (MidiLatency::presetLarge);
    EXPECT_FALSE (sync.delaySlider.isVisible());
    EXPECT_EQ (sync.presetField.text, "LARGE");
    EXPECT_EQ (sync.preset, MidiLatency::presetLarge);
}

TEST_F (LatencyPanel, OutOfRangeStoredValuesAndPresetsOpenSafely)
{
    // A stored 1500 shows as 1000 on the slider, but the stored value is kept.
    sync.fill (false, 0, 2, { 0, 0, 1500, 0, 0, 0, 0 });
    EXPECT_EQ (sync.delaySlider.getValue(), 1000);
    EXPECT_EQ (sync.latencies[2], 1500);

    // An unknown preset shows a blank name, and a negative user value shows as 0.
    sync.fill (true, 999, 0, { 0, 0, 0, 0, 0, 0, -5 });
    EXPECT_EQ (sync.presetField.text, "");
    EXPECT_EQ (sync.delaySlider.getValue(), 0);

    // Rate index 7 lies past the seven rates, so the rate field is blank. Filling the panel never
    // broadcasts.
    sync.fill (false, 0, 7, someValues);
    EXPECT_EQ (sync.rateField.text, "");
    EXPECT_EQ (reports.deliver(), 0);
}

TEST (LatencyStore, WritesTheModelAndTheSettingsBytes)
{
    SetupPageRig setup;
    auto& m = *setup.model;
    SetupPageEvents::storeLatency (m, MidiLatency::presetMedium, someValues);

    EXPECT_EQ (m.latencyPreset.load(), 402);
    EXPECT_EQ (m.latencies[6], 70);
    const auto bytesAt = [&m] (std::size_t offset)
    {
        const auto* b = static_cast<const juce::uint8*> (m.settings.getData()) + offset;
        return juce::String::toHexString (b, 4);
    };
    // The values are written as big-endian 32-bit ints. Value 0 (10) is at 172, value 5 (0x3c =
    // 60) at 192, the preset (0x192 = 402) at 196, and value 6 (0x46 = 70) at 200.
    EXPECT_EQ (bytesAt (172), "00 00 00 0a");
    EXPECT_EQ (bytesAt (192), "00 00 00 3c");
    EXPECT_EQ (bytesAt (196), "00 00 01 92");
    EXPECT_EQ (bytesAt (200), "00 00 00 46");
    EXPECT_EQ (bytesAt (68), "00 00 01 4d");

    // A short copy stores 0 for what it lacks.
    SetupPageEvents::storeLatency (m, 0, { 5 });
    // Offset 176 holds value 1, which the one-value list does not supply.
    EXPECT_EQ (SettingsBlock::readInt32 (m.settings, 176), 0);
    EXPECT_EQ (m.latencies[6], 0);
}

TEST (LatencyStore, DelayInForceAtEveryRate)
{
    SetupPageRig setup;
    auto& m = *setup.model;
    const double rates[] = { 44100, 48000, 88200, 96000, 176400, 192000, 22050 };
    struct Case { int preset; int ms[7]; };
    // With preset 0, each rate takes its own value: 44100 → 10, 192000 → 60, and 22050 shares the
    // 44100 value. Preset 400 gives 70 everywhere, and 404 gives 0.
    const Case cases[] = {
        { 0,   { 10, 20, 30, 40, 50, 60, 10 } },
        { 400, { 70, 70, 70, 70, 70, 70, 70 } },
        { 401, { 66, 62, 34, 32, 22, 20, 66 } },
        { 402, { 67, 64, 34, 31, 23, 20, 67 } },
        { 403, { 138, 128, 70, 64, 45, 40, 138 } },
        { 404, { 0, 0, 0, 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SetupPageEvents::storeLatency (m, c.preset, someValues);
        for (int r = 0; r < 7; ++r)
        {
            m.setSampleRate (rates[r]);
            EXPECT_EQ (m.currentLatency(), c.ms[r]) << c.preset << " at " << rates[r];
        }
    }
}

TEST (LatencyOnThePage, ThePageFillsItsPanelFromTheModel)
{
    SetupPageRig setup;
    auto& m = *setup.model;
    // At 22050 Hz, the page shows 44100 Hz and value 0 (10).
    m.setSampleRate (22050);
    SetupPageEvents::storeLatency (m, 0, someValues);

    MIDI_Setup page { m };
    page.fillFromModel();
    ASSERT_NE (page.sync, nullptr);
    EXPECT_EQ (page.sync->getBounds(), juce::Rectangle<int> (373, 184, 300, 80));
    EXPECT_EQ (page.sync->rateField.text, "44100 Hz");
    EXPECT_EQ (page.sync->delaySlider.getValue(), 10);

    page.sync->delaySlider.setValue (33);
    page.sync->changeListenerCallback (&page.sync->delaySlider);
    // A report whose source is not the panel's broadcaster is refused. The accepted one writes 33
    // to index 0, which is then the latency in force at this rate.
    EXPECT_FALSE (SetupPageEvents::applyLatencyReport (m, page, &page));
    EXPECT_TRUE (SetupPageEvents::applyLatencyReport (m, page, page.latencyBroadcaster()));
    EXPECT_EQ (m.latencies[0], 33);
    EXPECT_EQ (m.currentLatency(), 33);
}
