// The LIBRARY page on its own: which buttons show, what a click on a row does, the
// flows of loading, replacing, clearing, deleting, renaming and adding the current
// program, answered through the question box's own buttons, and how long a notice stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/files/SafeFileIO.h"
#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/LibClass.h"
#include "support/HostRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/LibraryPrograms.h"
#include "support/MessagePump.h"
#include "support/ScriptedDialogs.h"
#include "support/SyntheticMouse.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // A SysEx program dump around a program's packed bytes; only the frame matters to
    // the readers, so the body is the program's first 1171 bytes as they are.
    juce::MemoryBlock programDump (int seed)
    {
        const auto p = libraryProgram (seed);
        juce::MemoryBlock dump (1178, true);
        auto* d = static_cast<juce::uint8*> (dump.getData());
        d[0] = 0xF0; d[1] = 0x01; d[2] = 0x2C; d[3] = 0x02;
        for (int i = 0; i < 1171; ++i)
            d[6 + i] = p[static_cast<size_t> (i % 1024)] & 0x7f;
        d[1177] = 0xF7;
        return dump;
    }

    struct Page : ::testing::Test
    {
        TestHome home;
        VantorAudioProcessor processor;
        std::unique_ptr<LibClass> page;
        std::unique_ptr<ScriptedDialogs> dialogs;

        void SetUp() override
        {
            page = std::make_unique<LibClass> (&processor);
            dialogs = std::make_unique<ScriptedDialogs> (page->fileMan);
            page->setBounds (0, 50, 1000, 528);
        }

        LibraryStore& store()   { return page->list.store; }

        void fill (std::initializer_list<ProgramData> programs)
        {
            store().entries = programBlock (programs);
            page->list.filterByCategory (0);
        }

        juce::File writeFile (const juce::String& name, const juce::MemoryBlock& bytes)
        {
            const auto f = home.root().getChildFile (name);
            EXPECT_TRUE (f.replaceWithData (bytes.getData(), bytes.getSize()));
            return f;
        }

        void click (int button)          { press (*page->buttons[button], 5.0f, 5.0f); }
        void clickRow (int row)          { press (page->list, 50.0f, (float) (row * 34 + 10)); }

        bool boxOpen() const             { return page->textBox != nullptr && page->textBox->isVisible(); }
        juce::String boxMessage() const  { return page->textBox->messageLabel.getText(); }
        void answer (LibBut& button)     { ASSERT_TRUE (boxOpen()); press (button, 5.0f, 5.0f); }
        void yes()                       { answer (page->textBox->okButton); }
        void no()                        { answer (page->textBox->noButton); }
        void cancel()                    { answer (page->textBox->cancelButton); }

        std::vector<juce::String> shownButtons() const
        {
            std::vector<juce::String> shown;
            for (auto* b : page->buttons)
                if (b->isVisible())
                    shown.push_back (b->caption);
            return shown;
        }

        ProgramData editBuffer()
        {
            ProgramData p {};
            const juce::ScopedLock sl (processor.model.lock);
            ProgramBankAccess::readProgram (processor.model.programBank->editBuffer, 0, p.data());
            return p;
        }

        void setEditBuffer (const ProgramData& p)
        {
            ProgramBankAccess::writeSlotAndEditBuffer (processor.model, 0, p.data());
        }

        ProgramData entry (int i)
        {
            ProgramData p {};
            std::memcpy (p.data(), store().entry (i), p.size());
            return p;
        }
    };
}

TEST_F (Page, ButtonsFollowTheListAndTheSelection)
{
    using V = std::vector<juce::String>;
    EXPECT_EQ (shownButtons(), (V { "LOAD", "ADD CURRENT", "DONE" }));

    fill ({ libraryProgram (1, 3), libraryProgram (2, 4) });
    EXPECT_EQ (shownButtons(), (V { "LOAD", "SAVE", "CLEAR ALL", "ADD CURRENT", "DONE" }));

    clickRow (1);
    EXPECT_EQ (shownButtons(), (V { "LOAD", "SAVE", "CLEAR ALL", "RENAME", "DELETE", "ADD CURRENT", "DONE" }));

    // A category with no programs hides SAVE and CLEAR ALL although the library holds some.
    page->categorySelected (7);
    EXPECT_EQ (shownButtons(), (V { "LOAD", "ADD CURRENT", "DONE" }));
    EXPECT_EQ (page->categoryLabel.text, "Sync");

    page->categorySelected (CatContainer::listAll);
    EXPECT_EQ (page->categoryLabel.text, "");
    EXPECT_EQ (page->list.rows(), 2);

    // A press on the page itself goes back to the last single category.
    press (*page, 380.0f, 500.0f);
    EXPECT_EQ (page->categoryLabel.text, "Sync");
    EXPECT_EQ (page->list.rows(), 0);
}

