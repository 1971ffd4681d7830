// Instantiation cost of the synth model: start-up with a full bank data file in the
// settings folder, then shutdown (which saves the settings and all eight banks).
// Baseline: a bare pass-through JUCE processor, built and destroyed in the same run.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include "core/MidiCntrState.h"

namespace
{
    class BareProcessor : public juce::AudioProcessor
    {
    public:
        using AudioProcessor::processBlock;

        BareProcessor()
            : AudioProcessor (BusesProperties()
                                  .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                  .withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}

        const juce::String getName() const override               { return "Bare"; }
        void prepareToPlay (double, int) override                 {}
        void releaseResources() override                          {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override              { return 0.0; }
        bool acceptsMidi() const override                         { return true; }
        bool producesMidi() const override                        { return true; }
        juce::AudioProcessorEditor* createEditor() override       { return nullptr; }
        bool hasEditor() const override                           { return false; }
        int getNumPrograms() override                             { return 1; }
        int getCurrentProgram() override                          { return 0; }
        void setCurrentProgram (int) override                     {}
        const juce::String getProgramName (int) override          { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override    {}
        void setStateInformation (const void*, int) override      {}
    };

    void BM_BareProcessorInstantiation (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<BareProcessor>();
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
