// Host automation of every parameter: VantorAudioProcessor::setParameter over all 879
// host indices, per call. Two cases: every value changes (edit-buffer store, NRPN with
// the MIDI latency, state code), and the host writes back what it reads (nothing to do).
// Baseline from the same run: a bare JUCE processor whose setParameter only stores the
// value.
#include <benchmark/benchmark.h>

#include <array>

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    constexpr int numHostParameters = 879;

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

        std::shared_ptr<vantorbench::CountingBackend> backend = std::make_shared<vantorbench::CountingBackend>();
        std::unique_ptr<VantorAudioProcessor> processor;
    };

    // The bare processor, keeping host values and doing nothing else with them.
    class BareProcessor final : public vantorbench::BarePassThrough
    {
    public:
        using AudioProcessor::getParameterName;
        using AudioProcessor::getParameterText;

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
