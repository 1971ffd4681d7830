#pragma once

#include <juce_core/juce_core.h>

// Which host application loaded the plug-in, as a host code (0 when no row of the
// table matches). Only code 6 changes behaviour: there the MIDI latency is chosen by
// preset. The code is worked out once per process, the first time it is asked for.
int detectHostType();

struct HostDetection
{
    static constexpr int presetLatencyHost = 6;

    // The host table, first match wins: some rows test the executable's full path,
    // the others its file name.
    static int codeFor (const juce::String& path, const juce::String& name);

    // The code for a host executable. On macOS the path holds the application bundle's
    // name, so the path rows test the full path; elsewhere executables live in shared
    // folders whose names say nothing about the host, so every row tests the file name.
    static int codeForExecutable (const juce::File& executable);
};