TEST_F (Page, ARowClickedInAFilteredListBecomesTheCurrentProgram)
{
    fill ({ libraryProgram (1, 3), libraryProgram (2, 5), libraryProgram (3, 5) });
    processor.model.currentPreset = 7;
    page->categorySelected (5);

    clickRow (1);
    EXPECT_EQ (page->list.selectedEntry, 2);        // the library index, not the row
    EXPECT_EQ (editBuffer(), libraryProgram (3, 5));

    ProgramData slot {};
    ProgramBankAccess::copySlot (processor.model, 7, slot.data());
    EXPECT_EQ (slot, libraryProgram (3, 5));

    // The count labels: one per category with programs, and the size under LIST ALL.
    EXPECT_EQ (page->categoryChooser.countLabels[5]->text, "2");
    EXPECT_EQ (page->categoryChooser.countLabels[3]->text, "1");
    EXPECT_EQ (page->categoryChooser.countLabels[4]->text, "");
    EXPECT_EQ (page->categoryChooser.countLabels[26]->text, "Size: 3");
}

TEST_F (Page, ABankLoadsWithoutAQuestionIntoAnEmptyLibraryAndAppendsAfterYes)
{
    page->handleLoadMenuResult (104);                // Factory Bank 1
    EXPECT_FALSE (boxOpen());
    const int distinct = store().size();
    EXPECT_GT (distinct, 1);

    page->handleLoadMenuResult (104);
    ASSERT_TRUE (boxOpen());
    EXPECT_EQ (boxMessage(), "Append Programs?");
    yes();
    EXPECT_FALSE (boxOpen());
    EXPECT_EQ (store().size(), 2 * distinct);       // copies included
}

TEST_F (Page, ReplacingGoesOnOnlyOnceTheSaveWasWritten)
{
    fill ({ libraryProgram (1), libraryProgram (2) });
    const auto incoming = writeFile ("in.p_2l", libraryFileBytes ({ libraryProgram (5), libraryProgram (6), libraryProgram (5) }));
    const auto before = store().entries;

    auto askToReplace = [&]
    {
        page->handleLoadMenuResult (200);
        ASSERT_EQ (dialogs->lastMode(), LibClass::openLibraryDialog);
        ASSERT_TRUE (dialogs->pick (incoming));
        no();                                         // not appended
        ASSERT_EQ (boxMessage(), "Save the Current Library?");
        yes();
        ASSERT_EQ (dialogs->lastMode(), LibClass::saveLibraryDialog);
    };

    // The save fails: nothing replaced, the staged programs kept, the hint says so.
    askToReplace();
    const auto blocked = home.root().getChildFile ("plain");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    dialogs->pick (blocked.getChildFile ("saved.p_2l"));
    EXPECT_EQ (store().entries, before);
    EXPECT_EQ (store().pendingSize(), 2);
    EXPECT_TRUE (page->hintLabel.getText().contains ("could not be written"));

    // The save dialog cancelled: nothing replaced either.
    askToReplace();
    dialogs->pick ({});
    EXPECT_EQ (store().entries, before);

    // The save written (".p_2l" added to the bare name): the library is replaced by the
    // file's distinct programs.
    askToReplace();
    dialogs->pick (home.root().getChildFile ("saved"));
    const auto saved = SafeFileIO::readWhole (home.root().getChildFile ("saved.p_2l"), 1 << 20);
    EXPECT_EQ (saved.getSize(), 26u + 2 * 1024);
    EXPECT_EQ (store().entries, programBlock ({ libraryProgram (5), libraryProgram (6) }));
    EXPECT_FALSE (boxOpen());

    // NO to the save replaces at once.
    fill ({ libraryProgram (1) });
    page->libraryFileChosen (incoming);
    no();
    no();
    EXPECT_EQ (store().size(), 2);
}

