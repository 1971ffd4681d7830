// Instantiation cost of the synth model: start-up with a full bank data file in the
// settings folder, then shutdown (which saves the settings and the eight banks when
// they differ from the files). Baseline: a bare pass-through JUCE processor that does
// the same file work with plain JUCE: it reads every file of the settings folder when
// it is built (the settings block, the ports file and the 811,034-byte bank data file)
// and, when it goes, reads each again and compares it with what it holds, writing one
// back only where it differs (nowhere, here), built and destroyed in the same run. What
// it leaves out is the model's own work: the parameter tables, the files' formats, the
// MIDI ports.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "core/model/MidiCntrState.h"

#include <vector>

namespace
{
    class BareProcessorWithFiles final : public vantorbench::BarePassThrough
    {
    public:
        explicit BareProcessorWithFiles (const juce::File& folder)
        {
            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
            {
                juce::MemoryBlock data;
                entry.getFile().loadFileAsData (data);
                files.push_back ({ entry.getFile(), std::move (data) });
            }
        }

        ~BareProcessorWithFiles() override
        {
            for (const auto& [file, held] : files)
            {
                juce::MemoryBlock onDisk;
                if (file.loadFileAsData (onDisk) && onDisk == held)
                    continue;

                juce::TemporaryFile temp (file);
                if (temp.getFile().replaceWithData (held.getData(), held.getSize()))
                    temp.overwriteTargetFileWithTemporary();
            }
        }

    private:
        std::vector<std::pair<juce::File, juce::MemoryBlock>> files;
    };

    void BM_Baseline_BareProcessorReadingAndCheckingTheSameFiles (benchmark::State& state)
    {
        // A full set of files in place, as the model leaves them.
        std::make_unique<MidiCntrState>().reset();

        for (auto _ : state)
        {
            auto processor = std::make_unique<BareProcessorWithFiles> (MidiCntrState::getSettingsFolder());
            benchmark::DoNotOptimize (processor.get());
            processor.reset();
        }
    }

    void BM_ModelStartupAndShutdown (benchmark::State& state)
    {
        // One instance first, so a full bank data file (811,034 bytes) is in place.
        std::make_unique<MidiCntrState>().reset();
        if (MidiCntrState::getBankDataFile().getSize() != 811034)
            state.SkipWithError ("no full bank data file");

        for (auto _ : state)
        {
            auto model = std::make_unique<MidiCntrState>();
            benchmark::DoNotOptimize (model.get());
            model.reset();
        }
    }

    // The parts of it: reading the banks, and writing them back.
    void BM_ModelBankFileRead (benchmark::State& state)
    {
        auto model = std::make_unique<MidiCntrState>();
        for (auto _ : state)
            model->loadBanks();
    }

    void BM_ModelBankFileWrite (benchmark::State& state)
    {
        auto model = std::make_unique<MidiCntrState>();
        for (auto _ : state)
            benchmark::DoNotOptimize (model->saveBanks());
    }
}

BENCHMARK (BM_Baseline_BareProcessorReadingAndCheckingTheSameFiles)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelStartupAndShutdown)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileWrite)->Unit (benchmark::kMicrosecond);
VANTOR_BENCH_RATIO (BM_ModelStartupAndShutdown, BM_Baseline_BareProcessorReadingAndCheckingTheSameFiles);
