// Block processing of the instrument build, driven like a host drives it: a scripted
// play head, host MIDI in, audio through, and the virtual Pro 2 on the output.
#include <gtest/gtest.h>

#include "core/midi/MidiBlockSpreader.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/MidiBuffers.h"
#include "support/SlotPatterns.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using vantortest::bufferOf;
using vantortest::hex;
using vantortest::MidiBytes;

namespace
{
    // The host's transport as a test scripts it.
    struct ScriptedPlayHead : juce::AudioPlayHead
    {
        // Fields a test sets between blocks; each call of getPosition reads them afresh, so a
        // change here shows up in the very next processBlock.
        double bpm = 120.0, ppq = 0.0;
        bool playing = false, looping = false, available = true;
        double loopStart = 0.0, loopEnd = 0.0;

        juce::Optional<PositionInfo> getPosition() const override
        {
            // Returning an empty Optional stands for a host that gives no position; the processor
            // must then fall back to stopped at 0 and 120 bpm, as
            // WithoutAPositionTheNextBlockReadsStoppedAtZero checks.
            if (! available)
                return {};
            PositionInfo p;
            p.setBpm (bpm);
            p.setPpqPosition (ppq);
            p.setIsPlaying (playing);
            p.setIsLooping (looping);
            p.setLoopPoints (LoopPoints { loopStart, loopEnd });
            return p;
        }
    };

    // A plug-in instance in a host, with the virtual Pro 2 on its ports.
    struct Host
    {
        // Members are built top to bottom and destroyed bottom to top, so the processor is built
        // after the test home and the rig, and destroyed before them.
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        VantorAudioProcessor p;
        ScriptedPlayHead head;
        double lastStartMs = 0.0, lastEndMs = 0.0;   // the counter around the last block

        // Sets up the model, wires the rig and play head, then prepares the processor. It then
        // waits for the synth to go idle and clears its logs, so a test sees only what its own
        // blocks send.
        explicit Host (int latencyMs = 0, bool clockOn = true, double rate = 44100.0)
        {
            p.model.latencyPreset = 0;
            // Latency preset 0 is selected and its entry gets the requested latency, so latencyMs
            // is the latency in force for every block.
            p.model.latencies.set (0, latencyMs);
            p.model.clockOn = clockOn;
            // The result is kept in a field rather than asserted here, and each test checks it
            // with ASSERT_TRUE (host.connected).
            connected = rig.connect (p.model);
            p.setPlayHead (&head);
            // The two-in, two-out layout and the rate are set before prepareToPlay, which receives
            // the same rate and block size.
            p.setPlayConfigDetails (2, 2, rate, 512);
            p.prepareToPlay (rate, 512);
            rig.synth.waitUntilIdle();
            rig.synth.clearLogs();
        }

        ~Host()
        {
            p.releaseResources();
        }

        // Runs one block on a cleared stereo buffer. It reads the high-resolution millisecond
        // counter just before and just after processBlock, and tests use that window to check the
        // due time of each packet. It returns the MIDI buffer as processBlock left it, which is
        // what the host would receive.
        juce::MidiBuffer run (juce::MidiBuffer midi = {}, int numSamples = 512)
        {
            juce::AudioBuffer<float> audio (2, numSamples);
            audio.clear();
            lastStartMs = juce::Time::getMillisecondCounterHiRes();
            p.processBlock (audio, midi);
            lastEndMs = juce::Time::getMillisecondCounterHiRes();
            return midi;
        }

        // The packets the synth took off the wire since the last call.
        std::vector<vantortest::VirtualPro2::Packet> received()
        {
            // Waiting for idle before reading makes sure every packet from the blocks just run has
            // arrived. Clearing the logs afterwards means the next call returns only newer
            // packets.
            EXPECT_TRUE (rig.synth.waitUntilIdle());
            auto packets = rig.synth.receivedPackets();
            rig.synth.clearLogs();
            return packets;
        }

        bool connected = false;
    };

