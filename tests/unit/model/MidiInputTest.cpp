// What the model makes of the synth's MIDI, sent by the virtual Pro 2: parameter moves,
// notes and controllers, program selection, SysEx replies and dumps, and bank receives.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "core/model/MidiCntrState.h"
#include "core/files/SettingsBlock.h"
#include "support/MessagePump.h"
#include "support/MidiBuffers.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using vantortest::hex;
using vantortest::messagesIn;
using vantortest::MidiBytes;
namespace pro2 = vantortest::pro2;

namespace
{
    // Joins the codes as eight-digit uppercase hex separated by ", ". An empty vector gives "",
    // which the tests compare against to mean that no code was queued.
    std::string codesHex (const std::vector<StateCode>& codes)
    {
        std::string s;
        for (auto c : codes)
        {
            char text[16];
            std::snprintf (text, sizeof (text), "%08X", static_cast<unsigned> (c));
            s += (s.empty() ? "" : ", ") + std::string (text);
        }
        return s;
    }

    // The program dump is F0 01, the device byte, 02, bank, program, the packed program and F7.
    // This is six header bytes more than the packed size plus one for F7. The 1177-byte shortened
    // dump noted below implies 1178 bytes whole and 1171 packed bytes.
    MidiBytes programDump (int bank, int program, const pro2::Program& p, std::uint8_t device = 0x2C)
    {
        MidiBytes m { 0xF0, 0x01, device, 0x02, static_cast<std::uint8_t> (bank), static_cast<std::uint8_t> (program) };
        const auto packed = pro2::pack (p);
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (0xF7);
        return m;
    }

    // Same as the program dump but with command 03 and no bank or program bytes. With 1171 packed
    // bytes this is 4 + 1171 + 1 = 1176 bytes, matching the 1175 noted for the shortened form.
    MidiBytes editBufferDump (const pro2::Program& p, std::uint8_t device = 0x2C)
    {
        MidiBytes m { 0xF0, 0x01, device, 0x03 };
        const auto packed = pro2::pack (p);
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (0xF7);
        return m;
    }

    // Removes the byte before the closing F7.
    MidiBytes shortened (MidiBytes m)
    {
        // end() - 2 is the last data byte, since end() - 1 is the F7. The message needs at least
        // two bytes.
        m.erase (m.end() - 2);
        return m;
    }

    // Keeps only the first two arguments of each callback, in arrival order. The three flags are
    // ignored.
    struct CableRecorder : CableListener
    {
        void cableChanged (int p, int v, bool, bool, bool) override { calls.push_back ({ p, v }); }
        std::vector<std::pair<int, int>> calls;
    };

    // Each test gets a fresh test home, virtual synth rig and model, so no state carries over
    // between tests.
    struct MidiInput : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        MidiCntrState model;

        void SetUp() override
        {
            // Thru starts off so that incoming music becomes state codes. Tests that need the host
            // buffer filled turn it on themselves.
            model.thruInToHost = false;
            // The virtual synth maps NRPNs through the model's own table so both sides agree. A
            // zero entry means "no parameter", except for NRPN 0, which really is parameter 0.
            // Unmapped numbers become -1.
            rig.synth.setNrpnMap ([this] (int n)
            {
                const int p = model.parameterOfNrpn[n];
                return (p == 0 && n != 0) ? -1 : p;
            });
            // If the rig cannot connect, the test stops here instead of running against a dead
            // port.
            ASSERT_TRUE (rig.connect (model));
            // Drains whatever codes connecting produced, so each test starts with an empty queue.
            model.takeStateCodes();
        }

        // The synth sends these messages; returns once the model has handled them.
        void fromSynth (std::initializer_list<MidiBytes> messages)
        {
            for (auto& m : messages)
                rig.synth.emit (m);
            // Emitting is asynchronous, so the wait is what lets the caller read the model's state
            // right after this returns.
            ASSERT_TRUE (rig.synth.waitUntilIdle());
        }

        std::string hostBuffer()
        {
            // The buffer is read under the model's lock, as the input thread writes it. Messages
            // are formatted like "90 3C 64, 80 3C 00".
            const juce::ScopedLock sl (model.lock);
            return hex (messagesIn (model.toHostBuffer));
        }

