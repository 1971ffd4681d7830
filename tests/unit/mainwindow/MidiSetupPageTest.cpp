// The MIDI setup page and what the main window does with its reports: ports chosen by
// the names the page showed, options stored and saved, the SysEx size, GLOBALS.
#include <gtest/gtest.h>

#include "core/files/PortSettings.h"
#include "core/files/SettingsBlock.h"
#include "mainwindow/Global_Container.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/SetupPageEvents.h"
#include "support/SetupPageRig.h"
#include "support/SyntheticMouse.h"
#include "support/ThreadStartFaults.h"

using namespace vantortest;

namespace
{
    // Fixture that gives each test a rig, a MIDI_Setup page over the rig's model and a counter of
    // the page's reports; members are built in declaration order, so the page can take the rig's
    // model and the counter can watch the finished page.
    struct SetupPage : ::testing::Test
    {
        SetupPage()
        {
            // The page gets the size the tests' fixed coordinates assume: the frames compared over
            // black and white, the presses beside the port fields and the globals panel's bounds.
            page.setBounds (0, 0, 830, 640);
            // The port lists are filled before any test runs, so each test starts with the devices
            // already shown.
            page.fillFromModel();
        }

        // The page's report as the main window receives it.
        bool deliverAndApply()
        {
            // deliver returns how many reports the page sent; with none there is nothing for the
            // main window to act on, so apply is not called.
            if (reports.deliver() == 0)
                return false;
            const bool handled = SetupPageEvents::apply (*setup.model, page);
            // Settling after apply lets ports opened or closed and messages sent reach the synth
            // before the test checks it.
            setup.settle();
            return handled;
        }

        juce::MemoryBlock settingsFile() const
        {
            // Reads back the file on disk, so a test can tell a saved byte apart from one only
            // changed in memory.
            return MidiCntrState::loadFileData (MidiCntrState::getSettingsFile());
        }

        SetupPageRig setup;
        MIDI_Setup page { *setup.model };
        ChangeCounter reports { page };
    };
}

TEST_F (SetupPage, ShowsTheOpenPortsByNameWithLitLampsAndNoneOtherwise)
{
    // Index 0 is always NONE, and the devices follow in the backend's order.
    EXPECT_EQ (page.inputList, juce::StringArray ({ "NONE", "Pro 2", "Loop B" }));
    EXPECT_EQ (page.outputList, juce::StringArray ({ "NONE", "Pro 2", "Loop B" }));
    EXPECT_EQ (page.inputList[page.chosenInput], "Pro 2");
    EXPECT_EQ (page.outputList[page.chosenOutput], "Pro 2");
    EXPECT_TRUE (page.inputOpen && page.outputOpen);

    // A second instance whose saved ports name nothing.
    setup.model->portSettings = PortSettings::initialStrings();
    // Saves the all-initial port strings, so the second model below loads a ports file that names
    // no device.
    setup.model->loadOrSavePorts (1);
    MidiCntrState other;
    MIDI_Setup fresh { other };
    fresh.fillFromModel();
    EXPECT_EQ (fresh.inputList[fresh.chosenInput], "NONE");
    EXPECT_EQ (fresh.outputList[fresh.chosenOutput], "NONE");
    EXPECT_FALSE (fresh.inputOpen || fresh.outputOpen);
}

TEST_F (SetupPage, AfterDevicesCameAndWentTheOpenPortsAreShownByTheirOwnDevice)
{
    // Devices arrive in front of the synth's, one of them under the synth's own name.
    auto& backend = *setup.rig.backend;
    backend.addInputDevice ("Newcomer", "newcomer-in", 0);
    backend.addInputDevice ("Pro 2", "second-pro2-in", 1);
    backend.addOutputDevice ("Newcomer", "newcomer-out", nullptr, 0);
    page.fillFromModel();
    // Newcomer and the second "Pro 2" were added at backend indices 0 and 1, so the synth's own
    // "Pro 2" moves to list index 3; the open port is found by its device, not by the first
    // matching name.
    EXPECT_EQ (page.inputList, juce::StringArray ({ "NONE", "Newcomer", "Pro 2", "Pro 2", "Loop B" }));
    EXPECT_EQ (page.chosenInput, 3);
    EXPECT_EQ (page.outputList[page.chosenOutput], "Pro 2");
    EXPECT_TRUE (page.inputOpen && page.outputOpen);

    // A device listed before the open one leaves.
    backend.removeDevice ("newcomer-out");
    // The removed device was listed before the open output, so the indices shift, yet "Pro 2" is
    // still shown as open.
    page.fillFromModel();
    EXPECT_EQ (page.outputList[page.chosenOutput], "Pro 2");
    EXPECT_TRUE (page.outputOpen);

    // The open output's own device leaves: nothing listed is shown as open in its place.
    backend.removeDevice (setup.synth().outputIdentifier());
    page.fillFromModel();
    // Only NONE and Loop B remain, so the choice falls back to index 0 with the lamp off, while
    // the input keeps index 3.
    EXPECT_EQ (page.outputList, juce::StringArray ({ "NONE", "Loop B" }));
    EXPECT_EQ (page.chosenOutput, 0);
    EXPECT_FALSE (page.outputOpen);
    EXPECT_EQ (page.chosenInput, 3);
    EXPECT_TRUE (page.inputOpen);
}

