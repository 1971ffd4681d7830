#pragma once

// Runs our test host as a fresh process, as the benchmarks that measure a host's view
// of a bundle do, and reads the figures it prints ("key: value" lines).
#include <juce_core/juce_core.h>

#include "BenchPaths.h"

namespace vantorbench
{
    struct HostRun
    {
        bool ok = false;
        juce::String output;
    };

    // The host with these arguments; ok when it finished within a minute and said so.
    inline HostRun runHost (const juce::StringArray& arguments)
    {
        juce::StringArray args { VANTOR_BENCH_HOST };
        args.addArray (arguments);

        juce::ChildProcess process;
        if (! process.start (args, juce::ChildProcess::wantStdOut))
            return {};

        HostRun run;
        run.output = process.readAllProcessOutput();
        run.ok = process.waitForProcessToFinish (60000) && process.getExitCode() == 0
                 && run.output.contains ("result: ok");
        return run;
    }

    // The text after "key: " on its line, empty when the host did not print it.
    inline juce::String hostValue (const juce::String& output, const juce::String& key)
    {
        const auto at = output.indexOf (key + ": ");
        if (at < 0)
            return {};
        return output.substring (at + key.length() + 2).upToFirstOccurrenceOf ("\n", false, false);
    }
}