        pro2::Program slot (int bank, int program)
        {
            pro2::Program p {};
            const juce::ScopedLock sl (model.lock);
            const auto& slots = model.banks[bank]->slots;
            // Slots hold programs back to back, 1024 bytes each. Program 5 starts at byte 5120.
            std::copy_n (slots.begin() + program * 1024, 1024, p.begin());
            return p;
        }

        pro2::Program editBuffer()
        {
            pro2::Program p {};
            const juce::ScopedLock sl (model.lock);
            // Copies under the lock, so a reader on another thread gets one consistent snapshot.
            // The last test relies on this.
            std::copy_n (model.programBank->editBuffer.begin(), 1024, p.begin());
            return p;
        }

        // Sets the transfer flags and sends the first dump request. The later tests show the model
        // then asks for each following program as each dump arrives, so one call drives the whole
        // receive.
        void startReceive (int kind, int bank, int program = 0)
        {
            model.transferRunning = true;
            model.transferReceiving = true;
            model.transferKind = kind;
            model.transferBank = bank;
            model.sendDumpRequest (5, bank, program);
        }

        // Codes of the bank transfer, in order.
        std::vector<StateCode> progressCodes()
        {
            std::vector<StateCode> out;
            // Takes the whole queue but keeps only the three transfer-related kinds. Codes from
            // notes, controllers or edit-buffer changes that arrive meanwhile don't disturb the
            // comparison.
            for (auto c : model.takeStateCodes())
                if (const auto k = StateCodes::kindOf (c); k == 0x16 || k == 0x17 || k == 0x19)
                    out.push_back (c);
            return out;
        }

        // One programReceived code per program, bank by bank, then one bankChanged and one
        // transferFinished. For banks 0 to 3 that is 4 * 99 + 2 = 398 codes; for a single bank it
        // is 101.
        static std::vector<StateCode> expectedProgress (int firstBank, int lastBank)
        {
            std::vector<StateCode> codes;
            for (int b = firstBank; b <= lastBank; ++b)
                for (int p = 0; p < 99; ++p)
                    codes.push_back (StateCodes::programReceived (b, p));
            codes.push_back (StateCodes::bankChanged);
            codes.push_back (StateCodes::transferFinished);
            return codes;
        }
    };
}

//==============================================================================
TEST_F (MidiInput, NrpnMovesQueueParameterValuesAndDropWhatCannotBeCarried)
{
    // NRPN 600 maps to parameter 600, which lets the later tests use one number for both.
    ASSERT_EQ (model.parameterOfNrpn[600], 600);
    ASSERT_EQ (model.parameterOfNrpn[14], 0);   // a number that belongs to no parameter

    // Data entry before any NRPN number selects nothing.
    fromSynth ({ { 0xB0, 38, 5 } });
    // CC 38 completes a value only once an NRPN number has been chosen. Nothing is queued.
    EXPECT_TRUE (model.takeNrpnEntries().empty());

    // The cases run in order on the same model. Later ones rely on the NRPN number and the CC 6
    // value left by earlier ones. An entry is parameter * 4095 + value, the value is CC 6 * 128 +
    // CC 38, and the NRPN is CC 99 * 128 + CC 98. For example, 4 * 128 + 88 = 600 and 600 * 4095 +
    // 70 = 2457070. Values run 0 to 4094: 31 * 128 + 127 = 4095 would equal the next parameter's
    // entry for value 0. 40 * 128 = 5120 is dropped too. In the fourth case, CC 6 sent after CC 38
    // queues nothing by itself.
    struct Case { std::initializer_list<MidiBytes> messages; std::vector<NrpnQueueEntry> expected; const char* what; };
    const Case cases[] = {
        { { { 0xB0, 99, 4 }, { 0xB0, 98, 88 }, { 0xB0, 6, 0 }, { 0xB0, 38, 70 } }, { 2457070 }, "parameter 600, value 70" },
        { { { 0xB0, 38, 71 } }, { 600 * 4095 + 71 }, "CC 38 alone: the same parameter again" },
        { { { 0xB0, 6, 1 }, { 0xB0, 38, 0 } }, { 600 * 4095 + 128 }, "CC 6 then CC 38" },
        { { { 0xB0, 38, 2 }, { 0xB0, 6, 0 } }, { 600 * 4095 + 130 }, "CC 38 completes with the CC 6 before it" },
        { { { 0xB0, 6, 31 }, { 0xB0, 38, 126 } }, { 600 * 4095 + 4094 }, "4094 fits" },
        { { { 0xB0, 38, 127 } }, {}, "4095 does not" },
        { { { 0xB0, 6, 40 }, { 0xB0, 38, 0 } }, {}, "5120 does not" },
        { { { 0xB0, 99, 0 }, { 0xB0, 98, 0 }, { 0xB0, 6, 0 }, { 0xB0, 38, 5 } }, { 5 }, "NRPN 0 is parameter 0" },
        { { { 0xB0, 99, 0 }, { 0xB0, 98, 14 }, { 0xB0, 38, 5 } }, {}, "a number without a parameter" },
        { { { 0xB0, 99, 8 }, { 0xB0, 98, 3 }, { 0xB0, 38, 5 } }, {}, "a global parameter's number" },
    };
    for (const auto& c : cases)
    {
        fromSynth (c.messages);
        EXPECT_EQ (model.takeNrpnEntries(), c.expected) << c.what;
    }
    // None of this traffic produces state codes; NRPN moves only feed the entry queue.
    EXPECT_TRUE (model.takeStateCodes().empty());
}

