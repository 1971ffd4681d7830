// Block processing of the control build, driven as a host drives it: the host's MIDI is
// discarded, what the editor queued for the host is spread over the block, the audio
// passes through.
#include <gtest/gtest.h>

#include "controls/WheelCnt.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/MidiBuffers.h"
#include "support/SentToSynth.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

using vantortest::hex;
using vantortest::MidiBytes;

namespace
{
    using Events = std::vector<std::pair<std::string, int>>;

    // Members are built in declaration order, so home and rig exist before p is constructed and
    // outlive it when it is destroyed.
    struct ControlHost : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        VantorAudioProcessor p;

        void SetUp() override
        {
            // ASSERT stops the test if the rig cannot attach to the processor's model, before any
            // processing runs.
            ASSERT_TRUE (rig.connect (p.model));
            // Sets two inputs, two outputs, 44.1 kHz and 512-sample blocks, which matches run's
            // default block length.
            p.setPlayConfigDetails (2, 2, 44100.0, 512);
            p.prepareToPlay (44100.0, 512);
        }

        void TearDown() override { p.releaseResources(); }

        // Each queued message is controller 20 carrying its own queue index as the value, so the
        // output shows which message landed where. The stamps are used as the event times.
        void queue (const std::vector<int>& stamps)
        {
            const juce::ScopedLock sl (p.model.lock);
            for (size_t i = 0; i < stamps.size(); ++i)
                p.model.toHostBuffer.addEvent (juce::MidiMessage::controllerEvent (1, 20, (int) i), stamps[i]);
        }

        // processBlock rewrites the buffer in place, so after the call midi holds the processor's
        // output rather than the host's input.
        Events run (int numSamples = 512, juce::MidiBuffer midi = {})
        {
            juce::AudioBuffer<float> audio (2, numSamples);
            audio.clear();
            p.processBlock (audio, midi);
            Events events;
            for (const auto meta : midi)
                events.emplace_back (hex (MidiBytes (meta.data, meta.data + meta.numBytes)), meta.samplePosition);
            return events;
        }

        // The queued controllers' values in the order the block holds them, and where.
        std::vector<std::pair<int, int>> spread (const std::vector<int>& stamps, int numSamples)
        {
            queue (stamps);
            juce::AudioBuffer<float> audio (2, numSamples);
            juce::MidiBuffer midi;
            p.processBlock (audio, midi);
            std::vector<std::pair<int, int>> placed;
            for (const auto meta : midi)
                placed.emplace_back (meta.data[2], meta.samplePosition);
            return placed;
        }

        bool queueIsEmpty()
        {
            const juce::ScopedLock sl (p.model.lock);
            return p.model.toHostBuffer.isEmpty();
        }
    };

    // Stamps near the int maximum exercise the wrap of the time counter back to 0.
    constexpr int top = std::numeric_limits<int>::max();
}

TEST_F (ControlHost, QueuedMessagesAreSpreadOverTheBlockByTheirStamps)
{
    using Placed = std::vector<std::pair<int, int>>;   // (queued index, sample position)
    struct Case { std::vector<int> stamps; int n; Placed expected; const char* what; };
    // The expected positions fit this rule: offset from the oldest stamp × n / (newest − oldest +
    // 1), rounded half to even. For example, 1004 − 1000 = 4 gives 4 × 512 / 5 = 409.6, which
    // rounds to 410. Across the wrap, top − 4 to 5 is 10 steps, so the result matches the 465 of
    // plain 10-apart stamps.
    const Case cases[] = {
        { { 5000 }, 512, { { 0, 0 } }, "one message lands on the first sample" },
        { { 1000, 1010 }, 512, { { 0, 0 }, { 1, 465 } }, "10 ms apart: 10 x 512 / 11 = 465.45" },
        { { 1000, 1200 }, 64, { { 0, 0 }, { 1, 63 } }, "a span longer than the block shrinks; 64 is kept to 63" },
        { { 1000, 1001 }, 5, { { 0, 0 }, { 1, 2 } }, "2.5 goes to the even 2" },
        { { 1000, 1001 }, 7, { { 0, 0 }, { 1, 4 } }, "3.5 goes to the even 4" },
        { { 1000, 1004, 1004, 1004 }, 512, { { 0, 0 }, { 1, 410 }, { 2, 410 }, { 3, 410 } }, "equal stamps share a position in queued order" },
        { { 1010, 1000, 1005 }, 11, { { 1, 0 }, { 2, 5 }, { 0, 10 } }, "an earlier stamp queued later is placed by its stamp" },
        { { top - 4, 5 }, 512, { { 0, 0 }, { 1, 465 } }, "stamps across the counter's wrap keep their time order" },
        { { 3, top - 7, top }, 12, { { 1, 0 }, { 2, 7 }, { 0, 11 } }, "the older ones, from before the wrap, come first" },
        { { 1000, 1010, 1010 }, 0, { { 0, 0 }, { 1, 0 }, { 2, 0 } }, "a block without samples hands everything over at its start, in order" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (spread (c.stamps, c.n), c.expected) << c.what;
        // The processor persists across the loop's cases, so each case must also drain the queue
        // or it would leak into the next.
        EXPECT_TRUE (queueIsEmpty()) << c.what;
    }
}

TEST_F (ControlHost, HostMidiIsDiscardedAndNothingWaitingMeansNothingOut)
{
    const auto hostMidi = vantortest::bufferOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 },
                                                  { juce::MidiMessage::controllerEvent (1, 32, 2), 10 },
                                                  { juce::MidiMessage::programChange (1, 7), 11 },
                                                  { juce::MidiMessage::controllerEvent (3, 7, 90), 20 } });
    // The rig is settled and its logs and state codes are cleared, so only effects of the coming
    // block are counted.
    rig.synth.waitUntilIdle();
    rig.synth.clearLogs();
    p.model.takeStateCodes();
    // Bank and program are recorded to prove that the host's program change does not move them.
    const int bank = p.model.currentBank, program = p.model.currentProgram;

    EXPECT_EQ (run (512, hostMidi), Events {});

    // No thru, no program selection, no state codes from the host's MIDI.
    EXPECT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (rig.synth.receivedMessages().empty());
    EXPECT_TRUE (p.model.takeStateCodes().empty());
    EXPECT_EQ (p.model.currentBank, bank);
    EXPECT_EQ (p.model.currentProgram, program);
}

