// The stored files in the settings folder come through anything a disk or a user can
// put at their paths: files that cannot be read are kept under another name rather than
// written over, pipes never block a start, links are written through, a short write
// never replaces a file, temporary files of killed saves go at the next start, and an
// instance that changed nothing leaves what another instance saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
#include "support/SyscallFaults.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // Pairs each stored file with the function that gives its path and the largest size its reader
    // takes; the tests loop over storedFiles so that every damage or case runs once for each of
    // the three files.
    struct StoredFile
    {
        const char* name;
        juce::File (*path)();
        // Used only by the "over the size limit" damage, which writes a file one byte longer than
        // this.
        juce::int64 sizeLimit;
    };

    // Three entries, so a loop over damages or cases runs three times as often, each run in a
    // fresh TestHome.
    const StoredFile storedFiles[] = {
        { "settings", &MidiCntrState::getSettingsFile, SettingsBlock::maxFileBytes },
        { "ports",    &MidiCntrState::getPortsFile,    PortSettings::maxFileBytes },
        { "banks",    &MidiCntrState::getBankDataFile, BankDataFile::maxFileBytes },
    };

    // Uses lstat, so a link reports S_IFLNK and not its target's type. It returns 0 when lstat
    // fails or nothing is at the path, so a missing file never equals a real kind.
    mode_t kindOf (const juce::File& f)
    {
        struct stat info {};
        return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
    }

    // Counts only plain files directly in the folder whose names begin with
    // SafeFileIO::temporaryPrefix. A save that cleaned up after itself leaves 0.
    int temporariesIn (const juce::File& folder)
    {
        return folder.getNumberOfChildFiles (juce::File::findFiles, juce::String (SafeFileIO::temporaryPrefix) + "*");
    }

    // Builds a model while a watchdog waits, with a generous bound, for it to be built;
    // a start blocked on a pipe at a stored path is let go (a writer opens and closes the
    // pipe) and counted as a hang.
    struct WatchedStart
    {
        // The watchdog thread starts in the initialiser list, before the body builds the model, so
        // a constructor stuck on a pipe is already being watched.
        explicit WatchedStart (const juce::File& pipe)
            : watchdog ([this, pipe]
              {
                  // built is signalled only in the destructor, after the model is gone, so this
                  // 20-second bound covers construction, shutDown and destruction together. A
                  // block in any of them past the bound sets hung.
                  if (built.wait (20000))
                      return;
                  hung = true;
                  // Every 20 ms it opens the pipe for writing without blocking. Such an open fails
                  // at once while no one reads, and succeeds once a reader waits, which frees a
                  // reader blocked in open; the close right after gives that reader end-of-file.
                  // The loop stops once built is signalled.
                  while (! built.wait (20))
                      if (const int fd = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); fd >= 0)
                          ::close (fd);
              })
        {
            // Built after the watchdog is running; if this blocks past the bound, hung is already
            // true when the constructor returns, which the test checks right after.
            model = std::make_unique<MidiCntrState>();
        }

        // Shutdown reads and writes the stored files too.
        void shutDown()   { model.reset(); }

        // The order matters. The model is destroyed first while still watched, since its
        // destructor may open the files too; only then is built signalled and the thread joined.
        // Signalling first would stop the watchdog from freeing a blocked destructor.
        ~WatchedStart()
        {
            model.reset();
            built.signal();
            watchdog.join();
        }

        // Declared before watchdog so that it and hung exist before the thread that uses them
        // starts. The true argument makes the event stay signalled, so every later wait in the
        // loop returns at once.
        juce::WaitableEvent built { true };
        // Written by the watchdog thread and read by the test thread, hence atomic.
        std::atomic<bool> hung { false };
        std::thread watchdog;
        std::unique_ptr<MidiCntrState> model;
    };

    // XOR with a non-zero value always changes the byte, whatever it held, so the slot surely
    // differs from what was loaded; flipping the same index twice restores it.
    void flipByte (juce::Array<juce::uint8>& bytes, int index)
    {
        bytes.set (index, static_cast<juce::uint8> (bytes[index] ^ 0x5A));
    }
}

