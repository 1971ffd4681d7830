// The main window's side of the setup page, the latency panel and the connection check:
// opening and closing them, carrying their reports out, the status line, and closing a
// panel from inside its own broadcast without pulling it away under that broadcast.
#include <gtest/gtest.h>

#include "core/files/PortSettings.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/MIDI_Sync.h"
#include "mainwindow/MIDI_scan.h"
#include "mainwindow/MainComp.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"
#include "support/EditorRig.h"

using namespace vantortest;

namespace
{
    // A listener placed after the main window in a panel's broadcast: it sees whether
    // the panel is still whole once the main window's handler has returned.
    struct CalledAfterMain : juce::ChangeListener
    {
        CalledAfterMain (juce::ChangeBroadcaster& b, juce::Component& panelToWatch, juce::ChangeListener& main)
            : panel (&panelToWatch)
        {
            // Listeners are called last added first.
            b.removeChangeListener (&main);
            b.addChangeListener (this);
            b.addChangeListener (&main);
        }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            ++calls;
            panelWholeWhenCalled = panel != nullptr;
        }

        juce::Component::SafePointer<juce::Component> panel;
        int calls = 0;
        bool panelWholeWhenCalled = false;
    };

    struct MainWindowSetup : ::testing::Test, EditorRig
    {
        void SetUp() override { ASSERT_TRUE (connected); }

        MIDI_Setup& openPage()
        {
            main().showPanel (104, true, 0);
            return *main().setupPage;
        }
    };
}

TEST_F (MainWindowSetup, PageCoversTheWindowShowsThePortsAndFollowsTheSynthState)
{
    const int requests = identityRequestsReceived();
    auto& page = openPage();
    EXPECT_TRUE (main().setupShown);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), main().getLocalBounds());
    EXPECT_EQ (page.outputList[page.chosenOutput], "Pro 2");
    EXPECT_TRUE (page.inputOpen && page.outputOpen);

    // Opening asks for the synth; the status line tells the answer, as the strip does.
    settle();
    EXPECT_EQ (identityRequestsReceived(), requests + 1);
    EXPECT_EQ (page.statusLabel.text, MainComp::onLineText);
    model.postStateCode ((int) StateCodes::identitySent);
    dispatchPendingMessages();
    EXPECT_EQ (page.statusLabel.text, MainComp::offLineText);

    // The page follows the window's size.
    editor->setSize (1100, 720);
    EXPECT_EQ (page.getBounds(), main().getLocalBounds());
}

TEST_F (MainWindowSetup, ReportsAreCarriedOutAndOkClosesThePageAfterItsBroadcast)
{
    auto& page = openPage();
    settle();

    // Output "NONE": the output closes and its lamp goes off.
    page.handlePortMenuResult (SetupCode::outputPort, 1);
    dispatchPendingMessages();
    EXPECT_FALSE (model.ports->outputOpen.load());
    EXPECT_FALSE (page.outputOpen);
    EXPECT_EQ (model.portSettings[1], "NONE");

    // An option: flag, byte, and the settings saved.
    const bool clockWas = model.clockOn.load();
    click (*page.clockBox, 5, 5);
    dispatchPendingMessages();
    EXPECT_EQ (model.clockOn.load(), ! clockWas);
    EXPECT_EQ (SettingsBlock::byteAt (model.settings, SettingsBlock::clockFlag), clockWas ? 0 : 1);

    // OK: the page is hidden and forgotten at once, but stays whole until every listener
    // of its broadcast has been called; then it is deleted and the SysEx mode is saved.
    page.handleSysexMenuResult (2);
    CalledAfterMain after { page, page, main() };
    juce::Component::SafePointer<MIDI_Setup> watched (&page);
    click (page.okButton, 5, 5);
    page.dispatchPendingMessages();

    EXPECT_FALSE (main().setupShown);
    EXPECT_FALSE (main().setupPage);
    EXPECT_EQ (after.calls, 1);
    EXPECT_TRUE (after.panelWholeWhenCalled);
    ASSERT_NE (watched, nullptr);
    EXPECT_FALSE (watched->isVisible());
    EXPECT_EQ (watched->getParentComponent(), nullptr);

    dispatchPendingMessages();
    EXPECT_EQ (watched, nullptr);
    const auto fields = PortSettings::parse (MidiCntrState::loadFileData (MidiCntrState::getPortsFile()),
                                             PortSettings::initialStrings());
    EXPECT_EQ (fields.strings[3], "1");
}