    // Gives each event as its hex text and sample position, in buffer order, so two buffers can be
    // compared with one EXPECT_EQ.
    std::vector<std::pair<std::string, int>> eventsOf (const juce::MidiBuffer& midi)
    {
        std::vector<std::pair<std::string, int>> result;
        for (const auto meta : midi)
            result.emplace_back (hex (MidiBytes (meta.data, meta.data + meta.numBytes)), meta.samplePosition);
        return result;
    }

    std::string hexOf (const std::vector<vantortest::VirtualPro2::Packet>& packets)
    {
        std::vector<MidiBytes> bytes;
        for (auto& p : packets)
            bytes.push_back (p.bytes);
        return hex (bytes);
    }
}

//==============================================================================
TEST (BlockProcessing, TransportReachesTheSynthAtItsSampleOffsetsPlusTheLatency)
{
    // The same transport twice, without and with latency: the same messages, every one
    // due at its block's counter + its offset + the latency.
    for (const int latency : { 0, 60 })
    {
        Host host (latency);
        ASSERT_TRUE (host.connected);
        // Beats per sample at 120 bpm: 2 beats/s ÷ 44100. A 512-sample block therefore spans about
        // 0.0232 beats.
        const double bps = 120.0 / 60.0 / 44100.0;

        struct Expected { std::string message; int offset; };
        // At 24 clocks per beat a tick falls every 44100 × 0.5 / 24 = 918.75 samples. The tick
        // after the one at 0 lands near 919, in block 3 at 919 − 512 = 407. The next lands near
        // 1838, in block 5 at 1838 − 1536 = 302. Block 4 gets none.
        const std::vector<std::vector<Expected>> blocks {
            { { "FC", 0 }, { "F2 00 00", 0 } },   // constructed: stopped at 0, expected -999
            {},                                   // still stopped
            { { "FB", 0 }, { "F8", 0 } },         // playing from 0
            { { "F8", 407 } },                    // 919 - 512
            {},
            { { "F8", 302 } },                    // 2 x 919 - 3 x 512
        };

        for (std::size_t b = 0; b < blocks.size(); ++b)
        {
            // What the host reports now is the next block's transport.
            host.head.playing = b >= 1;
            // For b ≥ 1 the host reports (b − 1) blocks of beats. For b = 3 that is 2 × 512 × bps
            // ≈ 0.0464 beats.
            host.head.ppq = b >= 1 ? (b - 1) * 512 * bps : 0.0;
            host.run();

            const auto packets = host.received();
            ASSERT_EQ (packets.size(), blocks[b].size()) << "latency " << latency << ", block " << b;
            for (std::size_t i = 0; i < packets.size(); ++i)
            {
                EXPECT_EQ (hex (packets[i].bytes), blocks[b][i].message);
                // Recovers the counter value the block was stamped with by taking off the offset
                // in milliseconds and the latency. An offset of 407 samples is 407 × 1000 / 44100
                // ≈ 9.23 ms.
                const double start = packets[i].dueMs - blocks[b][i].offset * 1000.0 / 44100.0 - latency;
                // The 0.001 ms slack absorbs floating-point rounding in the two subtractions.
                EXPECT_GE (start, host.lastStartMs - 0.001) << "latency " << latency << ", block " << b;
                EXPECT_LE (start, host.lastEndMs + 0.001) << "latency " << latency << ", block " << b;
            }
        }
    }
}

TEST (BlockProcessing, TransportWorkedOutButNotSentWithClockOffOrPortClosed)
{
    {
        Host host (0, false);
        host.run();
        EXPECT_TRUE (host.received().empty());
        // With the clock off nothing is sent, yet the transport flags still advance to
        // continuePending and clockEnabled reads false.
        EXPECT_EQ (host.p.clockMessages.transportFlags, MidiClockMessages::continuePending);   // the state still moved
        EXPECT_FALSE (host.p.clockMessages.clockEnabled);
    }
    {
        Host host;
        // Closes the output port the model has selected. The block below must then leave the clock
        // state where it was: expected position -999 and no flags.
        host.p.model.ports->closeDevice (false, host.p.model.ports->selectedOutput.load());
        host.run();
        EXPECT_EQ (host.p.clockMessages.expectedPosition, -999.0);
        EXPECT_EQ (host.p.clockMessages.transportFlags, 0);
    }
}

