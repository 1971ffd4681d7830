/*
 * Scans a byte buffer for fixed-size dumps: a span of dumpBytes bytes that opens with 0xF0 and
 * closes with 0xF7 is copied whole and skipped, while anything else advances one byte; count
 * receives how many were copied.
 */
#include "ProgramDumpScan.h"

juce::Array<juce::uint8> ProgramDumpScan::collectDumps (const void* bytes, size_t size, int& count)
{
    juce::Array<juce::uint8> dumps;
    count = 0;

    const auto* data = static_cast<const juce::uint8*> (bytes);

    if (data == nullptr)
        return dumps;

    // Trailing bytes shorter than one dump are ignored.
    for (size_t i = 0; i + dumpBytes <= size;)
    {
        if (data[i] == 0xF0 && data[i + dumpBytes - 1] == 0xF7)
        {
            dumps.addArray (data + i, dumpBytes);
            ++count;
            i += dumpBytes;
        }
        else
        {
            ++i;
        }
    }

    return dumps;
}
