// The stored files in the settings folder come through anything a disk or a user can
// put at their paths: files that cannot be read are kept under another name rather than
// written over, pipes never block a start, links are written through, a short write
// never replaces a file, temporary files of killed saves go at the next start, and an
// instance that changed nothing leaves what another instance saved.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/files/BankDataFile.h"
#include "core/files/PortSettings.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"
#include "core/model/MidiCntrState.h"
#include "librarian/LibraryStore.h"
#include "support/FileSizeLimit.h"
#include "support/LibraryPrograms.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    struct StoredFile
    {
        const char* name;
        juce::File (*path)();
        juce::int64 sizeLimit;
    };

    const StoredFile storedFiles[] = {
        { "settings", &MidiCntrState::getSettingsFile, SettingsBlock::maxFileBytes },
        { "ports",    &MidiCntrState::getPortsFile,    PortSettings::maxFileBytes },
        { "banks",    &MidiCntrState::getBankDataFile, BankDataFile::maxFileBytes },
    };

    mode_t kindOf (const juce::File& f)
    {
        struct stat info {};
        return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
    }

    int temporariesIn (const juce::File& folder)
    {
        return folder.getNumberOfChildFiles (juce::File::findFiles, juce::String (SafeFileIO::temporaryPrefix) + "*");
    }

    // Builds a model while a watchdog waits, with a generous bound, for it to be built;
    // a start blocked on a pipe at a stored path is let go (a writer opens and closes the
    // pipe) and counted as a hang.
    struct WatchedStart
    {
        explicit WatchedStart (const juce::File& pipe)
            : watchdog ([this, pipe]
              {
                  if (built.wait (20000))
                      return;
                  hung = true;
                  while (! built.wait (20))
                      if (const int fd = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); fd >= 0)
                          ::close (fd);
              })
        {
            model = std::make_unique<MidiCntrState>();
        }

        // Shutdown reads and writes the stored files too.
        void shutDown()   { model.reset(); }

        ~WatchedStart()
        {
            model.reset();
            built.signal();
            watchdog.join();
        }

        juce::WaitableEvent built { true };
        std::atomic<bool> hung { false };
        std::thread watchdog;
        std::unique_ptr<MidiCntrState> model;
    };

    void flipByte (juce::Array<juce::uint8>& bytes, int index)
    {
        bytes.set (index, static_cast<juce::uint8> (bytes[index] ^ 0x5A));
    }
}

//==============================================================================
TEST (StoredFiles, WhatCannotBeReadIsKeptAsideNotWrittenOverAndTheUserIsToldOnce)
{
    struct Damage
    {
        const char* what;
        bool (*make) (const juce::File&, juce::int64 limit);
    };

    const Damage damages[] = {
        { "two bytes",     [] (const juce::File& f, juce::int64) { return writeWithFolder (f, "Zz", 2); } },
        { "over the size limit",
                           [] (const juce::File& f, juce::int64 limit) { return writeSparse (f, limit + 1, "Redov12 Data>"); } },
        { "a pipe",        [] (const juce::File& f, juce::int64)
                           {
                               f.getParentDirectory().createDirectory();
                               return ::mkfifo (f.getFullPathName().toRawUTF8(), 0644) == 0;
                           } },
        { "unopenable",    [] (const juce::File& f, juce::int64)
                           {
                               return writeWithFolder (f, "secret", 6) && ::chmod (f.getFullPathName().toRawUTF8(), 0) == 0;
                           } },
    };

    for (const auto& stored : storedFiles)
    {
        for (const auto& damage : damages)
        {
            if (juce::String (damage.what) == "unopenable" && ::geteuid() == 0)
                continue;   // permissions do not stop root from reading

            SCOPED_TRACE (juce::String (stored.name) + ", " + damage.what);
            TestHome home;
            const auto file = stored.path();
            ASSERT_TRUE (damage.make (file, stored.sizeLimit));
            const auto kind = kindOf (file);
            const auto size = file.getSize();

            juce::StringArray notices;
            {
                WatchedStart start (file);
                EXPECT_FALSE (start.hung) << "the start blocked on the file";
                notices = start.model->takeFileNotices();
                start.model->banks[1]->slots.set (3, 77);   // a change every save writes
                start.shutDown();
                EXPECT_FALSE (start.hung) << "the shutdown blocked on the file";
            }

            const auto aside = keptAside (file);
            ASSERT_EQ (aside.size(), 1);
            EXPECT_EQ (kindOf (aside[0]), kind);
            if (kind == S_IFREG)
                EXPECT_EQ (aside[0].getSize(), size);

            ASSERT_EQ (notices.size(), 1) << notices.joinIntoString ("; ");
            EXPECT_TRUE (notices[0].contains (file.getFileName()) && notices[0].contains (aside[0].getFileName())) << notices[0];

            // The new file under the old name is ours, and the next start says nothing more.
            EXPECT_EQ (kindOf (file), (mode_t) S_IFREG);
            MidiCntrState next;
            EXPECT_TRUE (next.takeFileNotices().isEmpty());
            EXPECT_EQ (keptAside (file).size(), 1);
        }
    }
}

