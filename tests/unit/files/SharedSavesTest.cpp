// Instances in one process or in several share the settings folder: their saves run at
// the same moment without losing each other's work, an instance saves only what it
// changed, and a save keeps what the user set on the file itself (its permissions,
// its owner, a link to it, a long name).
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/files/BankDataFile.h"
#include "core/files/PortSettings.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"
#include "core/files/SharedFile.h"
#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/LibraryStore.h"
#include "support/LibraryPrograms.h"
#include "support/SyscallFaults.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // Runs both at the same moment: each thread waits until both are ready.
    void together (const std::function<void()>& a, const std::function<void()>& b)
    {
        std::atomic<int> ready { 0 };
        auto run = [&ready] (const std::function<void()>& work)
        {
            ++ready;
            while (ready.load() < 2) {}
            work();
        };
        std::thread first (run, a), second (run, b);
        first.join();
        second.join();
    }

    void changeBank (MidiCntrState& model, int bank, int round)
    {
        auto& slots = model.banks[bank]->slots;
        slots.set (round * 7, static_cast<juce::uint8> (slots[round * 7] ^ (1 + round % 100)));
    }

    mode_t modeOf (const juce::File& f)
    {
        struct stat info {};
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
}

//==============================================================================
// Each instance writes what it changed over what the other saved, though both saves
// read the file before either wrote it.
TEST (SharedSaves, TwoInstancesSavingAtTheSameMomentLoseNothing)
{
    TestHome home;
    { MidiCntrState seed; changeBank (seed, 0, 0); }

    for (int round = 1; round <= 24; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        MidiCntrState a, b;
        a.takeFileNotices();

        // Banks: a different one each.
        changeBank (a, round % 4, round);
        changeBank (b, 4 + round % 4, round);
        // Settings: a different field each.
        SettingsBlock::setByte (a.settings, SettingsBlock::channel, 1 + round % 16);
        SettingsBlock::writeInt32 (b.settings, SettingsBlock::zoom, 500 + round);
        const auto bankA = a.banks[round % 4]->slots, bankB = b.banks[4 + round % 4]->slots;

        bool savedA = false, savedB = false, settingsA = false, settingsB = false;
        together ([&] { savedA = a.saveBanks(); settingsA = a.loadOrSaveSettings (1); },
                  [&] { savedB = b.saveBanks(); settingsB = b.loadOrSaveSettings (1); });
        ASSERT_TRUE (savedA && savedB && settingsA && settingsB) << a.takeFileNotices().joinIntoString ("\n");

        MidiCntrState next;
        ASSERT_EQ (next.banks[round % 4]->slots, bankA);
        ASSERT_EQ (next.banks[4 + round % 4]->slots, bankB);
        ASSERT_EQ (next.synthChannel, 1 + round % 16);
        ASSERT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::zoom), 500 + round);
    }
}

// The instrument and the effect in one session: the user sets the channel, the
// editor's size and zoom in one; the other, which changed nothing, leaves them, in
// either order of closing. Both change something: both are kept.
TEST (SharedSaves, AnInstanceWritesOnlyTheSettingsItChanged)
{
    for (const bool userInstanceClosesFirst : { true, false })
    {
        SCOPED_TRACE (userInstanceClosesFirst ? "the instance the user changed closes first" : "it closes last");
        TestHome home;
        { MidiCntrState first; }

        auto changed = std::make_unique<MidiCntrState>();
        auto untouched = std::make_unique<MidiCntrState>();
        auto other = std::make_unique<MidiCntrState>();
        changed->synthChannel = 3;
        SettingsBlock::setByte (changed->settings, SettingsBlock::channel, 3);
        SettingsBlock::writeInt32 (changed->settings, SettingsBlock::editorWidth, 1400);
        SettingsBlock::writeInt32 (changed->settings, SettingsBlock::editorHeight, 662);
        SettingsBlock::writeInt32 (changed->settings, SettingsBlock::zoom, 660);
        SettingsBlock::setByte (other->settings, SettingsBlock::clockFlag, 1);

        if (userInstanceClosesFirst)
            changed.reset();
        untouched.reset();
        other.reset();
        changed.reset();

        MidiCntrState next;
        EXPECT_EQ (next.synthChannel, 3);
        EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::editorWidth), 1400);
        EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::editorHeight), 662);
        EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::zoom), 660);
        EXPECT_TRUE (SettingsBlock::flag (next.settings, SettingsBlock::clockFlag));
    }

    // One that changed nothing writes nothing, not even the bytes it read.
    TestHome home;
    { MidiCntrState first; }
    const auto file = MidiCntrState::getSettingsFile();
    MidiCntrState untouched;
    auto elsewhere = SettingsBlock::makeDefault();
    SettingsBlock::setByte (elsewhere, SettingsBlock::channel, 9);
    ASSERT_TRUE (SafeFileIO::replaceWith (elsewhere, file));
    EXPECT_TRUE (untouched.loadOrSaveSettings (1));
    untouched.shutdown();
    EXPECT_EQ (readAll (file), elsewhere);
}

