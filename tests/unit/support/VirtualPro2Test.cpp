// The virtual Pro 2 that every MIDI test talks to: its protocol, driven from raw ports.
#include <gtest/gtest.h>

#include "support/MidiCollector.h"
#include "support/VirtualSynthRig.h"

using vantortest::hex;
using vantortest::MidiBytes;
namespace pro2 = vantortest::pro2;

namespace
{
    // Fixture that opens one input and one output port on the rig's virtual synth, with received
    // messages gathered in heard. Members are built in declaration order, so heard exists before
    // the input is given its address, and the ports are destroyed before heard and rig.
    struct VirtualSynth : ::testing::Test
    {
        vantortest::VirtualSynthRig rig;
        vantortest::MidiCollector heard;
        std::unique_ptr<MidiInputPort> in = rig.backend->openInput (rig.synth.inputIdentifier(), &heard);
        std::unique_ptr<MidiOutputPort> out = rig.backend->openOutput (rig.synth.outputIdentifier());

        void SetUp() override
        {
            // A port that failed to open ends the test here, before start is called on it.
            ASSERT_NE (in, nullptr);
            ASSERT_NE (out, nullptr);
            in->start();
            out->startBackgroundThread();
        }

        void send (const MidiBytes& bytes)
        {
            out->sendMessageNow (juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size())));
        }

        // The single reply to one request.
        MidiBytes ask (const MidiBytes& request)
        {
            // Clearing first makes only this request's replies count.
            heard.clear();
            send (request);
            EXPECT_TRUE (rig.synth.waitUntilIdle());
            const auto replies = heard.received();
            // No reply and more than one reply both come back empty, so a test cannot tell them
            // apart.
            return replies.size() == 1 ? replies[0] : MidiBytes {};
        }

        static bool allDataBytes (const MidiBytes& m)
        {
            // Skips the first and last bytes, which for SysEx are F0 and F7.
            for (std::size_t i = 1; i + 1 < m.size(); ++i)
                if (m[i] >= 0x80)
                    return false;
            return true;
        }
    };
}

TEST (Pro2Packing, MatchesTheWorkedExampleAndRoundTrips)
{
    pro2::Program program = vantortest::VirtualPro2::defaultProgram (3, 17);
    // The same group as in the codec test, so the packed head must be 0x15 and the last partial
    // group must read 01 10 05.
    const std::uint8_t head[] = { 0x81, 0x02, 0xFF, 0x7F, 0x80, 0x00, 0x40 };
    std::copy (std::begin (head), std::end (head), program.begin());
    program[1022] = 0x90;
    program[1023] = 0x05;

    const auto packed = pro2::pack (program);
    ASSERT_EQ (packed.size(), 1171u);
    EXPECT_EQ (hex (MidiBytes (packed.begin(), packed.begin() + 8)), "15 01 02 7F 7F 00 00 40");
    EXPECT_EQ (hex (MidiBytes (packed.end() - 3, packed.end())), "01 10 05");
    EXPECT_EQ (pro2::unpack (packed.data(), static_cast<int> (packed.size())), program);

    // A short body decodes as far as it goes.
    const auto partial = pro2::unpack (packed.data(), 10);
    // Ten packed bytes are the first group (head plus 7) and then a head with one data byte,
    // giving bytes 0..7; byte 8 onward stays 0.
    EXPECT_EQ (partial[6], 0x40);
    EXPECT_EQ (partial[7], program[7]);
    EXPECT_EQ (partial[8], 0);
}