TEST_F (MidiInput, KnobMovesReachTheProcessorThroughTheChangeBroadcast)
{
    // Change callbacks are delivered on the message thread, so the test has to pump messages until
    // one arrives.
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    } counter;
    model.addChangeListener (&counter);

    const int param = 40;
    const int nrpn = model.nrpnOfParameter[param];
    ASSERT_NE (nrpn, 0);
    // Sends the NRPN the model maps to parameter 40. Both moves must be queued, in order, without
    // being merged.
    rig.synth.moveKnob (nrpn, 99);
    rig.synth.moveKnob (nrpn, 100);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return counter.calls > 0; }));
    EXPECT_EQ (model.takeNrpnEntries(), (std::vector<NrpnQueueEntry> { param * 4095 + 99, param * 4095 + 100 }));
    model.removeChangeListener (&counter);
}

TEST_F (MidiInput, AValueSetBackAfterTheSynthsKnobMovedIsSentAgain)
{
    const int param = 600;
    // The first send puts 70 on the synth. The knob move then changes the synth's value behind the
    // model's back, so a second send of the same 70 must still go out.
    model.sendParameter (param, 70, 0, 0);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    // 600 works as both NRPN and parameter here because parameterOfNrpn[600] is 600.
    rig.synth.moveKnob (600, 50);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    ASSERT_EQ (rig.synth.editBuffer()[param], 50);

    model.sendParameter (param, 70, 0, 0);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (rig.synth.editBuffer()[param], 70);

    // The same after the synth loads another program.
    rig.synth.selectOnPanel (0, 1);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    const auto before = rig.synth.editBuffer()[param];
    model.sendParameter (param, 70, 0, 0);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_NE (before, 70);
    EXPECT_EQ (rig.synth.editBuffer()[param], 70);
}

//==============================================================================
TEST_F (MidiInput, NotesModWheelAndPitchBendBecomeStateCodesWhileThruIsOff)
{
    struct Case { MidiBytes message; const char* codes; };
    // Each message is sent alone and the queue drained after it, so "" means that message made no
    // code. Note-on with velocity 0 gives the same code as note-off. Channel 16 keeps the note-on
    // kind. Bank select, volume, all-notes-off, channel pressure and clock make no code.
    const Case cases[] = {
        { { 0x90, 60, 100 }, "09101E64" },
        { { 0x90, 60, 0 }, "0810003C" },
        { { 0x80, 60, 64 }, "0810003C" },
        { { 0x9F, 60, 100 }, "09001E64" },   // channel 16 keeps its kind
        { { 0xB0, 1, 64 }, "0B1000C0" },
        { { 0xE0, 0x00, 0x40 }, "0E102000" },
        { { 0xE1, 0x00, 0x40 }, "0E202000" },
        { { 0xB0, 0, 3 }, "" },
        { { 0xB0, 7, 100 }, "" },
        { { 0xB0, 123, 0 }, "" },
        { { 0xD0, 40 }, "" },
        { { 0xF8 }, "" },
    };
    for (const auto& c : cases)
    {
        fromSynth ({ c.message });
        EXPECT_EQ (codesHex (model.takeStateCodes()), c.codes) << hex (c.message);
    }
    // With thru off, none of these messages reach the host.
    EXPECT_EQ (hostBuffer(), "");
}