//==============================================================================
TEST (StoredFiles, WhatCannotBeReadIsKeptAsideNotWrittenOverAndTheUserIsToldOnce)
{
    // Each damage puts something unreadable at the stored path and returns whether it could.
    struct Damage
    {
        const char* what;
        bool (*make) (const juce::File&, juce::int64 limit);
    };

    // A file far too short, a sparse file one byte over the reader's limit (its bytes need not
    // take disk space), and a named pipe, which a plain open for reading would wait on forever.
    const Damage damages[] = {
        { "two bytes",     [] (const juce::File& f, juce::int64) { return writeWithFolder (f, "Zz", 2); } },
        { "over the size limit",
                           [] (const juce::File& f, juce::int64 limit) { return writeSparse (f, limit + 1, "Redov12 Data>"); } },
        { "a pipe",        [] (const juce::File& f, juce::int64)
                           {
                               // mkfifo does not make missing folders, so the settings folder is
                               // made first.
                               f.getParentDirectory().createDirectory();
                               return ::mkfifo (f.getFullPathName().toRawUTF8(), 0644) == 0;
                           } },
    };

    // 3 stored files times 3 damages gives 9 runs.
    for (const auto& stored : storedFiles)
    {
        for (const auto& damage : damages)
        {
            SCOPED_TRACE (juce::String (stored.name) + ", " + damage.what);
            TestHome home;
            const auto file = stored.path();
            // ASSERT stops this run if the damage could not be made, so an undamaged path is never
            // taken for a passing case.
            ASSERT_TRUE (damage.make (file, stored.sizeLimit));
            // Kind and size are taken before the start so the copy kept aside can be compared with
            // what the damage made.
            const auto kind = kindOf (file);
            const auto size = file.getSize();

            juce::StringArray notices;
            {
                // The stored path is given so that a start stuck opening the pipe there can be
                // freed and counted as hung.
                WatchedStart start (file);
                EXPECT_FALSE (start.hung) << "the start blocked on the file";
                notices = start.model->takeFileNotices();
                // Without a change shutdown might not save at all; with one it must decide what to
                // do about the damaged path.
                start.model->banks[1]->slots.set (3, 77);   // a change every save writes
                start.shutDown();
                EXPECT_FALSE (start.hung) << "the shutdown blocked on the file";
            }

            const auto aside = keptAside (file);
            ASSERT_EQ (aside.size(), 1);
            // The copy kept aside must be the same kind of thing; size is compared only for
            // regular files, where it means something.
            EXPECT_EQ (kindOf (aside[0]), kind);
            if (kind == S_IFREG)
                EXPECT_EQ (aside[0].getSize(), size);

            // Exactly one notice, naming both the stored file and the name it was moved to.
            ASSERT_EQ (notices.size(), 1) << notices.joinIntoString ("; ");
            EXPECT_TRUE (notices[0].contains (file.getFileName()) && notices[0].contains (aside[0].getFileName())) << notices[0];

            // The new file under the old name is ours, and the next start says nothing more.
            EXPECT_EQ (kindOf (file), (mode_t) S_IFREG);
            // A second start finds a regular file it wrote itself, so it says nothing and moves
            // nothing, leaving still one copy aside.
            MidiCntrState next;
            EXPECT_TRUE (next.takeFileNotices().isEmpty());
            EXPECT_EQ (keptAside (file).size(), 1);
        }
    }
}