TEST_F (VirtualSynth, AnswersIdentityDumpAndGlobalRequests)
{
    const auto identity = ask ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 });
    ASSERT_GE (identity.size(), 6u);
    EXPECT_EQ (identity[1], 0x7E);
    EXPECT_EQ (identity[3], 0x06);
    // 0x06 0x02 is the standard Identity Reply to the request's 0x06 0x01.
    EXPECT_EQ (identity[4], 0x02);

    // Request 0x05 for bank 3, program 0x2A (42), is answered by a 1178-byte program dump whose
    // head echoes bank and number.
    const auto dump = ask ({ 0xF0, 0x01, 0x2C, 0x05, 0x03, 0x2A, 0xF7 });
    ASSERT_EQ (dump.size(), 1178u);
    EXPECT_EQ (hex (MidiBytes (dump.begin(), dump.begin() + 6)), "F0 01 2C 02 03 2A");
    EXPECT_EQ (dump.back(), 0xF7);
    EXPECT_TRUE (allDataBytes (dump));
    EXPECT_EQ (pro2::unpack (dump.data() + 6, 1171), rig.synth.program (3, 42));

    // Request 0x06 returns the edit buffer as a 1176-byte 0x03 dump.
    const auto edit = ask ({ 0xF0, 0x01, 0x2C, 0x06, 0xF7 });
    ASSERT_EQ (edit.size(), 1176u);
    EXPECT_EQ (hex (MidiBytes (edit.begin(), edit.begin() + 4)), "F0 01 2C 03");
    EXPECT_EQ (pro2::unpack (edit.data() + 4, 1171), rig.synth.editBuffer());

    rig.synth.setGlobal (2, 77);
    // Globals come back in a 105-byte 0x0F message, with global n at offset 4 + n.
    const auto globals = ask ({ 0xF0, 0x01, 0x2C, 0x0E, 0xF7 });
    ASSERT_EQ (globals.size(), 105u);
    EXPECT_EQ (hex (MidiBytes (globals.begin(), globals.begin() + 4)), "F0 01 2C 0F");
    EXPECT_EQ (globals[4 + 2], 77);

    // No such program, another device: no answer.
    EXPECT_TRUE (ask ({ 0xF0, 0x01, 0x2C, 0x05, 0x08, 0x00, 0xF7 }).empty());
    EXPECT_TRUE (ask ({ 0xF0, 0x01, 0x2E, 0x06, 0xF7 }).empty());
}

TEST_F (VirtualSynth, AppliesNrpnProgramSelectionAndDumpsItReceives)
{
    // NRPN 4 × 128 + 88 = 600 with data 1 × 128 + 72 = 200 sets edit-buffer byte 600 to 200.
    send ({ 0xB0, 99, 4 });
    send ({ 0xB0, 98, 88 });
    send ({ 0xB0, 6, 1 });
    send ({ 0xB0, 38, 72 });
    send ({ 0xB0, 0x63, 0x08, 0x62, 0x05, 0x06, 0x00, 0x26, 0x21 });   // running status, one packet: global 5
    send ({ 0xB1, 99, 0, 98, 10, 6, 0, 38, 1 });                         // another channel: ignored
    rig.synth.waitUntilIdle();
    EXPECT_EQ (rig.synth.editBuffer()[600], 200);
    // 8 × 128 + 5 = 1029 is the NRPN that the test expects to land on global 5, with value 0x21.
    EXPECT_EQ (rig.synth.global (5), 0x21);
    // The channel 2 NRPN 10 with value 1 must not reach the edit buffer.
    EXPECT_NE (rig.synth.editBuffer()[10], 1);

    // Bank select 2, then program change 10, loads bank 2 program 10 into the edit buffer.
    send ({ 0xB0, 32, 2 });
    send ({ 0xC0, 10 });
    rig.synth.waitUntilIdle();
    EXPECT_EQ (rig.synth.currentBank(), 2);
    EXPECT_EQ (rig.synth.currentProgram(), 10);
    EXPECT_EQ (rig.synth.editBuffer(), rig.synth.program (2, 10));

    auto written = vantortest::VirtualPro2::defaultProgram (7, 7);
    written[0] = 0xEE;
    // Program dump 0x02 to bank 1, program 5, stores its unpacked body in that slot.
    MidiBytes dump { 0xF0, 0x01, 0x2C, 0x02, 0x01, 0x05 };
    const auto packed = pro2::pack (written);
    dump.insert (dump.end(), packed.begin(), packed.end());
    dump.push_back (0xF7);
    send (dump);
    rig.synth.waitUntilIdle();
    EXPECT_EQ (rig.synth.program (1, 5), written);
}

