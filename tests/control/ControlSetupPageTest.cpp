// The control build's setup page, opened from the main window: one option (program
// change with automation), no clock, thru or latency, and the thru codes the
// instrument's page reports are ignored.
#include <gtest/gtest.h>

#include "controls/Check_But.h"
#include "core/files/SettingsBlock.h"
#include "mainwindow/MIDI_Setup.h"
#include "pages/EditorPanel.h"
#include "support/EditorRig.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // Id handed to the main window along with the "MIDI" button; each press through it toggles the
    // setup page.
    constexpr int midiButton = 77;

    // SetUp ends each test early unless EditorRig reports connected and has an editor.
    struct ControlSetupPage : ::testing::Test, EditorRig
    {
        void SetUp() override
        {
            ASSERT_TRUE (connected);
            ASSERT_NE (editor, nullptr);
        }

        // Calls the main window's button handler directly with a temporary button, rather than
        // clicking anything on screen.
        void pressMidiButton()
        {
            QorBut button ("MIDI", midiButton);
            main().qorButChanged (&button);
        }

        // Reads the byte back from the settings file on disk, so a check sees what was saved and
        // not only model.settings.
        static int savedSettingsByte (std::size_t index)
        {
            return SettingsBlock::byteAt (MidiCntrState::loadFileData (MidiCntrState::getSettingsFile()), index);
        }
    };
}

TEST_F (ControlSetupPage, TheMidiButtonTogglesAPageWithOneOptionAndNoClockThruOrLatency)
{
    // Set before opening, so the page's one box must come up ticked.
    model.programChangeToHost = true;
    // Opening the page should ask the synth for its identity once; the count is compared again
    // after settle.
    const int requests = identityRequestsReceived();
    pressMidiButton();
    ASSERT_TRUE (main().setupShown);
    ASSERT_TRUE (main().setupPage);
    auto& page = *main().setupPage;
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), main().getLocalBounds());

    // Every Check_But child is collected, so the page is shown to hold exactly one box.
    std::vector<Check_But*> boxes;
    for (auto* child : page.getChildren())
        if (auto* box = dynamic_cast<Check_But*> (child))
            boxes.push_back (box);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0], &page.programChangeBox);
    EXPECT_EQ (page.programChangeBox.label, "Control Program Change with Automation");
    EXPECT_EQ (page.programChangeBox.getBounds(), juce::Rectangle<int> (390, 60, 300, 18));
    EXPECT_TRUE (page.programChangeBox.ticked);
    EXPECT_EQ (page.clockBox, nullptr);
    EXPECT_EQ (page.thruHostToOutBox, nullptr);
    EXPECT_EQ (page.thruInToHostBox, nullptr);
    EXPECT_EQ (page.latencyPanel, nullptr);
    EXPECT_EQ (page.latencyBroadcaster(), nullptr);

    settle();
    EXPECT_EQ (identityRequestsReceived(), requests + 1);

    // Closing writes the ports file, SysEx mode included.
    page.handleSysexMenuResult (2);
    // The ports file is removed first, so finding it again proves the close wrote it.
    MidiCntrState::getPortsFile().deleteFile();
    pressMidiButton();
    EXPECT_FALSE (main().setupShown);
    EXPECT_FALSE (main().setupPage);
    EXPECT_TRUE (MidiCntrState::getPortsFile().existsAsFile());

    // Nothing opens over the write dialog, from the button or otherwise.
    main().showWriteDialog (true);
    pressMidiButton();
    // The other way in is refused as well while the write dialog is up.
    main().showPanel (104, true, 0);
    EXPECT_FALSE (main().setupShown);
    EXPECT_FALSE (main().setupPage);
}

TEST_F (ControlSetupPage, TheBoxReports212AndSetsByte11SavesAndAsksForTheSynth)
{
    model.programChangeToHost = false;
    pressMidiButton();
    auto& page = *main().setupPage;
    settle();

    // Ticks then unticks, starting from programChangeToHost false; the assert makes sure each
    // click flips the box.
    for (const bool on : { true, false })
    {
        const int requests = identityRequestsReceived();
        ASSERT_NE (page.programChangeBox.ticked, on);
        click (page.programChangeBox, 5, 5);
        settle();
        // The page reports the change as a code and value pair, which must reach the model flag,
        // the settings byte in memory and on disk, and one identity request.
        EXPECT_EQ (page.code, SetupCode::programChange);
        EXPECT_EQ (page.value, on ? 1 : 0);

        EXPECT_EQ (model.programChangeToHost.load(), on);
        EXPECT_EQ (SettingsBlock::byteAt (model.settings, SettingsBlock::programChangeFlag), on ? 1 : 0);
        EXPECT_EQ (savedSettingsByte (SettingsBlock::programChangeFlag), on ? 1 : 0);
        EXPECT_EQ (identityRequestsReceived(), requests + 1);
        EXPECT_TRUE (main().setupShown);
    }
}

TEST_F (ControlSetupPage, ThruCodesAreIgnored)
{
    pressMidiButton();
    auto& page = *main().setupPage;
    settle();
    const auto settingsBefore = model.settings;
    // Deleting the file lets the checks show that neither code caused a save.
    MidiCntrState::getSettingsFile().deleteFile();

    for (const int code : { 202, 210 })
    {
        const int requests = identityRequestsReceived();
        // The page's broadcast is faked by setting code and value and sending the change message,
        // as the click did in the test above.
        page.code = code;
        page.value = 1;
        page.sendChangeMessage();
        settle();

        EXPECT_EQ (model.settings, settingsBefore) << code;
        EXPECT_FALSE (MidiCntrState::getSettingsFile().existsAsFile()) << code;
        EXPECT_EQ (identityRequestsReceived(), requests) << code;
        // Ignored codes also leave the page open.
        EXPECT_TRUE (main().setupShown) << code;
    }
}

// Pictures of the control build's window and of its setup page over it, at zoom 1.0 and
// 0.5, written into gallery/ beside the test program for a person to look at.
TEST_F (ControlSetupPage, WritesPicturesOfTheWindowAndThePage)
{
    // Every page must be laid out before the pictures are taken.
    EXPECT_TRUE (pagesLaidOut (main()));
    EXPECT_TRUE (writeGalleryPicture (*editor, "control_window.png", 1.0f));
    EXPECT_TRUE (writeGalleryPicture (*editor, "control_window_half.png", 0.5f));

    pressMidiButton();
    // Settles before the page is pictured, as the other tests do after opening it.
    settle();
    EXPECT_TRUE (writeGalleryPicture (*editor, "control_setup_page.png", 1.0f));
    EXPECT_TRUE (writeGalleryPicture (*editor, "control_setup_page_half.png", 0.5f));
    // The page's own corner of the window, at full size.
    EXPECT_TRUE (writeGalleryPicture (*editor, "control_setup_page_detail.png", 1.0f, { 0, 0, 840, 500 }));
}
