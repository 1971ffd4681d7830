#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantorbench
{
    // A measured benchmark and its baseline, whose ratio the runner prints at the end, so
    // every figure reads as a multiple of a baseline from the same run: their times, or
    // the named counter of each when one is given.
    struct RatioPair
    {
        std::string measured, baseline, counter;
    };

    inline std::vector<RatioPair>& ratioPairs()
    {
        static std::vector<RatioPair> pairs;
        return pairs;
    }

    struct Ratio
    {
        Ratio (std::string measured, std::string baseline, std::string counter = {})
        {
            ratioPairs().push_back ({ std::move (measured), std::move (baseline), std::move (counter) });
        }
    };
}

// At namespace scope in a benchmark file: VANTOR_BENCH_RATIO (BM_Measured, BM_Baseline);
#define VANTOR_BENCH_RATIO(measured, baseline) \
    static const vantorbench::Ratio measured##_over_##baseline { #measured, #baseline }

// The same for a counter both benchmarks report: VANTOR_BENCH_COUNTER_RATIO (BM_M, BM_B, cpu_ms);
#define VANTOR_BENCH_COUNTER_RATIO(measured, baseline, counter) \
    static const vantorbench::Ratio measured##_over_##baseline##_##counter { #measured, #baseline, #counter }