TEST_F (SetupPage, WhatLiesUnderThePageNeverShowsThroughItsFramesOrTheGlobalPanel)
{
    const auto expectSameOverAnyPage = [this] (std::initializer_list<juce::Rectangle<int>> frames)
    {
        // The same page is rendered over two backgrounds: a pixel that differs inside a frame
        // shows the background coming through.
        const auto overBlack = render (page, juce::Colours::black);
        const auto overWhite = render (page, juce::Colours::white);
        for (const auto frame : frames)
        {
            int differing = 0;
            // A 6-pixel margin is left out, so only each frame's interior is compared.
            const auto inside = frame.reduced (6);
            for (int y = inside.getY(); y < inside.getBottom(); ++y)
                for (int x = inside.getX(); x < inside.getRight(); ++x)
                    differing += overBlack.getPixelAt (x, y) != overWhite.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << frame.toString();
        }
    };

    expectSameOverAnyPage ({ { 40, 20, 749, 250 }, { 40, 310, 749, 160 } });
    click (page.globalsButton, 5, 5);
    ASSERT_TRUE (page.globalsShown);
    // With the globals panel shown, the lower frame is replaced by the panel's own bounds.
    expectSameOverAnyPage ({ { 40, 20, 749, 250 }, { 38, 285, 750, 350 } });
}

TEST_F (SetupPage, PortMenusOpenOnlyInsideTheFieldsAndListEveryDevice)
{
    // Flattens the menu to "id text" strings; the IDs start at 1 because a result of 0 means the
    // menu was dismissed.
    const auto items = [this] (int code)
    {
        juce::StringArray texts;
        const auto menu = page.buildPortMenu (code);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);
        return texts;
    };
    EXPECT_EQ (items (SetupCode::outputPort), juce::StringArray ({ "1 NONE", "2 Pro 2", "3 Loop B" }));

    // Presses on the field's edges or beside it report nothing; a dismissed menu neither.
    press (page, 60, 70);
    press (page, 350, 70);
    press (page, 200, 100);
    // Result 0 is a dismissed menu, so it must not report.
    page.handlePortMenuResult (SetupCode::inputPort, 0);
    EXPECT_EQ (reports.deliver(), 0);
}

TEST_F (SetupPage, ChoosingNoneClosesTheOutputAndNothingMoreReachesIt)
{
    // Menu ID 1 is NONE and gives value 0: the value is the menu ID minus one.
    page.handlePortMenuResult (SetupCode::outputPort, 1);
    EXPECT_EQ (page.code, SetupCode::outputPort);
    EXPECT_EQ (page.value, 0);
    ASSERT_TRUE (deliverAndApply());

    // An empty identifier means no output is open.
    EXPECT_EQ (setup.openIdentifier (false), "");
    EXPECT_FALSE (page.outputOpen);
    EXPECT_EQ (page.chosenOutput, 0);
    // Slot 1 of the port settings holds the output's name.
    EXPECT_EQ (setup.model->portSettings[1], "NONE");

    setup.synth().clearLogs();
    setup.model->sendNrpn (1024, 3);
    setup.model->sendIdentityRequest();
    setup.settle();
    // After clearing the logs, neither an NRPN nor an identity request may reach the closed
    // output.
    EXPECT_TRUE (setup.synth().receivedMessages().empty());
}