TEST_F (Page, SavesAskBeforeReplacingTheFileTheyWriteAndNoStopsWhatFollows)
{
    const auto proposed = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Untitled");
    const auto written = proposed.getSiblingFile ("Untitled.p_2l");
    ASSERT_TRUE (proposed.getParentDirectory().createDirectory());
    auto onDisk = [&] { return SafeFileIO::readWhole (written, 1 << 20); };

    // The first save under the proposed name writes "Untitled.p_2l" unasked.
    fill ({ libraryProgram (1) });
    click (LibClass::saveButton);
    ASSERT_EQ (dialogs->lastMode(), LibClass::saveLibraryDialog);
    EXPECT_EQ (dialogs->requests.back().initial, proposed);
    ASSERT_TRUE (dialogs->pickProposed());
    EXPECT_TRUE (dialogs->asked.empty());
    EXPECT_EQ (onDisk(), libraryFileBytes ({ libraryProgram (1) }));

    // The same name again: the question names the file that would be written, and
    // "no" leaves it as it was.
    fill ({ libraryProgram (1), libraryProgram (2) });
    click (LibClass::saveButton);
    ASSERT_TRUE (dialogs->pickProposed());
    ASSERT_EQ (dialogs->asked.size(), 1u);
    EXPECT_EQ (dialogs->asked.back(), written);
    EXPECT_EQ (onDisk(), libraryFileBytes ({ libraryProgram (1) }));

    // "No" to replacing the file before CLEAR ALL: the library is not cleared.
    click (LibClass::clearButton);
    yes();                                            // "Save Current Library?"
    ASSERT_TRUE (dialogs->pickProposed());
    EXPECT_EQ (dialogs->asked.size(), 2u);
    EXPECT_EQ (store().size(), 2);

    // Nor is it replaced by a loaded file.
    page->libraryFileChosen (writeFile ("in.p_2l", libraryFileBytes ({ libraryProgram (5) })));
    no();                                             // not appended
    yes();                                            // "Save the Current Library?"
    ASSERT_TRUE (dialogs->pickProposed());
    EXPECT_EQ (dialogs->asked.size(), 3u);
    EXPECT_EQ (store().entries, programBlock ({ libraryProgram (1), libraryProgram (2) }));
    EXPECT_EQ (onDisk(), libraryFileBytes ({ libraryProgram (1) }));

    // "Yes" replaces the file, then clears.
    dialogs->replace = true;
    click (LibClass::clearButton);
    yes();
    ASSERT_TRUE (dialogs->pickProposed());
    EXPECT_EQ (onDisk(), libraryFileBytes ({ libraryProgram (1), libraryProgram (2) }));
    EXPECT_EQ (store().size(), 0);
}

TEST_F (Page, LibraryFileChoicesThatHoldNoProgramStageNothing)
{
    fill ({ libraryProgram (1) });
    page->libraryFileChosen (writeFile ("in.p_2l", libraryFileBytes ({ libraryProgram (5) })));
    cancel();                                         // staged, not committed
    ASSERT_EQ (store().pendingSize(), 1);

    // A file too short for one program neither asks nor brings back the staged one.
    page->libraryFileChosen (writeFile ("short.p_2l", juce::MemoryBlock (500, true)));
    EXPECT_FALSE (boxOpen());
    EXPECT_EQ (store().pendingSize(), 0);
    page->libraryFileChosen ({});
    EXPECT_FALSE (boxOpen());
    EXPECT_EQ (store().size(), 1);
}

TEST_F (Page, SysExFilesChosenAsLibrariesLoadTheirProgramDumps)
{
    juce::MemoryBlock bank;
    for (int seed : { 1, 2, 1 })
        bank.append (programDump (seed).getData(), 1178);

    page->libraryFileChosen (writeFile ("bank.syx", bank));
    EXPECT_EQ (store().size(), 2);                    // the distinct programs of three dumps

    page->programBankFileChosen (writeFile ("bank2.p_2b", bank));
    ASSERT_TRUE (boxOpen());
    yes();
    EXPECT_EQ (store().size(), 4);
}

