// The default library file is shared by every instance and read once per library page:
// a file there that gives no program is kept under another name (the hint line says
// so) rather than written over, and a page that changed nothing leaves what another
// page saved.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/files/SafeFileIO.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/LibClass.h"
#include "support/LibraryPrograms.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // Members are built in declaration order, so home is in place before processor exists and
    // before file asks LibClass for the default library path. Every page a test opens shares this
    // processor and this file.
    struct DefaultLibraryFile : ::testing::Test
    {
        TestHome home;
        VantorAudioProcessor processor;
        juce::File file = LibClass::defaultLibraryFile();

        // Each call builds a separate page on the shared processor and loads the default file, as
        // a page does when shown. The tests look at the file only after destroying a page.
        std::unique_ptr<LibClass> openPage()
        {
            auto page = std::make_unique<LibClass> (&processor);
            page->loadDefaultLibrary();
            return page;
        }
    };
}

TEST_F (DefaultLibraryFile, APageThatChangedNothingLeavesWhatAnotherPageSaved)
{
    ASSERT_TRUE (SafeFileIO::replaceWith (libraryFileBytes ({ libraryProgram (1), libraryProgram (2) }), file));

    // Both pages read the two-program file before either writes, so each starts from the same two
    // programs.
    auto early = openPage();
    auto other = openPage();
    EXPECT_EQ (early->list.store.size(), 2);

    const auto added = libraryProgram (3);
    other->list.store.addProgram ("Third", juce::MemoryBlock (added.data(), added.size()));
    other.reset();
    const auto saved = readAll (file);
    // 3098 bytes is a 13-byte marker on each side of three 1024-byte programs.
    EXPECT_EQ (saved.getSize(), 26u + 3 * 1024);

    // early still holds only the two programs it read. Had it written them back, the third program
    // would be lost.
    early.reset();
    EXPECT_EQ (readAll (file), saved);
}

TEST_F (DefaultLibraryFile, AFileThatGivesNoProgramIsKeptAsideAndTheHintLineSaysSo)
{
    struct Damage { const char* what; std::function<bool()> make; };
    // Three files that give no program: one holding only the 13-byte opening marker, one a byte
    // over LibraryFile::maxFileBytes, and a named pipe.
    const Damage damages[] = {
        { "a few bytes",   [this] { return writeWithFolder (file, "Mopho  Libr >", 13); } },
        { "too large",     [this] { return writeSparse (file, LibraryFile::maxFileBytes + 1, "Mopho  Libr >"); } },
        { "a pipe",        [this] { file.getParentDirectory().createDirectory();
                                    // mkfifo returns 0 only when the pipe was made, so a failure
                                    // stops the round at the ASSERT.
                                    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0644) == 0; } },
    };

    for (const auto& damage : damages)
    {
        SCOPED_TRACE (damage.what);
        // Removing the folder each round means keptAside finds only the copy made in this round.
        file.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (damage.make());

        auto page = openPage();
        const auto aside = keptAside (file);
        ASSERT_EQ (aside.size(), 1);
        EXPECT_EQ (page->hintLabel.getText(), "\"p2Lib.p_2l\" could not be read: it is kept as \"" + aside[0].getFileName() + "\"");
        EXPECT_EQ (page->list.store.size(), 0);

        const auto program = libraryProgram (5);
        page->list.store.addProgram ("Kept", juce::MemoryBlock (program.data(), program.size()));
        page.reset();
        // The saved file is one program between two markers, 26 + 1024 bytes, and no second copy
        // was kept aside.
        EXPECT_EQ (file.getSize(), 26 + 1024);
        EXPECT_EQ (keptAside (file).size(), 1);
    }
}
