// The transport messages worked out from the host's transport, block by block, with
// no host, no clock and no MIDI device: exact sample offsets.
#include <gtest/gtest.h>

#include "core/midi/MidiClockGenerator.h"
#include "support/VirtualPro2.h"

#include <string>
#include <vector>

namespace
{
    using Position = juce::AudioPlayHead::CurrentPositionInfo;

    struct Event
    {
        std::string message;   // "F8", "FB", "FC", "F2 06 00"
        long long sample;      // absolute: the block's first sample + offset
    };

    // Feeds the generator block by block, as block processing does, keeping the
    // absolute sample count so expectations read on the host's timeline.
    struct Transport
    {
        MidiClockMessages state;
        double sampleRate = 44100.0;
        long long firstSample = 0;

        std::vector<Event> block (const Position& position, int numSamples = 512)
        {
            juce::MidiBuffer out;
            MidiClockGenerator::generate (state, position, sampleRate, numSamples, out);
            std::vector<Event> events;
            for (const auto meta : out)
                events.push_back ({ vantortest::hex (vantortest::MidiBytes (meta.data, meta.data + meta.numBytes)),
                                   firstSample + meta.samplePosition });
            firstSample += numSamples;
            return events;
        }

        // Blocks of the transport playing on from `ppq` until `samples` samples have run;
        // returns everything sent and leaves ppq after the last block.
        std::vector<Event> play (double& ppq, long long samples, double bpm = 120.0, int blockSize = 512)
        {
            std::vector<Event> all;
            for (long long done = 0; done < samples; done += blockSize)
            {
                auto events = block (at (ppq, true, bpm), blockSize);
                all.insert (all.end(), events.begin(), events.end());
                ppq += blockSize * bpm / 60.0 / sampleRate;
            }
            return all;
        }

        static Position at (double ppq, bool playing, double bpm = 120.0)
        {
            Position p;
            p.bpm = bpm;
            p.ppqPosition = ppq;
            p.isPlaying = playing;
            return p;
        }
    };

    std::vector<long long> samplesOf (const std::vector<Event>& events, const std::string& message)
    {
        std::vector<long long> result;
        for (const auto& e : events)
            if (e.message == message)
                result.push_back (e.sample);
        return result;
    }

    std::vector<std::string> messagesOf (const std::vector<Event>& events)
    {
        std::vector<std::string> result;
        for (const auto& e : events)
            result.push_back (e.message);
        return result;
    }

    using Strings = std::vector<std::string>;
}

TEST (MidiClockMaths, RoundingTempoAndSongPosition)
{
    EXPECT_EQ (MidiClockGenerator::samplesPerClock (44100.0, 120.0), 919);   // 918.75
    EXPECT_EQ (MidiClockGenerator::samplesPerClock (48000.0, 120.0), 1000);
    EXPECT_EQ (MidiClockGenerator::roundHalfEven (2.5), 2.0);
    EXPECT_EQ (MidiClockGenerator::roundHalfEven (3.5), 4.0);
    EXPECT_EQ (MidiClockGenerator::roundHalfUp (2.5), 3.0);
    EXPECT_EQ (MidiClockGenerator::roundHalfUp (-2.5), -2.0);

    // No clock grid: no tempo, or one so fast that a clock would last no sample.
    EXPECT_EQ (MidiClockGenerator::samplesPerClock (44100.0, 0.0), 0);
    EXPECT_EQ (MidiClockGenerator::samplesPerClock (44100.0, -10.0), 0);
    EXPECT_EQ (MidiClockGenerator::samplesPerClock (44100.0, 300000.0), 0);

    EXPECT_EQ (MidiClockGenerator::songPositionFor (1.3), 6);
    EXPECT_EQ (MidiClockGenerator::songPositionFor (1.25), 5);
    EXPECT_EQ (MidiClockGenerator::songPositionFor (-2.0), 0);        // count-in
    EXPECT_EQ (MidiClockGenerator::songPositionFor (5000.0), 16383);  // past 14 bits
    EXPECT_EQ (MidiClockGenerator::songPositionFor (std::nan ("")), 0);
}

TEST (MidiClockMaths, FirstBlockStopsAtZeroAndAStillTransportSendsNothingMore)
{
    Transport t;
    auto first = t.block (Transport::at (0.0, false));
    EXPECT_EQ (messagesOf (first), (Strings { "FC", "F2 00 00" }));
    EXPECT_EQ (first[0].sample, 0);
    EXPECT_EQ (first[1].sample, 0);
    EXPECT_TRUE (t.block (Transport::at (0.0, false)).empty());
    EXPECT_TRUE (t.block (Transport::at (0.0, false)).empty());
}