TEST_F (Page, ClearAllThenNoEmptiesTheLibraryAndLeavesTheDefaultFile)
{
    const auto file = LibClass::defaultLibraryFile();
    ASSERT_TRUE (SafeFileIO::replaceWith (libraryFileBytes ({ libraryProgram (9) }), file));

    fill ({ libraryProgram (1), libraryProgram (2) });
    click (LibClass::clearButton);
    EXPECT_EQ (boxMessage(), "Save Current Library?");
    no();
    EXPECT_EQ (store().size(), 0);
    EXPECT_EQ (page->list.rows(), 0);
    EXPECT_EQ (page->categoryChooser.countLabels[26]->text, "Size: 0");

    page.reset();
    EXPECT_EQ (SafeFileIO::readWhole (file, 1 << 20), libraryFileBytes ({ libraryProgram (9) }));
}

TEST_F (Page, ClosingWritesTheLibraryToTheDefaultFile)
{
    fill ({ libraryProgram (1), libraryProgram (2), libraryProgram (3) });
    page.reset();
    EXPECT_EQ (SafeFileIO::readWhole (LibClass::defaultLibraryFile(), 1 << 20),
               libraryFileBytes ({ libraryProgram (1), libraryProgram (2), libraryProgram (3) }));
}

TEST_F (Page, DeleteKeepsTheFilterAndRenameShowsTheStoredCategory)
{
    fill ({ libraryProgram (1, 3, "First"), libraryProgram (2, 3, "Second"), libraryProgram (3, 4, "Third") });
    page->categorySelected (3);
    clickRow (0);

    click (LibClass::deleteButton);
    EXPECT_EQ (boxMessage(), "Delete " + juce::String ("First").paddedRight (' ', 16) + " ?");
    yes();
    EXPECT_EQ (store().size(), 2);
    EXPECT_EQ (page->list.rows(), 1);                 // still category 3 only

    page->categorySelected (CatContainer::listAll);
    clickRow (1);                                     // "Third"
    click (LibClass::renameButton);
    EXPECT_EQ (boxMessage(), "Rename " + juce::String ("Third").paddedRight (' ', 16) + ":");
    EXPECT_EQ (page->textBox->editor.getText(), "Third           ");
    page->textBox->editor.setText ("ABCDEFGHIJKLMNOPQRST");
    page->textBox->handleCategoryMenuResult (6);      // "Bright Lead"
    yes();

    EXPECT_EQ (programNameAt (store().entries, 1), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ (store().categoryOf (1), 5);
    EXPECT_EQ (page->list.rows(), 1);                 // the stored category, though LIST ALL was on
    EXPECT_EQ (page->categoryLabel.text, "Strings");
}

TEST_F (Page, AddCurrentNamesTheProgramAndRefusesACopy)
{
    setEditBuffer (libraryProgram (4, 2, "Warm Pad"));
    HostRecorder host (processor);

    click (LibClass::addCurrentButton);
    EXPECT_EQ (boxMessage(), "Program name:");
    EXPECT_EQ (page->textBox->editor.getText(), "Warm Pad");
    EXPECT_EQ (page->textBox->categoryName, "Organs");
    page->textBox->editor.setText ("");
    yes();

    ASSERT_EQ (store().size(), 1);
    EXPECT_EQ (programNameAt (store().entries, 0), "Untitled        ");
    EXPECT_EQ (page->list.selectedEntry, 0);          // selected and applied at once
    EXPECT_EQ (editBuffer(), entry (0));

    // The current preset slot now has the new name: the host is told, so that its
    // program list shows it.
    EXPECT_EQ (processor.getProgramName (processor.getCurrentProgram()), "Untitled");
    EXPECT_TRUE (pumpUntil ([&] { return joined (host.take()).find ("programs, state") != std::string::npos; }));
    EXPECT_TRUE (host.allOnMessageThread());

    click (LibClass::addCurrentButton);
    EXPECT_EQ (boxMessage(), "Untitled Program already exists in the library.");
    EXPECT_FALSE (page->textBox->okButton.isVisible());
    EXPECT_FALSE (page->textBox->cancelButton.isVisible());
    EXPECT_EQ (page->textBox->noButton.caption, "OK");
    no();
    EXPECT_FALSE (boxOpen());
    EXPECT_EQ (store().size(), 1);
}

TEST_F (Page, PresetsImportAndADoubleClickActsAsDone)
{
    page->handleLoadMenuResult (777);
    EXPECT_GE (store().size(), 1);

    struct DoneListener : LibButListener
    {
        int done = 0;
        void libButClicked (LibBut*, int id) override   { done += id == LibClass::doneId; }
        void libButEntered (LibBut*, int) override {}
        void libButExited (LibBut*, int) override {}
    } window;

    page->buttons[LibClass::doneButton]->addListener (&window);
    page->list.mouseDoubleClick (mouseEvent (page->list, 50, 10));
    EXPECT_EQ (window.done, 1);

    // Hints follow the mouse over the buttons.
    page->buttons[LibClass::loadButton]->mouseEnter (mouseEvent (*page->buttons[LibClass::loadButton], 5, 5));
    EXPECT_EQ (page->hintLabel.getText(), "Load Library or Bank Files");
    page->buttons[LibClass::loadButton]->mouseExit (mouseEvent (*page->buttons[LibClass::loadButton], 5, 5));
    EXPECT_EQ (page->hintLabel.getText(), "");

    const auto menu = page->buildLoadMenu();
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator)
            items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);
    EXPECT_EQ (items.joinIntoString ("|"), "200 From Library File|300 From Program Bank File|100 User Bank 1|"
                                           "101 User Bank 2|102 User Bank 3|103 User Bank 4|104 Factory Bank 1|"
                                           "105 Factory Bank 2|777 Import from FX Preset Bank");
    page->buttons[LibClass::doneButton]->removeListener (&window);
}

