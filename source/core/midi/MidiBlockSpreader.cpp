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

    int stampOf (const juce::uint8* record) noexcept
    {
        return juce::readUnaligned<juce::int32> (record);
    }

    // Stamps are the millisecond counter's low 31 bits. Nothing waits for more than a
    // moment, so a buffer whose stamps lie further apart than this holds stamps from
    // both sides of the wrap: the large ones are the older.
    constexpr int wrapSpan = 1 << 30;
    constexpr double wrapPeriod = 2147483648.0;
}

void MidiBlockSpreader::spread (const juce::MidiBuffer& timed, int numSamples, juce::MidiBuffer& out)
{
    const int total = timed.data.size();
    if (total <= 0 || numSamples <= 0)
        return;

    // One walk finds the last time and, when the stamps straddle the counter's wrap,
    // where the older ones (the buffer's tail) begin.
    const auto* source = timed.data.begin();
    const int firstStamp = stampOf (source);
    int lastStamp = firstStamp, tailStart = total, lastBeforeTail = firstStamp;
    for (int offset = 0; offset + recordHeader <= total; offset += recordSize (source + offset))
    {
        lastStamp = stampOf (source + offset);
        if (tailStart == total)
        {
            if (lastStamp - firstStamp > wrapSpan)
                tailStart = offset;
            else
                lastBeforeTail = lastStamp;
        }
    }

    // Time order: the tail (before the wrap, moved back by one period), then the head.
    const bool straddles = tailStart < total;
    const auto timeOf = [straddles] (int stamp)
    {
        return straddles && stamp > wrapSpan ? stamp - wrapPeriod : static_cast<double> (stamp);
    };
    const double first = straddles ? timeOf (stampOf (source + tailStart)) : firstStamp;
    const double last = straddles ? lastBeforeTail : lastStamp;
    const double scale = scaleFor (first, last, numSamples);

    if (! out.isEmpty())
    {
        for (const auto meta : timed)
            if (! straddles || meta.samplePosition > wrapSpan)
                out.addEvent (meta.data, meta.numBytes, position ((timeOf (meta.samplePosition) - first) * scale, numSamples));
        if (straddles)
            for (const auto meta : timed)
                if (meta.samplePosition <= wrapSpan)
                    out.addEvent (meta.data, meta.numBytes, position ((meta.samplePosition - first) * scale, numSamples));
        return;
    }

    // Adding an event scans the buffer from its start. The positions found here never
    // decrease along the time order, so the records are copied whole and only their
    // positions rewritten: one pass instead of a scan per event.
    out.data.resize (total);
    auto* bytes = out.data.getRawDataPointer();
    const int tailBytes = total - tailStart;
    std::memcpy (bytes, source + tailStart, static_cast<size_t> (tailBytes));
    std::memcpy (bytes + tailBytes, source, static_cast<size_t> (tailStart));

    for (int offset = 0; offset + recordHeader <= total; offset += recordSize (bytes + offset))
        juce::writeUnaligned<juce::int32> (bytes + offset, position ((timeOf (stampOf (bytes + offset)) - first) * scale, numSamples));
}