TEST (BlockProcessing, WithoutAPositionTheNextBlockReadsStoppedAtZero)
{
    Host host;
    host.head.playing = true;
    host.head.ppq = 7.0;
    host.head.bpm = 90.0;
    host.run();
    EXPECT_TRUE (host.p.transportSnapshot.isPlaying);
    EXPECT_EQ (host.p.transportSnapshot.ppqPosition, 7.0);
    EXPECT_EQ (host.p.transportSnapshot.bpm, 90.0);

    // From here on getPosition returns nothing, so the next block must read stopped at 0 and 120
    // bpm, whatever the fields hold.
    host.head.available = false;
    host.run();
    EXPECT_FALSE (host.p.transportSnapshot.isPlaying);
    EXPECT_EQ (host.p.transportSnapshot.ppqPosition, 0.0);
    EXPECT_EQ (host.p.transportSnapshot.bpm, 120.0);
}

//==============================================================================
TEST (BlockProcessing, HostNotesGoToTheSynthAfterTheLatencyAndNothingIsEchoed)
{
    // The clock is off, so no transport message mixes with the notes. The 40 ms latency gives
    // every note a due time 40 ms past its block.
    Host host (40, false);
    host.p.model.thruHostToOut = true;
    // Drains the packets and state codes left over from construction and from enabling thru, so
    // the checks below see only this block.
    host.received();
    host.p.model.takeStateCodes();

    const auto out = host.run (bufferOf ({
        { juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0 },
        { juce::MidiMessage::controllerEvent (3, 7, 99), 10 },
        { juce::MidiMessage::noteOn (2, 62, (juce::uint8) 0), 100 },
        { juce::MidiMessage::pitchWheel (4, 0x2000 + 5), 200 },
        { juce::MidiMessage::aftertouchChange (2, 60, 33), 300 },
        { juce::MidiMessage::noteOff (16, 64, (juce::uint8) 20), 441 },
    }));
    // None of the six events comes back in the buffer the host receives.
    EXPECT_TRUE (out.isEmpty());

    // Only the notes, unchanged; the one at sample 0 waits the latency like the others.
    const auto packets = host.received();
    // Only the three note messages go out, bytes unchanged. The note-on with velocity 0 stays 91
    // 3E 00, and the channel 16 note-off becomes 8F 40 14. The controller, pitch wheel and
    // aftertouch never reach the synth.
    EXPECT_EQ (hexOf (packets), "91 3C 64, 91 3E 00, 8F 40 14");
    const int offsets[] = { 0, 100, 441 };
    for (std::size_t i = 0; i < packets.size(); ++i)
    {
        const double start = packets[i].dueMs - offsets[i] * 1000.0 / 44100.0 - 40.0;
        // Here the lower bound is taken down to the whole millisecond, which is looser than in the
        // transport test.
        EXPECT_GE (start, std::floor (host.lastStartMs) - 0.001) << i;
        EXPECT_LE (start, host.lastEndMs + 0.001) << i;
    }

    // The interface hears more than the synth does. It gets the controller, the velocity-0 note-on
    // as a note-off, and the pitch wheel 0x2000 + 5 split into 5 and 0x40. The aftertouch yields
    // no code.
    const std::vector<StateCode> codes {
        StateCodes::noteOn (2, 60, 100),
        StateCodes::controller (3, 7, 99),
        StateCodes::noteOff (2, 62),
        StateCodes::pitchBend (4, 5, 0x40),
        StateCodes::noteOff (16, 64),
    };
    EXPECT_EQ (host.p.model.takeStateCodes(), codes);
}

