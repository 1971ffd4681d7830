// What the model says about its stored files reaches the keyboard strip's status line:
// notices from before the editor opened show when it opens, each holds the line for a
// while, and the synth's state comes back after the last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "core/files/KeptNotices.h"
#include "core/files/SafeFileIO.h"
#include "mainwindow/MainComp.h"
#include "support/ChildTest.h"
#include "support/FileSizeLimit.h"
#include "support/MessagePump.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"


using namespace vantortest;

namespace
{
    // Where notices that no editor could show wait for the next one.
    juce::File keptNoticesFile()   { return MidiCntrState::getSettingsFolder().getChildFile ("did2vantornotices.txt"); }

    MainComp& mainOf (juce::AudioProcessorEditor& editor)
    {
        return *dynamic_cast<MainComp*> (dynamic_cast<VantorAudioProcessorEditor&> (editor).getContent());
    }

    // Every notice the editor's status line shows, in order: each is ended in turn, until
    // the synth's state is back.
    juce::StringArray toldBy (MainComp& main)
    {
        dispatchPendingMessages();
        juce::StringArray told;
        for (int i = 0; i < 100; ++i)
        {
            const auto text = main.keyboard->getStatusText();
            if (text.isEmpty() || text == MainComp::offLineText || text == MainComp::onLineText)
                break;
            told.add (text);
            main.endFileNotice();
        }
        return told;
    }

    int timesTold (const juce::StringArray& told, const juce::String& part)
    {
        int times = 0;
        for (const auto& notice : told)
            times += notice.contains (part) ? 1 : 0;
        return times;
    }

    int firstTelling (const juce::StringArray& told, const juce::String& part)
    {
        for (int i = 0; i < told.size(); ++i)
            if (told[i].contains (part))
                return i;
        return -1;
    }

    void changeABank (MidiCntrState& model)
    {
        auto& slots = model.banks[2]->slots;
        slots.set (9, static_cast<juce::uint8> (slots[9] ^ 1));
    }

    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            if (! f.getFileName().startsWith (".vantor-lock-"))
                names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    // Set (to the home folder to use) in a child process only.
    constexpr const char* childHomeVariable = "VANTOR_NOTICE_CHILD_HOME";