TEST (StoredFiles, AnUnreadableFileThatCannotBeMovedIsLeftAsItIsAndNeverWritten)
{
    // Root can rename inside a folder without write permission, so the folder lock below would not
    // stop the move.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root from renaming";

    TestHome home;
    const auto file = MidiCntrState::getBankDataFile();
    ASSERT_TRUE (writeWithFolder (file, "Zz", 2));
    const auto folder = home.settingsFolder().getFullPathName().toRawUTF8();
    // Mode 0500 keeps reading and searching but removes writing, so nothing can be renamed or made
    // in the folder.
    ASSERT_EQ (::chmod (folder, 0500), 0);
    {
        MidiCntrState model;
        // The settings and ports files cannot be made in that folder either, and say so.
        const auto notices = model.takeFileNotices();
        // The notice must say the bank file was left as it is and the banks are not saved.
        EXPECT_TRUE (notices.contains ("\"Vir2_oded.dat\" could not be read and is left as it is: the banks are not saved"))
            << notices.joinIntoString ("\n");
        ::chmod (folder, 0700);

        // A changed bank, yet saveBanks must refuse because the file at the path was never read.
        flipByte (model.banks[0]->slots, 0);
        EXPECT_FALSE (model.saveBanks());
    }
    // Still the original two bytes, and nothing copied aside.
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
        // File::create makes missing parent folders, so this turns the stored path into a folder
        // holding one file.
        ASSERT_TRUE (folder.getChildFile ("inside.txt").create().wasOk());
        {
            MidiCntrState model;
            // Every bank still holds bankBytes slots though nothing was read.
            EXPECT_EQ (model.banks[0]->slots.size(), (int) BankDataFile::bankBytes);
            // Gives the destructor something to save, which must not remove or move the folder.
            model.banks[0]->slots.set (0, 1);
        }
        // The folder and its file are untouched and nothing was kept aside.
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

    // Distinct values in each file so the loads through the links can be checked below.
    auto settings = SettingsBlock::makeDefault();
    SettingsBlock::setByte (settings, SettingsBlock::channel, 9);
    juce::MemoryBlock banks (BankDataFile::fileBytes, true);
    static_cast<juce::uint8*> (banks.getData())[BankDataFile::bankOffset (2) + 5] = 0x42;
    // The literal is split after \x11 because a hex escape takes every hex digit that follows, so
    // "\x110" would be one escape and not \x11 then '0'. The first field must come back as
    // "PortA".
    const std::string ports ("PortA\x0FPortB\x10NONE\x11" "0\x12");

    struct Linked { juce::File (*path)(); juce::MemoryBlock content; };
    const Linked linked[] = {
        { &MidiCntrState::getSettingsFile, settings },
        { &MidiCntrState::getPortsFile,    { ports.data(), ports.size() } },
        { &MidiCntrState::getBankDataFile, banks },
    };
    for (const auto& l : linked)
    {
        // Each target is the stored file's name plus ".real" inside elsewhere.
        const auto target = elsewhere.getChildFile (l.path().getFileName() + ".real");
        ASSERT_TRUE (writeWithFolder (target, l.content));
        // Makes a link at the stored path leading to the target, without overwriting anything
        // there.
        ASSERT_TRUE (target.createSymbolicLink (l.path(), false));
    }

    {
        // All three values come from the targets, read through the links.
        MidiCntrState model;
        EXPECT_EQ (model.synthChannel, 9);
        EXPECT_EQ (model.portSettings[0], "PortA");
        EXPECT_EQ (model.banks[2]->slots[5], 0x42);

        // Settings and ports are saved explicitly; the bank change is left for the destructor to
        // save.
        SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
        EXPECT_TRUE (model.loadOrSaveSettings (1));
        model.portSettings.set (1, "Pro 2 Out");
        EXPECT_TRUE (model.savePorts());
        model.banks[2]->slots.set (5, 0x43);
    }

    // After the saves each stored path is still a link to the same target; a save that renamed a
    // new file over the path would have left a plain file there.
    for (const auto& l : linked)
    {
        SCOPED_TRACE (l.path().getFileName());
        EXPECT_EQ (kindOf (l.path()), (mode_t) S_IFLNK);
        EXPECT_EQ (l.path().getLinkedTarget(), elsewhere.getChildFile (l.path().getFileName() + ".real"));
    }
    // The new values are read back through the links, so they landed in the targets.
    EXPECT_EQ (SettingsBlock::byteAt (readAll (MidiCntrState::getSettingsFile()), SettingsBlock::clockFlag), 1);
    EXPECT_TRUE (readAll (MidiCntrState::getPortsFile()).toString().contains ("Pro 2 Out"));
    EXPECT_EQ (static_cast<const juce::uint8*> (readAll (MidiCntrState::getBankDataFile()).getData())[BankDataFile::bankOffset (2) + 5], 0x43);
    // No temporary file was left in the targets' folder or in the settings folder.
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
    // Two temporaries in the settings folder, one in elsewhere named after the library link's
    // target, and one file without the prefix that is not a save's.
    const auto killed = folder.getChildFile (prefix + "00000000000000a1-Vir2_oded.dat");
    const auto running = folder.getChildFile (prefix + "00000000000000b2-did2vantorst.dat");
    const auto killedElsewhere = elsewhere.getChildFile (prefix + "00000000000000c3-p2Lib.p_2l.real");
    const auto notOurs = folder.getChildFile (".vantor-notes");
    for (auto& f : { killed, running, killedElsewhere, notOurs })
        ASSERT_TRUE (f.replaceWithText ("partial"));
    ASSERT_TRUE (elsewhere.getChildFile ("p2Lib.p_2l.real").replaceWithText ("library"));
    // The library path in the settings folder links into elsewhere, so clean-up has to follow it
    // to find the killed temporary there.
    ASSERT_TRUE (elsewhere.getChildFile ("p2Lib.p_2l.real").createSymbolicLink (folder.getChildFile ("p2Lib.p_2l"), false));

    // A save in progress holds a lock on its temporary file.
    const int held = ::open (running.getFullPathName().toRawUTF8(), O_RDONLY);
    ASSERT_GE (held, 0);
    ASSERT_EQ (::flock (held, LOCK_EX), 0);

    { MidiCntrState model; }

    // Unlocked temporaries go in both folders, the locked one stays, and a file without the prefix
    // is never touched.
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
        // The seed's destructor writes a bank file, so later starts read a saved file and not
        // factory data.
        MidiCntrState seed;
        flipByte (seed.banks[0]->slots, 0);
    }

    // early loads before other saves. other changes byte 7188 (1024 times 7 plus 20) of bank 1 and
    // closes; early, which changed nothing, closes after it and must not write its stale bank 1
    // back.
    auto early = std::make_unique<MidiCntrState>();
    auto other = std::make_unique<MidiCntrState>();
    flipByte (other->banks[1]->slots, 1024 * 7 + 20);
    const auto changed = other->banks[1]->slots;
    other.reset();
    early.reset();   // changed nothing, closes last

    {
        MidiCntrState next;
        // The next start sees other's change.
        EXPECT_EQ (next.banks[1]->slots, changed);
    }

    // Both change a bank: each writes the banks it changed over what the other saved.
    auto first = std::make_unique<MidiCntrState>();
    auto second = std::make_unique<MidiCntrState>();
    flipByte (first->banks[2]->slots, 100);
    flipByte (second->banks[3]->slots, 100);
    const auto firstBank2 = first->banks[2]->slots, secondBank3 = second->banks[3]->slots;
    second.reset();
    first.reset();

    MidiCntrState next;
    EXPECT_EQ (next.banks[2]->slots, firstBank2);
    EXPECT_EQ (next.banks[3]->slots, secondBank3);
    // The bank 1 change from the first round survived both later saves as well.
    EXPECT_EQ (next.banks[1]->slots, changed);
}