TEST (MidiClockMaths, JumpToleranceIsAMillisecondOfTransport)
{
    // 120 bpm at 44.1 kHz: 1 ms is 44.1 samples, 0.002 quarter notes.
    Transport t;
    t.block (Transport::at (2.0, false));
    const double sample = 1.0 / 22050.0;
    EXPECT_TRUE (t.block (Transport::at (2.0 + 44 * sample, false)).empty());
    EXPECT_TRUE (t.block (Transport::at (2.0, false)).empty());
    EXPECT_EQ (messagesOf (t.block (Transport::at (2.0 + 45 * sample, false))), (Strings { "FC", "F2 09 00" }));
}

TEST (MidiClockMaths, ClocksFallEvery919SamplesOnTheGridOfPositionZero)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    double ppq = 0.0;
    const auto events = t.play (ppq, 512 * 200);

    const long long started = 512;   // the first playing block
    EXPECT_EQ (messagesOf (events)[0], "FB");       // Continue first, at the block's first sample
    EXPECT_EQ (events[0].sample, started);
    EXPECT_EQ (messagesOf (events)[1], "F8");
    const auto clocks = samplesOf (events, "F8");
    ASSERT_GT (clocks.size(), 100u);
    for (std::size_t k = 0; k < clocks.size(); ++k)
        EXPECT_EQ (clocks[k] - started, static_cast<long long> (k) * 919) << k;

    // 24 clocks span 22,056 samples against 22,050 for the quarter note.
    EXPECT_EQ (clocks[24] - clocks[0], 22056);
    EXPECT_EQ (samplesOf (events, "FC").size(), 0u);
    EXPECT_EQ (samplesOf (events, "FB").size(), 1u);
}

TEST (MidiClockMaths, StoppedAt1Point3ResumesWithContinueAtTheNextSixteenth)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    EXPECT_EQ (messagesOf (t.block (Transport::at (1.3, false))), (Strings { "FC", "F2 06 00" }));
    EXPECT_TRUE (t.block (Transport::at (1.3, false)).empty());

    const long long start = t.firstSample;
    double ppq = 1.3;
    const auto events = t.play (ppq, 512 * 12);

    // Starting where it stopped: no new Song Position; Continue at 1.5 quarter notes,
    // 0.2 of a quarter note (4,410 samples) in.
    EXPECT_TRUE (samplesOf (events, "F2 06 00").empty());
    ASSERT_EQ (samplesOf (events, "FB").size(), 1u);
    EXPECT_EQ (samplesOf (events, "FB")[0] - start, 4410);

    // Clocks run on the grid of position 0 from the start, Continue or not: the first
    // after sample 28,665 (1.3 quarter notes) is 32 x 919.
    const auto clocks = samplesOf (events, "F8");
    ASSERT_FALSE (clocks.empty());
    EXPECT_EQ (clocks[0] - start, 32 * 919 - 28665);
    EXPECT_LT (clocks[0], samplesOf (events, "FB")[0]);
}

TEST (MidiClockMaths, StoppedOnASixteenthContinuesAtOnce)
{
    Transport t;
    t.block (Transport::at (1.25, false));
    const long long start = t.firstSample;
    const auto events = t.block (Transport::at (1.25, true));
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events[0].message, "FB");
    EXPECT_EQ (events[0].sample, start);
}

TEST (MidiClockMaths, StartingElsewhereSendsSongPositionThenContinue)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    const auto events = t.block (Transport::at (8.1, true));
    EXPECT_EQ (messagesOf (events)[0], "F2 21 00");   // ceil (32.4) = 33
    EXPECT_EQ (events[0].sample, t.firstSample - 512);
    EXPECT_TRUE (samplesOf (events, "FC").empty());
    // Continue waits for 8.25: 0.15 quarter notes is 3,307.5 samples, past this block.
    EXPECT_TRUE (samplesOf (events, "FB").empty());
}

TEST (MidiClockMaths, StopAndJumpWhileRunning)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    double ppq = 0.0;
    t.play (ppq, 512 * 10);

    // Jump: Stop and Song Position at once, Continue at the new boundary.
    const long long jumpStart = t.firstSample;
    auto jumped = t.block (Transport::at (16.0, true));
    EXPECT_EQ (messagesOf (jumped)[0], "FC");
    EXPECT_EQ (messagesOf (jumped)[1], "F2 40 00");
    EXPECT_EQ (messagesOf (jumped)[2], "FB");
    EXPECT_EQ (jumped[2].sample, jumpStart);

    // The host stops: Stop and the Song Position of the next sixteenth.
    ppq = 16.0 + 512 / 22050.0;
    t.play (ppq, 512 * 3);
    EXPECT_EQ (messagesOf (t.block (Transport::at (ppq, false))), (Strings { "FC", "F2 41 00" }));
}

