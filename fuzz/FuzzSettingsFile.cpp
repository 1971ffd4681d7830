// The settings block file ("did2vantorst.dat") as start-up reads it: the input is the
// file, in a settings folder of its own, and a model is built on it and shut down.
// "settings_format" drives the block's readers alone.
#include "FuzzSupport.h"

#include "core/model/HostDetection.h"
#include "core/model/MidiCntrState.h"
#include "core/files/SettingsBlock.h"

static int runInput (const std::uint8_t* data, size_t size)
{
    const auto file = MidiCntrState::getSettingsFile();
    vantorfuzz::settingsFolderHoldingOnly (file, data, size);

    {
        MidiCntrState model;

        vantorfuzz::check (model.settings.getSize() >= SettingsBlock::defaultSize, "the settings block holds 400 bytes");
        vantorfuzz::check (model.synthChannel >= 1 && model.synthChannel <= 16, "the synth channel is 1..16");

        // What the editor and the latency code read of it, in either kind of host.
        SettingsBlock::zoomFactor (model.settings);
        SettingsBlock::hasStoredEditorSize (model.settings);
        SettingsBlock::compactLayout (model.settings);
        for (int host : { HostDetection::presetLatencyHost, 0 })
        {
            model.restoreLatencySettings (host);
            for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0, 12345.0 })
            {
                model.setSampleRate (rate);
                const int latency = model.currentLatency();
                vantorfuzz::check (latency >= 0 && latency <= SettingsBlock::maxLatencyMs, "a latency within 0..1000 ms");
            }
        }
    }

    // The block the model saved at shutdown is a settings block again.
    const auto saved = MidiCntrState::loadFileData (file);
    if (size <= static_cast<size_t> (SettingsBlock::maxFileBytes))
        vantorfuzz::check (saved.getSize() >= SettingsBlock::defaultSize, "the saved settings hold 400 bytes");
    return 0;
}

static int runFormat (const std::uint8_t* data, size_t size)
{
    // As start-up takes it: a block shorter than 400 bytes gives the defaults.
    juce::MemoryBlock block (data, size);
    if (block.getSize() < SettingsBlock::defaultSize)
        block = SettingsBlock::makeDefault();

    const int channel = SettingsBlock::takeChannel (block);
    vantorfuzz::check (channel >= 1 && channel <= 16 && SettingsBlock::byteAt (block, SettingsBlock::channel) == channel,
                       "the channel is 1..16 and written back");

    const auto zoom = SettingsBlock::zoomFactor (block);
    vantorfuzz::check (zoom >= 0.1f && zoom <= 1.0f, "a zoom within 0.1..1.0");
    SettingsBlock::hasStoredEditorSize (block);
    SettingsBlock::compactLayout (block);

    for (int item = 0; item < LatencyValues::numValues; ++item)
    {
        const int latency = SettingsBlock::storedLatency (block, item);
        vantorfuzz::check (latency >= 0 && latency <= SettingsBlock::maxLatencyMs, "a stored latency within 0..1000 ms");
    }
    return 0;
}

static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    auto block = SettingsBlock::makeDefault();
    seeds.add (block);

    // A block a user's sessions have filled in: channel, flags, editor size, zoom,
    // latencies, the compact layout.
    SettingsBlock::setByte (block, SettingsBlock::scanInputIndex, 2);
    SettingsBlock::setByte (block, SettingsBlock::scanOutputIndex, 3);
    SettingsBlock::setByte (block, SettingsBlock::channel, 5);
    SettingsBlock::setByte (block, SettingsBlock::clockFlag, 1);
    SettingsBlock::setByte (block, SettingsBlock::thruInToHostFlag, 1);
    SettingsBlock::setByte (block, SettingsBlock::programChangeFlag, 1);
    SettingsBlock::writeInt32 (block, SettingsBlock::editorWidth, 1200);
    SettingsBlock::writeInt32 (block, SettingsBlock::editorHeight, 800);
    SettingsBlock::writeInt32 (block, SettingsBlock::zoom, 750);
    SettingsBlock::writeLatencyDefaults (block);
    SettingsBlock::writeInt32 (block, SettingsBlock::rateLatencies + 4, 25);
    SettingsBlock::writeInt32 (block, SettingsBlock::latencyPreset, 403);
    SettingsBlock::writeInt32 (block, SettingsBlock::userLatency, 120);
    SettingsBlock::setByte (block, SettingsBlock::layoutFlag, 1);
    seeds.add (block);

    // A longer block keeps its length; a short one is reset.
    block.setSize (600, true);
    seeds.add (block);
    seeds.add (block.getData(), 100);
}

static const vantorfuzz::Registration registration ("settings_file", runInput, writeSeeds);
static const vantorfuzz::Registration formatRegistration ("settings_format", runFormat, writeSeeds);
