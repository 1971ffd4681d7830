#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Places messages held at millisecond times into one audio block: the earliest lands
// on sample 0 and the others keep their spacing, squeezed into the block. Pure
// arithmetic; it never allocates while `out` has room.
struct MidiBlockSpreader
{
    // The sample position of an event at time t, for a buffer whose events span
    // first..last (ms): (t - first) * scale, scale = n / (last - first + 1), to the
    // nearest whole number (ties to even), kept to 0..n - 1.
    static int positionFor (double t, double first, double last, int numSamples) noexcept
    {
        return position ((t - first) * scaleFor (first, last, numSamples), numSamples);
    }

    // Adds every event of `timed` (positions in ms, in time order) to `out` at its
    // sample position in a block of numSamples samples (at least 1). The positions are
    // the millisecond counter's low 31 bits: events stamped before that wrapped, which
    // sort last, come first. With `out` empty, as it is in block processing, the events
    // are copied in one pass.
    static void spread (const juce::MidiBuffer& timed, int numSamples, juce::MidiBuffer& out);

private:
    static double scaleFor (double first, double last, int numSamples) noexcept
    {
        return numSamples / (last - first + 1.0);
    }

    static int position (double x, int numSamples) noexcept
    {
        if (! (x > 0.0))
            return 0;
        if (x >= numSamples - 1)
            return numSamples - 1;
        const int whole = static_cast<int> (x);
        const double fraction = x - whole;
        if (fraction > 0.5)
            return whole + 1;
        if (fraction < 0.5)
            return whole;
        return whole + (whole & 1);
    }
};