//==============================================================================
TEST (StoredFiles, AShortWriteNeverReplacesAStoredFile)
{
    TestHome home;
    MidiCntrState model;
    // Notices from the start are cleared so each count below comes from one save.
    model.takeFileNotices();

    const auto library = home.settingsFolder().getChildFile ("p2Lib.p_2l");
    const auto preset = home.root().getChildFile ("Presets/Bank.fxb");
    LibraryStore store;
    store.entries = programBlock ({ libraryProgram (1), libraryProgram (2), libraryProgram (3) });
    // The library and preset files are written first, so each kind already has a file longer than
    // 10 bytes for the failed save to leave alone.
    ASSERT_EQ (store.writeLibraryFile (library), LibraryStore::WriteResult::written);
    // 14 + 10 + 101376 + 1024 + 1 gives 102425 zero bytes.
    juce::MemoryBlock chunk (14 + 10 + 99 * 1024 + 1024 + 1, true);
    ASSERT_TRUE (MidiCntrState::writeFileData (chunk, preset));

    // Saved now so the bank file exists before the loop.
    flipByte (model.banks[0]->slots, 0);
    ASSERT_TRUE (model.saveBanks());

    struct Kind
    {
        const char* what;
        juce::File file;
        std::function<void()> change;
        std::function<bool()> save;
        // Failures of the library and preset writes are not told through the model, so zero
        // notices are expected for them.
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
        // Over 10 bytes, so a save under a 10-byte limit is surely cut short.
        ASSERT_GT (before.getSize(), 10u);
        kind.change();
        {
            // The limit lasts only while fullDisk is alive, that is for this block.
            const FileSizeLimit fullDisk (10);
            EXPECT_FALSE (kind.save());
        }
        // The failed save left the old bytes, no temporary file in that folder, and one notice for
        // model kinds.
        EXPECT_EQ (readAll (kind.file), before);
        EXPECT_EQ (temporariesIn (kind.file.getParentDirectory()), 0);
        EXPECT_EQ (model.takeFileNotices().size(), kind.toldThroughTheModel ? 1 : 0);

        // With room again, the same save goes through.
        EXPECT_TRUE (kind.save());
        EXPECT_NE (readAll (kind.file), before);
    }
}

//==============================================================================
namespace
{
    // readlink does not add a terminating zero, so the length it returns is used. A failure
    // returns -1, giving an empty string, so two paths that are not links compare equal.
    juce::String linkText (const juce::File& link)
    {
        char text[4096];
        const auto n = ::readlink (link.getFullPathName().toRawUTF8(), text, sizeof (text) - 1);
        return n > 0 ? juce::String::fromUTF8 (text, (int) n) : juce::String();
    }

    // The text is stored as given, so relative text is resolved from the link's own folder; the
    // parent folder is made first.
    bool makeLink (const juce::String& text, const juce::File& link)
    {
        link.getParentDirectory().createDirectory();
        return ::symlink (text.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
    }

    // Every stored file of a model, with a change to each that its saves write.
    void changeEveryStoredFile (MidiCntrState& model)
    {
        // Settings and banks are left for shutdown, ports are saved at once; savePorts' result is
        // ignored because in some cases it must fail.
        SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
        model.portSettings.set (0, "Changed In");
        flipByte (model.banks[1]->slots, 3);
        model.savePorts();
    }
}

TEST (StoredFiles, WhatIsNotOursIsNeitherReadNorWrittenNorMoved)
{
    struct Case
    {
        const char* what;
        // Makes what lies at the stored path; returns the thing the link leads to (left
        // exactly as it is), or an empty File.
        std::function<juce::File (const juce::File& stored, const juce::File& elsewhere)> make;
        // Marks cases that only permissions make, which root would read anyway.
        bool permissionCase;
    };

    const Case cases[] = {
        { "a link to a device node", [] (const juce::File& stored, const juce::File& elsewhere)
          {
              const auto node = elsewhere.getChildFile ("node");
              const auto path = node.getFullPathName().toRawUTF8();
              // If a device node cannot be made, a pipe at the same path keeps the target
              // something other than a regular file.
              if (::mknod (path, S_IFCHR | 0666, makedev (1, 5)) != 0)
                  ::mkfifo (path, 0666);   // where device nodes may not be made
              return makeLink (node.getFullPathName(), stored) ? node : juce::File();
          }, false },
        { "a link to a pipe elsewhere", [] (const juce::File& stored, const juce::File& elsewhere)
          {
              const auto pipe = elsewhere.getChildFile ("pipe");
              return ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0666) == 0 && makeLink (pipe.getFullPathName(), stored)
                       ? pipe : juce::File();
          }, false },
        { "a link to a folder", [] (const juce::File& stored, const juce::File& elsewhere)
          {
              const auto folder = elsewhere.getChildFile ("folder");
              return folder.createDirectory().wasOk() && makeLink (folder.getFullPathName(), stored) ? folder : juce::File();
          }, false },
        { "a loop of links", [] (const juce::File& stored, const juce::File& elsewhere)
          {
              const auto other = elsewhere.getChildFile ("loop");
              // Two links leading to each other, so resolving either never ends in a file; the
              // other link is returned as the thing to check.
              return makeLink (stored.getFullPathName(), other) && makeLink (other.getFullPathName(), stored) ? other : juce::File();
          }, false },
        { "a link into a folder that does not exist", [] (const juce::File& stored, const juce::File& elsewhere)
          {
              // Returns "gone", which does not exist: its kind stays 0 before and after, and the
              // check below makes sure no save made it.
              return makeLink (elsewhere.getChildFile ("gone/deeper/file.dat").getFullPathName(), stored)
                       ? elsewhere.getChildFile ("gone") : juce::File();
          }, false },
        { "a file that may not be read", [] (const juce::File& stored, const juce::File&)
          {
              // Mode 0 stops even the owner from reading; the thing checked is the stored path
              // itself.
              return writeWithFolder (stored, "secret", 6) && ::chmod (stored.getFullPathName().toRawUTF8(), 0) == 0
                       ? stored : juce::File();
          }, true },
    };