TEST (MidiClockMaths, LoopEndStopsOnceThenTheWrapSendsSongPositionAndContinue)
{
    Transport t;
    t.block (Transport::at (0.0, false));

    auto looping = [] (double ppq)
    {
        auto p = Transport::at (ppq, true);
        p.isLooping = true;
        p.ppqLoopStart = 0.0;
        p.ppqLoopEnd = 4.0;
        return p;
    };

    // Play the loop's four quarter notes (88,200 samples): one Stop, at the first
    // sample within one clock (919 samples) of the loop end.
    std::vector<Event> pass;
    double ppq = 0.0;
    const long long start = t.firstSample;
    while (ppq < 4.0)
    {
        auto e = t.block (looping (ppq));
        pass.insert (pass.end(), e.begin(), e.end());
        ppq += 512 / 22050.0;
    }
    ASSERT_EQ (samplesOf (pass, "FC").size(), 1u);
    EXPECT_EQ (samplesOf (pass, "FC")[0] - start, 88200 - 919);

    // The host wraps to the loop start: Song Position, no second Stop, Continue at
    // its sixteenth.
    const double wrapped = ppq - 4.0;
    const long long wrapStart = t.firstSample;
    auto after = t.block (looping (wrapped));
    EXPECT_EQ (messagesOf (after)[0], "F2 01 00");
    EXPECT_TRUE (samplesOf (after, "FC").empty());
    ppq = wrapped + 512 / 22050.0;
    std::vector<Event> rest;
    for (int k = 0; k < 12; ++k, ppq += 512 / 22050.0)
    {
        auto e = t.block (looping (ppq));
        rest.insert (rest.end(), e.begin(), e.end());
    }
    ASSERT_EQ (samplesOf (rest, "FB").size(), 1u);
    const double continueAt = samplesOf (rest, "FB")[0] - wrapStart;
    EXPECT_NEAR (wrapped + continueAt / 22050.0, 0.25, 1.0 / 22050.0);
    EXPECT_TRUE (samplesOf (rest, "FC").empty());
}

TEST (MidiClockMaths, LoopOfNoLengthSendsNoStop)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    auto p = Transport::at (3.99, true);
    p.isLooping = true;
    p.ppqLoopStart = p.ppqLoopEnd = 4.0;
    t.block (p);
    p.ppqPosition = 3.99 + 512 / 22050.0;
    EXPECT_TRUE (samplesOf (t.block (p), "FC").empty());
}

TEST (MidiClockMaths, FirstBlockAlreadyPlayingRunsWithoutContinue)
{
    // The output opened during playback.
    Transport t;
    const auto events = t.block (Transport::at (2.0, true));
    EXPECT_EQ (messagesOf (events)[0], "F2 08 00");
    double ppq = 2.0 + 512 / 22050.0;
    const auto later = t.play (ppq, 512 * 20);
    EXPECT_TRUE (samplesOf (events, "FB").empty());
    EXPECT_TRUE (samplesOf (later, "FB").empty());
    EXPECT_FALSE (samplesOf (later, "F8").empty());
}

TEST (MidiClockMaths, RecordingCountsAsPlaying)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    auto p = Transport::at (0.0, false);
    p.isRecording = true;
    EXPECT_EQ (messagesOf (t.block (p)), (Strings { "FB", "F8" }));
}

TEST (MidiClockMaths, ClockDisabledStillSendsTransport)
{
    Transport t;
    t.state.clockEnabled = false;
    t.block (Transport::at (1.0, false));
    double ppq = 1.0;
    const auto events = t.play (ppq, 512 * 20);
    EXPECT_TRUE (samplesOf (events, "F8").empty());
    EXPECT_EQ (samplesOf (events, "FB").size(), 1u);
}

TEST (MidiClockMaths, TempoWithoutAClockGridSendsNoClock)
{
    for (double bpm : { 0.0, -60.0, 500000.0 })
    {
        Transport t;
        t.block (Transport::at (0.0, false, bpm));
        double ppq = 0.0;
        const auto events = t.play (ppq, 512 * 4, bpm);
        EXPECT_TRUE (samplesOf (events, "F8").empty()) << bpm;
        EXPECT_EQ (samplesOf (events, "FB").size(), 1u) << bpm;   // Continue at position 0
    }
}

TEST (MidiClockMaths, SongPositionIsKeptToFourteenBits)
{
    Transport t;
    t.block (Transport::at (0.0, false));
    EXPECT_EQ (messagesOf (t.block (Transport::at (-2.0, false))), (Strings { "FC", "F2 00 00" }));
    EXPECT_EQ (messagesOf (t.block (Transport::at (50.0, false))), (Strings { "FC", "F2 48 01" }));   // 200
    EXPECT_EQ (messagesOf (t.block (Transport::at (5000.0, false))), (Strings { "FC", "F2 7F 7F" }));
}

TEST (MidiClockMaths, NoSampleRateChangesNothing)
{
    Transport t;
    t.sampleRate = 0.0;
    EXPECT_TRUE (t.block (Transport::at (0.0, false)).empty());
    EXPECT_EQ (t.state.expectedPosition, -999.0);
    EXPECT_EQ (t.state.transportFlags, 0);
}
