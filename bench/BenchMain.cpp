// Runs every benchmark, then prints each measured figure as a multiple of its
// baseline from the same run.

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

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
                    nanoseconds[name] = run.GetAdjustedRealTime();
            }
        }

        void printRatio (const std::string& measured, const std::string& baseline) const
        {
            const auto m = figure (measured), b = figure (baseline);
            if (m > 0 && b > 0)
                std::cout << measured << " / " << baseline << " = " << m / b << "x\n";
        }

    private:
        std::map<std::string, double> nanoseconds, medians;

        double figure (const std::string& name) const
        {
            if (auto it = medians.find (name); it != medians.end())
                return it->second;
            if (auto it = nanoseconds.find (name); it != nanoseconds.end())
                return it->second;
            return 0;
        }
    };
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatio ("PackAndUnpackProgram", "Memcpy1KB_Baseline");
    benchmark::Shutdown();
    return 0;
}
