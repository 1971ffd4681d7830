#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantorbench
{
    // Pairs of (measured, baseline) benchmark names whose ratio the runner prints at
    // the end, so every figure reads as a multiple of a baseline from the same run.
    inline std::vector<std::pair<std::string, std::string>>& ratioPairs()
    {
        static std::vector<std::pair<std::string, std::string>> pairs;
        return pairs;
    }

    struct Ratio
    {
        Ratio (std::string measured, std::string baseline)
        {
            ratioPairs().emplace_back (std::move (measured), std::move (baseline));
        }
    };
}

// At namespace scope in a benchmark file: VANTOR_BENCH_RATIO (BM_Measured, BM_Baseline);
#define VANTOR_BENCH_RATIO(measured, baseline) \
    static const vantorbench::Ratio measured##_over_##baseline { #measured, #baseline }
