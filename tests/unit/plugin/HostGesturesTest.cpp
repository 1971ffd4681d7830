// Changes reported to the host: gestures, values, and the road of a value from the synth.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

        // Events the host got while the timers due within the given time ran, as one text.
        std::string hostHeardWithin (int ms)
        {
            EXPECT_TRUE (vantortest::pumpTimersDueWithin (ms));
            return joined (host->take());
        }

        // What the host hears until it has heard `count` events (at most 5 s), as one text.
        std::string hostHeardEvents (std::size_t count)
        {
            std::vector<std::string> heard;
            vantortest::pumpUntil ([&]
            {
                for (auto& e : host->take())
                    heard.push_back (std::move (e));
                return heard.size() >= count;
            });
            return joined (heard);
        }

        // Everything the host hears until it hears a gesture end (at most 5 s), with
        // the time each arrived.
        std::vector<vantortest::HostRecorder::Event> heardUntilAnEnd()
        {
            std::vector<vantortest::HostRecorder::Event> heard;
            vantortest::pumpUntil ([&]
            {
                for (auto& e : host->takeTimed())
                    heard.push_back (std::move (e));
                return std::any_of (heard.begin(), heard.end(), [] (auto& e) { return e.text.rfind ("end", 0) == 0; });
            });
            return heard;
        }

        static std::string textOf (const std::vector<vantortest::HostRecorder::Event>& events)
        {
            std::vector<std::string> texts;
            for (auto& e : events)
                texts.push_back (e.text);
            return joined (texts);
        }

        // Gestures close 200 ms after the last change, by the clock, never sooner.
        static constexpr double quietMs = 200.0;
    };
}

TEST_F (HostGestures, ADragGivesOneBeginTenValuesAndOneEndAfter200ms)
{
    std::string expected = "begin " + h (cutoff);
    double lastChange = 0.0;
    for (int step = 1; step <= 10; ++step)
    {
        lastChange = juce::Time::getMillisecondCounterHiRes();
        p.cableChanged (cutoff, 10 * step, false, true, true);
        expected += ", value " + h (cutoff) + " " + juce::String (10.0f * step / 164.0f, 3).toStdString();
    }
    EXPECT_EQ (joined (host->take()), expected);

    // Sent at once, no latency; the interface hears of every step.
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (rig.synth.editBuffer()[p.model.nrpnOfParameter[cutoff]], 100);
    EXPECT_EQ (p.model.programBank->editBuffer[cutoff], 100);
    EXPECT_EQ (p.model.takeStateCodes().size(), 10u);

    const auto heard = heardUntilAnEnd();
    ASSERT_EQ (textOf (heard), "end " + h (cutoff));
    EXPECT_GE (heard[0].atMs, lastChange + quietMs);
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
    // Changes with messages delivered between them: the gestures stay open as long as
    // no 200 ms pass without a change, whatever pace a loaded machine keeps.
    double lastChange = 0.0, longestGap = 0.0;
    std::vector<vantortest::HostRecorder::Event> heard;
    for (int step = 0; step < 4; ++step)
    {
        if (step > 0)
        {
            EXPECT_TRUE (vantortest::pumpTimersDueWithin (20));
            for (auto& e : host->takeTimed())
                heard.push_back (std::move (e));
        }
        const double now = juce::Time::getMillisecondCounterHiRes();
        if (step > 0)
            longestGap = juce::jmax (longestGap, now - lastChange);
        lastChange = now;
        p.cableChanged (resonance, step, false, true, true);
        p.cableChanged (cutoff, step, false, true, true);
    }
    for (auto& e : host->takeTimed())
        heard.push_back (std::move (e));

    // Both at one tick (the host hears them in one go), in the order they opened.
    const auto ends = heardUntilAnEnd();
    ASSERT_EQ (textOf (ends), "end " + h (resonance) + ", end " + h (cutoff));
    EXPECT_GE (ends[0].atMs, lastChange + quietMs);

    // Every gesture that ended early ended after a quiet spell of its own.
    const auto count = [&] (const char* kind)
    {
        return std::count_if (heard.begin(), heard.end(), [kind] (auto& e) { return e.text.rfind (kind, 0) == 0; });
    };
    EXPECT_EQ (count ("begin"), 2 + count ("end"));
    if (longestGap < quietMs)
        EXPECT_EQ (count ("end"), 0);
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

    EXPECT_EQ (hostHeardEvents (4), "begin 12, value 12 0.062, begin " + h (cutoff) + ", value " + h (cutoff) + " 0.915");
    EXPECT_EQ (p.model.programBank->editBuffer[12], 2);
    EXPECT_EQ (p.model.programBank->editBuffer[cutoff], 150);
    EXPECT_EQ (p.model.takeStateCodes(), (std::vector<StateCode> { 0x10000000u + 12 * 256 + 2, 0x10000000u + (StateCode) cutoff * 256 + 150 }));
    EXPECT_EQ (textOf (heardUntilAnEnd()), "end 12, end " + h (cutoff));

    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (rig.synth.receivedMessages().empty());
}