TEST_F (MidiInput, ThruPassesTheSynthsMusicToTheHostButNotItsTalkToTheEditor)
{
    model.thruInToHost = true;
    // Music, controllers, pressure and clock go to the host. The NRPN controllers and the
    // edit-buffer dump stay with the editor, yet still take effect: the NRPN queues 2457070, the
    // dump replaces the edit buffer and queues 11000000.
    fromSynth ({ { 0x90, 60, 100 }, { 0x80, 60, 0 }, { 0xB0, 1, 64 }, { 0xB0, 123, 0 }, { 0xE0, 0, 0x40 }, { 0xD0, 40 }, { 0xF8 },
                 { 0xB0, 99, 4 }, { 0xB0, 98, 88 }, { 0xB0, 6, 0 }, { 0xB0, 38, 70 } });
    rig.synth.sendEditBufferDump();
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    EXPECT_EQ (hostBuffer(), "90 3C 64, 80 3C 00, B0 01 40, B0 7B 00, E0 00 40, D0 28, F8");
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");
    EXPECT_EQ (model.takeNrpnEntries(), (std::vector<NrpnQueueEntry> { 2457070 }));
    EXPECT_EQ (editBuffer(), rig.synth.editBuffer());
}

//==============================================================================
TEST_F (MidiInput, BankSelectAndProgramChangeFromTheSynthSelectTheProgram)
{
    CableRecorder cable;
    model.addCableListener (&cable);
    // Program 10 is made current first, so that the panel selection below repeats its program
    // number.
    model.programChangeToHost = true;
    model.selectProgram (10, false, false);
    model.takeStateCodes();

    // Thru off: the bank select selects at once; the program change that repeats the
    // current program selects nothing more.
    rig.synth.selectOnPanel (2, 10);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");
    EXPECT_EQ (model.currentBank, 2);
    EXPECT_EQ (model.currentProgram, 10);
    EXPECT_EQ (editBuffer(), slot (2, 10));
    // The cable value is bank * 99 + program, here 2 * 99 + 10 = 208.
    EXPECT_EQ (cable.calls, (std::vector<std::pair<int, int>> { { 1024, 208 } }));

    // Thru on: bank select waits for the program change; a repeated program selects nothing.
    model.thruInToHost = true;
    // With thru on, the bank select updates currentBank at once but loads nothing. The program
    // change repeating 10 queues no code. Both messages still reach the host.
    fromSynth ({ { 0xB0, 32, 3 }, { 0xC0, 10 } });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "");
    EXPECT_EQ (model.currentBank, 3);
    EXPECT_EQ (hostBuffer(), "B0 20 03, C0 0A");
    fromSynth ({ { 0xC0, 11 } });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");
    EXPECT_EQ (model.currentProgram, 11);
    EXPECT_EQ (editBuffer(), slot (3, 11));
    // 3 * 99 + 11 = 308.
    EXPECT_EQ (cable.calls.back(), std::make_pair (1024, 3 * 99 + 11));

    // Numbers that name no slot are kept but load nothing: program 100 of bank 0 is
    // not program 1 of bank 1, nor bank 9 any bank.
    const auto loaded = editBuffer();
    // Programs run 0 to 98, so 100 is stored as the current number but no slot is loaded.
    fromSynth ({ { 0xB0, 32, 0 }, { 0xC0, 100 } });
    EXPECT_EQ (model.currentBank, 0);
    EXPECT_EQ (model.currentProgram, 100);
    EXPECT_EQ (editBuffer(), loaded);

    model.thruInToHost = false;
    // With thru off, the bank select alone still loads nothing, because the current program 100
    // names no slot.
    fromSynth ({ { 0xB0, 32, 1 } });
    EXPECT_EQ (model.currentBank, 1);
    EXPECT_EQ (editBuffer(), loaded);
    // Bank 9 is stored too, and again no slot is loaded.
    fromSynth ({ { 0xB0, 32, 9 }, { 0xC0, 4 } });
    EXPECT_EQ (model.currentBank, 9);
    EXPECT_EQ (model.currentProgram, 4);
    EXPECT_EQ (editBuffer(), loaded);
}

