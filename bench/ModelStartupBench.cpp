// Instantiation cost of the synth model: start-up with a full bank data file in the
// settings folder, then shutdown (which saves the settings; the banks, unchanged, are
// not written).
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
        // One instance first, with a bank changed, so a full bank data file (811,034
        // bytes) is in place.
        {
            MidiCntrState first;
            first.banks[0]->slots.set (0, static_cast<juce::uint8> (first.banks[0]->slots[0] ^ 1));
        }
        if (MidiCntrState::getBankDataFile().getSize() != 811034)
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

    // What telling a change needs at start-up: one fingerprint of the eight banks.
    void BM_ModelBanksFingerprint (benchmark::State& state)
    {
        auto model = std::make_unique<MidiCntrState>();
        for (auto _ : state)
            benchmark::DoNotOptimize (model->banksFingerprint());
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

BENCHMARK (BM_BareProcessorInstantiation)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelStartupAndShutdown)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBanksFingerprint)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ModelBankFileWrite)->Unit (benchmark::kMicrosecond);
VANTOR_BENCH_RATIO (BM_ModelStartupAndShutdown, BM_BareProcessorInstantiation);
