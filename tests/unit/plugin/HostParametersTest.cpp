// The host's view of the parameters: values, texts, and what a host value does.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "core/programs/DSI_Program.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "params/ValueText.h"
#include "support/Fingerprint.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/SentToSynth.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using vantortest::hex;

namespace
{
    // The six parameters after the program rows, at host indices 873 to 878, so the host sees 879
    // in all.
    constexpr int programNumber = 873, slider1 = 874, slider2 = 875, sliderPressure = 876, latch1 = 877, latch2 = 878;

    // Each test gets a fresh fixture; members are built in declaration order, so home and rig
    // exist before the processor p and are destroyed after it.
    struct HostParameters : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        VantorAudioProcessor p;

        // Row of a parameter in the model's name list; the same row indexes paramMax,
        // paramDisplayType, paramHostIndex and the edit buffer.
        int row (const char* name) const          { return p.model.paramName.indexOf (name); }
        // Maps a row to its host index; hostParameterList does the reverse.
        int hostIndex (const char* name) const    { return p.model.paramHostIndex[row (name)]; }
        int byte (int param) const                { return p.model.programBank->editBuffer[param]; }

        // Returns, as hex text, the MIDI the virtual synth received while action ran, or an empty
        // string when nothing arrived.
        std::string sentToSynth (const std::function<void()>& action) { return vantortest::sentToSynth (rig.synth, action); }
    };
}

TEST_F (HostParameters, EveryParameterReadsTheInitialProgramAfterStartUp)
{
    ASSERT_EQ (p.getNumParameters(), 879);
    const auto& init = DSI_Program::initProgram();

    juce::String all;
    for (int i = 0; i < 873; ++i)
    {
        const int r = p.model.hostParameterList[i];
        const int max = p.model.paramMax[r];
        // A host value is the edit-buffer byte over the row's maximum, capped at 1; the text comes
        // from the display type and the raw byte, not from the capped value.
        EXPECT_FLOAT_EQ (p.getParameter (i), std::min (1.0f, (float) init[(size_t) r] / (float) max)) << i;
        EXPECT_EQ (p.getParameterText (i), ValueText::valueText (p.model.paramDisplayType[r], init[(size_t) r])) << i;
    }
    // Covers all 879 indices, specials included, so a change to any name, any value to six
    // decimals or any text moves the fingerprint.
    for (int i = 0; i < 879; ++i)
        all << i << "|" << p.getParameterName (i) << "|" << juce::String (p.getParameter (i), 6) << "|" << p.getParameterText (i) << "\n";
    EXPECT_EQ (vantortest::fingerprint (all), 0x4d218672d67e670dull);

    // Independent spot checks, from the program's bytes as the synth defines them.
    EXPECT_EQ (p.getParameterName (hostIndex ("BPM")), "BPM");
    // 0.48 is 120 of the 250 steps by which the BPM write in
    // AValueEqualToTheReportedOneChangesNothing scales its value.
    EXPECT_FLOAT_EQ (p.getParameter (hostIndex ("BPM")), 0.48f);
    EXPECT_EQ (p.getParameterText (hostIndex ("BPM")), "120 bpm");
    // Bytes above their row's maximum read as 1, never more.
    EXPECT_EQ (byte (row ("Mod 5 Dest")), 107);
    // 107 over the row's maximum would exceed 1; the cap in getParameter holds it at 1.0.
    EXPECT_EQ (p.getParameter (hostIndex ("Mod 5 Dest")), 1.0f);
    EXPECT_EQ (byte (row ("Seq Dest 1")), 143);
    EXPECT_EQ (p.getParameter (hostIndex ("Seq Dest 1")), 1.0f);

    // The specials start at 0; the program option is off in fresh settings.
    EXPECT_EQ (p.getParameterName (programNumber), "Program No.");
    EXPECT_EQ (p.getParameterName (latch2), "SlidLatch 2");
    EXPECT_EQ (p.getParameterText (programNumber), "Disabled");
    for (int i : { slider1, slider2, sliderPressure })
        EXPECT_EQ (p.getParameterText (i), "0");
    for (int i : { latch1, latch2 })
        EXPECT_EQ (p.getParameterText (i), "OFF");
    for (int i = 873; i < 879; ++i)
        EXPECT_EQ (p.getParameter (i), 0.0f);

    // One index below the range and two above it, the first just past the last parameter.
    for (int i : { -1, 879, 2000 })
    {
        EXPECT_EQ (p.getParameterName (i), "");
        EXPECT_EQ (p.getParameterText (i), "");
        EXPECT_EQ (p.getParameter (i), 0.0f);
        p.setParameter (i, 0.5f);   // ignored
    }
    // Neither the reads nor the ignored writes queued a state code.
    EXPECT_TRUE (p.model.takeStateCodes().empty());
}