TEST_F (VirtualSynth, KnobsAndProgramButtonsSendTheirMessages)
{
    rig.synth.moveKnob (600, 200);
    rig.synth.selectOnPanel (4, 7);
    // moveKnob sends the four-part NRPN for 600 = 200, then selectOnPanel sends bank select 4 and
    // program change 7: six messages in all.
    ASSERT_TRUE (heard.waitFor (6));
    EXPECT_EQ (hex (heard.received()), "B0 63 04, B0 62 58, B0 06 01, B0 26 48, B0 20 04, C0 07");
    EXPECT_EQ (hex (rig.synth.sentMessages()), hex (heard.received()));
    EXPECT_EQ (rig.synth.editBuffer(), rig.synth.program (4, 7));
}

TEST_F (VirtualSynth, MisbehavesOnRequest)
{
    const MidiBytes identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
    const MidiBytes editRequest { 0xF0, 0x01, 0x2C, 0x06, 0xF7 };
    const auto clean = ask (editRequest);

    // Only the next reply is dropped; the request after it is answered again.
    rig.synth.dropReplies (1);
    EXPECT_TRUE (ask (identityRequest).empty());
    EXPECT_FALSE (ask (identityRequest).empty());
    EXPECT_EQ (rig.synth.droppedReplies(), 1);

    // A cut dump keeps a closing F7 at its new length, and 0 turns cutting off.
    rig.synth.truncateDumps (100);
    const auto cut = ask (editRequest);
    ASSERT_EQ (cut.size(), 100u);
    EXPECT_EQ (cut.back(), 0xF7);
    rig.synth.truncateDumps (0);

    rig.synth.corruptDumps (true);
    const auto corrupted = ask (editRequest);
    rig.synth.corruptDumps (false);
    ASSERT_EQ (corrupted.size(), clean.size());
    EXPECT_TRUE (allDataBytes (corrupted));
    int differences = 0;
    for (std::size_t i = 0; i < clean.size(); ++i)
        differences += clean[i] != corrupted[i] ? 1 : 0;
    // Corruption changes exactly one byte and keeps it below 0x80.
    EXPECT_EQ (differences, 1);

    rig.synth.echoEverything (true);
    EXPECT_EQ (hex (ask ({ 0x90, 60, 100 })), "90 3C 64");
}

TEST_F (VirtualSynth, StoppingTheOutputThreadDiscardsWhatWaits)
{
    // As JUCE's output does: what waits when the thread stops is gone; what is queued
    // while it is stopped goes out after the restart.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    juce::MidiBuffer waiting, queuedWhileStopped;
    waiting.addEvent (juce::MidiMessage::controllerEvent (1, 38, 5), 0);
    queuedWhileStopped.addEvent (juce::MidiMessage::controllerEvent (1, 38, 6), 0);

    // The one waiting is due a minute on: were it kept, the output would not be idle.
    out->sendBlockOfMessages (waiting, now + 60000.0, 1000.0);
    out->stopBackgroundThread();
    out->sendBlockOfMessages (queuedWhileStopped, now, 1000.0);
    out->startBackgroundThread();
    ASSERT_TRUE (rig.backend->waitUntilOutputsIdle (vantortest::patientMs));
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    // Only the value-6 controller, queued while the thread was stopped, arrives.
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "B0 26 06");
}

TEST_F (VirtualSynth, DinSpeedTakesTheWireTimeOfEveryByte)
{
    rig.synth.setDinSpeed (true);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto edit = ask ({ 0xF0, 0x01, 0x2C, 0x06, 0xF7 });
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    ASSERT_EQ (edit.size(), 1176u);
    // At 3125 bytes per second, the 5-byte request and 1176-byte reply need at least 1181 / 3125
    // s, about 378 ms.
    EXPECT_GE (elapsed, 1000.0 * (5 + 1176) / 3125.0);   // request in, dump out
}
