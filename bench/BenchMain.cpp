// Runs the benchmarks with JUCE initialised and with HOME pointing at a fresh temporary
// folder (so no benchmark reads or writes a user's settings), then prints each measured
// figure as a multiple of its baseline from the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "BenchRatio.h"
#include "support/TestHome.h"

namespace
{
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);
            // With repetitions, the median stands for the benchmark.
            for (const auto& run : runs)
            {
                const auto& name = run.run_name.function_name;
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                    medians[name] = run.GetAdjustedRealTime();
                else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                    times[name] = run.GetAdjustedRealTime();
            }
        }

        void printRatios() const
        {
            for (const auto& [measured, baseline] : vantorbench::ratioPairs())
            {
                const auto m = figure (measured), b = figure (baseline);
                if (m > 0 && b > 0)
                    std::cout << measured << " / " << baseline << " = " << m / b << "x\n";
            }
        }

    private:
        std::map<std::string, double> times, medians;

        double figure (const std::string& name) const
        {
            if (auto it = medians.find (name); it != medians.end())
                return it->second;
            if (auto it = times.find (name); it != times.end())
                return it->second;
            return 0;
        }
    };
}

int main (int argc, char** argv)
{
    auto home = vantortest::makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "vantor-bench-home");
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    int result = 1;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (! benchmark::ReportUnrecognizedArguments (argc, argv))
        {
            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks (&reporter);
            reporter.printRatios();
            benchmark::Shutdown();
            result = 0;
        }
    }
    if (home != juce::File())
        home.deleteRecursively();
    return result;
}
