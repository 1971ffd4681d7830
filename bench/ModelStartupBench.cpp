// Instantiation cost of the synth model: start-up with a full bank data file in the
// settings folder, then shutdown (which saves the settings and all eight banks).
// Baseline: a bare pass-through JUCE processor, built and destroyed in the same run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "core/model/MidiCntrState.h"

namespace
{
    void BM_BareProcessorInstantiation (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<vantorbench::BarePassThrough>();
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

BENCHMARK (BM_BareProcessorInstantiation)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelStartupAndShutdown)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileWrite)->Unit (benchmark::kMicrosecond);
VANTOR_BENCH_RATIO (BM_ModelStartupAndShutdown, BM_BareProcessorInstantiation);
