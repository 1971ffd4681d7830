// What the model sends to the synth, as the virtual Pro 2 receives it.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

#include "core/model/MidiCntrState.h"
#include "support/MidiBuffers.h"
#include "support/SentToSynth.h"
#include "support/SlotPatterns.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using vantortest::hex;
using vantortest::messagesIn;
using vantortest::MidiBytes;

namespace
{
    // Hex of at most the first n bytes; the min keeps the end iterator inside a message shorter
    // than n.
    std::string hexHead (const MidiBytes& m, std::size_t n) { return hex (MidiBytes (m.begin(), m.begin() + (long) std::min (n, m.size()))); }

    // Records the parameter and value of each cableChanged call, ignoring the three flags, so a
    // test can check what listeners were told.
    struct CableRecorder : CableListener
    {
        void cableChanged (int p, int v, bool, bool, bool) override { calls.push_back ({ p, v }); }
        std::vector<std::pair<int, int>> calls;
    };

    // Each test gets its own home, virtual synth rig and model, connected in SetUp before any
    // send.
    struct MessagesToSynth : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        MidiCntrState model;

        void SetUp() override
        {
            // Only the few NRPN numbers these tests use; the real map is another concern.
            model.nrpnOfParameter.clearQuick();
            // 1024 zeros, then two real entries: every other parameter maps to NRPN 0, which only
            // parameter 0 owns, so it sends nothing.
            model.nrpnOfParameter.insertMultiple (0, 0, 1024);
            model.nrpnOfParameter.set (600, 600);
            model.nrpnOfParameter.set (10, 10);

            // Gives the slots contents that editBufferHoldsSlot checks against, so a test can tell
            // which slot a selection loaded.
            vantortest::fillSlotsWithPatterns (model);
            ASSERT_TRUE (rig.connect (model));
        }

        // What reaches the synth while `action` runs.
        std::string sent (const std::function<void()>& action) { return vantortest::sentToSynth (rig.synth, action); }

        bool editBufferHoldsSlot (int bank, int program) { return vantortest::editBufferHoldsSlot (model, bank, program); }
    };
}

TEST_F (MessagesToSynth, ParameterNrpnSendsOnlyWhatChangedForTheSameParameter)
{
    // NRPN 600 splits into 600 / 128 = 4 and 600 % 128 = 88 (0x58); value 70 gives data MSB 0 and
    // LSB 0x46. The first send names the parameter and both data bytes.
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 70, 0, 0); }), "B0 63 04, B0 62 58, B0 06 00, B0 26 46");
    // Same parameter and value again: the running state makes the whole send redundant.
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 70, 0, 0); }), "");
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 71, 0, 0); }), "B0 26 47");
    // 200 gives MSB 200 >> 7 = 1 and LSB 72 (0x48); the MSB changed, so both data controllers go
    // out, still without the number.
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 200, 0, 0); }), "B0 06 01, B0 26 48");
    EXPECT_EQ (rig.synth.editBuffer()[600], 200);

    // Another parameter, then back: the number goes out again each time.
    EXPECT_EQ (sent ([&] { model.sendParameter (10, 3, 0, 0); }), "B0 63 00, B0 62 0A, B0 06 00, B0 26 03");
    // The synth last saw NRPN 10, so returning to 600 must name it again.
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 200, 0, 0); }), "B0 63 04, B0 62 58, B0 06 01, B0 26 48");

    // On the synth's channel.
    model.synthChannel = 5;
    // Channel 5 yields status B4: the channel number is one-based.
    EXPECT_EQ (sent ([&] { model.sendParameter (10, 4, 0, 0); }), "B4 63 00, B4 62 0A, B4 06 00, B4 26 04");
}