    // 3 stored files times 6 cases gives 18 runs, or 15 as root, where the permission case is
    // skipped.
    for (const auto& stored : storedFiles)
    {
        for (const auto& c : cases)
        {
            if (c.permissionCase && ::geteuid() == 0)
                continue;   // permissions do not stop root: run as an ordinary user (scripts/run-unprivileged.sh)

            SCOPED_TRACE (juce::String (stored.name) + ", " + c.what);
            TestHome home;
            const auto elsewhere = home.root().getChildFile ("elsewhere");
            ASSERT_TRUE (elsewhere.createDirectory().wasOk() && home.settingsFolder().createDirectory().wasOk());
            const auto file = stored.path();
            const auto thing = c.make (file, elsewhere);
            ASSERT_NE (thing, juce::File());

            // The link text, both kinds, and the thing's inode and size are taken now; a rename
            // over the thing would give a new inode and a write would change its size.
            const auto text = linkText (file);
            const auto pathKind = kindOf (file), thingKind = kindOf (thing);
            struct stat before {};
            ::lstat (thing.getFullPathName().toRawUTF8(), &before);

            juce::StringArray notices;
            {
                WatchedStart start (file);
                EXPECT_FALSE (start.hung);
                notices = start.model->takeFileNotices();
                // Changes every stored file, so shutdown tries every save, including the one at
                // the odd path.
                changeEveryStoredFile (*start.model);
                start.shutDown();
            }

            EXPECT_EQ (kindOf (file), pathKind);
            EXPECT_EQ (linkText (file), text);
            EXPECT_EQ (kindOf (thing), thingKind);
            struct stat after {};
            ::lstat (thing.getFullPathName().toRawUTF8(), &after);
            EXPECT_EQ (after.st_ino, before.st_ino);
            EXPECT_EQ (after.st_size, before.st_size);
            // No save or start made the missing folder chain a link led into.
            EXPECT_FALSE (elsewhere.getChildFile ("gone").exists()) << "a folder was made where no link leads";
            EXPECT_TRUE (keptAside (file).isEmpty());
            EXPECT_TRUE (keptAside (thing).isEmpty());
            EXPECT_EQ (temporariesIn (home.settingsFolder()) + temporariesIn (elsewhere), 0);

            const auto aboutIt = notices.joinIntoString ("\n");
            // One notice, for the one odd path in this run, naming it and saying it is left as it
            // is.
            EXPECT_EQ (notices.size(), 1) << aboutIt;
            EXPECT_TRUE (aboutIt.contains (file.getFileName()) && aboutIt.contains ("left as it is")) << aboutIt;
        }
    }
}

TEST (StoredFiles, ARelativeLinkIsFollowedFromTheFolderItReallyLiesIn)
{
    // The config folder is a link to another disk, and a dotfile manager linked the
    // settings file as "../../shared/did2vantorst.dat" from the real folder.
    TestHome home;
    const auto disk = home.root().getChildFile ("disk");
    const auto shared = disk.getChildFile ("shared");
    // The real settings folder lies under disk, and .config is made as a link to disk/config.
    ASSERT_TRUE (disk.getChildFile ("config/VantorSettings").createDirectory().wasOk() && shared.createDirectory().wasOk());
    ASSERT_FALSE (home.root().getChildFile (".config").exists());
    ASSERT_TRUE (makeLink (disk.getChildFile ("config").getFullPathName(), home.root().getChildFile (".config")));

    auto settings = SettingsBlock::makeDefault();
    SettingsBlock::setByte (settings, SettingsBlock::channel, 9);
    ASSERT_TRUE (writeWithFolder (shared.getChildFile ("did2vantorst.dat"), settings));
    // From the real folder disk/config/VantorSettings, two levels up is disk, so the text leads to
    // disk/shared; taken along the path's text from .config/VantorSettings it would lead to the
    // home root's shared, which must not be made.
    ASSERT_TRUE (makeLink ("../../shared/did2vantorst.dat", MidiCntrState::getSettingsFile()));
    // Not made yet, in a folder that exists: saved through as a new file there.
    ASSERT_TRUE (makeLink ("../../shared/Vir2_oded.dat", MidiCntrState::getBankDataFile()));

    {
        MidiCntrState model;
        EXPECT_EQ (model.synthChannel, 9);
        // The settings load cleanly through the relative link and the missing bank target is
        // simply new, so nothing is told.
        EXPECT_TRUE (model.takeFileNotices().isEmpty());
        SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
        flipByte (model.banks[2]->slots, 5);
    }

    EXPECT_EQ (SettingsBlock::byteAt (readAll (shared.getChildFile ("did2vantorst.dat")), SettingsBlock::clockFlag), 1);
    // The bank file was made at the link's target with its full size, and both stored paths stayed
    // links.
    EXPECT_EQ (shared.getChildFile ("Vir2_oded.dat").getSize(), (juce::int64) BankDataFile::fileBytes);
    EXPECT_EQ (kindOf (MidiCntrState::getSettingsFile()), (mode_t) S_IFLNK);
    EXPECT_EQ (kindOf (MidiCntrState::getBankDataFile()), (mode_t) S_IFLNK);
    EXPECT_FALSE (home.root().getChildFile ("shared").exists()) << "a folder was made along the path's text";
}

