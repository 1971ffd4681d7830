#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

#include "MidiClockMessages.h"

// The transport messages of one audio block: Timing Clock (24 per quarter note), Song
// Position Pointer, Continue and Stop, worked out from the host's transport. Start is
// never sent; playback resumes with a Song Position Pointer and Continue.
//
// Pure arithmetic over the clock record, a transport record and the sample rate: it
// sends nothing and reads no clock, so it runs the same in a test as on the audio
// thread. It never allocates as long as `out` has room for the block's few messages.
struct MidiClockGenerator
{
    // Advances `state` by one block of `numSamples` samples of `transport` and appends
    // the block's messages to `out`, at sample offsets within the block. A sample rate
    // that is not above 0 leaves everything unchanged.
    static void generate (MidiClockMessages& state,
                          const juce::AudioPlayHead::CurrentPositionInfo& transport,
                          double sampleRate, int numSamples, juce::MidiBuffer& out);

    // The Song Position Pointer value of a position in quarter notes: the next whole
    // sixteenth at or after it, kept to what the message can carry (0..16383).
    static int songPositionFor (double ppqPosition) noexcept;

    // Samples between two Timing Clocks, to the nearest whole sample (ties to even);
    // 0 when the tempo or rate leaves no clock grid.
    static std::int64_t samplesPerClock (double sampleRate, double bpm) noexcept;

    static double roundHalfEven (double x) noexcept;
    // The floor, or the ceiling when the fraction is 0.5 or more.
    static double roundHalfUp (double x) noexcept;
};