TEST_F (MessagesToSynth, ParametersWithoutNrpnOrOutOfRangeSendNothing)
{
    EXPECT_EQ (sent ([&] { model.sendParameter (375, 9, 0, 0); }), "");
    EXPECT_EQ (sent ([&] { model.sendParameter (1024, 9, 0, 0); }), "");
    EXPECT_EQ (sent ([&] { model.sendParameter (-1, 9, 0, 0); }), "");
    // Nothing went out, so no parameter counts as last sent.
    EXPECT_EQ (model.lastSentParam, -1);

    // Parameter 0 owns NRPN number 0.
    EXPECT_EQ (sent ([&] { model.sendParameter (0, 5, 0, 0); }), "B0 63 00, B0 62 00, B0 06 00, B0 26 05");
}

TEST_F (MessagesToSynth, GlobalNrpnMakesTheNextParameterGoOutWhole)
{
    model.sendParameter (600, 70, 0, 0);
    // NRPN 1027 splits into 8 and 3 and reaches global 3; it also clears the running state, so the
    // next edit of 600 goes out whole even though only its LSB changed.
    EXPECT_EQ (sent ([&] { model.sendNrpn (1024 + 3, 9); }), "B0 63 08, B0 62 03, B0 06 00, B0 26 09");
    EXPECT_EQ (rig.synth.global (3), 9);
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 71, 0, 0); }), "B0 63 04, B0 62 58, B0 06 00, B0 26 47");
}

TEST_F (MessagesToSynth, ADifferentDelaySendsAllFourControllersAgain)
{
    const char* whole71 = "B0 63 04, B0 62 58, B0 06 00, B0 26 47";
    model.sendParameter (600, 70, 0, 0);

    // A delay differing from the previous send's sends all four again; the same delay then sends
    // only the LSB; back to no delay, whole again.
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 71, 20, 48000.0); }), whole71);
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 72, 20, 48000.0); }), "B0 26 48");
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 71, 0, 0); }), whole71);

    // A delayed send is due the delay after the high-resolution millisecond counter.
    rig.synth.clearLogs();
    const double before = juce::Time::getMillisecondCounterHiRes();
    model.sendParameter (10, 1, 20, 48000.0);
    const double after = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (rig.synth.waitForMessages (4));
    for (auto& packet : rig.synth.receivedPackets())
    {
        // Every packet is due 20 ms after the send, within the time the call took, and arrives no
        // more than 1 ms before it is due.
        EXPECT_GE (packet.dueMs, before + 20.0);
        EXPECT_LE (packet.dueMs, after + 20.0);
        EXPECT_GE (packet.arrivedMs, packet.dueMs - 1.0);
    }

    // No sample rate: nothing goes out, and the next send can't lean on it.
    EXPECT_EQ (sent ([&] { model.sendParameter (10, 2, 20, 0.0); }), "");
    EXPECT_EQ (sent ([&] { model.sendParameter (10, 3, 20, 48000.0); }), "B0 63 00, B0 62 0A, B0 06 00, B0 26 03");
}

TEST_F (MessagesToSynth, ASendDueBeforeAnEarlierDelayedOneLeavesTheSynthPointingElsewhere)
{
    // Parameter 10 automated by the host with 100 ms of latency while 600 is edited
    // on the interface: the delayed NRPN lands after the edits, and the synth then
    // points at 10, so the next edit of 600 must name its parameter again.
    model.sendParameter (600, 70, 0, 0);
    // Due 100 ms later, so it reaches the synth after the immediate edit of 600 on the next line,
    // leaving the synth pointed at NRPN 10.
    model.sendParameter (10, 5, 100, 48000.0);
    model.sendParameter (600, 71, 0, 0);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 72, 0, 0); }), "B0 63 04, B0 62 58, B0 06 00, B0 26 48");
    EXPECT_EQ (rig.synth.editBuffer()[600], 72);
    EXPECT_EQ (rig.synth.editBuffer()[10], 5);
}

TEST_F (MessagesToSynth, ASendTheFullQueueDroppedMakesTheNextGoOutWhole)
{
    model.sendParameter (600, 70, 0, 0);
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    // Capacity 0 makes the output refuse the send; the model must then forget the running state,
    // or the next LSB-only send would land on whatever parameter the synth last saw.
    rig.backend->setQueueCapacity (0);
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 71, 0, 0); }), "");
    rig.backend->setQueueCapacity (SIZE_MAX);
    EXPECT_EQ (sent ([&] { model.sendParameter (600, 72, 0, 0); }), "B0 63 04, B0 62 58, B0 06 00, B0 26 48");
    EXPECT_EQ (rig.synth.editBuffer()[600], 72);
}