TEST_F (Page, ANoticeHoldsTheHintLineUntilTheUserNextActsOnThePage)
{
    const auto libraryFile = LibClass::defaultLibraryFile();
    const auto blocked = home.root().getChildFile ("plain");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    auto& load = *page->buttons[LibClass::loadButton];
    auto hover = [&] { load.mouseEnter (mouseEvent (load, 5, 5)); load.mouseExit (mouseEvent (load, 5, 5)); };

    struct Case { const char* what; std::function<void()> raise; const char* says; std::function<void()> act; };
    const Case cases[] = {
        { "a library file that could not be read",
          [&] { ASSERT_TRUE (writeWithFolder (libraryFile, "Mopho  Libr >", 13)); page->loadDefaultLibrary(); },
          "could not be read", [&] { page->categorySelected (3); } },
        { "a save that failed",
          [&] { click (LibClass::saveButton); ASSERT_TRUE (dialogs->pick (blocked.getChildFile ("saved.p_2l"))); },
          "could not be written", [&] { clickRow (0); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.raise();
        fill ({ libraryProgram (1), libraryProgram (2) });
        const auto notice = page->hintLabel.getText();
        EXPECT_TRUE (notice.contains (c.says)) << notice;

        // Hovers over the buttons leave it; the next action takes it away, and the hints
        // follow the mouse again.
        hover();
        load.mouseEnter (mouseEvent (load, 5, 5));
        EXPECT_EQ (page->hintLabel.getText(), notice);

        c.act();
        EXPECT_EQ (page->hintLabel.getText(), "");
        hover();
        load.mouseEnter (mouseEvent (load, 5, 5));
        EXPECT_EQ (page->hintLabel.getText(), "Load Library or Bank Files");
        load.mouseExit (mouseEvent (load, 5, 5));
    }
}

//==============================================================================
// A save that fails is never silent, and what it could not save is not lost while the
// instance lives; a library changed here and by another instance keeps both.
TEST_F (Page, ALibraryThatCouldNotBeSavedAsThePageClosesIsKeptToldAndSavedAtTheNextOpening)
{
    const auto file = LibClass::defaultLibraryFile();
    page->loadDefaultLibrary();
    fill ({ libraryProgram (1), libraryProgram (2) });
    {
        const FileSizeLimit fullDisk (100);
        page.reset();
    }
    EXPECT_FALSE (file.exists());
    ASSERT_NE (processor.model.keptLibrary, nullptr);
    const auto told = processor.model.takeFileNotices().joinIntoString ("\n");
    EXPECT_TRUE (told.contains ("could not be saved") && told.contains ("it is kept")) << told;

    // With room again, the next opening takes it up as it was and saves it.
    page = std::make_unique<LibClass> (&processor);
    page->loadDefaultLibrary();
    EXPECT_EQ (store().size(), 2);
    EXPECT_EQ (processor.model.keptLibrary, nullptr);
    EXPECT_EQ (readAll (file).getSize(), (size_t) (13 + 2 * 1024 + 13));
}

TEST_F (Page, ALibraryChangedHereAndByAnotherInstanceIsSavedBesideItAndTold)
{
    const auto file = LibClass::defaultLibraryFile();
    ASSERT_TRUE (writeWithFolder (file, libraryFileBytes ({ libraryProgram (1) })));
    page->loadDefaultLibrary();

    // Another instance saves its library meanwhile; this one adds a program.
    const auto others = libraryFileBytes ({ libraryProgram (1), libraryProgram (7) });
    ASSERT_TRUE (SafeFileIO::replaceWith (others, file));
    fill ({ libraryProgram (1), libraryProgram (3) });
    page->saveLibrary (false);

    EXPECT_EQ (readAll (file), others);
    const auto beside = store().besideFile;
    ASSERT_TRUE (beside.existsAsFile());
    EXPECT_TRUE (beside.getFileName().startsWith ("p2Lib (this instance, ")) << beside.getFileName();
    EXPECT_EQ (beside.getFileExtension(), ".p_2l");
    EXPECT_EQ (readAll (beside), libraryFileBytes ({ libraryProgram (1), libraryProgram (3) }));
    EXPECT_TRUE (page->hintLabel.getText().contains (beside.getFileName())) << page->hintLabel.getText();

    // Later changes go on there.
    fill ({ libraryProgram (1), libraryProgram (3), libraryProgram (4) });
    page->saveLibrary (false);
    EXPECT_EQ (readAll (file), others);
    EXPECT_EQ (readAll (beside).getSize(), (size_t) (13 + 3 * 1024 + 13));
}

// A library file left alone (a folder in its place, a link to a pipe, a passing error)
// is never promised a save: the library's changes go to a file of its own beside it,
// which the notice names, as the page works and as it closes.
TEST_F (Page, ALibraryFileLeftAloneIsNeverPromisedASaveItsChangesGoBesideIt)
{
    const auto file = LibClass::defaultLibraryFile();
    ASSERT_TRUE (file.createDirectory().wasOk());
    page->loadDefaultLibrary();
    EXPECT_TRUE (page->hintLabel.getText().contains ("saved beside it")) << page->hintLabel.getText();

    fill ({ libraryProgram (1) });
    page->saveLibrary (false);
    const auto beside = store().besideFile;
    ASSERT_TRUE (beside.existsAsFile());
    EXPECT_TRUE (page->hintLabel.getText().contains (beside.getFileName())) << page->hintLabel.getText();
    EXPECT_EQ (readAll (beside), libraryFileBytes ({ libraryProgram (1) }));

    fill ({ libraryProgram (1), libraryProgram (2) });
    page.reset();
    // The instance remembers the library beside the file, owing no save.
    ASSERT_NE (processor.model.keptLibrary, nullptr);
    EXPECT_EQ (processor.model.keptLibrary->saveAtEnd, nullptr);
    EXPECT_TRUE (processor.model.takeFileNotices().isEmpty());
    EXPECT_EQ (readAll (beside), libraryFileBytes ({ libraryProgram (1), libraryProgram (2) }));
    EXPECT_TRUE (file.isDirectory());
}

// What the page kept after a failed save as it closed is saved when the instance ends
// before the page opens again: to its file, or beside it when the file cannot be
// written; the next editor in the process tells where. With room nowhere, it says so,
// and nothing half-written is left.
TEST (LibraryKeptInTheInstance, IsSavedAsTheInstanceEndsToItsFileOrBesideIt)
{
    enum class ByThen { room, folderInItsPlace, noRoom };
    for (const auto byThen : { ByThen::room, ByThen::folderInItsPlace, ByThen::noRoom })
    {
        SCOPED_TRACE ((int) byThen);
        TestHome home;
        const auto file = LibClass::defaultLibraryFile();
        auto processor = std::make_unique<VantorAudioProcessor>();
        {
            auto page = std::make_unique<LibClass> (processor.get());
            page->loadDefaultLibrary();
            page->list.store.entries = programBlock ({ libraryProgram (1), libraryProgram (2) });
            const FileSizeLimit fullDisk (100);
            page.reset();
        }
        ASSERT_NE (processor->model.keptLibrary, nullptr);
        processor->model.takeFileNotices();
        if (byThen == ByThen::folderInItsPlace)
            ASSERT_TRUE (file.createDirectory().wasOk());

        {
            std::unique_ptr<FileSizeLimit> fullDisk;
            if (byThen == ByThen::noRoom)
                fullDisk = std::make_unique<FileSizeLimit> (100);
            processor.reset();
        }

        const auto folder = file.getParentDirectory();
        const auto beside = folder.findChildFiles (juce::File::findFiles, false, "p2Lib (this instance, *).p_2l");
        MidiCntrState next;
        const auto told = next.takeFileNotices().joinIntoString ("\n");
        if (byThen == ByThen::noRoom)
        {
            EXPECT_TRUE (beside.isEmpty());
            EXPECT_FALSE (file.exists());
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, juce::String (SafeFileIO::temporaryPrefix) + "*"), 0);
            EXPECT_TRUE (told.contains ("2 programs are lost")) << told;
            continue;
        }

        const auto savedTo = byThen == ByThen::folderInItsPlace ? beside[0] : file;
        ASSERT_EQ (beside.size(), byThen == ByThen::folderInItsPlace ? 1 : 0);
        EXPECT_EQ (readAll (savedTo), libraryFileBytes ({ libraryProgram (1), libraryProgram (2) }));
        EXPECT_TRUE (told.contains ("\"" + savedTo.getFileName() + "\"")) << told;
        // Said for what happened to the file, not as if another instance had changed it.
        EXPECT_FALSE (told.contains ("changed by another instance")) << told;
    }
}