//==============================================================================
TEST_F (MidiInput, IdentityRepliesAnswerButOurOwnEchoedRequestDoesNot)
{
    // The request goes to the synth, whose reply sets synthAnswered and queues both codes in this
    // order.
    model.sendIdentityRequest();
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (model.synthAnswered);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "13000000, 12000000");

    model.synthAnswered = false;
    // The first message is an identity request like the model's own, echoed back. The second lacks
    // the reply byte 02. Neither counts as an answer.
    fromSynth ({ { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }, { 0xF0, 0x7E, 0x00, 0x06, 0xF7 } });
    EXPECT_FALSE (model.synthAnswered);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "");

    // Any identity reply counts, whoever sent it.
    fromSynth ({ { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x41, 0xF7 } });
    EXPECT_TRUE (model.synthAnswered);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "12000000");
}

TEST_F (MidiInput, GlobalParameterDumpFillsTheGlobalsAndAnswers)
{
    // Reads global i as an unsigned byte from the raw block.
    const auto globals = [&] (int i) { return static_cast<int> (static_cast<const juce::uint8*> (model.globalParams.getData())[i]); };

    // The bytes after command 0F fill the globals from index 0 in order. Any dump from the synth
    // also counts as an answer.
    fromSynth ({ { 0xF0, 0x01, 0x2C, 0x0F, 0x05, 0x06, 0x07, 0xF7 } });
    EXPECT_EQ (globals (0), 5);
    EXPECT_EQ (globals (1), 6);
    EXPECT_EQ (globals (2), 7);
    EXPECT_EQ (globals (3), 0);
    EXPECT_TRUE (model.synthAnswered);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "12000000");

    // The synth's whole dump; a longer one fills the 100 globals and drops the rest.
    rig.synth.sendGlobalDump();
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (globals (i), rig.synth.global (i)) << i;

    // Device 2D with 120 values: the first 100 count down from 100 to 1, and the 20 extra 9s must
    // be dropped. Globals 0 and 99 are checked, and the block stays 100 bytes.
    MidiBytes longDump { 0xF0, 0x01, 0x2D, 0x0F };
    for (int i = 0; i < 120; ++i)
        longDump.push_back (static_cast<std::uint8_t> (i < 100 ? 100 - i : 9));
    longDump.push_back (0xF7);
    fromSynth ({ longDump });
    EXPECT_EQ (globals (0), 100);
    EXPECT_EQ (globals (99), 1);
    EXPECT_EQ (model.globalParams.getSize(), 100u);
}

TEST_F (MidiInput, DeviceBytesAndDumpLengths)
{
    const auto a = vantortest::VirtualPro2::defaultProgram (1, 5);
    const auto b = vantortest::VirtualPro2::defaultProgram (6, 40);
    const auto oldSlot = slot (1, 5);
    const auto oldEdit = editBuffer();
    // The stored slot must differ from a, so that a later write of a is visible.
    ASSERT_NE (oldSlot, a);

    struct Case { MidiBytes dump; const char* codes; bool changesEditBuffer; };
    // Each of these is ignored: device 2E is not the synth's, a shortened dump has the wrong
    // length, and command 04 is not handled.
    const Case ignored[] = {
        { editBufferDump (a, 0x2E), "", false },
        { { 0xF0, 0x01, 0x2E, 0x0F, 0x05, 0xF7 }, "", false },
        { shortened (editBufferDump (a)), "", false },          // 1175 bytes
        { shortened (programDump (1, 5, a)), "", false },       // 1177 bytes
        { { 0xF0, 0x01, 0x2C, 0x04, 0x00, 0xF7 }, "", false },  // a message we don't know
    };
    for (const auto& c : ignored)
    {
        fromSynth ({ c.dump });
        EXPECT_EQ (codesHex (model.takeStateCodes()), c.codes) << c.dump.size() << " bytes, device " << int (c.dump[2]);
    }
    // Nothing was written to the edit buffer or to slot 1:5 by the ignored dumps.
    EXPECT_EQ (editBuffer(), oldEdit);
    EXPECT_EQ (slot (1, 5), oldSlot);

    // 2C and 2D are the synth's.
    fromSynth ({ editBufferDump (b, 0x2D) });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");
    EXPECT_EQ (editBuffer(), b);

    // A program dump outside a receive stores the slot and makes it current.
    fromSynth ({ programDump (1, 5, a) });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "19000000, 11000000");
    EXPECT_EQ (slot (1, 5), a);
    EXPECT_EQ (editBuffer(), a);
    EXPECT_EQ (model.currentBank, 1);
    EXPECT_EQ (model.currentProgram, 5);

    // One that names no slot still replaces the edit buffer.
    fromSynth ({ programDump (8, 5, b) });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");
    EXPECT_EQ (editBuffer(), b);
    EXPECT_EQ (model.currentBank, 1);
}

