// A process killed in the middle of saving never leaves a stored file torn: a child of
// this test program saves every kind of stored file over and over, alternating between
// two versions, and is killed with SIGKILL at a random moment, fifty times. After each
// kill every file is one of the two versions, and the next start leaves no temporary
// file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/SettingsBlock.h"
#include "core/model/MidiCntrState.h"
#include "librarian/LibraryStore.h"
#include "support/LibraryPrograms.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/ChildTest.h"


using namespace vantortest;

namespace
{
    // Set (to the home folder to use) in the child only.
    constexpr const char* loopHomeVariable = "VANTOR_SAVE_LOOP_HOME";

    juce::File libraryFile()   { return MidiCntrState::getSettingsFolder().getChildFile ("p2Lib.p_2l"); }
    juce::File presetFile()    { return MidiCntrState::getSettingsFolder().getChildFile ("Preset Bank.fxb"); }

    juce::Array<juce::File> storedFiles()
    {
        return { MidiCntrState::getSettingsFile(), MidiCntrState::getPortsFile(), MidiCntrState::getBankDataFile(),
                 libraryFile(), presetFile() };
    }

    juce::File versionsFolder (const juce::File& home)   { return home.getChildFile ("versions"); }
    juce::File readyFile (const juce::File& home)        { return home.getChildFile ("saving"); }

    // One round of saves of every stored file at version v (0 or 1).
    struct SaveRound
    {
        MidiCntrState model;
        LibraryStore library;
        juce::MemoryBlock chunk { 14 + 10 + 99 * 1024 + 1024 + 1, true };
        // Both versions differ from the factory bank, so even the first round writes.
        const juce::uint8 bankByte = []
        {
            Bank_Program factory ("factory");
            factory.loadFactoryBank (3);
            return static_cast<juce::uint8> (factory.slots[1000] ^ 0x80);
        }();

        void save (int v)
        {
            SettingsBlock::setByte (model.settings, 300, v);    // a reserved byte, carried as it is
            model.portSettings.set (2, v == 0 ? "A-Side" : "B-Side");
            model.banks[3]->slots.set (1000, static_cast<juce::uint8> (bankByte ^ v));
            library.entries = v == 0 ? programBlock ({ libraryProgram (1), libraryProgram (2) })
                                     : programBlock ({ libraryProgram (3), libraryProgram (4), libraryProgram (5) });
            static_cast<juce::uint8*> (chunk.getData())[5000] = static_cast<juce::uint8> (v);

            model.loadOrSaveSettings (1);
            model.savePorts();
            model.saveBanks();
            library.writeLibraryFile (libraryFile());
            MidiCntrState::writeFileData (chunk, presetFile());
        }
    };

    // Whatever lies in the settings folder beside the stored files themselves.
    int othersInSettingsFolder()
    {
        int others = 0;
        // The shared files' lock files stay, as they must.
        for (const auto& f : MidiCntrState::getSettingsFolder().findChildFiles (juce::File::findFilesAndDirectories, false))
            others += storedFiles().contains (f) || f.getFileName().startsWith (SharedFile::Lock::prefix) ? 0 : 1;
        return others;
    }

    pid_t startSaveLoop (const juce::File& home)
    {
        return startTestInChild ("KillDuringSave.SaveLoop", loopHomeVariable, home, true);
    }
}

// The child's part; it does nothing unless started by the test below.
TEST (KillDuringSave, SaveLoop)
{
    const auto* loopHome = std::getenv (loopHomeVariable);
    if (loopHome == nullptr)
        GTEST_SKIP() << "runs as the child of KillDuringSave.EveryStoredFileIsTheOldOrTheNewVersion";

    // This process never reaches the end of main, which would remove its own home.
    juce::File (std::getenv ("HOME")).deleteRecursively();
    const juce::File home (loopHome);
    ::setenv ("HOME", loopHome, 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    SaveRound round;
    const auto versions = versionsFolder (home);
    if (! versions.isDirectory())
    {
        // The first child records what the two versions of every file are.
        const auto making = home.getChildFile ("versions-being-made");
        for (int v : { 0, 1 })
        {
            round.save (v);
            const auto version = making.getChildFile (juce::String (v));
            ASSERT_TRUE (version.createDirectory().wasOk());
            for (const auto& f : storedFiles())
                ASSERT_TRUE (f.copyFileTo (version.getChildFile (f.getFileName())));
        }
        ASSERT_TRUE (making.moveFileTo (versions));
    }

    round.save (0);
    ASSERT_TRUE (readyFile (home).create().wasOk());
    for (int v = 1;; v ^= 1)
        round.save (v);
}

TEST (KillDuringSave, EveryStoredFileIsTheOldOrTheNewVersion)
{
    TestHome home;
    constexpr int kills = 50;
    juce::Random random (20240601);
    int killsLeavingTemporaries = 0;
    const auto started = juce::Time::getMillisecondCounterHiRes();

    for (int k = 0; k < kills; ++k)
    {
        SCOPED_TRACE ("kill " + juce::String (k + 1));
        readyFile (home.root()).deleteFile();
        const auto pid = startSaveLoop (home.root());
        ASSERT_GT (pid, 0);

        // Wait until it saves (a generous bound), then kill it at a random moment.
        int status = 0;
        bool exited = false;
        for (int waited = 0; ! readyFile (home.root()).exists() && ! exited && waited < 60000; ++waited)
        {
            exited = ::waitpid (pid, &status, WNOHANG) == pid;
            juce::Thread::sleep (1);
        }
        ASSERT_FALSE (exited) << "the save loop ended on its own";
        ASSERT_TRUE (readyFile (home.root()).exists()) << "the save loop never started saving";
        juce::Thread::sleep (random.nextInt (40));
        ::kill (pid, SIGKILL);
        ::waitpid (pid, &status, 0);

        for (const auto& f : storedFiles())
        {
            const auto now = readAll (f);
            const auto old = readAll (versionsFolder (home.root()).getChildFile ("0").getChildFile (f.getFileName()));
            const auto updated = readAll (versionsFolder (home.root()).getChildFile ("1").getChildFile (f.getFileName()));
            ASSERT_NE (old, updated) << f.getFileName();
            ASSERT_TRUE (now == old || now == updated) << f.getFileName() << " is torn: " << now.getSize() << " bytes";
        }

        if (othersInSettingsFolder() > 0)
            ++killsLeavingTemporaries;
        { MidiCntrState next; }
        ASSERT_EQ (othersInSettingsFolder(), 0) << "a temporary file outlived the next start";
    }

    std::cout << "[ figures  ] " << kills << " kills, " << storedFiles().size() << " kinds of stored file each whole after every kill, "
              << killsLeavingTemporaries << " kills left temporary files (all gone at the next start), "
              << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - started) << " ms\n";
}