//==============================================================================
// While the default file is left alone, the instance goes on in the one file it made
// beside it: every later page, in this editor or the next, shows that library with what
// was added and saves there. A new instance starts from the default file as ever.
namespace
{
    struct Instance
    {
        VantorAudioProcessor processor;

        std::unique_ptr<LibClass> openPage()
        {
            auto page = std::make_unique<LibClass> (&processor);
            page->loadDefaultLibrary();
            return page;
        }
    };

    void addTo (LibClass& page, const ProgramData& p)
    {
        page.list.addProgram (programNameAt (juce::MemoryBlock (p.data(), p.size()), 0), juce::MemoryBlock (p.data(), p.size()));
    }

    juce::Array<juce::File> besideFiles()
    {
        return LibClass::defaultLibraryFile().getParentDirectory()
                   .findChildFiles (juce::File::findFiles, false, "p2Lib (this instance, *).p_2l");
    }

    juce::String quotedName (const juce::File& f)   { return "\"" + f.getFileName() + "\""; }

    // What lies at the default library's path, to be left as it is.
    struct LeftAloneFile
    {
        const char* what;
        std::function<bool (const juce::File& file, const juce::File& elsewhere)> make;
        std::function<bool (const juce::File& file, const juce::File& elsewhere)> stillThere;
    };

