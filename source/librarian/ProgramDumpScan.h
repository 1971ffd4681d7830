#pragma once

#include <juce_core/juce_core.h>

// Finds the 1178-byte Program Data Dumps in the bytes of a program bank file: a dump is
// an 0xF0 with an 0xF7 exactly 1177 bytes later; whatever lies between dumps is
// skipped. Pure: the file dialogs' bank reader and the library's loader both cut
// files with it.
namespace ProgramDumpScan
{
    constexpr int dumpBytes = 1178;

    // The dumps found, back to back in file order (count × 1178 bytes).
    juce::Array<juce::uint8> collectDumps (const void* bytes, size_t size, int& count);
}
