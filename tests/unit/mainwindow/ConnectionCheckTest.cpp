// The connection check against the virtual synth: the settings it lists, its heights,
// giving up with the help link, and a click that stops it.
#include <gtest/gtest.h>

#include "mainwindow/MIDI_scan.h"
#include "support/SetupPageRig.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    struct ConnectionCheck : ::testing::Test
    {
        ConnectionCheck()
        {
            // Records each address the scan asks to open, so the help link's target can be checked
            // without anything being opened.
            scan.openUrl = [this] (const juce::URL& url) { opened.add (url.toString (false)); };
        }

        // Globals 5, 6 and 7 are the parameter send, parameter receive and controller send/receive
        // settings, as the case table below shows; (0, 0, 1) is the setting that gives no problem
        // lines.
        void holdGlobals (int paramSend, int paramReceive, int controllers)
        {
            setup.synth().setGlobal (5, paramSend);
            setup.synth().setGlobal (6, paramReceive);
            setup.synth().setGlobal (7, controllers);
        }

        // One step that sends, the synth's answer, then the step that judges it.
        void stepThroughAnAnswer()
        {
            scan.timerCallback();
            EXPECT_TRUE (scan.checking);
            setup.settle();
            // Waits until the model has counted a global dump, so the second timer step judges a
            // received answer rather than sending again.
            ASSERT_TRUE (pumpUntil ([this] { return setup.model->globalDumpsReceived.load() > 0; }));
            scan.timerCallback();
        }

        SetupPageRig setup;
        MIDI_scan scan { *setup.model };
        // Counts the change reports the scan broadcasts; deliver() returns how many arrived.
        ChangeCounter reports { scan };
        juce::StringArray opened;
    };
}

TEST_F (ConnectionCheck, RightGlobalsCloseThePanelWithoutAList)
{
    holdGlobals (0, 0, 1);
    stepThroughAnAnswer();
    EXPECT_FALSE (scan.checking);
    EXPECT_TRUE (scan.problems.isEmpty());
    // A clean answer closes the check with exactly one report, after one identity request and one
    // global request.
    EXPECT_EQ (reports.deliver(), 1);
    EXPECT_EQ (setup.identityRequestsReceived(), 1);
    EXPECT_EQ (setup.globalRequestsReceived(), 1);
}

TEST_F (ConnectionCheck, ListsEachWrongSettingInOrderAndGrowsToHoldThem)
{
    struct Case { int send, receive, controllers; juce::StringArray lines; int height; };
    const Case cases[] = {
        { 0, 0, 0, { "- MIDI Controller Send/Receive = ON" }, 70 },
        { 1, 3, 0, { "- MIDI Controller Send/Receive = ON", "- Parameter send = NRPN", "- Parameter Receive = ALL" }, 110 },
        { 2, 0, 1, { "- Parameter send = NRPN" }, 70 },
    };

    for (const auto& c : cases)
    {
        // A block of 100 zeroed bytes with only indices 5 to 7 set, so problemsIn is checked apart
        // from any synth.
        juce::MemoryBlock globals (100, true);
        static_cast<juce::uint8*> (globals.getData())[5] = (juce::uint8) c.send;
        static_cast<juce::uint8*> (globals.getData())[6] = (juce::uint8) c.receive;
        static_cast<juce::uint8*> (globals.getData())[7] = (juce::uint8) c.controllers;
        EXPECT_EQ (MIDI_scan::problemsIn (globals), c.lines);
    }

    holdGlobals (1, 3, 0);
    stepThroughAnAnswer();
    EXPECT_EQ (scan.problems, cases[1].lines);
    // One line gives 70 and three give 110, so each extra line adds 20.
    EXPECT_EQ (scan.getHeight(), 110);
    // Listing problems sends no report and stops the timer, leaving the panel open.
    EXPECT_EQ (reports.deliver(), 0);
    EXPECT_FALSE (scan.isTimerRunning());
}

TEST_F (ConnectionCheck, GivesUpAfterAllCyclesAndOffersTheHelpLink)
{
    scan.cycles = 2;
    scan.requestsPerCycle = 3;
    // No answer ever arrives, so every step only sends.
    setup.synth().dropReplies (1000);

    // With 2 cycles of 3 requests plus one more step each, that makes 8 steps without giving up.
    // The ninth step gives up, after 2 × 3 = 6 identity and 6 global requests.
    const int stepsBeforeGivingUp = scan.cycles * (scan.requestsPerCycle + 1);
    for (int step = 0; step < stepsBeforeGivingUp; ++step)
        scan.timerCallback();
    EXPECT_FALSE (scan.gaveUp);
    EXPECT_FALSE (scan.helpLink->isVisible());

    scan.timerCallback();
    EXPECT_TRUE (scan.gaveUp);
    EXPECT_FALSE (scan.checking);
    EXPECT_TRUE (scan.helpLink->isVisible());
    EXPECT_GE (scan.getHeight(), 85);
    setup.settle();
    EXPECT_EQ (setup.identityRequestsReceived(), 6);
    EXPECT_EQ (setup.globalRequestsReceived(), 6);

    scan.helpLink->triggerClick();
    EXPECT_TRUE (pumpUntil ([this] { return ! opened.isEmpty(); }));
    EXPECT_EQ (opened, juce::StringArray (MIDI_scan::helpPageAddress));
}

TEST_F (ConnectionCheck, AClickWhileScanningStopsTheRequests)
{
    scan.start();
    scan.timerCallback();
    ASSERT_TRUE (scan.checking);
    // (20, 20) lies inside the panel.
    click (scan, 20, 20);
    EXPECT_FALSE (scan.isTimerRunning());
    EXPECT_EQ (reports.deliver(), 1);
}