// An output chosen while its sending thread cannot start (no memory, no thread left) is
// shown as not open, its lamp off, and nothing reaches it; the synth is not asked and
// stays off-line. Chosen again once threads can be made, it opens.
TEST_F (SetupPage, AnOutputWhoseThreadCannotStartShowsNotOpenUntilChosenAgain)
{
    // Each failure kind runs the same steps; the guard lives only in the inner block, so choosing
    // the port a second time runs with thread starts working again.
    for (const auto failure : { FailingThreadStarts::noMemory, FailingThreadStarts::noThread })
    {
        SCOPED_TRACE (failure == FailingThreadStarts::noMemory ? "no memory" : "no thread");
        {
            const FailingThreadStarts noThreads (0, failure);
            page.handlePortMenuResult (SetupCode::outputPort, 2);   // "Pro 2"
            ASSERT_TRUE (deliverAndApply());
        }
        EXPECT_EQ (setup.openIdentifier (false), "");
        EXPECT_FALSE (page.outputOpen);
        // The name stays chosen even though the port did not open.
        EXPECT_EQ (page.outputList[page.chosenOutput], "Pro 2");

        setup.synth().clearLogs();
        setup.model->sendIdentityRequest();
        setup.model->sendNrpn (1024, 3);
        setup.settle();
        EXPECT_TRUE (setup.synth().receivedMessages().empty());
        // No identity request got out, so the synth never answered.
        EXPECT_FALSE (setup.model->synthAnswered.load());

        page.handlePortMenuResult (SetupCode::outputPort, 2);
        ASSERT_TRUE (deliverAndApply());
        EXPECT_EQ (setup.openIdentifier (false), setup.synth().outputIdentifier());
        EXPECT_TRUE (page.outputOpen);
        setup.model->sendIdentityRequest();
        setup.settle();
        // Once the output opens, an identity request gets the synth's answer.
        EXPECT_TRUE (setup.model->synthAnswered.load());
    }
}

TEST_F (SetupPage, APortIsFoundByTheNameShownEvenAfterTheDeviceListChanged)
{
    // A device arrives in front of the others after the page listed them.
    setup.rig.backend->addOutputDevice ("Newcomer", "newcomer-out", nullptr, 0);
    // Newcomer now sits in front, so the current index 3 would no longer be Loop B; the port is
    // looked up by the name the page showed.
    page.handlePortMenuResult (SetupCode::outputPort, 3);        // "Loop B" as shown
    ASSERT_TRUE (deliverAndApply());
    EXPECT_EQ (setup.openIdentifier (false), "loop-b-out");
    EXPECT_TRUE (page.outputOpen);
    EXPECT_EQ (setup.model->portSettings[1], "Loop B");

    // The shown device has gone: nothing opens in its place and the lamp is off.
    setup.rig.backend->removeDevice (setup.synth().inputIdentifier());
    page.handlePortMenuResult (SetupCode::inputPort, 2);         // "Pro 2" as shown
    ASSERT_TRUE (deliverAndApply());
    // The shown input has gone: no other device is opened in its place.
    EXPECT_EQ (setup.openIdentifier (true), "");
    EXPECT_FALSE (page.inputOpen);
    EXPECT_EQ (page.chosenInput, 1);
}

TEST_F (SetupPage, OptionsSetTheirFlagAndByteSaveTheSettingsAndAskForTheSynth)
{
    // Each case ties a checkbox to its report code, its byte in the settings block and a reader
    // for the model's flag.
    struct Case { Check_But* box; int code; std::size_t byte; std::function<bool()> flag; };
    auto& m = *setup.model;
    const Case cases[] = {
        { page.thruHostToOutBox.get(), SetupCode::thruHostToOut, SettingsBlock::thruHostToOutFlag, [&m] { return m.thruHostToOut.load(); } },
        { page.clockBox.get(),         SetupCode::clock,         SettingsBlock::clockFlag,         [&m] { return m.clockOn.load(); } },
        { page.thruInToHostBox.get(),  SetupCode::thruInToHost,  SettingsBlock::thruInToHostFlag,  [&m] { return m.thruInToHost.load(); } },
        { &page.programChangeBox,      SetupCode::programChange, SettingsBlock::programChangeFlag, [&m] { return m.programChangeToHost.load(); } },
    };

    for (const auto& c : cases)
    {
        ASSERT_NE (c.box, nullptr);
        const bool before = c.flag();
        EXPECT_EQ (c.box->ticked, before);

        // Two rounds tick and untick, so each case ends in the state it found.
        for (int round = 0; round < 2; ++round)
        {
            // With before false, round 0 expects true and round 1 expects false; with before true,
            // the reverse.
            const bool expected = (round == 0) != before;
            const int requests = setup.identityRequestsReceived();
            click (*c.box, 5, 5);
            // Delivers the box's queued notice, so the page has set its code and value before they
            // are checked.
            c.box->dispatchPendingMessages();
            EXPECT_EQ (page.code, c.code);
            EXPECT_EQ (page.value, expected ? 1 : 0);
            ASSERT_TRUE (deliverAndApply());

            EXPECT_EQ (c.flag(), expected) << c.code;
            EXPECT_EQ (SettingsBlock::byteAt (m.settings, c.byte), expected ? 1 : 0) << c.code;
            EXPECT_EQ (SettingsBlock::byteAt (settingsFile(), c.byte), expected ? 1 : 0) << c.code;
            // Each change of an option sends exactly one identity request.
            EXPECT_EQ (setup.identityRequestsReceived(), requests + 1) << c.code;
        }
    }
}

