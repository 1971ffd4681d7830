// A save on a full disk leaves the old file whole: on a small tmpfs of its own (mounted by
// tests/disk/on-small-tmpfs.sh, which names it in VANTOR_FULL_DISK_DIR), each kind of
// stored file is saved with every amount of room left, from none up to more than the
// new file needs. Each save either writes the new file whole or fails and leaves the old
// one; none leaves a torn file or a temporary one. Skipped without such a disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/files/SafeFileIO.h"
#include "core/model/MidiCntrState.h"
#include "librarian/LibraryStore.h"
#include "support/LibraryPrograms.h"
#include "support/TestFiles.h"

using namespace vantortest;

namespace
{
    // Room is left and measured in units of 4096 bytes.
    constexpr juce::int64 page = 4096;

    juce::int64 freeBytes (const juce::File& folder)
    {
        struct statvfs info {};
        ::statvfs (folder.getFullPathName().toRawUTF8(), &info);
        // This multiplies the blocks available to unprivileged processes by the fragment size to
        // get the bytes a save can still use.
        return (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
    }

    // Takes all the disk's room but `pages` pages, for as long as it lives.
    struct Filler
    {
        Filler (const juce::File& folder, juce::int64 pages) : file (folder.getChildFile ("filler"))
        {
            // For example, 1,000,000 bytes free with pages = 2 makes a filler of 1,000,000 − 8,192
            // = 991,808 bytes.
            const auto size = freeBytes (folder) - pages * page;
            const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0)
            {
                // When the room asked for is not smaller than what is free, the filler stays
                // empty.
                if (size > 0)
                    ::posix_fallocate (fd, 0, (off_t) size);
                ::close (fd);
            }
        }
        // Deleting the filler gives the room back as soon as it goes out of scope.
        ~Filler()   { file.deleteFile(); }
        juce::File file;
    };

    // The small disk of its own that tests/disk/on-small-tmpfs.sh mounted, if any.
    juce::File smallDisk()
    {
        const auto* dir = std::getenv ("VANTOR_FULL_DISK_DIR");
        // An empty File means the variable is unset, and the tests skip on that.
        return dir != nullptr ? juce::File (dir) : juce::File();
    }

    struct ScopedHome
    {
        explicit ScopedHome (const juce::File& home)
        {
            ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        }
        ~ScopedHome()
        {
            ::setenv ("HOME", oldHome.toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", oldConfig.toRawUTF8(), 1);
        }
        // Member initializers run before the constructor body, so the old values are taken before
        // setenv replaces them.
        juce::String oldHome { std::getenv ("HOME") }, oldConfig { std::getenv ("XDG_CONFIG_HOME") };
    };
}

TEST (FullDisk, EveryStoredFileKeepsItsOldVersionWholeWhateverRoomIsLeft)
{
    const auto disk = smallDisk();
    if (disk == juce::File())
        GTEST_SKIP() << "needs a small disk of its own: run through tests/disk/on-small-tmpfs.sh";
    // This points the home and config folders, and so the settings folder, at the small disk.
    const ScopedHome home (disk.getChildFile ("home"));
    MidiCntrState model;
    LibraryStore library;
    const auto libraryFile = MidiCntrState::getSettingsFolder().getChildFile ("p2Lib.p_2l");
    const auto presetFile = disk.getChildFile ("home/Presets/Preset Bank.fxb");
    // The block is zero-filled; only byte 50,000 changes between versions.
    juce::MemoryBlock chunk (14 + 10 + 99 * 1024 + 1024 + 1, true);

    // Each kind's version v, set in memory, and its save. The settings block and the
    // port names are longer than usual, so that their files span several pages.
    struct Kind
    {
        const char* what;
        juce::File file;
        std::function<void (int v)> set;
        std::function<bool()> save;
    };
    // At 6000 bytes, the settings block spans more than one page.
    model.settings.setSize (6000, true);
    const Kind kinds[] = {
        { "settings block", MidiCntrState::getSettingsFile(),
          [&] (int v) { static_cast<juce::uint8*> (model.settings.getData())[5000] = (juce::uint8) (v + 1); },
          [&] { return model.loadOrSaveSettings (1); } },
        { "ports file", MidiCntrState::getPortsFile(),
          [&] (int v) { model.portSettings.set (2, juce::String::repeatedString (v == 0 ? "a" : "b", 6000)); },
          [&] { return model.savePorts(); } },
        { "bank data file", MidiCntrState::getBankDataFile(),
          [&] (int v) { model.banks[6]->slots.set (99 * 1024 - 1, (juce::uint8) (0x80 + v)); },
          [&] { return model.saveBanks(); } },
        { "library file", libraryFile,
          [&] (int v) { library.entries = programBlock ({ libraryProgram (v), libraryProgram (v + 10), libraryProgram (v + 20),
                                                          libraryProgram (v + 30), libraryProgram (v + 40), libraryProgram (v + 50),
                                                          libraryProgram (v + 60) }); },
          [&] { return library.writeLibraryFile (libraryFile) == LibraryStore::WriteResult::written; } },
        { "preset bank chunk file", presetFile,
          [&] (int v) { static_cast<juce::uint8*> (chunk.getData())[50000] = (juce::uint8) (v + 1); },
          [&] { return MidiCntrState::writeFileData (chunk, presetFile); } },
    };

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.what);
        // Saving version 1 and then version 0 leaves every file in existence at version 0 before
        // old is read.
        for (int v : { 1, 0 })
        {
            kind.set (v);
            ASSERT_TRUE (kind.save());
        }
        const auto old = readAll (kind.file);
        kind.set (1);
        ASSERT_TRUE (kind.save());
        const auto updated = readAll (kind.file);
        kind.set (0);
        ASSERT_TRUE (kind.save());
        // The two versions must differ, or a failed save could not be told from a successful one.
        ASSERT_NE (old, updated);

