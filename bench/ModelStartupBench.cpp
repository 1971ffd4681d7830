// Instantiation cost of the synth model: start-up with a full bank data file in the
// settings folder, then shutdown (which saves the settings; the banks, unchanged, are
// not written). Baseline: a bare pass-through JUCE processor that does the same file
// work with plain JUCE: it reads every file of the settings folder when it is built (the
// settings block, the ports file and the 811,034-byte bank data file) with a fingerprint
// of each, and, when it goes, takes each fingerprint again and writes a file back only
// where its content changed since it was read (nowhere, here), built and destroyed in
// the same run. What it leaves out is the model's own work: the parameter tables, the
// files' formats, the MIDI ports.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "core/model/MidiCntrState.h"

#include <functional>
#include <string_view>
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
                const auto read = fingerprint (data);
                files.push_back ({ entry.getFile(), std::move (data), read });
            }
        }

        ~BareProcessorWithFiles() override
        {
            for (const auto& [file, held, read] : files)
            {
                if (fingerprint (held) == read)
                    continue;

                juce::TemporaryFile temp (file);
                if (temp.getFile().replaceWithData (held.getData(), held.getSize()))
                    temp.overwriteTargetFileWithTemporary();
            }
        }

    private:
        static std::size_t fingerprint (const juce::MemoryBlock& data)
        {
            return std::hash<std::string_view>() ({ static_cast<const char*> (data.getData()), data.getSize() });
        }

        struct HeldFile
        {
            juce::File file;
            juce::MemoryBlock data;
            std::size_t read;
        };
        std::vector<HeldFile> files;
    };

    void BM_Baseline_BareProcessorReadingAndCheckingTheSameFiles (benchmark::State& state)
    {
        if (! vantorbench::ensureStoredFiles())
            state.SkipWithError ("no full bank data file");

        for (auto _ : state)
        {
            auto processor = std::make_unique<BareProcessorWithFiles> (MidiCntrState::getSettingsFolder());
            benchmark::DoNotOptimize (processor.get());
            processor.reset();
        }
    }

    void BM_ModelStartupAndShutdown (benchmark::State& state)
    {
        if (! vantorbench::ensureStoredFiles())
            state.SkipWithError ("no full bank data file");

        for (auto _ : state)
        {
            auto model = std::make_unique<MidiCntrState>();
            benchmark::DoNotOptimize (model.get());
            model.reset();
        }
    }

    // The parts of it: reading the banks (with their fingerprint), and writing them back
    // once a byte changed.
    void BM_ModelBankFileRead (benchmark::State& state)
    {
        auto model = std::make_unique<MidiCntrState>();
        for (auto _ : state)
            model->loadBanks();
    }

    void BM_ModelBankFileWrite (benchmark::State& state)
    {
        auto model = std::make_unique<MidiCntrState>();
        auto& slots = model->banks[0]->slots;
        for (auto _ : state)
        {
            slots.set (0, static_cast<juce::uint8> (slots[0] ^ 1));
            benchmark::DoNotOptimize (model->saveBanks());
        }
    }
}

BENCHMARK (BM_Baseline_BareProcessorReadingAndCheckingTheSameFiles)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelStartupAndShutdown)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileWrite)->Unit (benchmark::kMicrosecond);
VANTOR_BENCH_RATIO (BM_ModelStartupAndShutdown, BM_Baseline_BareProcessorReadingAndCheckingTheSameFiles);