TEST_F (MidiInput, SysexAssemblyIsBoundedAndSkipsRealtimeBytes)
{
    const auto a = vantortest::VirtualPro2::defaultProgram (2, 7);
    const auto b = vantortest::VirtualPro2::defaultProgram (3, 8);
    const auto dump = editBufferDump (a);

    // In pieces, with clock and active sensing in between and inside.
    MidiBytes first (dump.begin(), dump.begin() + 500);
    MidiBytes second (dump.begin() + 500, dump.end());
    second.insert (second.begin() + 100, 0xF8);
    fromSynth ({ first, { 0xF8 }, { 0xFE }, second });
    EXPECT_EQ (editBuffer(), a);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");

    // A message longer than any dump is dropped whole, at once or in pieces; what
    // follows is handled as usual.
    MidiBytes huge (MidiCntrState::maxSysexBytes + 10, 0x11);
    huge.front() = 0xF0;
    huge.back() = 0xF7;
    fromSynth ({ huge });
    MidiBytes head (dump.begin(), dump.begin() + 10);
    MidiBytes filler (MidiCntrState::maxSysexBytes, 0x11);
    fromSynth ({ head, filler, { 0x00, 0xF7 } });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "");
    // A dump right after the oversized ones still assembles, so dropping a message leaves the
    // assembly reset.
    fromSynth ({ editBufferDump (b) });
    EXPECT_EQ (editBuffer(), b);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "11000000");

    // Continuations with nothing under assembly are nobody's.
    fromSynth ({ MidiBytes (second.begin() + 1, second.end()) });
    EXPECT_EQ (codesHex (model.takeStateCodes()), "");

    // A partial-SysEx callback hands on what an unfinished assembly holds.
    fromSynth ({ { 0xF0, 0x7E, 0x00, 0x06, 0x02 } });
    EXPECT_FALSE (model.synthAnswered);
    model.handlePartialSysexMessage (nullptr, nullptr, 0, 0.0);
    EXPECT_TRUE (model.synthAnswered);
    EXPECT_TRUE (model.sysexBuffer.isEmpty());
}

//==============================================================================
TEST_F (MidiInput, AnAnswerDuringAScanStoresThePortsFromTheMessageThread)
{
    // 260 doesn't fit a byte. The test expects byte 1 to become 4, the low eight bits of 260 (260
    // - 256).
    model.scanPanelOpen = true;
    model.scanInputIndex = 3;
    model.scanOutputIndex = 260;
    const auto file = MidiCntrState::getSettingsFile();
    const auto bytesOnDisk = [&] (std::size_t i) { return SettingsBlock::byteAt (MidiCntrState::loadFileData (file), i); };

    model.sendIdentityRequest();
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    ASSERT_TRUE (model.synthAnswered);

    // Nothing was written on the input thread.
    EXPECT_EQ (bytesOnDisk (0), 0xFF);
    // The test home starts with 0xFF here both on disk and in memory. Seeing it unchanged right
    // after the answer shows the store was not done on the input thread.
    EXPECT_EQ (SettingsBlock::byteAt (model.settings, 0), 0xFF);

    // Pumping the message loop lets the queued save run; byte 1 is written together with byte 0.
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return bytesOnDisk (1) == 4; }));
    EXPECT_EQ (bytesOnDisk (0), 3);
    EXPECT_EQ (SettingsBlock::byteAt (model.settings, 0), 3);
}

TEST (MidiInputScan, AModelGoneBeforeItsSaveRanStillStoresThePorts)
{
    vantortest::TestHome home;
    vantortest::VirtualSynthRig rig;
    auto model = std::make_unique<MidiCntrState>();
    ASSERT_TRUE (rig.connect (*model));
    model->scanPanelOpen = true;
    model->scanInputIndex = 7;
    model->scanOutputIndex = 8;
    model->sendIdentityRequest();
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    // The model is destroyed before any message pumping, so the save must run without it.
    model.reset();

    const auto saved = [] { return MidiCntrState::loadFileData (MidiCntrState::getSettingsFile()); };
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return SettingsBlock::byteAt (saved(), 1) == 8; }));
    EXPECT_EQ (SettingsBlock::byteAt (saved(), 0), 7);
    EXPECT_EQ (SettingsBlock::byteAt (saved(), 1), 8);
}