TEST (BlockProcessing, WithThruOffNotesOnlyReachTheInterface)
{
    Host host (0, false);
    host.p.model.thruHostToOut = false;
    host.p.model.takeStateCodes();
    // The note-on at sample 5 yields one state code. The controller 0 message at sample 6 yields
    // none, and with thru off neither goes to the synth.
    host.run (bufferOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 5 },
                          { juce::MidiMessage::controllerEvent (1, 0, 3), 6 } }));
    EXPECT_TRUE (host.received().empty());
    EXPECT_EQ (host.p.model.takeStateCodes(), (std::vector<StateCode> { StateCodes::noteOn (1, 60, 90) }));
}

TEST (BlockProcessing, ANoteOffNeverOvertakesTheNoteOnOfTheBlockBefore)
{
    // The host runs two blocks back to back, much faster than real time.
    Host host (0, false);
    host.p.model.thruHostToOut = true;
    host.received();

    // The note-on sits at sample 500 of the first block and the note-off at sample 0 of the
    // second. The test passes only if their due times keep the order in which they were sent.
    host.run (bufferOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 500 } }));
    host.run (bufferOf ({ { juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0), 0 },
                          { juce::MidiMessage::noteOn (1, 61, (juce::uint8) 90), 10 } }));
    const auto packets = host.received();
    ASSERT_EQ (hexOf (packets), "90 3C 5A, 80 3C 00, 90 3D 5A");
    EXPECT_LE (packets[0].dueMs, packets[1].dueMs);
    EXPECT_LE (packets[1].dueMs, packets[2].dueMs);
}

//==============================================================================
namespace
{
    struct HostProgramSelection : ::testing::Test
    {
        std::unique_ptr<Host> host;

        void SetUp() override
        {
            // Clock off, so that only program selection traffic reaches the synth log.
            host = std::make_unique<Host> (0, false);
            auto& model = host->p.model;
            vantortest::fillSlotsWithPatterns (model);
            // Starts every test from bank 0, program 3. That is why a bank select alone is
            // followed by C0 03.
            model.selectProgram (3, false, false);   // bank 0, program 3
            host->received();
        }

        // Runs all the events as one block and expects nothing to come back to the host. It
        // returns what the synth took off the wire, as hex.
        std::string select (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
        {
            const auto out = host->run (bufferOf (events));
            EXPECT_TRUE (out.isEmpty());
            return hexOf (host->received());
        }

        bool editBufferHolds (int bank, int program) { return vantortest::editBufferHoldsSlot (host->p.model, bank, program); }

        int bank() const    { return host->p.model.currentBank.load(); }
        int program() const { return host->p.model.currentProgram.load(); }
    };