    const LeftAloneFile leftAloneFiles[] = {
        { "a folder in its place",
          [] (const juce::File& file, const juce::File&) { return file.createDirectory().wasOk(); },
          [] (const juce::File& file, const juce::File&) { return file.isDirectory(); } },
        { "a link to a pipe",
          [] (const juce::File& file, const juce::File& elsewhere)
          {
              const auto pipe = elsewhere.getChildFile ("pipe");
              return file.getParentDirectory().createDirectory().wasOk()
                  && ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644) == 0
                  && ::symlink (pipe.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
          },
          [] (const juce::File& file, const juce::File& elsewhere)
          {
              return file.isSymbolicLink() && file.getLinkedTarget() == elsewhere.getChildFile ("pipe");
          } },
    };
}

TEST (LibraryBesideAFileLeftAlone, IsShownAndSavedThereAtEveryLaterOpeningOfTheInstance)
{
    const auto one = libraryProgram (1), two = libraryProgram (2);

    for (const auto& c : leftAloneFiles)
    {
        SCOPED_TRACE (c.what);
        TestHome home;
        const auto file = LibClass::defaultLibraryFile();
        ASSERT_TRUE (c.make (file, home.root()));
        Instance instance;

        // A program added, and the editor closes: the library goes beside the file.
        addTo (*instance.openPage(), one);
        ASSERT_EQ (besideFiles().size(), 1);
        const auto beside = besideFiles()[0];

        {
            auto page = instance.openPage();
            EXPECT_EQ (page->list.rows(), 1);
            EXPECT_EQ (page->list.store.entries, programBlock ({ one }));
            const auto notice = page->hintLabel.getText();
            EXPECT_TRUE (notice.contains ("\"p2Lib.p_2l\" is left as it is") && notice.contains (quotedName (beside))) << notice;

            addTo (*page, two);
            page->saveLibrary (false);
            EXPECT_EQ (besideFiles(), juce::Array<juce::File> ({ beside }));
            EXPECT_EQ (readAll (beside), libraryFileBytes ({ one, two }));
        }

        EXPECT_EQ (instance.openPage()->list.store.entries, programBlock ({ one, two }));
        EXPECT_EQ (besideFiles(), juce::Array<juce::File> ({ beside }));
        EXPECT_EQ (readAll (beside), libraryFileBytes ({ one, two }));
        EXPECT_TRUE (c.stillThere (file, home.root()));

        // The default file's path comes free: this instance goes on beside it all the same.
        ASSERT_TRUE (file.deleteRecursively());
        addTo (*instance.openPage(), libraryProgram (3));
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (besideFiles(), juce::Array<juce::File> ({ beside }));
        EXPECT_EQ (readAll (beside), libraryFileBytes ({ one, two, libraryProgram (3) }));

        // Another instance does not take it up: it is loaded by hand.
        Instance other;
        EXPECT_EQ (other.openPage()->list.store.size(), 0);
    }
}