// Hosts open editors of their own (to learn that there is one, or when the user looks
// at the other plug-in): the size such an editor works out with none stored, which the
// host may set again, is no change of that instance's.
TEST (SharedSaves, AnEditorsOwnOpeningSizeNeverGoesOverASizeAnotherInstanceStored)
{
    TestHome home;
    { MidiCntrState first; }

    auto looked = std::make_unique<VantorAudioProcessor>();
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (looked->createEditor());
        const auto opened = editor->getBounds();
        editor->setSize (opened.getWidth() - 10, opened.getHeight());
        editor->setSize (opened.getWidth(), opened.getHeight());
    }

    {
        MidiCntrState user;
        SettingsBlock::writeInt32 (user.settings, SettingsBlock::editorWidth, 1400);
        SettingsBlock::writeInt32 (user.settings, SettingsBlock::editorHeight, 662);
    }
    looked.reset();

    MidiCntrState next;
    EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::editorWidth), 1400);
    EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::editorHeight), 662);
}

// The file is read again just before each save, under the lock: a passing error then
// (a disk error part-way) fails the save, told, and leaves the file as another instance
// saved it; the next save, with the disk well again, goes through. The ports file too,
// now merged the same way.
TEST (SharedSaves, APassingErrorOnTheReadBeforeASaveLeavesTheFileAsItWas)
{
    struct Case
    {
        const char* what;
        juce::File (*file)();
        std::function<void (MidiCntrState&)> change;
        std::function<bool (MidiCntrState&)> save;
    };
    const Case cases[] = {
        { "the banks", &MidiCntrState::getBankDataFile, [] (MidiCntrState& m) { changeBank (m, 3, 5); },
          [] (MidiCntrState& m) { return m.saveBanks(); } },
        { "the settings", &MidiCntrState::getSettingsFile,
          [] (MidiCntrState& m) { SettingsBlock::setByte (m.settings, SettingsBlock::clockFlag, 1); },
          [] (MidiCntrState& m) { return m.loadOrSaveSettings (1); } },
        { "the MIDI ports", &MidiCntrState::getPortsFile, [] (MidiCntrState& m) { m.portSettings.set (1, "Pro 2 Out"); },
          [] (MidiCntrState& m) { return m.loadOrSavePorts (1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHome home;
        { MidiCntrState seed; changeBank (seed, 0, 1); SettingsBlock::setByte (seed.settings, SettingsBlock::channel, 4); }
        MidiCntrState model;
        model.takeFileNotices();
        const auto before = readAll (c.file());

        c.change (model);
        {
            // Part-way through the file, the ports file's 17 bytes as well.
            const ReadFault fault (c.file(), juce::jmin<juce::int64> (100, c.file().getSize() / 2), EIO);
            EXPECT_FALSE (c.save (model));
        }
        EXPECT_EQ (readAll (c.file()), before);
        EXPECT_TRUE (model.takeFileNotices().joinIntoString ("\n").contains ("could not be saved"));
        EXPECT_TRUE (keptAside (c.file()).isEmpty());

        EXPECT_TRUE (c.save (model));
        EXPECT_NE (readAll (c.file()), before);
    }
}

// A save that cannot have the lock in time fails as a full disk does: told, the file
// as it was. Where no lock file can be made, saves go on as before.
TEST (SharedSaves, ALockNotHadInTimeFailsTheSaveAndNoLockFileMeansSavingAsBefore)
{
    TestHome home;
    MidiCntrState model;
    model.takeFileNotices();
    const auto file = MidiCntrState::getBankDataFile();
    changeBank (model, 2, 3);
    ASSERT_TRUE (model.saveBanks());
    const auto before = readAll (file);

    changeBank (model, 2, 4);
    {
        const SharedFile::Lock anotherSave (file);
        ASSERT_EQ (anotherSave.state(), SharedFile::Lock::State::held);
        EXPECT_FALSE (model.saveBanks());
    }
    EXPECT_EQ (readAll (file), before);
    const auto told = model.takeFileNotices().joinIntoString ("\n");
    EXPECT_TRUE (told.contains ("The banks could not be saved") && told.contains ("held it for too long")) << told;

    const auto lockFile = SafeFileIO::siblingWithPrefix (file, SharedFile::Lock::prefix);
    ASSERT_TRUE (lockFile.deleteFile());
    ASSERT_TRUE (lockFile.createDirectory().wasOk());
    EXPECT_TRUE (model.saveBanks());
    EXPECT_NE (readAll (file), before);
}

//==============================================================================
// The lock holds wherever one can be had. A lock file this user may not write (left by
// a run as another user, or a link to one) is locked through a descriptor opened for
// reading, which keeps other processes out as well; whatever lies at its path, savers
// in one process never overlap.
TEST (SharedFileLock, HoldsWhereverALockCanBeHad)
{
    struct Case
    {
        const char* what;
        std::function<bool (const juce::File& lockFile, const juce::File& home)> make;
        bool keepsOtherProcessesOut;
    };
    const Case cases[] = {
        { "a lock file this user may not write", [] (const juce::File& lockFile, const juce::File&)
          {
              return lockFile.create().wasOk() && ::chmod (lockFile.getFullPathName().toRawUTF8(), 0444) == 0;
          }, true },
        { "a link to a lock file elsewhere", [] (const juce::File& lockFile, const juce::File& home)
          {
              const auto elsewhere = home.getChildFile ("elsewhere-lock");
              return elsewhere.create().wasOk()
                  && ::symlink (elsewhere.getFullPathName().toRawUTF8(), lockFile.getFullPathName().toRawUTF8()) == 0;
          }, true },
        { "a folder", [] (const juce::File& lockFile, const juce::File&) { return lockFile.createDirectory().wasOk(); }, false },
        { "a pipe", [] (const juce::File& lockFile, const juce::File&)
          {
              return ::mkfifo (lockFile.getFullPathName().toRawUTF8(), 0644) == 0;
          }, false },
        { "a dangling link", [] (const juce::File& lockFile, const juce::File& home)
          {
              return ::symlink (home.getChildFile ("gone/lock").getFullPathName().toRawUTF8(), lockFile.getFullPathName().toRawUTF8()) == 0;
          }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHome home;
        { MidiCntrState seed; changeBank (seed, 0, 1); }
        const auto file = MidiCntrState::getBankDataFile();
        const auto lockFile = SafeFileIO::siblingWithPrefix (file, SharedFile::Lock::prefix);
        lockFile.deleteFile();
        ASSERT_TRUE (c.make (lockFile, home.root()));
        const auto expected = c.keepsOtherProcessesOut ? SharedFile::Lock::State::held : SharedFile::Lock::State::withoutLock;

        {
            const SharedFile::Lock first (file);
            EXPECT_EQ (first.state(), expected);
            if (c.keepsOtherProcessesOut)
            {
                // Another process's save locks a descriptor of its own.
                const auto fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE (fd, 0);
                EXPECT_NE (::flock (fd, LOCK_EX | LOCK_NB), 0);
                ::close (fd);
            }
            const SharedFile::Lock second (file, 50);
            EXPECT_EQ (second.state(), SharedFile::Lock::State::notHad);
        }
        EXPECT_EQ (SharedFile::Lock (file, 50).state(), expected);

        for (int round = 1; round <= 6; ++round)
        {
            MidiCntrState a, b;
            changeBank (a, round % 4, round);
            changeBank (b, 4 + round % 4, round);
            const auto bankA = a.banks[round % 4]->slots, bankB = b.banks[4 + round % 4]->slots;
            bool savedA = false, savedB = false;
            together ([&] { savedA = a.saveBanks(); }, [&] { savedB = b.saveBanks(); });
            ASSERT_TRUE (savedA && savedB) << "round " << round;

            MidiCntrState next;
            ASSERT_EQ (next.banks[round % 4]->slots, bankA) << "round " << round;
            ASSERT_EQ (next.banks[4 + round % 4]->slots, bankB) << "round " << round;
        }
        EXPECT_TRUE (lockFile.exists() || lockFile.isSymbolicLink()) << "what lay at the lock file's path is gone";
    }
}

//==============================================================================
// The ports file is shared like the settings: the setup page of an instance that
// changed nothing, opened and closed, leaves the ports another instance chose, in
// either order of closing; two that changed different fields both keep theirs.
TEST (SharedSaves, PortsChosenInOneInstanceSurviveAnotherInstancesSetupPage)
{
    for (const bool chooserClosesFirst : { true, false })
    {
        SCOPED_TRACE (chooserClosesFirst ? "the instance the user changed closes its page first" : "it closes last");
        TestHome home;
        { MidiCntrState first; }

        auto chooser = std::make_unique<MidiCntrState>();
        auto untouched = std::make_unique<MidiCntrState>();
        auto other = std::make_unique<MidiCntrState>();
        chooser->portSettings.set (0, "Pro 2 In");
        chooser->portSettings.set (1, "Pro 2 Out");
        other->ports->sysexChunkMode = 1;

        const auto closePage = [] (std::unique_ptr<MidiCntrState>& model)
        {
            EXPECT_TRUE (model->loadOrSavePorts (1));
            model.reset();
        };
        if (chooserClosesFirst)
            closePage (chooser);
        closePage (untouched);
        closePage (other);
        if (chooser != nullptr)
            closePage (chooser);

        const auto fields = PortSettings::parse (readAll (MidiCntrState::getPortsFile()), PortSettings::initialStrings());
        EXPECT_EQ (fields.strings, juce::StringArray ({ "Pro 2 In", "Pro 2 Out", "NONE", "1" }));
    }

    // One that changed nothing writes nothing, not even the bytes it read.
    TestHome home;
    { MidiCntrState first; }
    MidiCntrState untouched;
    const auto elsewhere = PortSettings::build ({ "A in", "B out", "NONE", "0" });
    ASSERT_TRUE (SafeFileIO::replaceWith (elsewhere, MidiCntrState::getPortsFile()));
    EXPECT_TRUE (untouched.loadOrSavePorts (1));
    untouched.shutdown();
    EXPECT_EQ (readAll (MidiCntrState::getPortsFile()), elsewhere);
}

// Each latency setting is merged on its own: a latency set for one rate in one instance
// stays when another changes only the preset, whichever saves last. Latency values on
// disk without their marker are no settings: the first latency written takes the others
// as start-up worked them out.
TEST (SharedSaves, EachLatencySettingIsMergedOnItsOwn)
{
    constexpr std::size_t rate2 = SettingsBlock::rateLatencies + 4 * 2;
    for (const bool rateSavesFirst : { true, false })
    {
        SCOPED_TRACE (rateSavesFirst ? "the rate's latency saved first" : "the preset saved first");
        TestHome home;
        { MidiCntrState first; }
        MidiCntrState rate, preset;
        SettingsBlock::writeInt32 (rate.settings, rate2, 40);
        SettingsBlock::writeInt32 (preset.settings, SettingsBlock::latencyPreset, 404);
        auto& firstToSave = rateSavesFirst ? rate : preset;
        auto& secondToSave = rateSavesFirst ? preset : rate;
        ASSERT_TRUE (firstToSave.loadOrSaveSettings (1));
        ASSERT_TRUE (secondToSave.loadOrSaveSettings (1));

        MidiCntrState next;
        EXPECT_EQ (SettingsBlock::storedLatency (next.settings, 2), 40);
        EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::latencyPreset), 404);
    }

    TestHome home;
    auto old = SettingsBlock::makeDefault();
    for (std::size_t i = 0; i < 7; ++i)
        SettingsBlock::writeInt32 (old, SettingsBlock::rateLatencies + 4 * i, 500);
    ASSERT_TRUE (writeWithFolder (MidiCntrState::getSettingsFile(), old));
    {
        MidiCntrState model;
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::rateLatencies + 4, 30);
        ASSERT_TRUE (model.loadOrSaveSettings (1));
    }
    MidiCntrState next;
    EXPECT_TRUE (SettingsBlock::hasLatencyMarker (readAll (MidiCntrState::getSettingsFile())));
    EXPECT_EQ (SettingsBlock::storedLatency (next.settings, 1), 30);
    for (const int item : { 0, 2, 3, 4, 5, 6 })
        EXPECT_EQ (SettingsBlock::storedLatency (next.settings, item), 0) << "item " << item;
    EXPECT_EQ (SettingsBlock::readInt32 (next.settings, SettingsBlock::latencyPreset), SettingsBlock::defaultLatencyPreset);
}

//==============================================================================
// Saves keep what the user gave the file: a private file stays private (through a
// link too, which stays a link), its owner and group stay where the process may set
// them, and a new file takes the usual mode.
TEST (SharedSaves, ASaveKeepsTheFilesPermissionsAndOwner)
{
    TestHome home;
    const auto bytes = libraryFileBytes ({ libraryProgram (1) });

    const auto privateFile = home.root().getChildFile ("private.p_2l");
    ASSERT_TRUE (writeWithFolder (privateFile, bytes));
    ASSERT_EQ (::chmod (privateFile.getFullPathName().toRawUTF8(), 0600), 0);

    const auto linked = home.root().getChildFile ("elsewhere/linked.p_2l");
    ASSERT_TRUE (writeWithFolder (linked, bytes));
    ASSERT_EQ (::chmod (linked.getFullPathName().toRawUTF8(), 0640), 0);
    const auto link = home.root().getChildFile ("link.p_2l");
    ASSERT_EQ (::symlink (linked.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    LibraryStore store;
    store.entries = programBlock ({ libraryProgram (2) });
    ASSERT_EQ (store.writeLibraryFile (privateFile), LibraryStore::WriteResult::written);
    ASSERT_EQ (store.writeLibraryFile (link), LibraryStore::WriteResult::written);
    EXPECT_EQ (modeOf (privateFile), 0600u);
    EXPECT_EQ (modeOf (linked), 0640u);
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (readAll (linked), libraryFileBytes ({ libraryProgram (2) }));

    // The bank data file, saved by the model.
    {
        MidiCntrState seed;
        changeBank (seed, 0, 1);
    }
    const auto bankFile = MidiCntrState::getBankDataFile();
    ASSERT_EQ (::chmod (bankFile.getFullPathName().toRawUTF8(), 0600), 0);
    {
        MidiCntrState model;
        changeBank (model, 1, 2);
    }
    EXPECT_EQ (modeOf (bankFile), 0600u);

    const auto mask = ::umask (0);
    ::umask (mask);
    const auto fresh = home.root().getChildFile ("fresh.p_2l");
    ASSERT_EQ (store.writeLibraryFile (fresh), LibraryStore::WriteResult::written);
    EXPECT_EQ (modeOf (fresh), 0666u & ~mask);

    if (::geteuid() != 0)
        return;   // only root may give a file away
    ASSERT_EQ (::chown (privateFile.getFullPathName().toRawUTF8(), 65534, 65534), 0);
    ASSERT_EQ (store.writeLibraryFile (privateFile), LibraryStore::WriteResult::written);
    struct stat info {};
    ASSERT_EQ (::stat (privateFile.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_uid, 65534u);
    EXPECT_EQ (info.st_gid, 65534u);
    EXPECT_EQ (info.st_mode & 07777, 0600u);
}

// Instances started together make the settings folder together: the one that finds
// it made by another a moment before saves all the same.
TEST (SharedSaves, AFolderMadeByAnotherAtTheSameMomentIsAsGoodAsMade)
{
    TestHome home;
    const auto block = libraryFileBytes ({ libraryProgram (1) });
    for (int round = 0; round < 100; ++round)
    {
        const auto folder = home.root().getChildFile ("config-" + juce::String (round)).getChildFile ("VantorSettings");
        bool a = false, b = false;
        together ([&] { a = SafeFileIO::replaceWith (block, folder.getChildFile ("one.dat")); },
                  [&] { b = SafeFileIO::replaceWith (block, folder.getChildFile ("two.dat")); });
        ASSERT_TRUE (a && b) << "round " << round;
    }
}

//==============================================================================
// A file made beside another never replaces one, however many are made under one name
// (libraries saved beside the default one in the same second).
TEST (SharedSaves, AFileMadeBesideAnotherNeverReplacesOne)
{
    TestHome home;
    const auto folder = home.settingsFolder();
    const auto name = folder.getChildFile ("p2Lib (this instance, 2026-12-15 10-00-00).p_2l");
    const auto writer = [] (int seed)
    {
        return [seed] (juce::OutputStream& out)
        {
            const auto bytes = libraryFileBytes ({ libraryProgram (seed) });
            return out.write (bytes.getData(), bytes.getSize());
        };
    };

    // Two libraries that both find the default file changed by another instance.
    const auto file = folder.getChildFile ("p2Lib.p_2l");
    ASSERT_TRUE (writeWithFolder (file, libraryFileBytes ({ libraryProgram (1) })));
    LibraryStore a, b;
    ASSERT_EQ (a.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
    ASSERT_EQ (b.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
    ASSERT_TRUE (SafeFileIO::replaceWith (libraryFileBytes ({ libraryProgram (9) }), file));
    a.entries.append (libraryProgram (2).data(), libraryProgram (2).size());
    b.entries.append (libraryProgram (3).data(), libraryProgram (3).size());
    ASSERT_EQ (a.saveDefaultLibrary (file), LibraryStore::WriteResult::writtenBeside);
    ASSERT_EQ (b.saveDefaultLibrary (file), LibraryStore::WriteResult::writtenBeside);
    EXPECT_NE (a.besideFile, b.besideFile);
    EXPECT_EQ (readAll (a.besideFile), libraryFileBytes ({ libraryProgram (1), libraryProgram (2) }));
    EXPECT_EQ (readAll (b.besideFile), libraryFileBytes ({ libraryProgram (1), libraryProgram (3) }));
    EXPECT_EQ (readAll (file), libraryFileBytes ({ libraryProgram (9) }));

    // Made at the same moment under one name.
    juce::File first, second;
    together ([&] { first = SafeFileIO::createNew (name, writer (1)); },
              [&] { second = SafeFileIO::createNew (name, writer (2)); });
    const auto third = SafeFileIO::createNew (name, writer (3));

    ASSERT_TRUE (first.existsAsFile() && second.existsAsFile() && third.existsAsFile());
    EXPECT_NE (first, second);
    EXPECT_EQ (juce::Array<juce::File> ({ first, second }).contains (name), true);
    EXPECT_EQ (third.getFileName(), "p2Lib (this instance, 2026-12-15 10-00-00) 3.p_2l");
    EXPECT_EQ (readAll (first), libraryFileBytes ({ libraryProgram (1) }));
    EXPECT_EQ (readAll (second), libraryFileBytes ({ libraryProgram (2) }));
    EXPECT_EQ (readAll (third), libraryFileBytes ({ libraryProgram (3) }));
}

// Two libraries read from the default file, both changed and saved at the same moment:
// one goes into the file, the other beside it; neither is lost.
TEST (SharedSaves, TwoLibrariesSavedAtTheSameMomentKeepBoth)
{
    TestHome home;
    const auto file = home.settingsFolder().getChildFile ("p2Lib.p_2l");
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        ASSERT_TRUE (writeWithFolder (file, libraryFileBytes ({ libraryProgram (1) })));
        LibraryStore a, b;
        ASSERT_EQ (a.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
        ASSERT_EQ (b.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
        a.entries.append (libraryProgram (2).data(), libraryProgram (2).size());
        b.entries.append (libraryProgram (3).data(), libraryProgram (3).size());

        LibraryStore::WriteResult ra {}, rb {};
        together ([&] { ra = a.saveDefaultLibrary (file); }, [&] { rb = b.saveDefaultLibrary (file); });

        const auto inFile = readAll (file);
        const auto bytesA = libraryFileBytes ({ libraryProgram (1), libraryProgram (2) });
        const auto bytesB = libraryFileBytes ({ libraryProgram (1), libraryProgram (3) });
        ASSERT_TRUE (ra == LibraryStore::WriteResult::writtenBeside || rb == LibraryStore::WriteResult::writtenBeside);
        const auto& beside = ra == LibraryStore::WriteResult::writtenBeside ? a : b;
        ASSERT_EQ (inFile, &beside == &a ? bytesB : bytesA);
        ASSERT_EQ (readAll (beside.besideFile), &beside == &a ? bytesA : bytesB);
        beside.besideFile.deleteFile();
    }
}

//==============================================================================
// Every instance of a process finds the same folder in the settings file's place; the
// user hears of it once.
TEST (SharedSaves, ANoticeAboutOneFileIsToldOncePerProcess)
{
    TestHome home;
    ASSERT_TRUE (MidiCntrState::getSettingsFile().createDirectory().wasOk());
    MidiCntrState a, b, c;
    juce::StringArray told;
    for (auto* model : { &a, &b, &c })
        told.addArray (model->takeFileNotices());
    EXPECT_EQ (told.size(), 1) << told.joinIntoString ("\n");
    EXPECT_TRUE (told[0].contains ("did2vantorst.dat")) << told[0];
}

// A stored file that is a link into a folder on a drive that comes and goes. While it is
// gone, the instances that start hear of it once; once the file was read or saved again
// (by any instance), the drive going missing again is a new trouble, told to the
// instance that meets it: that instance runs on defaults and saves nothing of that file.
TEST (SharedSaves, ATroubleThatComesBackAfterTheFileWorkedIsToldAnew)
{
    struct Case
    {
        const char* what;
        juce::File (*file)();
        void (*change) (MidiCntrState&);
        bool (*save) (MidiCntrState&);
    };
    const Case cases[] = {
        { "settings", MidiCntrState::getSettingsFile,
          [] (MidiCntrState& m) { SettingsBlock::setByte (m.settings, SettingsBlock::clockFlag, 1 - SettingsBlock::byteAt (m.settings, SettingsBlock::clockFlag)); },
          [] (MidiCntrState& m) { return m.loadOrSaveSettings (1); } },
        { "ports", MidiCntrState::getPortsFile,
          [] (MidiCntrState& m) { m.portSettings.set (2, m.portSettings[2] == "A-Side" ? "B-Side" : "A-Side"); },
          [] (MidiCntrState& m) { return m.savePorts(); } },
        { "banks", MidiCntrState::getBankDataFile,
          [] (MidiCntrState& m) { changeBank (m, 3, 1); },
          [] (MidiCntrState& m) { return m.saveBanks(); } },
    };

    for (const auto& c : cases)
    {
        for (const bool workedBySave : { false, true })
        {
            SCOPED_TRACE (juce::String (c.what) + (workedBySave ? ", saved again" : ", read again"));
            TestHome home;
            const auto file = c.file();
            const auto drive = home.root().getChildFile ("drive"), gone = home.root().getChildFile ("drive-gone");
            ASSERT_TRUE (drive.createDirectory().wasOk());
            ASSERT_TRUE (MidiCntrState::getSettingsFolder().createDirectory().wasOk());
            ASSERT_EQ (::symlink (drive.getChildFile (file.getFileName()).getFullPathName().toRawUTF8(),
                                  file.getFullPathName().toRawUTF8()), 0);

            const auto toldAbout = [&file] (std::initializer_list<MidiCntrState*> models)
            {
                juce::StringArray told;
                for (auto* m : models)
                    for (const auto& notice : m->takeFileNotices())
                        if (notice.contains (file.getFileName()))
                            told.add (notice);
                return told;
            };

            // Started while the drive is there: the file is saved through the link.
            MidiCntrState early;
            c.change (early);
            ASSERT_TRUE (c.save (early));
            ASSERT_TRUE (drive.getChildFile (file.getFileName()).existsAsFile());
            early.takeFileNotices();

            ASSERT_TRUE (drive.moveFileTo (gone));
            {
                MidiCntrState first, second;
                EXPECT_EQ (toldAbout ({ &first, &second }).size(), 1);
            }

            ASSERT_TRUE (gone.moveFileTo (drive));
            if (workedBySave)
            {
                c.change (early);
                ASSERT_TRUE (c.save (early));
            }
            else
            {
                MidiCntrState reader;
                EXPECT_TRUE (toldAbout ({ &reader }).isEmpty());
            }

            ASSERT_TRUE (drive.moveFileTo (gone));
            MidiCntrState later, alongside;
            const auto told = toldAbout ({ &later, &alongside });
            ASSERT_EQ (told.size(), 1) << told.joinIntoString ("\n");
            EXPECT_TRUE (told[0].contains ("left as it is")) << told[0];
            early.takeFileNotices();
        }
    }
}