TEST (StoredFiles, AnUnreadableFileThatCannotBeMovedIsLeftAsItIsAndNeverWritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root from renaming";

    TestHome home;
    const auto file = MidiCntrState::getBankDataFile();
    ASSERT_TRUE (writeWithFolder (file, "Zz", 2));
    const auto folder = home.settingsFolder().getFullPathName().toRawUTF8();
    ASSERT_EQ (::chmod (folder, 0500), 0);
    {
        MidiCntrState model;
        // The settings and ports files cannot be made in that folder either, and say so.
        const auto notices = model.takeFileNotices();
        EXPECT_TRUE (notices.contains ("\"Vir2_oded.dat\" could not be read and is left as it is: the banks are not saved"))
            << notices.joinIntoString ("\n");
        ::chmod (folder, 0700);

        flipByte (model.banks[0]->slots, 0);
        EXPECT_FALSE (model.saveBanks());
    }
    EXPECT_EQ (readAll (file), juce::MemoryBlock ("Zz", 2));
    EXPECT_TRUE (keptAside (file).isEmpty());
}

TEST (StoredFiles, AFolderAtAStoredPathIsLeftAloneAndTheInstanceRuns)
{
    for (const auto& stored : storedFiles)
    {
        SCOPED_TRACE (stored.name);
        TestHome home;
        const auto folder = stored.path();
        ASSERT_TRUE (folder.getChildFile ("inside.txt").create().wasOk());
        {
            MidiCntrState model;
            EXPECT_EQ (model.banks[0]->slots.size(), (int) BankDataFile::bankBytes);
            model.banks[0]->slots.set (0, 1);
        }
        EXPECT_TRUE (folder.getChildFile ("inside.txt").existsAsFile());
        EXPECT_TRUE (keptAside (folder).isEmpty());
    }
}

TEST (StoredFiles, ALinkedStoredFileIsReadAndWrittenThroughToItsTarget)
{
    TestHome home;
    const auto elsewhere = home.root().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory().wasOk());
    ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk());

    auto settings = SettingsBlock::makeDefault();
    SettingsBlock::setByte (settings, SettingsBlock::channel, 9);
    juce::MemoryBlock banks (BankDataFile::fileBytes, true);
    static_cast<juce::uint8*> (banks.getData())[BankDataFile::bankOffset (2) + 5] = 0x42;
    const std::string ports ("PortA\x0FPortB\x10NONE\x11" "0\x12");

    struct Linked { juce::File (*path)(); juce::MemoryBlock content; };
    const Linked linked[] = {
        { &MidiCntrState::getSettingsFile, settings },
        { &MidiCntrState::getPortsFile,    { ports.data(), ports.size() } },
        { &MidiCntrState::getBankDataFile, banks },
    };
    for (const auto& l : linked)
    {
        const auto target = elsewhere.getChildFile (l.path().getFileName() + ".real");
        ASSERT_TRUE (writeWithFolder (target, l.content));
        ASSERT_TRUE (target.createSymbolicLink (l.path(), false));
    }

    {
        MidiCntrState model;
        EXPECT_EQ (model.synthChannel, 9);
        EXPECT_EQ (model.portSettings[0], "PortA");
        EXPECT_EQ (model.banks[2]->slots[5], 0x42);

        SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
        EXPECT_TRUE (model.loadOrSaveSettings (1));
        model.portSettings.set (1, "Pro 2 Out");
        EXPECT_TRUE (model.savePorts());
        model.banks[2]->slots.set (5, 0x43);
    }

    for (const auto& l : linked)
    {
        SCOPED_TRACE (l.path().getFileName());
        EXPECT_EQ (kindOf (l.path()), (mode_t) S_IFLNK);
        EXPECT_EQ (l.path().getLinkedTarget(), elsewhere.getChildFile (l.path().getFileName() + ".real"));
    }
    EXPECT_EQ (SettingsBlock::byteAt (readAll (MidiCntrState::getSettingsFile()), SettingsBlock::clockFlag), 1);
    EXPECT_TRUE (readAll (MidiCntrState::getPortsFile()).toString().contains ("Pro 2 Out"));
    EXPECT_EQ (static_cast<const juce::uint8*> (readAll (MidiCntrState::getBankDataFile()).getData())[BankDataFile::bankOffset (2) + 5], 0x43);
    EXPECT_EQ (temporariesIn (elsewhere), 0);
    EXPECT_EQ (temporariesIn (home.settingsFolder()), 0);
}