TEST_F (MainWindowSetup, LatencyReportsReachTheModelAndAClosedPageOpensAnew)
{
    auto& page = openPage();
    ASSERT_NE (page.sync, nullptr);
    page.sync->preset = 402;
    page.sync->latencies = { 10, 20, 30, 40, 50, 60, 70 };
    page.sync->sendChangeMessage();
    dispatchPendingMessages();
    EXPECT_EQ (model.latencyPreset.load(), 402);
    EXPECT_EQ (SettingsBlock::readInt32 (model.settings, SettingsBlock::userLatency), 70);
    EXPECT_EQ (SettingsBlock::readInt32 (model.settings, SettingsBlock::latencyMarker), 333);

    main().showPanel (104, false, 0);
    EXPECT_FALSE (main().setupPage);
    dispatchPendingMessages();
    main().showPanel (104, true, 0);
    EXPECT_TRUE (main().setupPage);
}

TEST_F (MainWindowSetup, ConnectionCheckClosesItselfThroughTheWindow)
{
    rig.synth.setGlobal (5, 0);
    rig.synth.setGlobal (6, 0);
    rig.synth.setGlobal (7, 1);
    model.synthAnswered = false;

    main().openMidiScan (true);
    ASSERT_TRUE (main().scanPanel);
    auto& scan = *main().scanPanel;
    EXPECT_TRUE (model.scanPanelOpen.load());
    EXPECT_TRUE (scan.isVisible());
    EXPECT_EQ (scan.getParentComponent(), &main());

    // Right globals: the panel reports and the window closes it after the report.
    juce::Component::SafePointer<MIDI_scan> watched (&scan);
    CalledAfterMain after { scan, scan, main() };
    ASSERT_TRUE (pumpUntil ([this] { return ! model.scanPanelOpen.load(); }));
    EXPECT_FALSE (main().scanPanel);
    EXPECT_EQ (after.calls, 1);
    EXPECT_TRUE (after.panelWholeWhenCalled);
    dispatchPendingMessages();
    EXPECT_EQ (watched, nullptr);

    // A click closes a panel still scanning, the same way.
    rig.synth.setGlobal (7, 0);
    main().openMidiScan (true);
    ASSERT_TRUE (main().scanPanel);
    juce::Component::SafePointer<MIDI_scan> second (main().scanPanel.get());
    press (*main().scanPanel, 20, 20);
    dispatchPendingMessages();
    EXPECT_FALSE (model.scanPanelOpen.load());
    EXPECT_FALSE (main().scanPanel);
    dispatchPendingMessages();
    EXPECT_EQ (second, nullptr);
}

TEST_F (MainWindowSetup, AboutPanelClosedByItsOwnClickStaysWholeThroughItsBroadcast)
{
    main().showPanel (102, true, 0);
    ASSERT_NE (main().aboutPanel, nullptr);
    auto& about = *main().aboutPanel;
    juce::Component::SafePointer<AboutPanel> watched (&about);
    CalledAfterMain after { about, about, main() };

    about.sendChangeMessage();
    about.dispatchPendingMessages();
    EXPECT_EQ (main().aboutPanel, nullptr);
    EXPECT_EQ (after.calls, 1);
    EXPECT_TRUE (after.panelWholeWhenCalled);
    dispatchPendingMessages();
    EXPECT_EQ (watched, nullptr);
}

namespace
{
    // The first opening after a start-up that found a damaged settings file, with the
    // synth not yet connected: the About panel and the connection check open together.
    // The check's steps are driven here, one call a step.
    struct FirstOpening : ::testing::Test
    {
        static bool writeShortSettingsFile (const TestHome& h)
        {
            const auto folder = h.settingsFolder();
            return folder.createDirectory() && folder.getChildFile ("did2vantorst.dat").replaceWithData ("\xff\xff", 2);
        }

        ~FirstOpening() override
        {
            editor.reset();
            dispatchPendingMessages();
        }

        void open()
        {
            ASSERT_TRUE (settingsDamaged);
            ASSERT_TRUE (model.settingsWereReset);
            editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
            ASSERT_NE (main().aboutPanel, nullptr);
            ASSERT_TRUE (main().aboutPanel->autoCloseArmed);
            ASSERT_TRUE (main().scanPanel);
            scan = main().scanPanel.get();
            scan->stopTimer();
        }

        void closeAboutByItsTimer()
        {
            main().aboutPanel->timerCallback();
            ASSERT_TRUE (pumpUntil ([this] { return main().aboutPanel == nullptr; }));
        }

        MainComp& main() { return *dynamic_cast<MainComp*> (editor->getContent()); }

        TestHome home;
        const bool settingsDamaged = writeShortSettingsFile (home);
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        MidiCntrState& model = processor.model;
        std::unique_ptr<VantorAudioProcessorEditor> editor;
        juce::Component::SafePointer<MIDI_scan> scan;
    };
}