TEST_F (MessagesToSynth, NotesGoOutOnTheirChannelWithVelocityLimited)
{
    struct Case { int channel, note, velocity; const char* expected; };
    // Channel 0 acts as channel 1 and velocity is clamped to 127; a channel outside 0..16 or a
    // note above 127 sends nothing.
    const Case cases[] = {
        { 1, 60, 100, "90 3C 64" },
        { 0, 60, 100, "90 3C 64" },     // channel 0 is channel 1
        { 16, 60, 200, "9F 3C 7F" },    // velocity limited to 127
        { 1, 60, 0, "90 3C 00" },
        { 17, 60, 100, "" },
        { -1, 60, 100, "" },
        { 1, 128, 100, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sent ([&] { model.sendNoteOn (c.channel, c.note, c.velocity); }), c.expected)
            << "channel " << c.channel << " note " << c.note << " velocity " << c.velocity;

    // Channel 2 gives status 81; a note off carries velocity 0.
    EXPECT_EQ (sent ([&] { model.sendNoteOff (2, 61); }), "81 3D 00");
    EXPECT_EQ (sent ([&] { model.sendNoteOff (17, 61); }), "");
}

TEST_F (MessagesToSynth, DumpAndIdentityRequestsAreAnsweredByTheSynth)
{
    // Bank 2 and program 17 (0x11) travel as the request's data; the synth answers with a
    // 1178-byte dump of the same slot.
    EXPECT_EQ (sent ([&] { model.sendDumpRequest (5, 2, 17); }), "F0 01 2C 05 02 11 F7");
    auto replies = rig.synth.sentMessages();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0].size(), 1178u);
    EXPECT_EQ (hexHead (replies[0], 6), "F0 01 2C 02 02 11");

    // Type 6 carries no bank or program bytes and is answered with 1176 bytes.
    EXPECT_EQ (sent ([&] { model.sendDumpRequest (6, 0, 0); }), "F0 01 2C 06 F7");
    ASSERT_EQ (rig.synth.sentMessages().size(), 1u);
    EXPECT_EQ (rig.synth.sentMessages()[0].size(), 1176u);

    // Bytes of a SysEx message stay below 0x80; unknown types send nothing.
    EXPECT_EQ (sent ([&] { model.sendDumpRequest (5, 130, 200); }), "F0 01 2C 05 02 48 F7");
    EXPECT_EQ (sent ([&] { model.sendDumpRequest (7, 0, 0); }), "");

    // The request clears the answered flag; the synth's reply sets it again.
    model.synthAnswered = true;
    model.takeStateCodes();
    rig.synth.dropReplies (1);
    EXPECT_EQ (sent ([&] { model.sendIdentityRequest(); }), "F0 7E 7F 06 01 F7");
    EXPECT_FALSE (model.synthAnswered.load());
    EXPECT_EQ (model.takeStateCodes(), std::vector<StateCode> { 0x13000000u });

    EXPECT_EQ (sent ([&] { model.sendIdentityRequest(); }), "F0 7E 7F 06 01 F7");
    ASSERT_EQ (rig.synth.sentMessages().size(), 1u);
    EXPECT_EQ (hexHead (rig.synth.sentMessages()[0], 5), "F0 7E 00 06 02");
    EXPECT_TRUE (model.synthAnswered.load());
    // The unanswered request left 0x13000000 queued; this request adds another, and the reply adds
    // 0x12000000.
    EXPECT_EQ (model.takeStateCodes(), (std::vector<StateCode> { 0x13000000u, 0x12000000u }));
}

