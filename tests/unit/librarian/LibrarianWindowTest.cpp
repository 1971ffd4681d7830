// The librarian window on a display (run under scripts/with-xvfb.sh; skipped without
// one): pages made on first showing, the title bar drag, DONE and double clicks asking
// to hide, and the current slot selected when the preset page shows.
#include <gtest/gtest.h>

#include "controls/WinMovCan.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/Plugin_Bank.h"
#include "librarian/WindowOnScreen.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "controls/AppSetBarBut.h"
#include "mainwindow/MainComp.h"
#include "pages/AppBar.h"
#include "pages/EditorPanel.h"
#include "support/FileSizeLimit.h"
#include "support/LibraryPrograms.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    struct HideRecorder : winToolListener
    {
        std::vector<int> codes;
        void winToolCommand (WinMovCan*, int code) override { codes.push_back (code); }
    };

    struct LibrarianWindow : ::testing::Test
    {
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "no display: run under scripts/with-xvfb.sh";
            gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            processor = std::make_unique<VantorAudioProcessor>();
            window = std::make_unique<Lib_Manager_Win> (processor.get());
            content().windowStrip->addListener (&recorder);
            window->setVisible (true);
        }

        void TearDown() override
        {
            window.reset();
            processor.reset();
            gui.reset();
        }

        Lib_Manager_Comp& content() { return window->content(); }

        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
        TestHome home;
        std::unique_ptr<VantorAudioProcessor> processor;
        std::unique_ptr<Lib_Manager_Win> window;
        HideRecorder recorder;
    };
}

TEST_F (LibrarianWindow, OpensOnThePresetBankAndMakesTheLibraryOnItsFirstTab)
{
    EXPECT_EQ (window->getWidth(), 1000);
    EXPECT_EQ (window->getHeight(), 620);
    EXPECT_EQ (content().pageName, "PRESET BANK");
    ASSERT_NE (content().presetBankPage, nullptr);
    EXPECT_EQ (content().presetBankPage->getBounds(), juce::Rectangle<int> (0, 50, 1000, 528));
    EXPECT_EQ (content().libraryPage, nullptr);
    EXPECT_EQ (content().presetBankPage->list->selectedRow, 0);

    content().tabs[1]->callListeners (&LibButListener::libButClicked);
    EXPECT_EQ (content().pageName, "LIBRARY");
    ASSERT_NE (content().libraryPage, nullptr);
    auto* library = content().libraryPage.get();
    EXPECT_FALSE (content().presetBankPage->isVisible());
    EXPECT_TRUE (library->isVisible());

    processor->setCurrentProgram (40);
    content().tabs[0]->callListeners (&LibButListener::libButClicked);
    content().tabs[1]->callListeners (&LibButListener::libButClicked);
    EXPECT_EQ (content().libraryPage.get(), library);
    content().tabs[0]->callListeners (&LibButListener::libButClicked);
    EXPECT_EQ (content().presetBankPage->list->selectedRow, 40);
}

TEST_F (LibrarianWindow, DoneAndDoubleClicksAskToHideTheWindow)
{
    content().presetBankPage->buttons.getLast()->callListeners (&LibButListener::libButClicked);
    content().presetBankPage->plugFileDoubleClicked (0, 0);
    EXPECT_EQ (recorder.codes, std::vector<int> ({ 122, 122 }));
}

TEST_F (LibrarianWindow, TheTitleBarAndTheKeyPlayerDragTheWindow)
{
    const auto start = window->getPosition();
    press (content(), 500, 19);
    drag (content(), 530, 29);
    EXPECT_EQ (window->getPosition(), start + juce::Point<int> (30, 10));

    const auto moved = window->getPosition();
    press (content(), 500, 20);
    drag (content(), 530, 40);
    EXPECT_EQ (window->getPosition(), moved);

    content().keyPlayMouseDown (120, 10);
    content().keyPlayMouseDrag (100, 10);
    EXPECT_EQ (window->getPosition(), moved + juce::Point<int> (-20, 0));
}

// The editor's side, through an open editor.
namespace
{
    struct LibrarianOpening : ::testing::Test
    {
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "no display: run under scripts/with-xvfb.sh";
            gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
            processor = std::make_unique<VantorAudioProcessor>();
            editor.reset (processor->createEditor());
        }

        void TearDown() override
        {
            closeEditor();
            processor.reset();
            gui.reset();
        }

        void closeEditor()
        {
            editor.reset();
            dispatchPendingMessages();
        }