TEST_F (HostGestures, AValueFromTheSynthAboveAByteShowsTheInterfaceTheByteStored)
{
    // 300 keeps its low eight bits, 44, in the edit buffer; the interface must show 44.
    rig.synth.moveKnob (p.model.nrpnOfParameter[cutoff], 300);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return p.model.editBufferByte (cutoff) == 44; }));
    EXPECT_EQ (p.model.takeStateCodes(), (std::vector<StateCode> { 0x10000000u + (StateCode) cutoff * 256 + 44 }));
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

    EXPECT_EQ (hostHeardEvents (3), "begin 873, value 873 0.635, display");
    EXPECT_EQ (textOf (heardUntilAnEnd()), "end 873");
    EXPECT_TRUE (host->allOnMessageThread());
    EXPECT_EQ (p.getParameterText (873), "F2:8");

    // The host call-back found the program already selected: nothing more went out.
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (rig.synth.receivedMessages().empty());
    EXPECT_EQ (p.model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });
}

// A host deactivates a plug-in before it tears it down, and tears it down on its own
// thread. On Linux, with no editor open, the plug-in's messages run on a thread of the
// plug-in's own, so a telling still in progress there, or one that starts after the
// deactivation, would reach the wrapper while the host frees it (the stress run's
// crash). Deactivation ends the telling; activation hands on what waited meanwhile.
TEST_F (HostGestures, ADeactivatedProcessorTellsTheHostNothingUntilActivatedAgain)
{
    p.prepareToPlay (48000.0, 256);
    p.releaseResources();
    p.model.programChangeToHost = true;

    // From the interface, the synth's NRPN and a program echo on the MIDI input thread.
    p.cableChanged (cutoff, 40, true, true, true);
    p.model.queueNrpnEntry (cutoff * 4095 + 50);
    std::thread midiInput ([&] { p.model.selectProgram (5 * 99 + 7, false, true); });
    midiInput.join();

    EXPECT_EQ (hostHeardWithin (300), "");
    EXPECT_EQ (p.model.programBank->editBuffer[cutoff], 50);   // the changes themselves took effect
    EXPECT_EQ (p.model.currentBank, 5);

    p.prepareToPlay (48000.0, 256);
    // In the order they came, the synth's value last (its change message was delivered
    // after the echo had been handed over).
    EXPECT_EQ (hostHeardEvents (8), "begin " + h (cutoff) + ", value " + h (cutoff) + " 0.244, end " + h (cutoff)
                                    + ", begin 873, value 873 0.635"
                                    + ", begin " + h (cutoff) + ", value " + h (cutoff) + " 0.305, display");
    EXPECT_EQ (textOf (heardUntilAnEnd()), "end 873, end " + h (cutoff));
    EXPECT_TRUE (host->allOnMessageThread());
}

TEST_F (HostGestures, DeactivationWaitsForATellingInProgress)
{
    // Stands for the wrapper: it is still inside a telling when the host, on its own
    // thread, deactivates the plug-in (and would next free the wrapper).
    struct SlowHost : juce::AudioProcessorListener
    {
        juce::WaitableEvent telling, deactivated;
        std::atomic<bool> told { false };
        bool deactivatedMeanwhile = false;

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override
        {
            told = true;
            telling.signal();
            deactivatedMeanwhile = deactivated.wait (300) || deactivatedMeanwhile;
        }
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    } slowHost;

    p.prepareToPlay (48000.0, 256);
    p.addListener (&slowHost);

    std::thread hostThread ([&]
    {
        ASSERT_TRUE (slowHost.telling.wait (5000));
        p.releaseResources();
        slowHost.deactivated.signal();
    });

    p.editBufferReplaced();   // the host must read the values again: told from the message thread
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return slowHost.told.load(); }));
    hostThread.join();
    p.removeListener (&slowHost);

    EXPECT_FALSE (slowHost.deactivatedMeanwhile);
}