    // Controller 32 is the bank select LSB. These are the bytes B0 20 xx in the expectations.
    juce::MidiMessage bankSelect (int channel, int bank) { return juce::MidiMessage::controllerEvent (channel, 32, bank); }
    juce::MidiMessage programChange (int channel, int p) { return juce::MidiMessage::programChange (channel, p); }
}

TEST_F (HostProgramSelection, BankSelectThenProgramChangeSelectTwice)
{
    // Whatever channel the host uses, the synth hears its own channel.
    EXPECT_EQ (select ({ { bankSelect (5, 1), 0 }, { programChange (9, 10), 20 } }), "B0 20 01, C0 03, B0 20 01, C0 0A");
    EXPECT_EQ (bank(), 1);
    EXPECT_EQ (program(), 10);
    EXPECT_TRUE (editBufferHolds (1, 10));

    // The same again selects nothing.
    EXPECT_EQ (select ({ { bankSelect (1, 1), 0 }, { programChange (1, 10), 1 } }), "");

    // With thru off, too; and a program number past 98 runs on into the next bank.
    host->p.model.thruHostToOut = false;
    // A bank select alone reselects the current program, here 10 (0x0A), in bank 0.
    EXPECT_EQ (select ({ { bankSelect (1, 0), 0 } }), "B0 20 00, C0 0A");
    // Program 100 is past 98, so it runs on into the next bank as program 100 − 99 = 1, sent as B0
    // 20 01, C0 01.
    EXPECT_EQ (select ({ { programChange (1, 100), 0 } }), "B0 20 01, C0 01");
    EXPECT_EQ (bank(), 1);
    EXPECT_EQ (program(), 1);
    EXPECT_TRUE (editBufferHolds (1, 1));
}

TEST_F (HostProgramSelection, NumbersPastTheLastBankAreRefusedBeforeAnythingIsStored)
{
    // Bank 8 is past the last bank, which the test takes to be 7. The message sends nothing and
    // leaves the current bank at 0.
    EXPECT_EQ (select ({ { bankSelect (1, 8), 0 } }), "");
    EXPECT_EQ (bank(), 0);
    EXPECT_EQ (select ({ { bankSelect (1, 127), 0 } }), "");
    EXPECT_EQ (bank(), 0);

    // Program 98 is 0x62, the last program that bank 7 accepts.
    EXPECT_EQ (select ({ { bankSelect (1, 7), 0 }, { programChange (1, 98), 0 } }), "B0 20 07, C0 03, B0 20 07, C0 62");
    // In bank 7, programs 99 and 127 would run on into bank 8, which does not exist. So they are
    // refused, and the bank and program stay 7 and 98.
    EXPECT_EQ (select ({ { programChange (1, 99), 0 } }), "");
    EXPECT_EQ (select ({ { programChange (1, 127), 0 } }), "");
    EXPECT_EQ (bank(), 7);
    EXPECT_EQ (program(), 98);
    EXPECT_TRUE (editBufferHolds (7, 98));
}

// The audio thread posts no message of its own: whoever listens to the model hears of
// what a block did on the message thread, and the host is told there too.
TEST (BlockProcessing, WhatABlockPostsReachesTheListenersOnTheMessageThread)
{
    struct Listener : MidiCntrStateListener, CableListener
    {
        void midiCntrStateChanged (MidiCntrState*) override   { record(); }
        void cableChanged (int, int, bool, bool, bool) override {}
        void editBufferReplaced() override                    { record(); }
        void record()
        {
            (juce::MessageManager::existsAndIsCurrentThread() ? onMessageThread : elsewhere)++;
        }
        std::atomic<int> onMessageThread { 0 }, elsewhere { 0 };
    } listener;

    Host host;
    host.p.model.addMidiCntrStateListener (&listener);
    host.p.model.addCableListener (&listener);
    vantortest::HostRecorder recorder (host.p);

    std::thread audio ([&] { host.run (bufferOf ({ { juce::MidiMessage::programChange (1, 12), 0 },
                                                    { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 5 } })); });
    audio.join();
    EXPECT_EQ (listener.elsewhere.load(), 0);

    // The listeners and the host hear of the block only once the message loop is pumped here.
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return listener.onMessageThread.load() >= 2; }));
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return vantortest::joined (recorder.take()) == "display"; }));
    EXPECT_EQ (listener.elsewhere.load(), 0);
    EXPECT_EQ (host.p.model.takeStateCodes(), (std::vector<StateCode> { 0x11000000u, StateCodes::noteOn (1, 60, 100) }));

    host.p.model.removeMidiCntrStateListener (&listener);
}