        MainComp& main() { return *dynamic_cast<MainComp*> (dynamic_cast<VantorAudioProcessorEditor&> (*editor).getContent()); }

        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
        TestHome home;
        std::unique_ptr<VantorAudioProcessor> processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
}

// The settings-bar opening builds the window once, keeps it while hidden and shows it
// again on the page it showed last; the library read at the first LIBRARY press is
// written back when the editor goes (beside the file, when that changed on disk meanwhile).
TEST_F (LibrarianOpening, BuildsOnceReopensOnTheLastPageAndWritesTheLibraryBackWithTheEditor)
{
    const auto libraryFile = LibClass::defaultLibraryFile();
    ASSERT_TRUE (libraryFile.getParentDirectory().createDirectory());
    const auto bytes = libraryFileBytes ({ libraryProgram (1), libraryProgram (2) });
    ASSERT_TRUE (libraryFile.replaceWithData (bytes.getData(), bytes.getSize()));

    main().openLibrarian();
    auto* window = main().librarianWindow.get();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    auto& content = window->content();
    EXPECT_EQ (content.pageName, "PRESET BANK");

    content.tabs[1]->callListeners (&LibButListener::libButClicked);
    ASSERT_NE (content.libraryPage, nullptr);
    EXPECT_EQ (content.libraryPage->list.store.size(), 2);

    // Read once: a changed file on disk is not read again at the next LIBRARY press.
    const auto one = libraryFileBytes ({ libraryProgram (9) });
    ASSERT_TRUE (libraryFile.replaceWithData (one.getData(), one.getSize()));
    content.tabs[0]->callListeners (&LibButListener::libButClicked);
    content.tabs[1]->callListeners (&LibButListener::libButClicked);
    EXPECT_EQ (content.libraryPage->list.store.size(), 2);

    // DONE hides; the next opening shows the same window on the same page.
    content.libraryPage->buttons[LibClass::doneButton]->callListeners (&LibButListener::libButClicked);
    EXPECT_FALSE (window->isVisible());
    main().openLibrarian();
    EXPECT_EQ (main().librarianWindow.get(), window);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (content.pageName, "LIBRARY");

    const auto third = libraryProgram (3);
    content.libraryPage->list.store.addProgram ("Third", juce::MemoryBlock (third.data(), third.size()));

    // The file changed on disk meanwhile (as another instance saves it): neither is
    // written over, this library goes beside it.
    closeEditor();
    EXPECT_EQ (libraryFile.getSize(), (juce::int64) one.getSize());
    const auto beside = libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "p2Lib (this instance, *).p_2l");
    ASSERT_EQ (beside.size(), 1);
    EXPECT_EQ (beside[0].getSize(), 13 + 3 * ProgramLayout::size + 13);
}

// A library that went beside a default file left alone is the one the next editor's
// librarian shows, and saves to.
TEST_F (LibrarianOpening, TheNextEditorShowsTheLibraryBesideAFileLeftAlone)
{
    const auto libraryFile = LibClass::defaultLibraryFile();
    ASSERT_TRUE (libraryFile.createDirectory().wasOk());
    const auto libraryPage = [this] () -> LibClass&
    {
        main().openLibrarian();
        auto& content = main().librarianWindow->content();
        content.tabs[1]->callListeners (&LibButListener::libButClicked);
        return *content.libraryPage;
    };

    const auto one = libraryProgram (1);
    libraryPage().list.addProgram ("Prog 1", juce::MemoryBlock (one.data(), one.size()));
    closeEditor();
    const auto beside = libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "p2Lib (this instance, *).p_2l");
    ASSERT_EQ (beside.size(), 1);

    editor.reset (processor->createEditor());
    auto& page = libraryPage();
    EXPECT_EQ (page.list.store.entries, programBlock ({ one }));
    EXPECT_EQ (page.list.store.besideFile, beside[0]);
    EXPECT_TRUE (page.hintLabel.getText().contains (beside[0].getFileName())) << page.hintLabel.getText();
}

// The window commands reach the editor from the librarian's own strip only: full screen
// toggles, close hides, and the strip of the editor's page bar leaves the window alone.
TEST_F (LibrarianOpening, WindowCommandsActOnlyFromTheLibrariansOwnStrip)
{
    main().editorPanel->settingsButton->sendSynchronousChangeMessage();
    auto* window = main().librarianWindow.get();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (window->isVisible());
    auto& strip = *window->content().windowStrip;

    strip.sendCommand (WinMovCan::fullScreenCode);
    EXPECT_TRUE (window->isFullScreen());
    strip.sendCommand (WinMovCan::fullScreenCode);
    EXPECT_FALSE (window->isFullScreen());

    main().editorPanel->pageBar->windowStrip->sendCommand (WinMovCan::closeCode);
    WinMovCan otherStrip (false, false);
    main().winToolCommand (&otherStrip, WinMovCan::closeCode);
    EXPECT_TRUE (window->isVisible());

    strip.sendCommand (WinMovCan::closeCode);
    EXPECT_FALSE (window->isVisible());

    main().editorPanel->settingsButton->sendSynchronousChangeMessage();
    EXPECT_EQ (main().librarianWindow.get(), window);
    EXPECT_TRUE (window->isVisible());
}