TEST_F (SetupPage, OkReportsOnlyItsCodeAndOtherCodesDoNothing)
{
    // A preset value shows that OK leaves the value as it is.
    page.value = 77;
    click (page.okButton, 5, 5);
    EXPECT_EQ (page.code, SetupCode::ok);
    EXPECT_EQ (page.value, 77);
    EXPECT_EQ (reports.deliver(), 1);
    // The OK report is not handled by apply.
    EXPECT_FALSE (SetupPageEvents::apply (*setup.model, page));

    const int requests = setup.identityRequestsReceived();
    // A code that apply does not handle changes nothing and sends nothing.
    page.code = 204;
    EXPECT_FALSE (SetupPageEvents::apply (*setup.model, page));
    setup.settle();
    EXPECT_EQ (setup.identityRequestsReceived(), requests);
}

TEST_F (SetupPage, SysexSizeChangesTheFieldReportsNothingAndReachesThePortsFile)
{
    EXPECT_EQ (page.sysexField.text, "SySex Size");
    page.handleSysexMenuResult (2);
    // Menu ID 2 shows "256" and sets chunk mode 1, the ID minus one; none of this goes through a
    // report.
    EXPECT_EQ (page.sysexField.text, "256");
    EXPECT_EQ (setup.model->ports->sysexChunkMode.load(), 1);
    EXPECT_EQ (reports.deliver(), 0);

    // Saving writes the chunk mode into the fourth field of the ports file.
    ASSERT_TRUE (setup.model->loadOrSavePorts (1));
    const auto fields = PortSettings::parse (MidiCntrState::loadFileData (MidiCntrState::getPortsFile()),
                                             PortSettings::initialStrings());
    EXPECT_EQ (fields.strings[3], "1");

    // A dismissed menu leaves the field as it was.
    page.handleSysexMenuResult (0);
    EXPECT_EQ (page.sysexField.text, "256");
}

TEST_F (SetupPage, GlobalsShowsAndHidesThePanelInPlaceOfTheHint)
{
    ASSERT_TRUE (page.glbLabel.isVisible());
    click (page.globalsButton, 5, 5);
    ASSERT_NE (page.globals, nullptr);
    EXPECT_TRUE (page.globalsShown);
    EXPECT_FALSE (page.glbLabel.isVisible());
    EXPECT_EQ (page.globals->getBounds(), juce::Rectangle<int> (38, 285, 750, 350));
    setup.settle();
    // Opening the panel asks the synth once for its identity and once for its globals.
    EXPECT_EQ (setup.identityRequestsReceived(), 1);
    EXPECT_EQ (setup.globalRequestsReceived(), 1);

    click (page.globalsButton, 5, 5);
    // A second click closes the panel and frees it.
    EXPECT_EQ (page.globals, nullptr);
    EXPECT_TRUE (page.glbLabel.isVisible());

    // The close box takes the panel away a moment later, not inside its own click.
    click (page.globalsButton, 5, 5);
    // The press on the close box leaves the panel in place for now; it goes only once the message
    // pump runs, so the panel is not freed while its own mouse handler is still running.
    press (*page.globals, 15, 15);
    EXPECT_NE (page.globals, nullptr);
    EXPECT_TRUE (pumpUntil ([this] { return page.globals == nullptr; }));
    EXPECT_TRUE (page.glbLabel.isVisible());
    // Closing the panel sends no report to the main window.
    EXPECT_EQ (reports.deliver(), 0);
}