//==============================================================================
TEST (BlockProcessing, SynthMessagesAreSpreadOverTheBlock)
{
    Host host;
    host.run();   // the first transport messages are out of the way
    auto& model = host.p.model;

    // Three controller 74 messages that differ only in value, so the last event out shows which
    // message came last.
    const auto a = juce::MidiMessage::controllerEvent (1, 74, 1);
    const auto b = juce::MidiMessage::controllerEvent (1, 74, 2);
    const auto c = juce::MidiMessage::controllerEvent (1, 74, 3);

    struct Case { std::vector<int> times; std::vector<int> positions; };
    // Times are mapped into the 512-sample block as (t − first) × 512 / (last − first + 1). For
    // example, 1010 in 1000..1010 gives 10 × 512 / 11 ≈ 465.45, which becomes 465. A single event
    // lands at 0.
    const Case cases[] {
        { { 5000 }, { 0 } },
        { { 1000, 1010 }, { 0, 465 } },           // 10 x 512 / 11 = 465.45
        { { 1000, 3000 }, { 0, 511 } },           // 511.74 would be 512: kept in the block
        { { 1000, 1005, 1010 }, { 0, 233, 465 } },// 232.7
    };

    for (const auto& k : cases)
    {
        {
            // Events are added under the model's lock, the same lock taken below to check that the
            // block drained the buffer.
            const juce::ScopedLock sl (model.lock);
            const juce::MidiMessage* m[] { &a, &b, &c };
            for (std::size_t i = 0; i < k.times.size(); ++i)
                model.toHostBuffer.addEvent (*m[i], k.times[i]);
        }
        const auto out = eventsOf (host.run (bufferOf ({ { juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1), 0 } })));
        ASSERT_EQ (out.size(), k.positions.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ (out[i].second, k.positions[i]) << k.times.size() << " events, " << i;
        EXPECT_EQ (out.back().first, k.times.size() == 1 ? "B0 4A 01" : k.times.size() == 2 ? "B0 4A 02" : "B0 4A 03");

        const juce::ScopedLock sl (model.lock);
        // After the block, every message spread into it has been taken out of toHostBuffer.
        EXPECT_TRUE (model.toHostBuffer.isEmpty());
    }

    // Nothing waiting, nothing out.
    EXPECT_TRUE (host.run().isEmpty());
}

TEST (BlockProcessing, SpreadPositionsRoundHalvesToEvenThenKeepToTheBlock)
{
    // Positions follow (t − first) × n / (last − first + 1), rounded half to even and capped at n
    // − 1. For 1001 in 1000..1001 with n = 5, 2.5 becomes 2. With n = 7, 3.5 becomes 4. And 511.74
    // stays at 511.
    const struct { double t, first, last; int n, expected; } cases[] {
        { 1001, 1000, 1001, 5, 2 },     // 2.5
        { 1001, 1000, 1001, 7, 4 },     // 3.5
        { 1001, 1000, 1001, 3, 2 },     // 1.5
        { 1002, 1000, 1003, 6, 3 },     // 2 x 1.5 = 3
        { 1003, 1000, 1003, 6, 4 },     // 3 x 1.5 = 4.5
        { 1000, 1000, 1000, 1, 0 },
        { 3000, 1000, 3000, 512, 511 }, // 511.74, kept in the block
    };
    for (const auto& c : cases)
        EXPECT_EQ (MidiBlockSpreader::positionFor (c.t, c.first, c.last, c.n), c.expected) << c.t << " in " << c.first << ".." << c.last << ", " << c.n;
}

TEST (BlockProcessing, ABlockWithoutSamplesKeepsTheSynthMessagesForTheNext)
{
    Host host;
    {
        const juce::ScopedLock sl (host.p.model.lock);
        host.p.model.toHostBuffer.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 100);
    }
    // A zero-sample block leaves the waiting message in place. The next 512-sample block then
    // places it at 0, since it is alone.
    EXPECT_TRUE (host.run ({}, 0).isEmpty());
    EXPECT_EQ (eventsOf (host.run()), (std::vector<std::pair<std::string, int>> { { "B0 01 01", 0 } }));

    // prepareToPlay and releaseResources discard what waits.
    {
        const juce::ScopedLock sl (host.p.model.lock);
        host.p.model.toHostBuffer.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 100);
    }
    // releaseResources discards the waiting message, so the following block has nothing to spread.
    host.p.releaseResources();
    EXPECT_TRUE (host.run().isEmpty());
}