TEST_F (MidiInput, ProgramsStoredFromTheInterface)
{
    const auto a = vantortest::VirtualPro2::defaultProgram (0, 3);
    // true stores into a bank slot, here bank 4, program 17, and queues both codes.
    model.storeProgram (true, 4, 17, a.data(), 1024);
    EXPECT_EQ (slot (4, 17), a);
    EXPECT_EQ (codesHex (model.takeStateCodes()), "19000000, 11000000");

    // Bank 8 has no slot, yet the same two codes are still queued.
    model.storeProgram (true, 8, 17, a.data(), 1024);   // no such bank: nothing written
    EXPECT_EQ (codesHex (model.takeStateCodes()), "19000000, 11000000");

    // false writes the edit buffer. Only 500 bytes are given, and the remaining 524 end up zero.
    model.storeProgram (false, 0, 0, a.data(), 500);
    auto expected = a;
    std::fill (expected.begin() + 500, expected.end(), 0);
    EXPECT_EQ (editBuffer(), expected);
}

//==============================================================================
TEST_F (MidiInput, ReceivingAllFourUserBanksCopiesTheSynthsPrograms)
{
    for (int b = 0; b < 4; ++b)
        ASSERT_NE (slot (b, 0), rig.synth.program (b, 0));
    const auto edit = editBuffer();
    const auto factory = slot (4, 0);

    // Kind 7 from bank 0 receives banks 0 to 3. transferBank ends at 3.
    startReceive (7, 0);
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            ASSERT_EQ (slot (b, p), rig.synth.program (b, p)) << "bank " << b << " program " << p;
    EXPECT_EQ (progressCodes(), expectedProgress (0, 3));
    EXPECT_EQ (model.transferBank, 3);
    // The receive only touches bank slots. The edit buffer, bank 4 and the current selection stay
    // as they were.
    EXPECT_EQ (editBuffer(), edit);
    EXPECT_EQ (slot (4, 0), factory);
    EXPECT_EQ (model.currentBank, 0);
    EXPECT_EQ (model.currentProgram, 0);
    // 4 * 99 = 396 requests. Request 99 is the first of bank 1, asking for bank 01, program 00.
    EXPECT_EQ (rig.synth.receivedMessages().size(), 396u);
    EXPECT_EQ (hex (rig.synth.receivedMessages()[99]), "F0 01 2C 05 01 00 F7");
}

TEST_F (MidiInput, ReceivingOneBankAsksForEachProgramInTurn)
{
    // Kind 0 receives only the named bank: 99 requests, with request 6 asking for program 6. Bank
    // 3 stays as it was.
    startReceive (0, 2);
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    const auto requests = rig.synth.receivedMessages();
    ASSERT_EQ (requests.size(), 99u);
    EXPECT_EQ (hex (requests[6]), "F0 01 2C 05 02 06 F7");
    EXPECT_EQ (progressCodes(), expectedProgress (2, 2));
    for (int p = 0; p < 99; ++p)
        ASSERT_EQ (slot (2, p), rig.synth.program (2, p)) << p;
    EXPECT_NE (slot (3, 0), rig.synth.program (3, 0));
}