        int failed = 0, attempts = 0;
        // The loop runs from no free pages to two more than the new file needs; for the
        // 811,034-byte bank file that is 198 + 2, so 201 attempts.
        for (juce::int64 pages = 0; pages <= (juce::int64) updated.getSize() / page + 2; ++pages, ++attempts)
        {
            bool saved = false;
            {
                // The filler lives only for the save, so reading the file and restoring it below
                // have room again.
                const Filler full (disk, pages);
                kind.set (1);
                saved = kind.save();
            }
            const auto now = readAll (kind.file);
            // A save that succeeded must leave the new version and one that failed the old one;
            // anything else is a torn file.
            ASSERT_TRUE (saved ? now == updated : now == old) << pages << " pages free: " << now.getSize() << " bytes";
            ASSERT_EQ (kind.file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles,
                                                                           juce::String (SafeFileIO::temporaryPrefix) + "*"), 0);
            if (saved)
            {
                kind.set (0);
                // Going back to version 0 makes the next attempt start from the old file again.
                ASSERT_TRUE (kind.save());
            }
            else
            {
                ++failed;
            }
        }
        // At least the smallest amounts of room must have failed, or the disk never really ran
        // full.
        EXPECT_GT (failed, 0);
        std::cout << "[ figures  ] " << kind.what << ": " << attempts << " saves from 0 to "
                  << (attempts - 1) << " free pages, " << failed << " failed with the old file whole, none torn\n";
    }
}

TEST (FullDisk, BanksChangedBeforeTheDiskFillsKeepTheOldFileAndTheLossIsTold)
{
    const auto disk = smallDisk();
    if (disk == juce::File())
        GTEST_SKIP() << "needs a small disk of its own: run through tests/disk/on-small-tmpfs.sh";
    const ScopedHome home (disk.getChildFile ("filled-after-a-change"));
    const auto file = MidiCntrState::getBankDataFile();
    {
        MidiCntrState seed;
        // Flipping this byte makes the seed instance write a bank data file.
        seed.banks[0]->slots.set (0, (juce::uint8) (seed.banks[0]->slots[0] ^ 1));
    }
    const auto before = readAll (file);
    ASSERT_EQ (before.getSize(), (size_t) 811034);

    {
        MidiCntrState model;
        model.banks[2]->slots.set (7, (juce::uint8) (model.banks[2]->slots[7] ^ 1));
        // No room is left while shutdown saves the changed banks.
        const Filler full (disk, 0);
        model.shutdown();
    }
    // The filler is destroyed before the model, so the room is back when the model's destructor
    // runs; an unchanged file shows that no later save replaced it.
    EXPECT_EQ (readAll (file), before);
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, juce::String (SafeFileIO::temporaryPrefix) + "*"), 0);

    MidiCntrState next;
    // The save that failed at shutdown is reported among the next instance's file notices.
    EXPECT_TRUE (next.takeFileNotices().joinIntoString ("\n").contains ("The banks could not be saved"));
}