TEST_F (MessagesToSynth, ProgramSelectionLoadsTheSlotAndSendsBankSelectAndProgramChange)
{
    // Global 150 is bank 150 / 99 = 1, program 150 % 99 = 51 (0x33): bank select CC 32 then
    // program change.
    EXPECT_EQ (sent ([&] { model.selectProgram (150, true, false); }), "B0 20 01, C0 33");
    EXPECT_EQ (model.currentBank.load(), 1);
    EXPECT_EQ (model.currentProgram.load(), 51);
    EXPECT_TRUE (editBufferHoldsSlot (1, 51));
    EXPECT_EQ (rig.synth.currentBank(), 1);
    EXPECT_EQ (rig.synth.currentProgram(), 51);
    EXPECT_EQ (model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });

    struct Case { int global, bank, program; };
    // 792 lies past the last slot (7, 98), so the current slot, just set by 791, is loaded again.
    for (const auto& c : { Case { 98, 0, 98 }, Case { 99, 1, 0 }, Case { 197, 1, 98 }, Case { 791, 7, 98 },
                            Case { 792, 7, 98 } })   // past the last: current slot again
    {
        // Zeroing the edit buffer first proves each selection reloaded the slot.
        model.programBank->editBuffer.fill (0);
        model.selectProgram (c.global, false, false);
        EXPECT_EQ (model.currentBank.load(), c.bank) << c.global;
        EXPECT_EQ (model.currentProgram.load(), c.program) << c.global;
        EXPECT_TRUE (editBufferHoldsSlot (c.bank, c.program)) << c.global;
    }
}

TEST_F (MessagesToSynth, AProgramSelectionWaitingForTheOutputHoldsNoLockOfTheModel)
{
    // The input thread selecting while the output makes it wait (a port change under
    // way): the audio thread, which takes the model's lock every block, must not wait.
    rig.backend->stallTimedBlocks (true);
    // The selection runs on its own thread because with timed blocks stalled it blocks inside the
    // sender.
    std::thread input ([&] { model.selectProgram (150, true, false); });
    // Only once the sender is known to be waiting does the lock probe mean something; a lock
    // acquired by the probe must be released at once.
    const bool waiting = rig.backend->waitForStalledSender (vantortest::patientMs);
    const bool lockFree = model.lock.tryEnter();
    if (lockFree)
        model.lock.exit();
    // Unstalling before join lets the waiting selection finish; otherwise join would never return.
    rig.backend->stallTimedBlocks (false);
    input.join();

    ASSERT_TRUE (waiting);
    EXPECT_TRUE (lockFree);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (rig.synth.currentBank(), 1);
    EXPECT_EQ (rig.synth.currentProgram(), 51);
}

TEST_F (MessagesToSynth, ProgramSelectionNeverReadsOutsideTheEightBanks)
{
    const auto before = model.programBank->editBuffer;

    // Numbers the synth or the host may leave behind.
    for (auto [bank, program] : { std::pair { 9, 5 }, std::pair { 0, 120 }, std::pair { 127, 127 } })
    {
        model.currentBank = bank;
        model.currentProgram = program;
        model.selectProgram (800, false, false);
        EXPECT_EQ (model.programBank->editBuffer, before);
    }

    // -1 sends nothing and sets both numbers to -1.
    EXPECT_EQ (sent ([&] { model.selectProgram (-1, true, true); }), "");
    EXPECT_EQ (model.currentBank.load(), -1);
    EXPECT_EQ (model.currentProgram.load(), -1);
    EXPECT_EQ (model.programBank->editBuffer, before);
}

