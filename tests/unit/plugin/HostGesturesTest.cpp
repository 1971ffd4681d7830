// Changes reported to the host: gestures, values, and the road of a value from the synth.
#include <gtest/gtest.h>

#include <thread>

#include "core/plugin/VantorAudioProcessor.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using vantortest::hex;
using vantortest::joined;

namespace
{
    struct HostGestures : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        std::unique_ptr<VantorAudioProcessor> processor = std::make_unique<VantorAudioProcessor>();
        VantorAudioProcessor& p = *processor;
        std::unique_ptr<vantortest::HostRecorder> host = std::make_unique<vantortest::HostRecorder> (p);

        int cutoff = p.model.paramName.indexOf ("Cutoff");
        int resonance = p.model.paramName.indexOf ("Resonance");
        std::string h (int param) const { return std::to_string (p.model.paramHostIndex[param]); }

        void SetUp() override
        {
            ASSERT_TRUE (rig.connect (p.model));
            rig.synth.waitUntilIdle();
            rig.synth.clearLogs();
            p.model.takeStateCodes();
        }

        // Events the host got within the given time, as one text.
        std::string hostHeardWithin (int ms)
        {
            vantortest::pumpMessages (ms);
            return joined (host->take());
        }
    };
}

TEST_F (HostGestures, ADragGivesOneBeginTenValuesAndOneEndAfter200ms)
{
    std::string expected = "begin " + h (cutoff);
    for (int step = 1; step <= 10; ++step)
    {
        p.cableChanged (cutoff, 10 * step, false, true, true);
        expected += ", value " + h (cutoff) + " " + juce::String (10.0f * step / 164.0f, 3).toStdString();
    }
    EXPECT_EQ (joined (host->take()), expected);

    // Sent at once, no latency; the interface hears of every step.
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (rig.synth.editBuffer()[p.model.nrpnOfParameter[cutoff]], 100);
    EXPECT_EQ (p.model.programBank->editBuffer[cutoff], 100);
    EXPECT_EQ (p.model.takeStateCodes().size(), 10u);

    EXPECT_EQ (hostHeardWithin (100), "");
    EXPECT_EQ (hostHeardWithin (400), "end " + h (cutoff));
    EXPECT_EQ (hostHeardWithin (450), "");   // the timer runs on, with nothing to end
}

TEST_F (HostGestures, AValueFromAListOpensAndClosesItsGestureInOneCall)
{
    p.cableChanged (cutoff, 40, true, true, true);
    EXPECT_EQ (joined (host->take()), "begin " + h (cutoff) + ", value " + h (cutoff) + " 0.244, end " + h (cutoff));
    EXPECT_EQ (hostHeardWithin (300), "");
}

TEST_F (HostGestures, AlternatingDragsEndTogetherInTheOrderOpened)
{
    for (int step = 0; step < 4; ++step)
    {
        p.cableChanged (resonance, step, false, true, true);
        p.cableChanged (cutoff, step, false, true, true);
        vantortest::pumpMessages (60);   // never 200 ms without a change
    }
    const auto events = host->take();
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (auto& e) { return e.rfind ("begin", 0) == 0; }), 2);
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (auto& e) { return e.rfind ("end", 0) == 0; }), 0);

    EXPECT_EQ (hostHeardWithin (400), "end " + h (resonance) + ", end " + h (cutoff));
}

TEST_F (HostGestures, AGestureLeftOpenEndsAtDestruction)
{
    p.cableChanged (cutoff, 5, false, true, true);
    p.cableChanged (1025, 9, false, true, true);
    host->take();

    // The recorder outlives the processor here: it is the host.
    const auto expected = "end " + h (cutoff) + ", end 874";
    auto recorder = std::move (host);
    processor.reset();
    recorder->processorDeleted();
    EXPECT_EQ (joined (recorder->take()), expected);
}