TEST_F (HostParameters, SpecialsReadTheirHeldValues)
{
    // Turned on so the program number reports a bank and slot instead of "Disabled".
    p.model.programChangeToHost = true;
    // Banks 0 to 3 read U1 to U4 and banks 4 to 7 read F1 to F4, with the program one-based: bank
    // 5, program 7 gives "F2:8".
    const struct { int bank, program; const char* text; } cases[] = {
        { 0, 0, "U1:1" }, { 5, 7, "F2:8" }, { 3, 98, "U4:99" }, { 4, 0, "F1:1" }, { 7, 98, "F4:99" },
        { -1, -1, "" },   // no program selected
    };
    for (const auto& c : cases)
    {
        p.model.currentBank = c.bank;
        p.model.currentProgram = c.program;
        EXPECT_EQ (p.getParameterText (programNumber), c.text) << c.bank << ":" << c.program;
        // The value is (bank * 99 + program) / 791, clamped to 0..1; 791 is 8 * 99 - 1, so bank 7,
        // program 98 reads 1.0, and the -1, -1 case gives -100 / 791, clamped to 0.
        EXPECT_FLOAT_EQ (p.getParameter (programNumber), juce::jlimit (0.0f, 1.0f, (float) (c.bank * 99 + c.program) / 791.0f));
    }

    p.model.slider2Value = 100;
    p.model.sliderLatch2 = 1;
    EXPECT_EQ (p.getParameterText (slider2), "100");
    EXPECT_FLOAT_EQ (p.getParameter (slider2), 100.0f / 127.0f);
    EXPECT_EQ (p.getParameterText (latch2), "ON");
    EXPECT_EQ (p.getParameter (latch2), 1.0f);
}

TEST_F (HostParameters, HostValuesRoundHalvesToEvenAndAreClamped)
{
    const int shape1 = hostIndex ("Shape 1");     // 0..32
    const int glideMode = hostIndex ("Glide Mode"); // 0..3
    ASSERT_EQ (p.model.paramMax[row ("Shape 1")], 32);
    ASSERT_EQ (p.model.paramMax[row ("Glide Mode")], 3);

    // Each x is scaled by the row's maximum and rounded half to even: 5/64 * 32 = 2.5 gives 2, 3.5
    // gives 4, 1.5 gives 2; for Glide Mode 0.5 * 3 = 1.5 gives 2 and 1/6 * 3 = 0.5 gives 0. Values
    // outside 0..1 clamp, and NaN lands on 0.
    const struct { int index; float x; int param; int expected; } cases[] = {
        { shape1, 5.0f / 64.0f, row ("Shape 1"), 2 },     // 2.5
        { shape1, 7.0f / 64.0f, row ("Shape 1"), 4 },     // 3.5
        { shape1, 3.0f / 64.0f, row ("Shape 1"), 2 },     // 1.5
        { shape1, 1.7f, row ("Shape 1"), 32 },            // above 1
        { shape1, -0.3f, row ("Shape 1"), 0 },            // below 0
        { glideMode, 0.5f, row ("Glide Mode"), 2 },       // 1.5
        { glideMode, std::nanf (""), row ("Glide Mode"), 0 },
        { glideMode, 1.0f / 6.0f, row ("Glide Mode"), 0 }, // 0.5
    };
    for (const auto& c : cases)
    {
        // Reset to 1, which no case expects, so every write shows in the byte.
        p.model.setEditBufferByte (c.param, 1);
        p.setParameter (c.index, c.x);
        EXPECT_EQ (byte (c.param), c.expected) << c.x;
    }

    // 0.5 * 127 = 63.5, whose even neighbour is 64.
    p.setParameter (slider1, 0.5f);   // 63.5
    EXPECT_EQ (p.model.slider1Value, 64);
    p.setParameter (latch1, 0.4f);
    EXPECT_EQ (p.model.sliderLatch1, 0);
    p.setParameter (latch1, 0.51f);
    EXPECT_EQ (p.model.sliderLatch1, 1);
    // The latches scale to 0..1, so 0.5 is a tie and rounds to the even 0.
    p.setParameter (latch1, 0.5f);    // 0.5 goes to 0
    EXPECT_EQ (p.model.sliderLatch1, 0);
}