    // Runs one test of this program in a process of its own, with its home at `home`, as
    // a host that runs and quits before the next start; whether that test passed.
    bool runInProcessOfItsOwn (const char* test, const juce::File& home)
    {
        const auto pid = startTestInChild (test, childHomeVariable, home, false);
        int status = 0;
        return pid > 0 && ::waitpid (pid, &status, 0) == pid && WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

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

//==============================================================================
// What no editor could show is kept for the next one: a save that fails as an instance
// ends with no editor open, in a session that goes on.
TEST_F (FileNotices, ASaveThatFailsAsAnInstanceEndsIsToldByTheNextEditorInTheProcessOnce)
{
    // A host that only scans the plug-in, with nothing to tell, leaves no notice file.
    { VantorAudioProcessor scanned; }
    EXPECT_FALSE (keptNoticesFile().exists());
    EXPECT_FALSE (MidiCntrState::getSettingsFolder().getChildFile (".vantor-lock-did2vantornotices.txt").exists());

    auto goesOn = std::make_unique<VantorAudioProcessor>();
    {
        VantorAudioProcessor ending;
        changeABank (ending.model);
        // A folder in the bank data file's place while it runs.
        ASSERT_TRUE (MidiCntrState::getBankDataFile().createDirectory().wasOk());
    }
    EXPECT_TRUE (keptNoticesFile().existsAsFile());

    processor = std::make_unique<VantorAudioProcessor>();
    const auto told = toldBy (open());
    EXPECT_EQ (timesTold (told, "The banks could not be saved to \"Vir2_oded.dat\""), 1) << told.joinIntoString ("\n");
    EXPECT_FALSE (keptNoticesFile().exists());

    // Told once: the editor of the instance that went on has nothing of it.
    editor.reset();
    editor.reset (goesOn->createEditor());
    EXPECT_EQ (timesTold (toldBy (mainOf (*editor)), "could not be saved"), 0);
    editor.reset();
    goesOn.reset();
}

// The host quits with no editor open: what start-up found (a damaged bank data file
// moved aside) and the banks that could not be saved at the end are told by the first
// editor at the next start, once, and the file that kept them is gone.
TEST (FileNoticesAtTheNextStart, HostRunsAndQuitsWithNoEditorOpen)
{
    const auto* home = std::getenv (childHomeVariable);
    if (home == nullptr)
        GTEST_SKIP() << "runs in a process of its own, started by FileNotices.NoticesNoEditorCouldShowAreToldAtTheNextStart";
    ::setenv ("HOME", home, 1);
    ::setenv ("XDG_CONFIG_HOME", juce::File (home).getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    ASSERT_TRUE (writeWithFolder (MidiCntrState::getBankDataFile(), "Zz", 2));
    VantorAudioProcessor instance;
    ASSERT_EQ (keptAside (MidiCntrState::getBankDataFile()).size(), 1);
    changeABank (instance.model);
    ASSERT_TRUE (MidiCntrState::getBankDataFile().createDirectory().wasOk());
}

TEST_F (FileNotices, NoticesNoEditorCouldShowAreToldAtTheNextStart)
{
    ASSERT_TRUE (runInProcessOfItsOwn ("FileNoticesAtTheNextStart.HostRunsAndQuitsWithNoEditorOpen", home.root()));
    const auto aside = keptAside (MidiCntrState::getBankDataFile());
    ASSERT_EQ (aside.size(), 1);

    processor = std::make_unique<VantorAudioProcessor>();
    const auto told = toldBy (open());
    const auto saysAside = "\"Vir2_oded.dat\" could not be read: it is kept as \"" + aside[0].getFileName() + "\"";
    const auto saysNotSaved = "The banks could not be saved to \"Vir2_oded.dat\"";
    EXPECT_EQ (timesTold (told, saysAside), 1) << told.joinIntoString ("\n");
    EXPECT_EQ (timesTold (told, saysNotSaved), 1) << told.joinIntoString ("\n");
    EXPECT_LT (firstTelling (told, saysAside), firstTelling (told, saysNotSaved));
    EXPECT_FALSE (keptNoticesFile().exists());

    editor.reset();
    EXPECT_EQ (timesTold (toldBy (open()), "Vir2_oded.dat"), 0);
}

// The file holds the newest few: the oldest are dropped, and each notice is one line,
// whatever a file name in it holds.
TEST_F (FileNotices, KeptNoticesAreFewTheOldestDropped)
{
    constexpr int posted = 60;
    for (int i = 1; i <= posted; ++i)
    {
        MidiCntrState ending;
        ending.postFileNotice ("Notice " + juce::String (i) + (i == posted ? "\nits file's name holds a line break" : ""));
    }

    processor = std::make_unique<VantorAudioProcessor>();
    const auto told = toldBy (open());
    ASSERT_FALSE (told.isEmpty());
    EXPECT_FALSE (told.contains ("Notice 1"));
    EXPECT_EQ (told[told.size() - 1], "Notice 60 its file's name holds a line break");
    for (int i = 0; i + 1 < told.size(); ++i)
        EXPECT_EQ (told[i], "Notice " + juce::String (posted - told.size() + 1 + i));
    EXPECT_FALSE (keptNoticesFile().exists());
}

// Where no notice can be kept (something else in the file's place, a full disk, a
// settings folder the user may not write), nothing else changes: no file appears or
// goes, no notice about the notices, and an editor opened later in the process still
// tells what failed, once.
TEST (FileNoticesNotKept, NothingElseChangesAndTheProcessStillTellsThem)
{
    enum class Unwritable { folderInItsPlace, pipeInItsPlace, linkToAPipe, tooLarge, fullDisk, readOnlyFolder };
    for (const auto unwritable : { Unwritable::folderInItsPlace, Unwritable::pipeInItsPlace, Unwritable::linkToAPipe,
                                   Unwritable::tooLarge, Unwritable::fullDisk, Unwritable::readOnlyFolder })
    {
        SCOPED_TRACE ((int) unwritable);
        if (unwritable == Unwritable::readOnlyFolder && ::geteuid() == 0)
            continue;   // permissions stop nobody as root: the suite runs this as an ordinary user too
        TestHome home;
        const auto folder = MidiCntrState::getSettingsFolder();
        const auto path = keptNoticesFile().getFullPathName();

        auto ending = std::make_unique<VantorAudioProcessor>();
        changeABank (ending->model);
        // Something that is not a notices file this process may write lies at its path
        // (the pipe a link leads to is the test's own); the bank save fails as well.
        juce::MemoryBlock large;
        switch (unwritable)
        {
            case Unwritable::folderInItsPlace:  ASSERT_TRUE (keptNoticesFile().createDirectory().wasOk()); break;
            case Unwritable::pipeInItsPlace:    ASSERT_EQ (::mkfifo (path.toRawUTF8(), 0644), 0); break;
            case Unwritable::linkToAPipe:
            {
                const auto pipe = home.root().getChildFile ("pipe").getFullPathName();
                ASSERT_EQ (::mkfifo (pipe.toRawUTF8(), 0644), 0);
                ASSERT_EQ (::symlink (pipe.toRawUTF8(), path.toRawUTF8()), 0);
                break;
            }
            case Unwritable::tooLarge:
                large.setSize ((size_t) KeptNotices::maxFileBytes + 1);
                large.fillWith ('x');
                ASSERT_TRUE (writeWithFolder (keptNoticesFile(), large));
                break;
            case Unwritable::fullDisk:
            case Unwritable::readOnlyFolder:
                break;
        }
        if (unwritable != Unwritable::fullDisk && unwritable != Unwritable::readOnlyFolder)
            ASSERT_TRUE (MidiCntrState::getBankDataFile().createDirectory().wasOk());
        struct stat at {};
        const bool somethingThere = ::lstat (path.toRawUTF8(), &at) == 0;
        const auto before = namesIn (folder);
        {
            std::unique_ptr<FileSizeLimit> fullDisk;
            if (unwritable == Unwritable::fullDisk)
                fullDisk = std::make_unique<FileSizeLimit> (0);
            if (unwritable == Unwritable::readOnlyFolder)
                ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
            ending.reset();
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        }
        EXPECT_EQ (namesIn (folder), before);

        auto next = std::make_unique<VantorAudioProcessor>();
        std::unique_ptr<juce::AudioProcessorEditor> editor (next->createEditor());
        const auto told = toldBy (mainOf (*editor));
        EXPECT_EQ (timesTold (told, "The banks could not be saved"), 1) << told.joinIntoString ("\n");
        EXPECT_EQ (timesTold (told, "did2vantornotices"), 0) << told.joinIntoString ("\n");
        editor.reset();
        next.reset();
        dispatchPendingMessages();

        // What lay at the path is there as it was, after the end and the next opening.
        struct stat now {};
        EXPECT_EQ (::lstat (path.toRawUTF8(), &now) == 0, somethingThere);
        if (somethingThere)
        {
            EXPECT_EQ (now.st_ino, at.st_ino);
            EXPECT_EQ (now.st_mode, at.st_mode);
        }
        if (unwritable == Unwritable::tooLarge)
            EXPECT_EQ (readAll (keptNoticesFile()), large);
    }
}