TEST (StoredFiles, APassingErrorLeavesTheGoodFilesForTheNextStart)
{
    struct Fault
    {
        const char* what;
        std::function<std::unique_ptr<MidiCntrState>()> start;
        // Indices into files below: 0 settings, 1 ports, 2 banks.
        std::vector<int> notRead;   // of settings, ports, banks
    };

    const Fault faults[] = {
        { "no descriptors left for a moment", []
          {
              rlimit before {};
              ::getrlimit (RLIMIT_NOFILE, &before);
              // dup returns the lowest free descriptor number; with the soft limit set to it, no
              // new descriptor fits. If 0 to 6 are open, dup gives 7 and a limit of 7 allows none,
              // so all three reads fail.
              const int lowestFree = ::dup (0);
              ::close (lowestFree);
              rlimit none { (rlim_t) lowestFree, before.rlim_max };
              ::setrlimit (RLIMIT_NOFILE, &none);
              auto model = std::make_unique<MidiCntrState>();
              ::setrlimit (RLIMIT_NOFILE, &before);
              return model;
          }, { 0, 1, 2 } },
        { "a disk error part-way through the banks", []
          {
              // Both bank faults expect only the banks unread, so settings and ports still load in
              // those runs.
              const ReadFault fault (MidiCntrState::getBankDataFile(), 350000, EIO);
              return std::make_unique<MidiCntrState>();
          }, { 2 } },
        { "the banks ending before their size while read", []
          {
              const ReadFault fault (MidiCntrState::getBankDataFile(), 350000, 0);
              return std::make_unique<MidiCntrState>();
          }, { 2 } },
        { "a disk error in the settings", []
          {
              const ReadFault fault (MidiCntrState::getSettingsFile(), 10, EIO);
              return std::make_unique<MidiCntrState>();
          }, { 0 } },
    };

    for (const auto& fault : faults)
    {
        SCOPED_TRACE (fault.what);
        TestHome home;
        {
            // The seed saves ports explicitly; its settings and bank changes are written when it
            // is destroyed.
            MidiCntrState seed;
            SettingsBlock::setByte (seed.settings, SettingsBlock::channel, 9);
            seed.portSettings.set (0, "Seeded In");
            EXPECT_TRUE (seed.savePorts());
            flipByte (seed.banks[4]->slots, 77);
            flipByte (seed.banks[0]->slots, 5);
        }
        const juce::File files[] = { MidiCntrState::getSettingsFile(), MidiCntrState::getPortsFile(), MidiCntrState::getBankDataFile() };
        // The bytes of each file before the faulty start, compared later for the files that were
        // not read.
        juce::MemoryBlock before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = readAll (files[i]);
        const auto& seedBanks = before[2];
        // Reads the seed's byte from the saved bank file at the bank's offset plus the index.
        const auto seeded = [&seedBanks] (int bank, int at) { return static_cast<const juce::uint8*> (seedBanks.getData())[BankDataFile::bankOffset (bank) + (size_t) at]; };

        {
            auto model = fault.start();
            const auto notices = model->takeFileNotices();
            EXPECT_EQ (notices.size(), (int) fault.notRead.size()) << notices.joinIntoString ("\n");
            EXPECT_TRUE (notices.joinIntoString ("\n").contains ("could not be read")) << notices.joinIntoString ("\n");
            // The factory banks, as told: nothing of a bank file that failed part-way.
            if (std::find (fault.notRead.begin(), fault.notRead.end(), 2) != fault.notRead.end())
                EXPECT_NE (model->banks[0]->slots[5], seeded (0, 5));
            // Changes every file so shutdown tries every save; the ones that were not read must
            // stay byte for byte.
            changeEveryStoredFile (*model);
            flipByte (model->banks[0]->slots, 1);
        }

        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE (keptAside (files[i]).isEmpty()) << files[i].getFileName();
        for (const int i : fault.notRead)
            EXPECT_EQ (readAll (files[i]), before[i]) << files[i].getFileName() << " was written over";

        // The good files are there at the next start.
        MidiCntrState next;
        EXPECT_TRUE (next.takeFileNotices().isEmpty());
        // Bank 4 slot 77 holds the seed's value whether the banks were left alone or read and
        // saved again.
        EXPECT_EQ (next.banks[4]->slots[77], seeded (4, 77));
        // Only when all three were unread are all seeded values certain to be on disk; in each
        // other run the model wrote over the ports or bank 0 slot 1.
        if (fault.notRead.size() == 3)
        {
            EXPECT_EQ (next.synthChannel, 9);
            EXPECT_EQ (next.portSettings[0], "Seeded In");
            EXPECT_EQ (next.banks[0]->slots[1], seeded (0, 1));
        }
    }
}