TEST (StoredFiles, TemporariesOfKilledSavesGoAtTheNextStartAndThoseOfRunningSavesStay)
{
    TestHome home;
    const auto folder = home.settingsFolder();
    const auto elsewhere = home.root().getChildFile ("elsewhere");
    ASSERT_TRUE (folder.createDirectory().wasOk() && elsewhere.createDirectory().wasOk());

    const auto prefix = juce::String (SafeFileIO::temporaryPrefix);
    const auto killed = folder.getChildFile (prefix + "00000000000000a1-Vir2_oded.dat");
    const auto running = folder.getChildFile (prefix + "00000000000000b2-did2vantorst.dat");
    const auto killedElsewhere = elsewhere.getChildFile (prefix + "00000000000000c3-p2Lib.p_2l.real");
    const auto notOurs = folder.getChildFile (".vantor-notes");
    for (auto& f : { killed, running, killedElsewhere, notOurs })
        ASSERT_TRUE (f.replaceWithText ("partial"));
    ASSERT_TRUE (elsewhere.getChildFile ("p2Lib.p_2l.real").replaceWithText ("library"));
    ASSERT_TRUE (elsewhere.getChildFile ("p2Lib.p_2l.real").createSymbolicLink (folder.getChildFile ("p2Lib.p_2l"), false));

    // A save in progress holds a lock on its temporary file.
    const int held = ::open (running.getFullPathName().toRawUTF8(), O_RDONLY);
    ASSERT_GE (held, 0);
    ASSERT_EQ (::flock (held, LOCK_EX), 0);

    { MidiCntrState model; }

    EXPECT_FALSE (killed.exists());
    EXPECT_FALSE (killedElsewhere.exists());
    EXPECT_TRUE (running.existsAsFile());
    EXPECT_TRUE (notOurs.existsAsFile());
    ::close (held);
}

//==============================================================================
TEST (StoredFiles, AnInstanceThatChangedNoBankLeavesWhatAnotherSaved)
{
    TestHome home;
    {
        MidiCntrState seed;
        flipByte (seed.banks[0]->slots, 0);
    }

    auto early = std::make_unique<MidiCntrState>();
    auto other = std::make_unique<MidiCntrState>();
    flipByte (other->banks[1]->slots, 1024 * 7 + 20);
    const auto changed = other->banks[1]->slots;
    other.reset();
    early.reset();   // changed nothing, closes last

    {
        MidiCntrState next;
        EXPECT_EQ (next.banks[1]->slots, changed);
    }

    // Both change a bank: the last to close writes all eight, its own banks as it has them.
    auto first = std::make_unique<MidiCntrState>();
    auto second = std::make_unique<MidiCntrState>();
    flipByte (first->banks[2]->slots, 100);
    flipByte (second->banks[3]->slots, 100);
    const auto firstBanks2 = first->banks[2]->slots, firstBanks3 = first->banks[3]->slots;
    second.reset();
    first.reset();

    MidiCntrState next;
    EXPECT_EQ (next.banks[2]->slots, firstBanks2);
    EXPECT_EQ (next.banks[3]->slots, firstBanks3);
}

//==============================================================================
TEST (StoredFiles, AShortWriteNeverReplacesAStoredFile)
{
    TestHome home;
    MidiCntrState model;
    model.takeFileNotices();

    const auto library = home.settingsFolder().getChildFile ("p2Lib.p_2l");
    const auto preset = home.root().getChildFile ("Presets/Bank.fxb");
    LibraryStore store;
    store.entries = programBlock ({ libraryProgram (1), libraryProgram (2), libraryProgram (3) });
    ASSERT_EQ (store.writeLibraryFile (library), LibraryStore::WriteResult::written);
    juce::MemoryBlock chunk (14 + 10 + 99 * 1024 + 1024 + 1, true);
    ASSERT_TRUE (MidiCntrState::writeFileData (chunk, preset));

    flipByte (model.banks[0]->slots, 0);
    ASSERT_TRUE (model.saveBanks());

    struct Kind
    {
        const char* what;
        juce::File file;
        std::function<void()> change;
        std::function<bool()> save;
        bool toldThroughTheModel;
    };
    const Kind kinds[] = {
        { "settings", MidiCntrState::getSettingsFile(),
          [&] { SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1); },
          [&] { return model.loadOrSaveSettings (1); }, true },
        { "ports", MidiCntrState::getPortsFile(),
          [&] { model.portSettings.set (0, "Pro 2 In"); },
          [&] { return model.savePorts(); }, true },
        { "banks", MidiCntrState::getBankDataFile(),
          [&] { flipByte (model.banks[5]->slots, 9); },
          [&] { return model.saveBanks(); }, true },
        { "library", library,
          [&] { store.entries = programBlock ({ libraryProgram (4), libraryProgram (5) }); },
          [&] { return store.writeLibraryFile (library) == LibraryStore::WriteResult::written; }, false },
        { "preset bank chunk", preset,
          [&] { static_cast<char*> (chunk.getData())[0] = 'D'; },
          [&] { return MidiCntrState::writeFileData (chunk, preset); }, false },
    };

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.what);
        const auto before = readAll (kind.file);
        ASSERT_GT (before.getSize(), 10u);
        kind.change();
        {
            const FileSizeLimit fullDisk (10);
            EXPECT_FALSE (kind.save());
        }
        EXPECT_EQ (readAll (kind.file), before);
        EXPECT_EQ (temporariesIn (kind.file.getParentDirectory()), 0);
        EXPECT_EQ (model.takeFileNotices().size(), kind.toldThroughTheModel ? 1 : 0);

        // With room again, the same save goes through.
        EXPECT_TRUE (kind.save());
        EXPECT_NE (readAll (kind.file), before);
    }
}