TEST_F (MidiInput, AReceiveThatLosesADumpWaitsWithNothingCorrupted)
{
    // After the 40th program, the synth misbehaves once.
    struct Saboteur : MidiCntrStateListener
    {
        std::function<void()> act;
        int count = 0;
        // Counts every state-change callback and triggers the fault on the 40th.
        void midiCntrStateChanged (MidiCntrState*) override { if (++count == 40) act(); }
    };

    const std::function<void (vantortest::VirtualPro2&)> faults[] = {
        [] (vantortest::VirtualPro2& s) { s.dropReplies (1); },
        [] (vantortest::VirtualPro2& s) { s.truncateDumps (600); },
    };
    for (const auto& fault : faults)
    {
        auto before = slot (1, 60);
        const auto edit = editBuffer();
        Saboteur saboteur;
        saboteur.act = [&] { fault (rig.synth); };
        model.addMidiCntrStateListener (&saboteur);
        rig.synth.clearLogs();

        startReceive (0, 1);
        ASSERT_TRUE (rig.synth.waitUntilIdle());
        model.removeMidiCntrStateListener (&saboteur);

        const auto whole = expectedProgress (1, 1);
        EXPECT_EQ (progressCodes(), std::vector<StateCode> (whole.begin(), whole.begin() + 40));
        // 40 answered requests plus the 41st, whose dump was lost or cut. The transfer flags stay
        // set: the model is still waiting rather than finishing or storing partial data.
        EXPECT_EQ (rig.synth.receivedMessages().size(), 41u);
        EXPECT_TRUE (model.transferRunning);
        EXPECT_TRUE (model.transferReceiving);
        for (int p = 0; p < 40; ++p)
            ASSERT_EQ (slot (1, p), rig.synth.program (1, p)) << p;
        // Slot 60 was never reached and keeps its old contents. A cut dump must not land anywhere.
        EXPECT_EQ (slot (1, 60), before);
        EXPECT_EQ (editBuffer(), edit);

        // Before the next fault runs, dump cutting is reset and bank 1 is refilled with copies of
        // bank 0.
        rig.synth.truncateDumps (0);
        for (int p = 0; p < 99; ++p)
            model.banks[1]->setSlot (p, juce::Array<juce::uint8> (slot (0, p).data(), 1024));
    }
}

TEST_F (MidiInput, OtherMidiDuringAReceiveChangesNothing)
{
    const auto edit = editBuffer();
    std::atomic<bool> done { false };
    std::thread chatter ([&]
    {
        // Runs on its own thread every 200 microseconds, mixing music, realtime bytes, foreign
        // SysEx, an echoed identity request, a dump request and an unknown command in with the
        // receive.
        const MidiBytes stream[] = {
            { 0x90, 60, 100 }, { 0xF8 }, { 0xB0, 1, 20 }, { 0xE0, 0, 0x40 }, { 0xFE }, { 0x80, 60, 0 },
            { 0xB0, 64, 127 }, { 0xD0, 30 }, { 0xF0, 0x43, 0x10, 0x01, 0xF7 }, { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 },
            { 0xF0, 0x01, 0x2C, 0x05, 0x00, 0x00, 0xF7 }, { 0xF0, 0x01, 0x2C, 0x0E, 0xF7 }, { 0xFA }, { 0xFC },
        };
        for (int i = 0; ! done; ++i)
        {
            rig.synth.emit (stream[i % std::size (stream)]);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    // Codes are drained as they come, as the interface would, so the chatter's own
    // codes never fill the queue.
    std::vector<StateCode> progress;
    // Drains codes as they come. progressCodes takes the whole queue, so the chatter's own codes
    // are discarded each time instead of piling up.
    const auto drain = [&] { const auto c = progressCodes(); progress.insert (progress.end(), c.begin(), c.end()); };

    startReceive (7, 0);
    const bool finished = vantortest::pumpUntil ([&]
    {
        drain();
        // The last program of bank 3 is the last one the receive stores.
        return slot (3, 98) == rig.synth.program (3, 98);
    }, 30000);
    // The chatter stops before the final checks, so they see a quiet port.
    done = true;
    chatter.join();
    ASSERT_TRUE (finished);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    drain();

    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            ASSERT_EQ (slot (b, p), rig.synth.program (b, p)) << "bank " << b << " program " << p;
    EXPECT_EQ (progress, expectedProgress (0, 3));
    EXPECT_EQ (editBuffer(), edit);
    // The echoed identity request in the chatter must not count as an answer.
    EXPECT_FALSE (model.synthAnswered);
}

TEST_F (MidiInput, ReadersOnOtherThreadsNeverSeeHalfAProgram)
{
    const auto a = vantortest::VirtualPro2::defaultProgram (0, 1);
    const auto b = vantortest::VirtualPro2::defaultProgram (5, 50);
    const auto dumpA = editBufferDump (a), dumpB = editBufferDump (b);

    fromSynth ({ dumpA });

    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::thread reader ([&]
    {
        while (! done)
            if (const auto p = editBuffer(); p != a && p != b)
                ++torn;
    });

    for (int i = 0; i < 1000; ++i)
        rig.synth.emit (i % 2 == 0 ? dumpB : dumpA);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    done = true;
    reader.join();
    EXPECT_EQ (torn, 0);
    EXPECT_EQ (editBuffer(), a);
}