TEST_F (HostGestures, ASliderMoveTakesEffectThroughTheHostCallBack)
{
    p.model.synthChannel = 2;
    p.cableChanged (1025, 64, false, true, true);

    EXPECT_EQ (joined (host->take()), "begin 874, value 874 0.504");
    EXPECT_EQ (p.model.slider1Value, 64);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "B1 0E 40");
    EXPECT_EQ (p.model.takeStateCodes(), (std::vector<StateCode> { 0x1A000000u, 0x10000000u + 1025 * 256 + 64 }));
}

TEST_F (HostGestures, AParameterWithoutHostIndexStillReachesEditBufferSynthAndInterface)
{
    constexpr int nameByte = 380;
    ASSERT_EQ (p.model.paramHostIndex[nameByte], 2000);
    p.cableChanged (nameByte, 'Q', false, false, true);
    p.cableChanged (1020, 7, false, false, true);   // a byte with no row at all

    EXPECT_EQ (p.model.programBank->editBuffer[nameByte], 'Q');
    EXPECT_EQ (p.model.programBank->editBuffer[1020], 7);
    EXPECT_EQ (p.model.takeStateCodes(), (std::vector<StateCode> { 0x10000000u + nameByte * 256 + 'Q', 0x10000000u + 1020 * 256 + 7 }));
    EXPECT_EQ (hostHeardWithin (300), "");

    for (int outside : { -1, 1030 })
        p.cableChanged (outside, 1, true, true, true);
    EXPECT_TRUE (p.model.takeStateCodes().empty());
}

TEST_F (HostGestures, ValuesFromTheSynthReachEditBufferHostAndInterfaceButNotTheSynth)
{
    // Entry 49142 is parameter 12 with value 2.
    p.model.queueNrpnEntry (49142);
    p.model.queueNrpnEntry (cutoff * 4095 + 150);

    EXPECT_EQ (hostHeardWithin (50), "begin 12, value 12 0.062, begin " + h (cutoff) + ", value " + h (cutoff) + " 0.915");
    EXPECT_EQ (p.model.programBank->editBuffer[12], 2);
    EXPECT_EQ (p.model.programBank->editBuffer[cutoff], 150);
    EXPECT_EQ (p.model.takeStateCodes(), (std::vector<StateCode> { 0x10000000u + 12 * 256 + 2, 0x10000000u + (StateCode) cutoff * 256 + 150 }));
    EXPECT_EQ (hostHeardWithin (300), "end 12, end " + h (cutoff));

    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (rig.synth.receivedMessages().empty());
}

TEST_F (HostGestures, AByteAboveItsMaximumIsReportedAsOne)
{
    // "Mod 5 Dest" has a maximum of 98; the host never hears more than 1, and the
    // call-back into setParameter leaves the byte as it is.
    const int mod5 = p.model.paramName.indexOf ("Mod 5 Dest");
    ASSERT_EQ (p.model.paramMax[mod5], 98);
    p.cableChanged (mod5, 107, true, false, false);
    EXPECT_EQ (joined (host->take()), "begin " + h (mod5) + ", value " + h (mod5) + " 1.000, end " + h (mod5));
    EXPECT_EQ (p.model.programBank->editBuffer[mod5], 107);
}

TEST_F (HostGestures, AProgramEchoOnTheMidiThreadReachesTheHostFromTheMessageThread)
{
    p.model.programChangeToHost = true;

    // A program change from the synth: its input thread selects the program with echo.
    std::thread midiInput ([&] { p.model.selectProgram (5 * 99 + 7, false, true); });
    midiInput.join();
    EXPECT_EQ (p.model.currentBank, 5);
    EXPECT_EQ (p.model.currentProgram, 7);

    EXPECT_EQ (hostHeardWithin (50), "begin 873, value 873 0.635, display");
    EXPECT_EQ (hostHeardWithin (300), "end 873");
    EXPECT_TRUE (host->allOnMessageThread());
    EXPECT_EQ (p.getParameterText (873), "F2:8");

    // The host call-back found the program already selected: nothing more went out.
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (rig.synth.receivedMessages().empty());
    EXPECT_EQ (p.model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });
}
