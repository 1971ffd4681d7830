// What a host pays for one instance: our test host, started as a fresh process each
// time, loads a bundle, creates an instance, runs a few blocks and destroys it (no
// editor), as hosts do when they scan, build menus or load a session. Baseline: the
// same for a bare pass-through bundle with as many parameters (built on request:
// `ninja vantor_bare_bundle`). Counters give the resident memory one instance added
// to the host, and with a display (DISPLAY set) the memory its open editor added;
// cpuMs is the host process's own processor time (user and system, its children
// included), which a busy machine disturbs less than the elapsed time.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#if VANTOR_BENCH_HAS_HOST
#include "BenchSupport.h"
#include "HostRuns.h"

#include <sys/resource.h>

namespace
{
    using namespace vantorbench;

    HostRun runHost (const char* bundle, bool withEditor)
    {
        juce::StringArray args { "--instantiate" };
        if (withEditor)
            args.add ("--editor");
        args.add (bundle);
        return vantorbench::runHost (args);
    }

    // Processor time of every finished child process so far, in ms.
    double childrenCpuMs()
    {
        rusage usage {};
        getrusage (RUSAGE_CHILDREN, &usage);
        auto ms = [] (const timeval& t) { return (double) t.tv_sec * 1000.0 + (double) t.tv_usec / 1000.0; };
        return ms (usage.ru_utime) + ms (usage.ru_stime);
    }

    double kilobytes (const juce::String& output, const char* key)
    {
        return hostValue (output, key).getDoubleValue();
    }

    void instantiate (benchmark::State& state, const char* bundle)
    {
        if (! ensureStoredFiles())
        {
            state.SkipWithError ("no full bank data file");
            return;
        }
        if (! juce::File (bundle).isDirectory())
        {
            state.SkipWithError ("bundle not built (ninja vantor_bare_bundle builds the baseline)");
            return;
        }

        double instanceKB = 0;
        const auto cpuBefore = childrenCpuMs();
        for (auto _ : state)
        {
            const auto run = runHost (bundle, false);
            if (! run.ok)
            {
                state.SkipWithError (("the host failed: " + run.output.getLastCharacters (400)).toRawUTF8());
                return;
            }
            instanceKB = kilobytes (run.output, "memory.instanceKB");
        }
        state.counters["cpuMs"] = (childrenCpuMs() - cpuBefore) / (double) state.iterations();
        state.counters["instanceKB"] = instanceKB;

        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
        {
            const auto run = runHost (bundle, true);
            if (run.ok)
                state.counters["editorKB"] = kilobytes (run.output, "memory.editorKB");
        }
    }

    void BM_InstantiateBareBundle (benchmark::State& state)        { instantiate (state, VANTOR_BENCH_BARE_BUNDLE); }
    void BM_InstantiateInstrumentBundle (benchmark::State& state)  { instantiate (state, VANTOR_BENCH_INSTRUMENT_BUNDLE); }
    void BM_InstantiateControlBundle (benchmark::State& state)     { instantiate (state, VANTOR_BENCH_CONTROL_BUNDLE); }
}

BENCHMARK (BM_InstantiateBareBundle)->Unit (benchmark::kMillisecond)->Iterations (15)->UseRealTime();
BENCHMARK (BM_InstantiateInstrumentBundle)->Unit (benchmark::kMillisecond)->Iterations (15)->UseRealTime();
BENCHMARK (BM_InstantiateControlBundle)->Unit (benchmark::kMillisecond)->Iterations (15)->UseRealTime();
VANTOR_BENCH_RATIO (BM_InstantiateInstrumentBundle, BM_InstantiateBareBundle);
VANTOR_BENCH_RATIO (BM_InstantiateControlBundle, BM_InstantiateBareBundle);
#endif