TEST_F (FirstOpening, TheCheckOutlivesTheAboutPanelAndShowsNotConnectedUntilClicked)
{
    ASSERT_NO_FATAL_FAILURE (open());
    scan->timerCallback();
    ASSERT_TRUE (scan->checking);

    closeAboutByItsTimer();
    ASSERT_NE (scan, nullptr);
    EXPECT_TRUE (model.scanPanelOpen.load());
    EXPECT_TRUE (scan->isVisible());

    for (int step = 0; step < 1000 && ! scan->gaveUp; ++step)
        scan->timerCallback();
    EXPECT_TRUE (scan->gaveUp);
    EXPECT_TRUE (scan->helpLink->isVisible());

    dispatchPendingMessages();
    ASSERT_NE (scan, nullptr);
    EXPECT_TRUE (main().scanPanel);

    press (*scan, 20, 20);
    EXPECT_TRUE (pumpUntil ([this] { return ! model.scanPanelOpen.load(); }));
    EXPECT_FALSE (main().scanPanel);
}

TEST_F (FirstOpening, AListOfSettingsShownBeforeTheAboutPanelClosesStays)
{
    ASSERT_NO_FATAL_FAILURE (open());
    rig.synth.setGlobal (5, 0);
    rig.synth.setGlobal (6, 0);
    rig.synth.setGlobal (7, 0);
    ASSERT_TRUE (rig.connect (model));

    scan->timerCallback();
    ASSERT_TRUE (rig.settle());
    ASSERT_TRUE (pumpUntil ([this] { return model.globalDumpsReceived.load() > 0; }));
    scan->timerCallback();
    ASSERT_EQ (scan->problems, juce::StringArray ("- MIDI Controller Send/Receive = ON"));

    closeAboutByItsTimer();
    dispatchPendingMessages();
    ASSERT_NE (scan, nullptr);
    EXPECT_TRUE (model.scanPanelOpen.load());
    EXPECT_EQ (scan->getHeight(), 70);
}

// Hosts build a window and delete it unseen only to learn that the plug-in has one
// (Ardour, and hosts on the framework's own hosting, ask so before every opening).
// Such a window leaves the About panel and the connection check to the window the user
// sees; one that was on the screen takes them with it.
TEST_F (FirstOpening, AWindowNeverOnTheScreenLeavesTheAboutPanelAndTheCheckToTheNext)
{
    for (int probe = 0; probe < 3; ++probe)
    {
        ASSERT_NO_FATAL_FAILURE (open());
        editor.reset();
        dispatchPendingMessages();
        EXPECT_FALSE (model.aboutShown.load());
        EXPECT_FALSE (model.scanPanelOpen.load());
    }

    ASSERT_NO_FATAL_FAILURE (open());
    main().noteOnScreen();
    editor.reset();
    dispatchPendingMessages();
    EXPECT_TRUE (model.aboutShown.load());
    // Closed while it still checked: the next window does not open it again.
    EXPECT_TRUE (model.scanPanelOpen.load());
    editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
    EXPECT_EQ (main().aboutPanel, nullptr);
    EXPECT_FALSE (main().scanPanel);
}

// A host that scans in its own process builds an instance of its own first: that one
// finds the settings file too short and leaves a whole one behind, so the user's
// instance finds nothing to reset. The check is still owed, and the user's first editor
// on the screen shows it; later ones do not.
TEST (ConnectionCheckOwed, AnInstanceTheHostBuiltFirstLeavesTheCheckToTheUsersEditor)
{
    TestHome home;
    ASSERT_TRUE (FirstOpening::writeShortSettingsFile (home));
    VirtualSynthRig rig;

    {
        VantorAudioProcessor scan;
        EXPECT_TRUE (scan.model.settingsWereReset.load());
    }

    const auto scanPanelOf = [] (juce::AudioProcessorEditor& e)
    {
        return dynamic_cast<MainComp*> (dynamic_cast<VantorAudioProcessorEditor&> (e).getContent())->scanPanel.get();
    };

    VantorAudioProcessor user;
    EXPECT_FALSE (user.model.settingsWereReset.load());
    {
        std::unique_ptr<juce::AudioProcessorEditor> probe (user.createEditor());
        EXPECT_NE (scanPanelOf (*probe), nullptr);
    }
    dispatchPendingMessages();

    std::unique_ptr<juce::AudioProcessorEditor> editor (user.createEditor());
    ASSERT_NE (scanPanelOf (*editor), nullptr);
    dynamic_cast<MainComp*> (dynamic_cast<VantorAudioProcessorEditor&> (*editor).getContent())->noteOnScreen();
    editor.reset();
    dispatchPendingMessages();

    VantorAudioProcessor later;
    editor.reset (later.createEditor());
    EXPECT_EQ (scanPanelOf (*editor), nullptr);
    editor.reset();
    dispatchPendingMessages();
}
