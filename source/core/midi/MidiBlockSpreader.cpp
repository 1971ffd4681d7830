#include "MidiBlockSpreader.h"

#include <cstring>

namespace
{
    // A MidiBuffer is a run of records in position order: int32 position, uint16 size,
    // then the message's bytes.
    constexpr int recordHeader = static_cast<int> (sizeof (juce::int32) + sizeof (juce::uint16));

    int recordSize (const juce::uint8* record) noexcept
    {
        return recordHeader + juce::readUnaligned<juce::uint16> (record + sizeof (juce::int32));
    }
}

void MidiBlockSpreader::spread (const juce::MidiBuffer& timed, int numSamples, juce::MidiBuffer& out)
{
    const int total = timed.data.size();
    if (total <= 0 || numSamples <= 0)
        return;

    // One walk finds the last time and notes where the records start, so the second
    // pass needn't walk the chain of sizes again (for the usual few hundred records).
    constexpr int maxNoted = 1024;
    int recordStart[maxNoted];
    int numRecords = 0;

    const auto* source = timed.data.begin();
    double last = 0.0;
    for (int offset = 0; offset + recordHeader <= total; offset += recordSize (source + offset))
    {
        if (numRecords < maxNoted)
            recordStart[numRecords] = offset;
        ++numRecords;
        last = juce::readUnaligned<juce::int32> (source + offset);
    }
    const double first = juce::readUnaligned<juce::int32> (source);
    const double scale = scaleFor (first, last, numSamples);

    if (! out.isEmpty())
    {
        for (const auto meta : timed)
            out.addEvent (meta.data, meta.numBytes, position ((meta.samplePosition - first) * scale, numSamples));
        return;
    }

    // Adding an event scans the buffer from its start. The positions found here never
    // decrease, so the records are copied whole and only their positions rewritten:
    // one pass instead of a scan per event.
    out.data.resize (total);
    auto* bytes = out.data.getRawDataPointer();
    std::memcpy (bytes, source, static_cast<size_t> (total));

    const auto rewrite = [&] (juce::uint8* record)
    {
        const double t = juce::readUnaligned<juce::int32> (record);
        juce::writeUnaligned<juce::int32> (record, position ((t - first) * scale, numSamples));
    };

    const int noted = juce::jmin (numRecords, maxNoted);
    for (int i = 0; i < noted; ++i)
        rewrite (bytes + recordStart[i]);

    if (numRecords > maxNoted)
        for (int offset = recordStart[maxNoted - 1] + recordSize (bytes + recordStart[maxNoted - 1]);
             offset + recordHeader <= total; offset += recordSize (bytes + offset))
            rewrite (bytes + offset);
}