TEST_F (HostParameters, AutomationGoesToTheEditBufferAndToTheSynthAfterTheLatency)
{
    ASSERT_TRUE (rig.connect (p.model));
    p.model.setSampleRate (48000.0);
    // Latency slot 1 is set to 80 and currentLatency reports it; the arrival check below treats it
    // as milliseconds.
    p.model.latencies.set (1, 80);
    ASSERT_EQ (p.model.currentLatency(), 80);

    const int cutoff = row ("Cutoff");   // 0..164, NRPN 90 (0x5A)
    p.model.takeStateCodes();
    rig.synth.waitUntilIdle();
    rig.synth.clearLogs();

    const double before = juce::Time::getMillisecondCounterHiRes();
    p.setParameter (p.model.paramHostIndex[cutoff], 100.0f / 164.0f);
    // The edit buffer takes the byte at once; only the MIDI waits for the latency.
    EXPECT_EQ (byte (cutoff), 100);
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    // An NRPN write: CC 99 = 0 and CC 98 = 0x5A select parameter 90, then data entry CC 6 = 0 and
    // CC 38 = 0x64 carry the value 100.
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "B0 63 00, B0 62 5A, B0 06 00, B0 26 64");
    for (const auto& packet : rig.synth.receivedPackets())
        EXPECT_GE (packet.arrivedMs, before + 79.0);
    EXPECT_EQ (rig.synth.editBuffer()[90], 100);
    // The code packs the change as 0x10000000 + row * 256 + value, with 100 in the low byte.
    EXPECT_EQ (p.model.takeStateCodes(), std::vector<StateCode> { 0x10000000u + (StateCode) cutoff * 256 + 100 });

    // From the host's audio thread: the same, without waiting on anything.
    EXPECT_EQ (sentToSynth ([&] {
                   std::thread audio ([&] { p.setParameter (p.model.paramHostIndex[cutoff], 120.0f / 164.0f); });
                   audio.join();
               }),
               "B0 26 78");
    EXPECT_EQ (byte (cutoff), 120);
}

TEST_F (HostParameters, AValueEqualToTheReportedOneChangesNothing)
{
    ASSERT_TRUE (rig.connect (p.model));
    p.model.takeStateCodes();

    // "Mod 5 Dest" holds 107 against a maximum of 98: it reads 1, and writing 1 back
    // must not turn it into 98.
    const int mod5 = row ("Mod 5 Dest");
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (hostIndex ("Mod 5 Dest"), p.getParameter (hostIndex ("Mod 5 Dest"))); }), "");
    EXPECT_EQ (byte (mod5), 107);

    // Every index, specials included, written with its own reported value sends nothing and queues
    // no code.
    EXPECT_EQ (sentToSynth ([&] {
                   for (int i = 0; i < 879; ++i)
                       p.setParameter (i, p.getParameter (i));
               }), "");
    EXPECT_TRUE (p.model.takeStateCodes().empty());

    // A value that rounds to the byte already held changes nothing either.
    const int bpm = hostIndex ("BPM");
    // 120.2/250 scales back to 120.2, which rounds to the 120 already held.
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (bpm, 120.2f / 250.0f); }), "");
    EXPECT_TRUE (p.model.takeStateCodes().empty());
}