TEST (BlockProcessing, SpreadCopiesRecordsExactlyAsAddingThemOneByOne)
{
    // The one-pass copy relies on the buffer's record layout; adding events one by one
    // is the reference. Long bursts too, past what one walk notes down.
    for (const int count : { 1, 300, 1500 })
    {
        juce::MidiBuffer timed;
        // A fixed seed makes the bursts the same on every run.
        juce::Random random (42);
        int t = 10000;
        for (int i = 0; i < count; ++i)
        {
            // Steps of 0 to 3 keep times non-decreasing and often equal, so several events share a
            // time.
            t += random.nextInt (4);
            // One event in fifty is a 7-byte system exclusive message. Mixing it in gives records
            // of three sizes in the same buffer.
            if (i % 50 == 7)
            {
                const juce::uint8 sysex[] { 0xF0, 0x01, 0x2C, 0x05, static_cast<juce::uint8> (i & 0x7F), 0x11, 0xF7 };
                timed.addEvent (sysex, 7, t);
            }
            else if (i % 3 == 0)
                timed.addEvent (juce::MidiMessage::programChange (1 + i % 16, i & 0x7F), t);
            else
                timed.addEvent (juce::MidiMessage::controllerEvent (1 + i % 16, i & 0x7F, (i * 7) & 0x7F), t);
        }

        // The block sizes range from 1 sample, where every event lands at 0, up to 4096 samples,
        // which is more samples than most bursts have events.
        for (const int n : { 1, 64, 512, 4096 })
        {
            juce::MidiBuffer fast, reference;
            MidiBlockSpreader::spread (timed, n, fast);
            const double first = timed.getFirstEventTime(), last = timed.getLastEventTime();
            for (const auto meta : timed)
                reference.addEvent (meta.data, meta.numBytes, MidiBlockSpreader::positionFor (meta.samplePosition, first, last, n));
            EXPECT_EQ (eventsOf (fast), eventsOf (reference)) << count << " events, " << n << " samples";
            // Each event of the burst survives the copy, including those at equal times.
            EXPECT_EQ (fast.getNumEvents(), count);
        }
    }
}

//==============================================================================
TEST (BlockProcessing, OutputChannelsBeyondTheInputsAreCleared)
{
    vantortest::TestHome home;
    // The processor runs here without a rig or play head; the checks below depend only on its
    // audio channels.
    VantorAudioProcessor p;

    for (const int inputs : { 1, 2 })
    {
        p.setPlayConfigDetails (inputs, 2, 44100.0, 64);
        p.prepareToPlay (44100.0, 64);
        ASSERT_EQ (p.getTotalNumInputChannels(), inputs);
        ASSERT_EQ (p.getTotalNumOutputChannels(), 2);

        juce::AudioBuffer<float> audio (2, 64);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                audio.setSample (ch, i, 0.25f * (ch + 1));
        juce::MidiBuffer midi;
        p.processBlock (audio, midi);

        EXPECT_EQ (audio.getSample (0, 10), 0.25f);
        // With one input, output channel 1 has no input behind it and must come out silent. With
        // two inputs it passes through unchanged.
        EXPECT_EQ (audio.getSample (1, 10), inputs == 2 ? 0.5f : 0.0f) << inputs;
        EXPECT_EQ (audio.getMagnitude (1, 0, 64), inputs == 2 ? 0.5f : 0.0f) << inputs;
        p.releaseResources();
    }
}

TEST (BlockProcessing, ARateChangeWithoutPrepareIsTakenBeforeTheBlocksOwnMessages)
{
    Host host (0, false);
    host.p.model.thruHostToOut = true;
    host.received();

    // Changes the rate without calling prepareToPlay. The next block must take up the new rate
    // before it schedules its own note.
    host.p.setRateAndBufferSizeDetails (96000.0, 512);
    host.run (bufferOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 480 } }));
    EXPECT_EQ (host.p.model.sampleRate.load(), 96000.0);
    EXPECT_EQ (host.p.model.rateIndex.load(), 3);

    // 480 samples at 96 kHz are 5 ms.
    const auto packets = host.received();
    ASSERT_EQ (packets.size(), 1u);
    // 480 samples at 96000 Hz are 480 / 96000 s = 5 ms, which is taken off the due time to get
    // back to the block's counter.
    const double start = packets[0].dueMs - 5.0;
    EXPECT_GE (start, std::floor (host.lastStartMs) - 0.001);
    EXPECT_LE (start, host.lastEndMs + 0.001);

    host.p.prepareToPlay (22050.0, 512);
    // A later prepareToPlay at 22050 Hz sets the rate index again, here to 0.
    EXPECT_EQ (host.p.model.rateIndex.load(), 0);
}
