#include "MidiClockGenerator.h"

#include <cmath>

double MidiClockGenerator::roundHalfEven (double x) noexcept
{
    const double f = std::floor (x);
    const double fraction = x - f;
    if (fraction < 0.5)
        return f;
    if (fraction > 0.5)
        return f + 1.0;
    return std::fmod (f, 2.0) == 0.0 ? f : f + 1.0;
}

double MidiClockGenerator::roundHalfUp (double x) noexcept
{
    const double f = std::floor (x);
    return x - f >= 0.5 ? f + 1.0 : f;
}

int MidiClockGenerator::songPositionFor (double ppqPosition) noexcept
{
    // Count-ins (negative positions) and songs past the pointer's 14 bits would wrap
    // to a random place; the nearest position the synth can be told is the honest one.
    const double sixteenths = std::ceil (4.0 * ppqPosition);
    if (! (sixteenths > 0.0))
        return 0;
    if (sixteenths >= 16383.0)
        return 16383;
    return static_cast<int> (sixteenths);
}

std::int64_t MidiClockGenerator::samplesPerClock (double sampleRate, double bpm) noexcept
{
    if (! (bpm > 0.0) || ! std::isfinite (bpm) || ! (sampleRate > 0.0))
        return 0;
    const double samples = roundHalfEven (sampleRate * 60.0 / (bpm * 24.0));
    if (! (samples >= 1.0) || ! (samples < 1.0e15))
        return 0;
    return static_cast<std::int64_t> (samples);
}

void MidiClockGenerator::generate (MidiClockMessages& state,
                                   const juce::AudioPlayHead::CurrentPositionInfo& transport,
                                   double sampleRate, int numSamples, juce::MidiBuffer& out)
{
    if (! (sampleRate > 0.0))
        return;

    const int n = juce::jmax (0, numSamples);
    const double sr = sampleRate;
    const double bpm = transport.bpm;
    const bool tempoValid = bpm > 0.0 && std::isfinite (bpm);
    const double bps = tempoValid ? bpm / 60.0 / sr : 0.0;   // quarter notes per sample
    const double pos = std::isfinite (transport.ppqPosition) ? transport.ppqPosition : 0.0;
    const double tolerance = state.jumpTolerance * sr * bps;
    const bool jumped = pos < state.expectedPosition - tolerance
                     || pos > state.expectedPosition + tolerance;

    auto& flags = state.transportFlags;
    const auto addSongPosition = [&] (int sixteenths)
    {
        state.songPositionMessage = juce::MidiMessage::songPositionPointer (sixteenths);
        out.addEvent (state.songPositionMessage, 0);
    };

    if (! (transport.isPlaying || transport.isRecording))
    {
        if (state.wasPlaying || jumped)
        {
            out.addEvent (state.stopMessage, 0);
            addSongPosition (songPositionFor (pos));
        }
        state.expectedPosition = pos;
        flags = MidiClockMessages::continuePending;
        state.wasPlaying = false;
        return;
    }

    const int songPosition = songPositionFor (pos);

    if (! state.wasPlaying)
    {
        // The synth resumes at the sixteenth the pointer names.
        state.continuePosition = songPosition / 4.0;
        if (jumped)
            addSongPosition (songPosition);
    }
    else if (jumped)
    {
        state.continuePosition = songPosition / 4.0;
        // Already stopped at the loop end, or still waiting for its Continue: the synth
        // is not running, so no Stop.
        if (flags == 0)
            out.addEvent (state.stopMessage, 0);
        addSongPosition (songPosition);
        flags = MidiClockMessages::continuePending;
    }

    // Timing Clocks fall on the absolute grid of position 0 at this tempo: at the
    // offsets where (first sample's index + offset) is a multiple of the clock period.
    const std::int64_t spc = samplesPerClock (sr, bpm);
    bool clocks = state.clockEnabled && spc > 0;
    std::int64_t phase = 0;   // (index of the block's first sample) mod spc
    if (clocks)
    {
        const double firstSample = roundHalfUp (60.0 / bpm * pos * sr);
        if (std::abs (firstSample) < 1.0e15)
        {
            phase = static_cast<std::int64_t> (firstSample) % spc;
            if (phase < 0)
                phase += spc;
        }
        else
        {
            clocks = false;
        }
    }

    // Without a clock grid there is no "within one clock of the loop end".
    const bool loopEndStopPossible = transport.isLooping && transport.ppqLoopStart != transport.ppqLoopEnd && spc > 0;
    const auto somethingPending = [&]
    {
        return (flags & MidiClockMessages::continuePending) != 0
            || (loopEndStopPossible && (flags & MidiClockMessages::loopEndStopSent) == 0);
    };

    // Sample by sample while a Continue or a loop-end Stop may still fall in the block.
    int i = 0;
    for (; i < n && somethingPending(); ++i)
    {
        const double p = pos + i * bps;

        if (p >= state.continuePosition)
        {
            if ((flags & MidiClockMessages::continuePending) != 0)
            {
                out.addEvent (state.continueMessage, i);
                flags = static_cast<juce::uint8> (flags & ~MidiClockMessages::continuePending);
            }

            if (loopEndStopPossible && (flags & MidiClockMessages::loopEndStopSent) == 0)
            {
                const double distance = roundHalfUp (60.0 / bpm * std::abs (transport.ppqLoopEnd - p) * sr);
                if (distance <= static_cast<double> (spc))
                {
                    out.addEvent (state.stopMessage, i);
                    flags = static_cast<juce::uint8> (flags | MidiClockMessages::loopEndStopSent);
                }
            }
        }

        if (clocks)
        {
            if (phase == 0)
                out.addEvent (state.timingClockMessage, i);
            if (++phase == spc)
                phase = 0;
        }
    }

    // The rest of the block can hold only clocks.
    if (clocks)
        for (std::int64_t offset = i + (phase == 0 ? 0 : spc - phase); offset < n; offset += spc)
            out.addEvent (state.timingClockMessage, static_cast<int> (offset));

    if (n > 0)
        state.expectedPosition = pos + (n - 1) * bps;
    state.wasPlaying = true;
}