TEST_F (HostParameters, SlidersSendTheirControllersAndLatchesOnlyChangeState)
{
    ASSERT_TRUE (rig.connect (p.model));
    // Channel 3 gives the control-change status byte 0xB2.
    p.model.synthChannel = 3;
    p.model.takeStateCodes();

    // 0.5 * 127 = 63.5 rounds to 64 = 0x40 on CC 0x0E; slider2 and pressure use CC 0x0F and 0x11.
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (slider1, 0.5f); }), "B2 0E 40");
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (slider1, 0.5f); }), "");
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (slider2, 1.0f); }), "B2 0F 7F");
    // 0.25 * 127 = 31.75, which rounds to 32 = 0x20.
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (sliderPressure, 0.25f); }), "B2 11 20");
    // Latches send no MIDI but still change the held value and queue a code.
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (latch1, 1.0f); }), "");
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (latch2, 1.0f); }), "");
    EXPECT_EQ (p.model.slider2Value, 127);
    EXPECT_EQ (p.model.sliderPressureValue, 32);
    EXPECT_EQ (p.model.sliderLatch2, 1);
    // One code per change that took effect: three sliders and two latches; the repeated slider1
    // value added none.
    EXPECT_EQ (p.model.takeStateCodes(), (std::vector<StateCode> { 0x1A000000u, 0x1A000000u, 0x1A000000u, 0x1B000000u, 0x1B100000u }));
}

TEST_F (HostParameters, ProgramNumberSelectsOnlyWhileTheOptionIsOn)
{
    ASSERT_TRUE (rig.connect (p.model));
    vantortest::HostRecorder host (p);
    p.model.takeStateCodes();

    // With the option off, this write selects nothing and sends nothing.
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (programNumber, 1.0f); }), "");
    EXPECT_EQ (p.model.currentBank, 0);

    p.model.programChangeToHost = true;
    // 197/791 * 791 = 197 = 1 * 99 + 98, so bank 1, program 98; 198 = 2 * 99 + 0. Each selection
    // sends bank select CC 0x20 with the bank, then a program change with the program.
    const struct { float x; int bank, program; const char* sent; } cases[] = {
        { 1.0f, 7, 98, "B0 20 07, C0 62" },
        { 197.0f / 791.0f, 1, 98, "B0 20 01, C0 62" },
        { 198.0f / 791.0f, 2, 0, "B0 20 02, C0 00" },
        { 0.0f, 0, 0, "B0 20 00, C0 00" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (sentToSynth ([&] { p.setParameter (programNumber, c.x); }), c.sent) << c.x;
        EXPECT_EQ (p.model.currentBank, c.bank);
        EXPECT_EQ (p.model.currentProgram, c.program);
        const auto& slots = p.model.banks[c.bank]->slots;
        const auto& edit = p.model.programBank->editBuffer;
        // The edit buffer becomes the chosen slot of the selected bank.
        EXPECT_EQ (0, std::memcmp (edit.begin(), slots.begin() + c.program * 1024, 1024));
        EXPECT_EQ (p.model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });
    }

    // The same number again selects nothing.
    EXPECT_EQ (sentToSynth ([&] { p.setParameter (programNumber, 0.0f); }), "");

    // The host hears that every value changed, once, from the message thread.
    EXPECT_TRUE (host.take().empty());
    // Pumps the message loop until the recorder holds exactly the one "display" entry.
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return vantortest::joined (host.take()) == "display"; }));
    EXPECT_TRUE (host.allOnMessageThread());
}