// The file beside the default one may be removed or replaced before the page opens
// again: a whole library there is shown and saved there; anything else is left as it is,
// and the library the instance kept goes to a new file.
TEST (LibraryBesideAFileLeftAlone, ReplacedOrRemovedMeanwhileShowsALibraryFoundThereElseKeepsItsOwnInANewFile)
{
    const auto one = libraryProgram (1), two = libraryProgram (2), seven = libraryProgram (7);
    const auto cutShort = [&] { auto b = libraryFileBytes ({ seven }); b.setSize (b.getSize() - 5); return b; }();

    struct Case { const char* what; std::function<bool (const juce::File&)> change; bool showsWhatIsThere; };
    const Case cases[] = {
        { "removed",                  [] (const juce::File& f) { return f.deleteFile(); },                                     false },
        { "another library",          [&] (const juce::File& f) { return SafeFileIO::replaceWith (libraryFileBytes ({ seven }), f); }, true },
        { "a library cut short",      [&] (const juce::File& f) { return SafeFileIO::replaceWith (cutShort, f); },              false },
        { "a file of another kind",   [] (const juce::File& f) { return f.replaceWithText ("not a library"); },                 false },
        { "a folder",                 [] (const juce::File& f) { return f.deleteFile() && f.createDirectory().wasOk(); },      false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHome home;
        const auto file = LibClass::defaultLibraryFile();
        ASSERT_TRUE (file.createDirectory().wasOk());
        Instance instance;
        addTo (*instance.openPage(), one);
        ASSERT_EQ (besideFiles().size(), 1);
        const auto first = besideFiles()[0];

        ASSERT_TRUE (c.change (first));
        const bool leftThere = first.exists(), folder = first.isDirectory();
        const auto left = readAll (first);
        auto page = instance.openPage();
        const auto shownFrom = page->list.store.besideFile;
        const auto shown = c.showsWhatIsThere ? seven : one;
        EXPECT_EQ (page->list.store.entries, programBlock ({ shown }));
        ASSERT_TRUE (shownFrom.existsAsFile());
        if (leftThere)
            EXPECT_EQ (shownFrom == first, c.showsWhatIsThere);
        EXPECT_TRUE (page->hintLabel.getText().contains (quotedName (shownFrom))) << page->hintLabel.getText();

        addTo (*page, two);
        page->saveLibrary (false);
        page.reset();
        EXPECT_EQ (instance.openPage()->list.store.besideFile, shownFrom);
        EXPECT_EQ (readAll (shownFrom), libraryFileBytes ({ shown, two }));
        if (leftThere && ! c.showsWhatIsThere)
        {
            EXPECT_EQ (first.isDirectory(), folder);
            if (! folder)
                EXPECT_EQ (readAll (first), left);
        }
    }
}
