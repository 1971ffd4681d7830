// What a user waits for when opening the editor in a host: from the host's request for
// the editor to the first whole frame of it on the X server (every pixel of the
// plug-in's window drawn), as the X server reports it to a watcher on a thread of the
// host's own, so that whatever the plug-in does next on the message thread is not
// counted. The first opening is measured in a fresh host process each time, so it pays
// every one-off cost a user's first opening pays; the reopenings close and open it
// again in the same process. Baseline: the same host opening a plain JUCE window of the
// same size (the bare bundle's editor, which fills itself grey) through the same host
// window code.
//
// The host processes run in pairs, ours and the plain one in turn (which one goes first
// alternates), and each pair's figures feed both benchmarks of a kind, so subject and
// baseline are sampled over the same stretch of a shared, busy machine. Each repetition
// is one sample; the median stands for the benchmark. The processor time the host process
// (the plug-in included) spent on an opening is given too: a busy machine stretches the
// elapsed time far more than it.
//
// Needs an X display with the DAMAGE extension: scripts/with-xvfb.sh build/bench/vantor_bench
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#if VANTOR_BENCH_HAS_HOST
#include "HostRuns.h"

#include <cstdlib>
#include <deque>

namespace
{
    using namespace vantorbench;

    constexpr int reopeningsPerProcess = 3;
    constexpr int samples = 15;

    struct Sample
    {
        double ms = 0, processorMs = 0;
    };

    struct Figures
    {
        std::deque<Sample> first, reopened;
    };

    class OpeningPairs
    {
    public:
        static OpeningPairs& get()
        {
            static OpeningPairs pairs;
            return pairs;
        }

        Figures editor, plain;
        juce::String failure;

        // Runs one more pair of host processes when a benchmark has used up its figures.
        bool fill (std::deque<Sample>& wanted)
        {
            while (wanted.empty() && failure.isEmpty())
                runPair();
            return ! wanted.empty();
        }

    private:
        bool runPair()
        {
            const bool editorFirst = (pairsRun++ % 2) == 0 || editorSize.isEmpty();
            if (editorFirst)
                return run (VANTOR_BENCH_INSTRUMENT_BUNDLE, editor) && run (VANTOR_BENCH_BARE_BUNDLE, plain);
            return run (VANTOR_BENCH_BARE_BUNDLE, plain) && run (VANTOR_BENCH_INSTRUMENT_BUNDLE, editor);
        }

        bool run (const char* bundle, Figures& into)
        {
            if (! juce::File (bundle).isDirectory())
            {
                failure = juce::String ("no bundle at ") + bundle;
                return false;
            }

            // The plain window opens at the size ours opened at.
            if (editorSize.isNotEmpty())
                ::setenv ("VANTOR_BARE_EDITOR_SIZE", editorSize.toRawUTF8(), 1);

            const auto host = runHost ({ "--openings", juce::String (1 + reopeningsPerProcess), bundle });
            if (! host.ok)
            {
                failure = "the host failed: " + host.output.getLastCharacters (400);
                return false;
            }

            if (&into == &editor)
                editorSize = hostValue (host.output, "editor.size");

            const auto sample = [&] (int i)
            {
                const auto index = "[" + juce::String (i) + "]";
                return Sample { hostValue (host.output, "editor.frameMs" + index).getDoubleValue(),
                                hostValue (host.output, "editor.processorMs" + index).getDoubleValue() };
            };

            into.first.push_back (sample (0));
            for (int i = 1; i <= reopeningsPerProcess; ++i)
                into.reopened.push_back (sample (i));
            return true;
        }

        juce::String editorSize;
        int pairsRun = 0;
    };

    void opening (benchmark::State& state, std::deque<Sample> Figures::*kind, Figures OpeningPairs::*who)
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            state.SkipWithError ("no X display: run scripts/with-xvfb.sh build/bench/vantor_bench");
            return;
        }

        auto& pairs = OpeningPairs::get();
        auto& figures = pairs.*who.*kind;

        double processorMs = 0;
        for (auto _ : state)
        {
            if (! pairs.fill (figures))
            {
                state.SkipWithError (pairs.failure.toRawUTF8());
                return;
            }
            state.SetIterationTime (figures.front().ms / 1000.0);
            processorMs += figures.front().processorMs;
            figures.pop_front();
        }

        state.counters["processor_ms"] = processorMs / (double) state.iterations();
        double load[1] {};
        if (getloadavg (load, 1) == 1)
            state.counters["load1"] = load[0];
    }

    void BM_EditorFirstOpeningInHost (benchmark::State& state)       { opening (state, &Figures::first, &OpeningPairs::editor); }
    void BM_PlainWindowFirstOpeningInHost (benchmark::State& state)  { opening (state, &Figures::first, &OpeningPairs::plain); }
    void BM_EditorReopeningInHost (benchmark::State& state)          { opening (state, &Figures::reopened, &OpeningPairs::editor); }
    void BM_PlainWindowReopeningInHost (benchmark::State& state)     { opening (state, &Figures::reopened, &OpeningPairs::plain); }
}

BENCHMARK (BM_EditorFirstOpeningInHost)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (1)->Repetitions (samples)->DisplayAggregatesOnly();
BENCHMARK (BM_PlainWindowFirstOpeningInHost)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (1)->Repetitions (samples)->DisplayAggregatesOnly();
BENCHMARK (BM_EditorReopeningInHost)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (1)->Repetitions (samples * reopeningsPerProcess)->DisplayAggregatesOnly();
BENCHMARK (BM_PlainWindowReopeningInHost)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (1)->Repetitions (samples * reopeningsPerProcess)->DisplayAggregatesOnly();
VANTOR_BENCH_RATIO (BM_EditorFirstOpeningInHost, BM_PlainWindowFirstOpeningInHost);
VANTOR_BENCH_RATIO (BM_EditorReopeningInHost, BM_PlainWindowReopeningInHost);
VANTOR_BENCH_COUNTER_RATIO (BM_EditorFirstOpeningInHost, BM_PlainWindowFirstOpeningInHost, processor_ms);
VANTOR_BENCH_COUNTER_RATIO (BM_EditorReopeningInHost, BM_PlainWindowReopeningInHost, processor_ms);
#endif
