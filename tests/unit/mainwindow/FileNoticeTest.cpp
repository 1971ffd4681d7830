// What the model says about its stored files reaches the keyboard strip's status line:
// notices from before the editor opened show when it opens, each holds the line for a
// while, and the synth's state comes back after the last.
#include <gtest/gtest.h>

#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "core/files/SafeFileIO.h"
#include "mainwindow/MainComp.h"
#include "support/MessagePump.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    struct FileNotices : ::testing::Test
    {
        TestHome home;
        std::unique_ptr<VantorAudioProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;

        MainComp& open()
        {
            editor.reset (processor->createEditor());
            return *dynamic_cast<MainComp*> (dynamic_cast<VantorAudioProcessorEditor&> (*editor).getContent());
        }

        void TearDown() override
        {
            editor.reset();
            dispatchPendingMessages();
        }
    };
}

TEST_F (FileNotices, AFileKeptAsideAtStartUpIsToldWhenTheEditorOpensAndHoldsTheStatusLine)
{
    ASSERT_TRUE (writeWithFolder (MidiCntrState::getBankDataFile(), "Zz", 2));
    processor = std::make_unique<VantorAudioProcessor>();

    auto& main = open();
    auto& strip = *main.keyboard;
    ASSERT_TRUE (pumpUntil ([&] { return strip.getStatusText().contains ("Vir2_oded.dat"); }));
    EXPECT_TRUE (strip.getStatusText().contains (keptAside (MidiCntrState::getBankDataFile())[0].getFileName()));

    // The synth's state waits behind the notice, and comes back after it.
    processor->model.postStateCode ((int) StateCodes::synthAnswered);
    dispatchPendingMessages();
    EXPECT_TRUE (strip.getStatusText().contains ("Vir2_oded.dat"));

    processor->model.postFileNotice ("second notice");
    dispatchPendingMessages();
    main.endFileNotice();
    EXPECT_EQ (strip.getStatusText(), "second notice");
    main.endFileNotice();
    EXPECT_EQ (strip.getStatusText(), MainComp::onLineText);

    // Told once: the next editor of the instance shows the synth's state.
    editor.reset();
    auto& reopened = open();
    dispatchPendingMessages();
    EXPECT_FALSE (reopened.keyboard->getStatusText().contains ("Vir2_oded.dat"));
}

TEST_F (FileNotices, AnEditorGoneBeforeItsNoticeWasOnScreenLeavesItToTheNext)
{
    processor = std::make_unique<VantorAudioProcessor>();
    processor->model.postFileNotice ("first");
    processor->model.postFileNotice ("second");

    // A host that makes an editor only to see that there is one, off screen.
    open();
    editor.reset();

    auto& main = open();
    EXPECT_EQ (main.keyboard->getStatusText(), "first");
    main.endFileNotice();
    EXPECT_EQ (main.keyboard->getStatusText(), "second");
}

TEST_F (FileNotices, ASettingsSaveThatFailsIsTold)
{
    processor = std::make_unique<VantorAudioProcessor>();
    auto& main = open();
    dispatchPendingMessages();

    // A folder where the file was: nothing can be written there.
    ASSERT_TRUE (MidiCntrState::getSettingsFile().deleteFile());
    ASSERT_TRUE (MidiCntrState::getSettingsFile().createDirectory().wasOk());
    EXPECT_FALSE (processor->model.loadOrSaveSettings (1));
    EXPECT_TRUE (pumpUntil ([&] { return main.keyboard->getStatusText() == "The settings could not be saved to \"did2vantorst.dat\""; }));
}
