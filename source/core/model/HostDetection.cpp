/*
 * Works out a host code by matching the host executable against an ordered table of text
 * fragments. Each row says whether its text is sought in the path or in the file name, and whether
 * case must match. codeFor walks the rows in order and returns the first hit's code, or 0 when
 * none hits. codeForExecutable decides what counts as the path on each system, and detectHostType
 * works the answer out once and keeps it.
 */
#include "HostDetection.h"

namespace
{
    enum class Tested { path, name };
    enum class Match { ignoringCase, exactCase };

    struct HostRow
    {
        Tested tested;
        Match match;
        const char* text;
        int code;
    };

    // Order matters because the first hit wins: a name such as "Cubase 5.exe" reaches the "Cubase
    // 5" row (15) before the general "Cubase" row (17), which would otherwise claim it.
    constexpr HostRow hostTable[] =
    {
        { Tested::path, Match::ignoringCase, "Live 6.",           1 },
        { Tested::path, Match::ignoringCase, "Live 7.",           2 },
        { Tested::path, Match::ignoringCase, "Live 8.",           3 },
        { Tested::name, Match::ignoringCase, "Live",              4 },
        { Tested::name, Match::ignoringCase, "Adobe Premiere",    5 },
        { Tested::name, Match::exactCase,    "Logic",             6 },
        { Tested::name, Match::ignoringCase, "Pro Tools",         9 },
        { Tested::name, Match::ignoringCase, "Cubase 4",          14 },
        { Tested::name, Match::ignoringCase, "Cubase 5",          15 },
        { Tested::name, Match::ignoringCase, "Cubase 6",          18 },
        { Tested::name, Match::ignoringCase, "Cubase 7",          19 },
        { Tested::name, Match::ignoringCase, "Cubase",            17 },
        { Tested::path, Match::ignoringCase, "Wavelab 7",         22 },
        { Tested::name, Match::ignoringCase, "Wavelab",           23 },
        { Tested::name, Match::ignoringCase, "WaveBurner",        27 },
        { Tested::name, Match::exactCase,    "Digital Performer", 28 },
        { Tested::name, Match::ignoringCase, "reaper",            11 },
        { Tested::path, Match::ignoringCase, "Studio One",        29 },
    };
}

int HostDetection::codeFor (const juce::String& path, const juce::String& name)
{
    for (const auto& row : hostTable)
    {
        const auto& tested = row.tested == Tested::path ? path : name;
        // An exactCase row matches only that spelling, so "logic" in lower case does not give 6,
        // while "REAPER" still finds the ignoringCase "reaper" row.
        const auto found = row.match == Match::exactCase ? tested.contains (row.text)
                                                         : tested.containsIgnoreCase (row.text);
        if (found)
            return row.code;
    }
    return 0;
}

int HostDetection::codeForExecutable (const juce::File& executable)
{
    const auto name = executable.getFileName();
   #if JUCE_MAC
    return codeFor (executable.getFullPathName(), name);
   #else
    // Passing the name as both arguments makes the path rows such as "Live 7." and "Studio One"
    // test the file name as well.
    return codeFor (name, name);
   #endif
}

int detectHostType()
{
    // A function-local static is initialised once, with thread-safe start-up, so later calls only
    // return the stored code.
    static const int code = HostDetection::codeForExecutable (
        juce::File::getSpecialLocation (juce::File::hostApplicationPath));
    return code;
}
