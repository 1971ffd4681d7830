// Host automation of every parameter: VantorAudioProcessor::setParameter over all 879
// host indices, per call. Two cases: every value changes (edit-buffer store, NRPN with
// the MIDI latency, state code), and the host writes back what it reads (nothing to do).
// Baseline from the same run: a bare JUCE processor whose setParameter only stores the
// value.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>

#include "BenchRatio.h"

#include "core/MidiBackend.h"
#include "core/VantorAudioProcessor.h"

namespace
{
    constexpr int numHostParameters = 879;

    // An output that only counts what reaches it: the measured cost is ours, not a device's.
    class CountingOutput final : public MidiOutputPort
    {
    public:
        explicit CountingOutput (std::atomic<long>& c) : count (c) {}
        void sendMessageNow (const juce::MidiMessage&) override { ++count; }
        void sendBlockOfMessages (const juce::MidiBuffer& b, double, double) override { count += b.getNumEvents(); }
        void clearAllPendingMessages() override {}
        void startBackgroundThread() override {}
        void stopBackgroundThread() override {}

    private:
        std::atomic<long>& count;
    };

    class CountingBackend final : public MidiBackend
    {
    public:
        juce::Array<juce::MidiDeviceInfo> availableInputs() override  { return {}; }
        juce::Array<juce::MidiDeviceInfo> availableOutputs() override { return { juce::MidiDeviceInfo ("Counter", "counter") }; }
        std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return {}; }
        std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return std::make_unique<CountingOutput> (events); }

        std::atomic<long> events { 0 };
    };

    struct Rig
    {
        Rig()
        {
            MidiBackend::install (backend);
            processor = std::make_unique<VantorAudioProcessor>();
            MidiBackend::install (nullptr);
            processor->model.openDeviceByName (false, "Counter");
            processor->model.latencies.set (0, 5);   // automation goes out 5 ms late
        }

        std::shared_ptr<CountingBackend> backend = std::make_shared<CountingBackend>();
        std::unique_ptr<VantorAudioProcessor> processor;
    };

    // A processor that keeps host values and nothing else.
    class BareProcessor : public juce::AudioProcessor
    {
    public:
        using AudioProcessor::processBlock;
        using AudioProcessor::getParameterName;
        using AudioProcessor::getParameterText;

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

        int getNumParameters() override                           { return numHostParameters; }
        const juce::String getParameterName (int) override        { return {}; }
        float getParameter (int i) override                       { return values[(size_t) i]; }
        const juce::String getParameterText (int) override        { return {}; }
        void setParameter (int i, float v) override               { if (juce::isPositiveAndBelow (i, numHostParameters)) values[(size_t) i] = v; }

        std::array<float, numHostParameters> values {};
    };

    // Each iteration makes one call per host parameter: the time of one call.
    void perCall (benchmark::State& state)
    {
        state.counters["time_per_call"] = benchmark::Counter (numHostParameters,
                                                              benchmark::Counter::kIsIterationInvariantRate
                                                                  | benchmark::Counter::kInvert);
    }
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

static void BM_Baseline_BareProcessorSetAllParameters (benchmark::State& state)
{
    BareProcessor bare;
    int n = 0;
    for (auto _ : state)
    {
        const float x = (n++ & 1) != 0 ? 1.0f : 0.0f;
        for (int i = 0; i < numHostParameters; ++i)
            bare.setParameter (i, x);
        benchmark::DoNotOptimize (bare.values.data());
    }
    perCall (state);
}
BENCHMARK (BM_Baseline_BareProcessorSetAllParameters);

// Every call changes its parameter: 0 and 1 alternate, so each byte goes between 0
// and its maximum and is sent; the sliders send their controllers.
static void BM_HostSetAllParameters_Changing (benchmark::State& state)
{
    Rig rig;
    auto& p = *rig.processor;
    int n = 0;
    for (auto _ : state)
    {
        const float x = (n++ & 1) != 0 ? 1.0f : 0.0f;
        for (int i = 0; i < numHostParameters; ++i)
            p.setParameter (i, x);
    }
    perCall (state);
    state.counters["midi_events_per_call"] = static_cast<double> (rig.backend->events.load())
                                           / (static_cast<double> (state.iterations()) * numHostParameters);
}
BENCHMARK (BM_HostSetAllParameters_Changing);

// The host writes back the values it read: nothing is stored, sent or posted.
static void BM_HostSetAllParameters_Unchanged (benchmark::State& state)
{
    Rig rig;
    auto& p = *rig.processor;
    std::array<float, numHostParameters> read {};
    for (int i = 0; i < numHostParameters; ++i)
        read[(size_t) i] = p.getParameter (i);

    for (auto _ : state)
        for (int i = 0; i < numHostParameters; ++i)
            p.setParameter (i, read[(size_t) i]);
    perCall (state);
    state.counters["midi_events"] = static_cast<double> (rig.backend->events.load());
}
BENCHMARK (BM_HostSetAllParameters_Unchanged);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

VANTOR_BENCH_RATIO (BM_HostSetAllParameters_Changing, BM_Baseline_BareProcessorSetAllParameters);
VANTOR_BENCH_RATIO (BM_HostSetAllParameters_Unchanged, BM_Baseline_BareProcessorSetAllParameters);