TEST (StoredFiles, SavesWorkWhereOnlyADescriptorOpenedForWritingCanBeLocked)
{
    TestHome home;
    // Alive for the whole test, so both the start's clean-up and the saves run under it.
    const NetworkFileSystemLocks networkLocks;
    const auto folder = home.settingsFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto killed = folder.getChildFile (juce::String (SafeFileIO::temporaryPrefix) + "00000000000000a1-Vir2_oded.dat");
    ASSERT_TRUE (killed.replaceWithText ("partial"));

    MidiCntrState model;
    EXPECT_FALSE (killed.exists()) << "the clean-up could not lock a killed save's file";
    flipByte (model.banks[3]->slots, 8);
    // Saves still succeed and leave no temporary behind.
    EXPECT_TRUE (model.saveBanks());
    EXPECT_TRUE (model.loadOrSaveSettings (1));
    EXPECT_EQ (temporariesIn (folder), 0);
}

TEST (StoredFiles, WhatLoadsInPartOrIsInTheWayIsToldAndWhatWasReadInPartIsKeptWhole)
{
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* told;
    };

    // A full-sized bank file of random bytes, from a fixed seed so each run gets the same bytes.
    juce::MemoryBlock full (BankDataFile::fileBytes);
    juce::Random random (44);
    for (size_t i = 0; i < full.getSize(); ++i)
        full[i] = (char) random.nextInt (256);
    const juce::MemoryBlock cut (full.getData(), 350000);   // 44 whole programs of user bank 4

    const Case cases[] = {
        { "a bank file cut inside user bank 4", [&] { writeWithFolder (MidiCntrState::getBankDataFile(), cut); },
          "\"Vir2_oded.dat\" is cut short: factory programs from User Bank 4, program 45 on" },
        { "an empty bank file", [] { writeWithFolder (MidiCntrState::getBankDataFile(), "", 0); }, "is empty" },
        { "a folder at the bank file", [] { MidiCntrState::getBankDataFile().createDirectory(); }, "a folder is in its place" },
        { "a folder at the settings file", [] { MidiCntrState::getSettingsFile().createDirectory(); }, "a folder is in its place" },
        { "a folder at the ports file", [] { MidiCntrState::getPortsFile().createDirectory(); }, "a folder is in its place" },
        { "a ports file cut inside its second field", [] { writeWithFolder (MidiCntrState::getPortsFile(), "Pro 2 In\x0fPro", 12); },
          "\"did2vantorports.dat\" is cut short: default MIDI ports fill the rest; kept as" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHome home;
        // Each case gets a fresh home, so only its own damage is present.
        c.make();
        juce::StringArray notices;
        {
            MidiCntrState model;
            notices = model.takeFileNotices();
            flipByte (model.banks[0]->slots, 0);
            changeEveryStoredFile (model);
            // Notices from the start and from the saves are gathered; none may say a save failed.
            model.loadOrSaveSettings (1);
            notices.addArray (model.takeFileNotices());
        }
        const auto all = notices.joinIntoString ("\n");
        EXPECT_TRUE (all.contains (c.told)) << all;
        EXPECT_FALSE (all.contains ("could not be saved")) << all;
    }

    // A ports file cut short is kept once: instances that change nothing find it whole
    // after the first.
    {
        TestHome home;
        writeWithFolder (MidiCntrState::getPortsFile(), "Pro 2 In\x0fPro", 12);
        { MidiCntrState first; }
        { MidiCntrState second; }
        EXPECT_EQ (home.settingsFolder().findChildFiles (juce::File::findFiles, false, "*.incomplete-*").size(), 1);
    }

    // What was read in part is copied aside whole before the first save replaces it,
    // and the whole programs read are in the new file.
    TestHome home;
    const auto file = MidiCntrState::getBankDataFile();
    writeWithFolder (file, cut);
    {
        MidiCntrState model;
        model.takeFileNotices();
        flipByte (model.banks[0]->slots, 0);
        // The first save copies the part read aside before replacing the file and tells where.
        EXPECT_TRUE (model.saveBanks());
        EXPECT_TRUE (model.takeFileNotices().joinIntoString ("\n").contains ("it is kept as"));
    }
    const auto copies = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".incomplete-*");
    ASSERT_EQ (copies.size(), 1);
    // The copy is exactly the cut bytes.
    EXPECT_EQ (readAll (copies[0]), cut);
    const auto saved = readAll (file);
    ASSERT_EQ (saved.getSize(), BankDataFile::fileBytes);
    const auto bank4 = BankDataFile::bankOffset (3);
    // bankOffset(3) is user bank 4; its 44 whole programs, 45056 bytes, are the same in the new
    // file as in the cut input.
    EXPECT_EQ (std::memcmp (saved.begin() + bank4, cut.begin() + bank4, 44 * 1024), 0);
    MidiCntrState next;
    EXPECT_TRUE (next.takeFileNotices().isEmpty());
}

