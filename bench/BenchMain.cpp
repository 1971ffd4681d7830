// Runs the benchmarks with JUCE initialised and with HOME pointing at a fresh temporary
// folder (so no benchmark reads or writes a user's settings), then prints each measured
// figure as a multiple of its baseline from the same run, and the machine's load at the
// start and the end, since a shared machine's load moves every figure.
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
    void printLoad (const char* when)
    {
        double load[3] {};
        if (getloadavg (load, 3) == 3)
            std::cout << "machine load " << when << " (1, 5, 15 min): " << load[0] << ", " << load[1] << ", " << load[2]
                      << " on " << juce::SystemStats::getNumCpus() << " cores\n";
    }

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
                    store (medians, name, run);
                else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                    store (times, name, run);
            }
        }

        void printRatios() const
        {
            for (const auto& [measured, baseline, counter] : vantorbench::ratioPairs())
            {
                const auto m = figure (measured, counter), b = figure (baseline, counter);
                if (m > 0 && b > 0)
                    std::cout << measured << " / " << baseline << (counter.empty() ? "" : " (" + counter + ")")
                              << " = " << m / b << "x\n";
            }
        }

    private:
        // A run's time under "", and each of its counters under its name.
        using Figures = std::map<std::string, std::map<std::string, double>>;
        Figures times, medians;

        static void store (Figures& into, const std::string& name, const Run& run)
        {
            auto& figures = into[name];
            figures[""] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                figures[counter] = value.value;
        }

        double figure (const std::string& name, const std::string& counter) const
        {
            for (const auto* figures : { &medians, &times })
                if (auto it = figures->find (name); it != figures->end())
                    if (auto value = it->second.find (counter); value != it->second.end())
                        return value->second;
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
            printLoad ("at the start");
            benchmark::RunSpecifiedBenchmarks (&reporter);
            reporter.printRatios();
            printLoad ("at the end");
            benchmark::Shutdown();
            result = 0;
        }
    }
    if (home != juce::File())
        home.deleteRecursively();
    return result;
}