TEST_F (ControlHost, PitchWheelBendReachesTheHostAndTheSynthWhileTheSynthsMidiReachesNeither)
{
    WheelCnt bend (&p.model, 64, true);
    WheelCnt modulation (&p.model, 0, false);

    // The bytes show the pitch-bend MSB carrying the value: 100 is 0x64 and 64 is 0x40. Modulation
    // 30 goes out as controller 1 with value 0x1E.
    EXPECT_EQ (vantortest::sentToSynth (rig.synth, [&]
    {
        bend.setValue (100, true);
        modulation.setValue (30, true);
        bend.setValue (64, true);
    }), "E0 00 64, B0 01 1E, E0 00 40");

    // The synth plays and edits meanwhile: the editor hears it, the host does not.
    rig.synth.emit ({ 0x90, 60, 100 });
    rig.synth.emit ({ 0xC0, 5 });
    rig.synth.moveKnob (600, 70);
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    const auto events = run();
    // Only the two bends reach the host; the modulation message and the synth's own MIDI do not.
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0], (std::pair<std::string, int> { "E0 00 64", 0 }));
    EXPECT_EQ (events[1].first, "E0 00 40");
    // A second block is empty because the first block handed over the whole queue.
    EXPECT_TRUE (run().empty());
}

TEST_F (ControlHost, PrepareStoresTheRateReportsNoLatencyAndEmptiesTheQueue)
{
    // Rates between the listed ones map by truncation. 22050 falls to index 0, and 48000.7 gives
    // index 1 and a stored rate of 48000.
    const std::pair<double, int> rates[] = { { 44100.0, 0 }, { 48000.0, 1 }, { 88200.0, 2 }, { 96000.0, 3 },
                                             { 176400.0, 4 }, { 192000.0, 5 }, { 22050.0, 0 }, { 48000.7, 1 } };
    for (auto [rate, index] : rates)
    {
        // A message is queued before each prepare to show that prepare empties the queue.
        queue ({ 100 });
        p.prepareToPlay (rate, 256);
        EXPECT_EQ (p.model.sampleRate.load(), std::trunc (rate)) << rate;
        EXPECT_EQ (p.model.rateIndex.load(), index) << rate;
        EXPECT_EQ (p.getLatencySamples(), 0) << rate;
        EXPECT_TRUE (queueIsEmpty()) << rate;
    }

    // releaseResources empties the queue as well, so the next block outputs nothing.
    queue ({ 100 });
    p.releaseResources();
    EXPECT_TRUE (queueIsEmpty());
    EXPECT_TRUE (run().empty());
}

TEST_F (ControlHost, AudioPassesThroughAndOutputsWithoutAnInputAreCleared)
{
    // Channel 0 is filled with 0.25 and channel 1 with 0.5. With one input, output channel 1 has
    // no source and must read as silence; with two inputs it keeps 0.5.
    for (const int inputs : { 1, 2 })
    {
        p.setPlayConfigDetails (inputs, 2, 44100.0, 64);
        juce::AudioBuffer<float> audio (2, 64);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                audio.setSample (ch, i, 0.25f * (float) (ch + 1));
        juce::MidiBuffer midi;
        p.processBlock (audio, midi);

        EXPECT_EQ (audio.getSample (0, 63), 0.25f) << inputs;
        EXPECT_EQ (audio.getMagnitude (1, 0, 64), inputs == 1 ? 0.0f : 0.5f) << inputs;
    }
}