TEST (StoredFiles, ALibraryReadInPartIsCopiedAsideWholeBeforeItIsWritten)
{
    TestHome home;
    const auto file = home.settingsFolder().getChildFile ("p2Lib.p_2l");
    LibraryStore whole;
    // 98 programs written as a whole library file.
    for (int i = 1; i <= 98; ++i)
        whole.entries.append (libraryProgram (i).data(), libraryProgram (i).size());
    ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk());
    ASSERT_EQ (whole.writeLibraryFile (file), LibraryStore::WriteResult::written);
    auto bytes = readAll (file);
    // Keeps 13 + 50176 + 500 = 50689 bytes, from which the store loads 49 programs and marks
    // itself loadedInPart.
    bytes.setSize (13 + 49 * 1024 + 500);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    LibraryStore store;
    ASSERT_EQ (store.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
    EXPECT_TRUE (store.loadedInPart);
    EXPECT_EQ (store.size(), 49);
    store.entries.append (libraryProgram (99).data(), libraryProgram (99).size());
    EXPECT_EQ (store.saveDefaultLibrary (file), LibraryStore::WriteResult::written);

    const auto copies = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".incomplete-*");
    ASSERT_EQ (copies.size(), 1);
    // Saving copied the file as it was read, cut bytes and all, before writing.
    EXPECT_EQ (readAll (copies[0]), bytes);
}

// A library file that could not be read, when the library loads or just before it is
// saved, is never written over: not by that save, and not by the library kept in the
// instance and taken up again when the page next opens. A library that leaves its file
// alone goes on in a file of its own beside it.
TEST (StoredFiles, ALibraryFileThatCouldNotBeReadIsNeverWrittenOver)
{
    TestHome home;
    const auto file = home.settingsFolder().getChildFile ("p2Lib.p_2l");
    ASSERT_TRUE (home.settingsFolder().createDirectory().wasOk());
    LibraryStore other;
    other.entries = programBlock ({ libraryProgram (1), libraryProgram (2), libraryProgram (3) });
    ASSERT_EQ (other.writeLibraryFile (file), LibraryStore::WriteResult::written);
    // The file's bytes before any save, compared after each failing one.
    const auto before = readAll (file);

    {
        SCOPED_TRACE ("a disk error just before the save");
        LibraryStore store;
        ASSERT_EQ (store.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
        store.entries.append (libraryProgram (4).data(), libraryProgram (4).size());
        {
            const ReadFault fault (file, 100, EIO);
            // The save reads the file again first; when that read fails it reports failed and
            // writes nothing.
            EXPECT_EQ (store.saveDefaultLibrary (file), LibraryStore::WriteResult::failed);
        }
        EXPECT_EQ (readAll (file), before);
        // Without the fault the same save goes through; other then writes the original content
        // back for the next block.
        EXPECT_EQ (store.saveDefaultLibrary (file), LibraryStore::WriteResult::written);
        ASSERT_EQ (other.writeLibraryFile (file), LibraryStore::WriteResult::written);
    }
    {
        SCOPED_TRACE ("a disk error as the library loads, the library then kept and taken up again");
        LibraryStore store;
        {
            const ReadFault fault (file, 100, EIO);
            // A load that fails leaves the file alone and says so.
            ASSERT_EQ (store.loadDefaultLibrary (file), LibraryStore::LoadResult::leftAlone);
        }
        store.entries.append (libraryProgram (4).data(), libraryProgram (4).size());
        // That store never read the file, so it saves beside it; the beside file holds only
        // program 4.
        EXPECT_EQ (store.saveDefaultLibrary (file), LibraryStore::WriteResult::writtenBeside);
        const auto beside = store.besideFile;
        EXPECT_EQ (readAll (beside), libraryFileBytes ({ libraryProgram (4) }));

        LibraryStore next;
        // next takes up what store did not save, so its save goes to the same beside file, now
        // with programs 4 and 5, and the library file keeps its old bytes.
        next.takeUp (store.unsaved());
        next.entries.append (libraryProgram (5).data(), libraryProgram (5).size());
        EXPECT_EQ (next.saveDefaultLibrary (file), LibraryStore::WriteResult::written);
        EXPECT_EQ (next.besideFile, beside);
        EXPECT_EQ (readAll (beside), libraryFileBytes ({ libraryProgram (4), libraryProgram (5) }));
        EXPECT_EQ (readAll (file), before);
    }
    EXPECT_TRUE (keptAside (file).isEmpty());
}

TEST (StoredFiles, BanksThatCouldNotBeSavedAtShutdownAreToldByTheNextEditorAndFailuresAreNotRetriedUntilAChange)
{
    TestHome home;
    { MidiCntrState seed; flipByte (seed.banks[0]->slots, 0); }
    const auto before = readAll (MidiCntrState::getBankDataFile());
    {
        MidiCntrState model;
        flipByte (model.banks[2]->slots, 9);
        {
            // A 1000-byte limit, so the bank save fails.
            const FileSizeLimit fullDisk (1000);
            EXPECT_FALSE (model.saveBanks (false));
            EXPECT_EQ (model.takeFileNotices().size(), 1);
            // No change since the failure, so the save is not tried and no second notice is made.
            EXPECT_FALSE (model.saveBanks (false));   // unchanged since it failed: not tried, not told again
            EXPECT_TRUE (model.takeFileNotices().isEmpty());
            // Shutdown under the limit must also leave the bank file as it was.
            model.shutdown();
        }
    }
    EXPECT_EQ (readAll (MidiCntrState::getBankDataFile()), before);

    MidiCntrState next;
    // The next start tells that the banks could not be saved.
    EXPECT_TRUE (next.takeFileNotices().joinIntoString ("\n").contains ("The banks could not be saved"));
}