// The library is saved as the editor closes it: a save that fails then is told by the
// next editor opened in the process, whichever instance's it is.
TEST_F (LibrarianOpening, AFailedSaveAsTheEditorClosesIsToldByTheNextEditorInTheProcess)
{
    main().openLibrarian();
    auto& content = main().librarianWindow->content();
    content.tabs[1]->callListeners (&LibButListener::libButClicked);
    ASSERT_NE (content.libraryPage, nullptr);
    const auto program = libraryProgram (4);
    content.libraryPage->list.store.addProgram ("Four", juce::MemoryBlock (program.data(), program.size()));

    {
        const FileSizeLimit fullDisk (100);
        closeEditor();
    }

    VantorAudioProcessor other;
    std::unique_ptr<juce::AudioProcessorEditor> otherEditor (other.createEditor());
    auto& otherMain = *dynamic_cast<MainComp*> (dynamic_cast<VantorAudioProcessorEditor&> (*otherEditor).getContent());
    juce::StringArray shown;
    for (int i = 0; i < 10 && otherMain.keyboard->getStatusText() != MainComp::offLineText; ++i)
    {
        shown.add (otherMain.keyboard->getStatusText());
        otherMain.endFileNotice();
    }
    EXPECT_TRUE (shown.joinIntoString ("\n").contains ("The library could not be saved to \"p2Lib.p_2l\"")) << shown.joinIntoString ("\n");
    otherEditor.reset();
}

// The window keeps with the editor's window, embedded in a host's window as a VST3 host
// embeds it: hidden while the host hides its window (Ardour, closing its plug-in window,
// keeps the editor: ours stays mapped and shown as far as the framework knows) or takes
// the editor off the desktop, back on its page when the editor's window comes back, and
// gone with the editor. Hidden by the user, it stays hidden.
TEST_F (LibrarianOpening, KeepsWithTheEditorsWindowInAHostsWindow)
{
    juce::Component hostWindow;
    hostWindow.setBounds (100, 100, 1300, 950);
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);
    auto* parent = hostWindow.getPeer()->getNativeHandle();
    editor->addToDesktop (0, parent);
    editor->setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return isWindowOnScreen (main()); }));

    main().openLibrarian();
    const juce::Component::SafePointer<Lib_Manager_Win> window (main().librarianWindow.get());
    ASSERT_NE (window, nullptr);
    auto& content = window->content();
    content.tabs[1]->callListeners (&LibButListener::libButClicked);

    const auto hiddenAndBack = [&] (const std::function<void()>& hide, const std::function<void()>& show, const char* how)
    {
        SCOPED_TRACE (how);
        hide();
        EXPECT_TRUE (pumpUntil ([&] { return ! window->isVisible(); }));
        show();
        EXPECT_TRUE (pumpUntil ([&] { return window->isVisible(); }));
        EXPECT_EQ (content.pageName, "LIBRARY");
        EXPECT_EQ (main().librarianWindow.get(), window.getComponent());
    };

    hiddenAndBack ([&] { hostWindow.setVisible (false); EXPECT_TRUE (main().isShowing()); },
                   [&] { hostWindow.setVisible (true); }, "the host's window hidden");
    hiddenAndBack ([&] { editor->removeFromDesktop(); },
                   [&] { editor->addToDesktop (0, parent); }, "the editor off the desktop");

    content.libraryPage->buttons[LibClass::doneButton]->callListeners (&LibButListener::libButClicked);
    EXPECT_FALSE (window->isVisible());
    hostWindow.setVisible (false);
    EXPECT_TRUE (pumpTimersDueWithin (3 * Lib_Manager_Win::followMs));
    hostWindow.setVisible (true);
    EXPECT_TRUE (pumpTimersDueWithin (3 * Lib_Manager_Win::followMs));
    EXPECT_FALSE (window->isVisible());

    main().openLibrarian();
    EXPECT_TRUE (window->isVisible());
    closeEditor();
    EXPECT_EQ (window, nullptr);
}
