// Runs the benchmarks with JUCE initialised and HOME pointing at a temporary folder, so
// no benchmark reads or writes a user's settings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vantor-bench-home", "", false);
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        ::benchmark::Initialize (&argc, argv);
        if (::benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            ::benchmark::RunSpecifiedBenchmarks();
        ::benchmark::Shutdown();
    }
    home.deleteRecursively();
    return result;
}