TEST_F (MessagesToSynth, EchoReachesHostBufferOnlyWithAHostChannel)
{
    CableRecorder recorder;
    model.addCableListener (&recorder);
    model.programChangeToHost = true;

    // With the default host channel 65535 nothing goes to the host buffer, yet cable listeners
    // still hear parameter 1024 with the global number.
    model.selectProgram (150, false, true);
    {
        const juce::ScopedLock sl (model.lock);
        EXPECT_TRUE (model.toHostBuffer.isEmpty());   // host channel 65535: none
    }
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0], (std::pair { 1024, 150 }));

    model.hostChannel = 2;
    model.selectProgram (150, false, true);
    std::vector<std::string> toHost;
    {
        // The host buffer is read under the model's lock, as the model's other users take it.
        const juce::ScopedLock sl (model.lock);
        for (const auto& m : messagesIn (model.toHostBuffer))
            toHost.push_back (hex (m));
    }
    // Host channel 2 gives status nibble 1, as for the synth's channel.
    EXPECT_EQ (toHost, (std::vector<std::string> { "B1 20 01", "C1 33" }));
}

TEST_F (MessagesToSynth, EverySendIsASilentNoOpWithTheOutputClosed)
{
    model.sendParameter (600, 70, 0, 0);
    model.ports->closeDevice (false, model.ports->selectedOutput.load());
    ASSERT_FALSE (model.ports->outputOpen.load());
    // Drains codes posted so far, so the check below sees only those from the closed-output calls.
    model.takeStateCodes();

    EXPECT_EQ (sent ([&]
    {
        model.sendParameter (600, 71, 0, 0);
        model.sendParameter (10, 71, 20, 48000.0);
        model.sendNrpn (1025, 1);
        model.sendNoteOn (1, 60, 100);
        model.sendNoteOff (1, 60);
        model.sendDumpRequest (5, 0, 0);
        model.sendDumpRequest (6, 0, 0);
        model.sendIdentityRequest();
        model.selectProgram (150, true, false);
        model.ports->sendController (1, 7, 100);
        model.ports->sendSysex (juce::MemoryBlock (7000, true));
    }), "");

    // What the operations do besides sending still happens; the failed parameter sends
    // leave the running state alone, and the program selection forgets it.
    EXPECT_EQ (model.lastSentParam, -1);
    // The failed sends leave the last LSB from the open-output send, while the selection resets
    // the parameter to -1.
    EXPECT_EQ (model.lastSentLsb, 70);
    EXPECT_FALSE (model.synthAnswered.load());
    // The identity request still posts its code and the selection still posts its own, in call
    // order.
    EXPECT_EQ (model.takeStateCodes(), (std::vector<StateCode> { 0x13000000u, 0x11000000u }));
    EXPECT_TRUE (editBufferHoldsSlot (1, 51));
}

TEST (HostBuffer, NothingOlderThanHalfASecondStaysAcrossTheCountersWrap)
{
    constexpr int top = std::numeric_limits<int>::max();
    struct Case { std::vector<int> before; juce::uint32 counter; std::vector<int> after; const char* what; };
    const Case cases[] = {
        { { 400, 499, 500, 900 }, 1000u, { 500, 900, 1000 }, "stamps 0 .. now - 501 go" },
        { { 0, 250 }, 300u, { 0, 250, 300 }, "early on, nothing is old yet" },
        { { top - 600, top - 400 }, 0xFFFFFFFFu, { top - 400, top }, "the counter's last millisecond" },
        { { top - 450, top - 300 }, 0x80000000u + 100u, { 100, top - 300 }, "past 2^31: ages count across the wrap" },
        { { 300, top - 100 }, 0x80000000u + 700u, { 300, 700 }, "every stamp from before the wrap is old by now" },
    };
    const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    for (const auto& c : cases)
    {
        juce::MidiBuffer buffer;
        for (int position : c.before)
            buffer.addEvent (note, position);
        // The new event's position is the counter within 31 bits, as the cases show: 0xFFFFFFFF
        // lands at top and 2^31 + 100 at 100. Ages are taken across that wrap: top - 450 is 551
        // old at 2^31 + 100 and goes, top - 300 is 401 old and stays.
        MidiCntrState::addToHostBufferAt (buffer, note, c.counter);

        std::vector<int> positions;
        // Reads positions in buffer order, so the expected lists also check that the new event is
        // sorted among the survivors.
        for (const auto meta : buffer)
            positions.push_back (meta.samplePosition);
        EXPECT_EQ (positions, c.after) << c.what;
    }
}
