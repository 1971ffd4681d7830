/*
 * Checks the settings block. Start-up loads a file of at least 400 bytes, and up to maxFileBytes,
 * whole into MidiCntrState::settings. A file outside that range is replaced by the default block,
 * and the old file is kept aside. Start-up corrects fields such as the synth channel in memory
 * only. A later save writes the block back at the length it was loaded with. Further tests pin
 * SettingsBlock's field accessors, a save after the file was deleted, an oversized file, and saves
 * that fail without harming the file already there.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/stat.h>

#include "core/model/MidiCntrState.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using vantortest::readAll;

namespace
{
    // Reads byte i through SettingsBlock::byteAt and holds it as an int, so gtest prints a failing
    // byte as a number.
    int byteOf (const juce::MemoryBlock& b, std::size_t i)   { return SettingsBlock::byteAt (b, i); }

    void writeBlock (const juce::File& f, const juce::MemoryBlock& b)
    {
        ASSERT_TRUE (vantortest::writeWithFolder (f, b));
    }

    // Starts from the default block, resizes it with zero fill (the true argument), then sets the
    // given bytes. A size below 400 cuts the default short, as the short-file test needs.
    juce::MemoryBlock blockWith (std::initializer_list<std::pair<std::size_t, int>> bytes, std::size_t size = 400)
    {
        auto b = SettingsBlock::makeDefault();
        b.setSize (size, true);
        for (auto [offset, value] : bytes)
            SettingsBlock::setByte (b, offset, value);
        return b;
    }
}

TEST (SettingsFile, LivesInVantorSettingsUnderTheApplicationDataFolder)
{
    vantortest::TestHome home;
    // All three files the model uses sit in the same settings folder.
    EXPECT_EQ (MidiCntrState::getSettingsFile(), home.settingsFolder().getChildFile ("did2vantorst.dat"));
    EXPECT_EQ (MidiCntrState::getPortsFile(), home.settingsFolder().getChildFile ("did2vantorports.dat"));
    EXPECT_EQ (MidiCntrState::getBankDataFile(), home.settingsFolder().getChildFile ("Vir2_oded.dat"));
}

TEST (SettingsFile, FirstStartCreatesTheDefaultBlockAndAppliesStartUpRulesInMemory)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorst.dat");
    {
        MidiCntrState model;

        const auto onDisk = readAll (file);
        // The file holds exactly makeDefault. The corrections checked below exist only in memory,
        // which is why bytes 4 to 399 stay zero on disk.
        ASSERT_EQ (onDisk.getSize(), 400u);
        EXPECT_EQ (byteOf (onDisk, 0), 0xFF);
        EXPECT_EQ (byteOf (onDisk, 1), 0xFF);
        EXPECT_EQ (byteOf (onDisk, 2), 0xFF);
        EXPECT_EQ (byteOf (onDisk, 3), 0x64);
        for (std::size_t i = 4; i < 400; ++i)
            ASSERT_EQ (byteOf (onDisk, i), 0) << "byte " << i;   // start-up saves nothing

        // A missing file is a first start, not a reset. settingsWereReset is set only when an
        // existing file was rejected.
        EXPECT_FALSE (model.settingsWereReset);
        // Byte 6 is 0 in the default, and the channel rule turns it into 1, both in the block and
        // in synthChannel.
        EXPECT_EQ (model.synthChannel, 1);
        ASSERT_EQ (model.settings.getSize(), 400u);
        EXPECT_EQ (byteOf (model.settings, 6), 1);
        // Start-up writes four big-endian bytes at offsets 68 and 196 in memory; the next start
        // reads them back as 333 and 402.
        const juce::uint8 marker[] = { 0x00, 0x00, 0x01, 0x4D }, preset[] = { 0x00, 0x00, 0x01, 0x92 };
        EXPECT_EQ (std::memcmp (model.settings.begin() + 68, marker, 4), 0);
        EXPECT_EQ (std::memcmp (model.settings.begin() + 196, preset, 4), 0);
        EXPECT_EQ (SettingsBlock::readInt32 (model.settings, 200), 0);
    }

    // What start-up corrected is no change of the instance's: it writes nothing over
    // what another instance may have saved, and every start corrects alike.
    EXPECT_EQ (readAll (file), SettingsBlock::makeDefault());
    // A second start on the unchanged file makes the same corrections, so they never need saving.
    MidiCntrState next;
    EXPECT_EQ (next.synthChannel, 1);
    EXPECT_EQ (SettingsBlock::readInt32 (next.settings, 68), 333);
    EXPECT_EQ (SettingsBlock::readInt32 (next.settings, 196), 402);
}

TEST (SettingsFile, ShortFileGivesTheDefaultBlockAndIsKeptAside)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorst.dat");
    // 399 bytes, one too few. Channel 9 and the 1 at byte 7 must both be ignored, because the
    // whole file is rejected.
    const auto shortBlock = blockWith ({ { 6, 9 }, { 7, 1 } }, 399);
    writeBlock (file, shortBlock);
    {
        MidiCntrState model;
        EXPECT_TRUE (model.settingsWereReset);
        EXPECT_EQ (model.settings.getSize(), 400u);
        EXPECT_EQ (model.synthChannel, 1);            // not the 9 of the short file
        EXPECT_FALSE (model.clockOn);
        EXPECT_EQ (byteOf (model.settings, 0), 0xFF);
    }
    // The rejected file is replaced on disk by a 400-byte default, and its original bytes survive
    // in exactly one copy.
    EXPECT_EQ (file.getSize(), 400);
    const auto aside = vantortest::keptAside (file);
    ASSERT_EQ (aside.size(), 1);
    EXPECT_EQ (readAll (aside[0]), shortBlock);
}

TEST (SettingsFile, LongerFileIsLoadedWholeAndSavedAtItsLength)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorst.dat");
    // 500 bytes, with marks at offsets beyond 400 up to the last byte, 499, to show that a save
    // neither cuts nor alters them.
    writeBlock (file, blockWith ({ { 5, 0x33 }, { 300, 0x44 }, { 499, 0x5A }, { 6, 12 } }, 500));
    {
        MidiCntrState model;
        EXPECT_FALSE (model.settingsWereReset);
        EXPECT_EQ (model.settings.getSize(), 500u);
        EXPECT_EQ (model.synthChannel, 12);
    }
    const auto saved = readAll (file);
    ASSERT_EQ (saved.getSize(), 500u);
    EXPECT_EQ (byteOf (saved, 5), 0x33);     // reserved bytes travel unchanged
    EXPECT_EQ (byteOf (saved, 300), 0x44);
    EXPECT_EQ (byteOf (saved, 499), 0x5A);
}

TEST (SettingsFile, ChannelRule)
{
    // Pairs of stored value and expected channel: 1 to 16 stand, while 0, 17 and 255 become 1. The
    // corrected value is also written back into byte 6.
    const std::pair<int, int> cases[] = { { 0, 1 }, { 17, 1 }, { 16, 16 }, { 1, 1 }, { 5, 5 }, { 255, 1 } };
    for (auto [stored, expected] : cases)
    {
        // Each pass builds its own home, file and model, so no pass sees another's file.
        vantortest::TestHome home;
        writeBlock (home.settingsFolder().getChildFile ("did2vantorst.dat"), blockWith ({ { 6, stored } }));
        MidiCntrState model;
        EXPECT_EQ (model.synthChannel, expected) << "byte 6 = " << stored;
        EXPECT_EQ (byteOf (model.settings, 6), expected) << "byte 6 = " << stored;
    }
}

TEST (SettingsFile, FlagsCountOnlyOneAsOnAndThruToTheSynthIsAlwaysOn)
{
    struct Case { int value; bool on; };
    // Only the value 1 means on; 2 and 255 count as off, so the flags are not a nonzero test.
    const Case cases[] = { { 1, true }, { 0, false }, { 2, false }, { 255, false } };
    for (auto c : cases)
    {
        vantortest::TestHome home;
        // Bytes 4, 7, 10 and 11 all get the same value, and the checks below read the flags
        // start-up derived from them.
        writeBlock (home.settingsFolder().getChildFile ("did2vantorst.dat"),
                    blockWith ({ { 4, c.value }, { 7, c.value }, { 10, c.value }, { 11, c.value } }));
        MidiCntrState model;
        EXPECT_EQ (model.clockOn.load(), c.on) << c.value;
        EXPECT_EQ (model.programChangeToHost.load(), c.on) << c.value;
       #if VANTOR_INSTRUMENT
        EXPECT_EQ (model.thruInToHost.load(), c.on) << c.value;
        // thruHostToOut is true for every stored value, 0 included.
        EXPECT_TRUE (model.thruHostToOut) << c.value;
       #endif
    }
}

TEST (SettingsBlockRules, ZoomSizeAndLayout)
{
    struct ZoomCase { int stored; float factor; };
    // Zoom is stored in thousandths: 500 gives 0.5 and 100 gives 0.1. Every other value tested,
    // namely 0, 99, 1000, 1500 and -500, gives 1.0.
    const ZoomCase zooms[] = { { 0, 1.0f }, { 1500, 1.0f }, { 500, 0.5f }, { 100, 0.1f }, { 99, 1.0f }, { 1000, 1.0f }, { -500, 1.0f } };
    for (auto z : zooms)
    {
        auto b = SettingsBlock::makeDefault();
        SettingsBlock::writeInt32 (b, SettingsBlock::zoom, z.stored);
        EXPECT_FLOAT_EQ (SettingsBlock::zoomFactor (b), z.factor) << z.stored;
    }

    struct SizeCase { int width, height; bool stored; };
    // A stored editor size counts only when width and height are both at least 100: 99x700 and
    // 1200x99 fail, 100x100 passes.
    const SizeCase sizes[] = { { 0, 0, false }, { 99, 700, false }, { 1200, 99, false }, { 100, 100, true }, { 1400, 720, true } };
    for (auto s : sizes)
    {
        auto b = SettingsBlock::makeDefault();
        SettingsBlock::writeInt32 (b, SettingsBlock::editorWidth, s.width);
        SettingsBlock::writeInt32 (b, SettingsBlock::editorHeight, s.height);
        EXPECT_EQ (SettingsBlock::hasStoredEditorSize (b), s.stored) << s.width << "x" << s.height;
    }

    auto b = SettingsBlock::makeDefault();
    // editorWidth sits at offset 20. 0x01020304 is written most significant byte first, so byte 20
    // holds 1 and byte 23 holds 4.
    SettingsBlock::writeInt32 (b, SettingsBlock::editorWidth, 0x01020304);
    EXPECT_EQ (byteOf (b, 20), 1);                     // big-endian
    EXPECT_EQ (byteOf (b, 23), 4);
    EXPECT_EQ (SettingsBlock::readInt32 (b, 20), 0x01020304);
    // A negative value survives the four-byte round trip.
    SettingsBlock::writeInt32 (b, 60, -2);
    EXPECT_EQ (SettingsBlock::readInt32 (b, 60), -2);
    EXPECT_EQ (SettingsBlock::readInt32 (b, 398), 0);  // not four bytes left

    // A layout byte of 5 counts as compact, unlike the flags above, where only 1 means on.
    EXPECT_FALSE (SettingsBlock::compactLayout (b));
    SettingsBlock::setByte (b, SettingsBlock::layoutFlag, 5);
    EXPECT_TRUE (SettingsBlock::compactLayout (b));
}

TEST (SettingsFile, StoredLayoutAndZoomSurviveAnInstance)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorst.dat");
    // Layout byte 5, zoom 750 and a 1300x650 editor, all valid values, are on disk before
    // start-up.
    auto stored = blockWith ({ { SettingsBlock::layoutFlag, 5 } });
    SettingsBlock::writeInt32 (stored, SettingsBlock::zoom, 750);
    SettingsBlock::writeInt32 (stored, SettingsBlock::editorWidth, 1300);
    SettingsBlock::writeInt32 (stored, SettingsBlock::editorHeight, 650);
    writeBlock (file, stored);
    {
        MidiCntrState model;
        // 750 thousandths gives 0.75.
        EXPECT_FLOAT_EQ (SettingsBlock::zoomFactor (model.settings), 0.75f);
    }
    // After the instance is gone, all four values are still in the file: start-up and shutdown do
    // not reset them.
    const auto saved = readAll (file);
    EXPECT_EQ (byteOf (saved, SettingsBlock::layoutFlag), 5);
    EXPECT_EQ (SettingsBlock::readInt32 (saved, SettingsBlock::zoom), 750);
    EXPECT_EQ (SettingsBlock::readInt32 (saved, SettingsBlock::editorWidth), 1300);
    EXPECT_EQ (SettingsBlock::readInt32 (saved, SettingsBlock::editorHeight), 650);
}

TEST (SettingsFile, SaveWhileTheFileIsMissingKeepsTheBlockInMemory)
{
    vantortest::TestHome home;
    MidiCntrState model;
    SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
    SettingsBlock::setByte (model.settings, SettingsBlock::channel, 7);

    // The file the model loaded is deleted. The save must still write the in-memory block, 400
    // bytes with both changed bytes.
    ASSERT_TRUE (MidiCntrState::getSettingsFile().deleteFile());
    EXPECT_TRUE (model.loadOrSaveSettings (1));

    const auto saved = readAll (MidiCntrState::getSettingsFile());
    ASSERT_EQ (saved.getSize(), 400u);
    EXPECT_EQ (byteOf (saved, SettingsBlock::clockFlag), 1);
    EXPECT_EQ (byteOf (saved, SettingsBlock::channel), 7);
    // The save leaves the in-memory block as it was.
    EXPECT_EQ (byteOf (model.settings, SettingsBlock::channel), 7);
}

TEST (SettingsFile, ALongFileIsTakenWholeAndOneTooLargeForSettingsIsKeptAside)
{
    {
        vantortest::TestHome home;
        const auto file = home.settingsFolder().getChildFile ("did2vantorst.dat");
        // A 100000-byte file is still loaded whole: channel 9 stands, and the last byte survives
        // the save.
        writeBlock (file, blockWith ({ { 6, 9 }, { 99999, 7 } }, 100000));
        {
            MidiCntrState model;
            EXPECT_EQ (model.synthChannel, 9);
            EXPECT_FALSE (model.settingsWereReset);
            // This change in memory makes the save at the instance's end write the block back, all
            // 100000 bytes of it.
            SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
        }
        const auto saved = readAll (file);
        ASSERT_EQ (saved.getSize(), 100000u);
        EXPECT_EQ (byteOf (saved, 99999), 7);
        EXPECT_EQ (byteOf (saved, SettingsBlock::clockFlag), 1);
    }

    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorst.dat");
    // A sparse file one byte over maxFileBytes, so the test needs little real disk space.
    ASSERT_TRUE (vantortest::writeSparse (file, SettingsBlock::maxFileBytes + 1, "\xff\xff"));
    {
        MidiCntrState model;
        // Too large to load: the model runs on the 400-byte default and reports a reset.
        EXPECT_EQ (model.settings.getSize(), 400u);
        EXPECT_EQ (model.synthChannel, 1);
        EXPECT_TRUE (model.settingsWereReset);
    }
    const auto aside = vantortest::keptAside (file);
    ASSERT_EQ (aside.size(), 1);
    // The oversized file is moved aside whole, and a 400-byte default takes its place.
    EXPECT_EQ (aside[0].getSize(), SettingsBlock::maxFileBytes + 1);
    EXPECT_EQ (file.getSize(), 400);
}

TEST (SettingsFile, FailedSaveLeavesTheOldFileWhole)
{
    // Root is not held back by the folder's permission bits, so the failed save could not be
    // brought about.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root from writing";

    vantortest::TestHome home;
    MidiCntrState model;
    const auto file = MidiCntrState::getSettingsFile();
    const auto before = readAll (file);

    SettingsBlock::setByte (model.settings, SettingsBlock::clockFlag, 1);
    const auto folder = home.settingsFolder().getFullPathName().toRawUTF8();
    // 0500 takes write permission off the settings folder, so the save cannot create any file in
    // it.
    ASSERT_EQ (::chmod (folder, 0500), 0);
    EXPECT_FALSE (model.loadOrSaveSettings (1));
    ::chmod (folder, 0700);

    // The old file is unchanged byte for byte, and no temporary file is left in the folder.
    EXPECT_EQ (readAll (file), before);
    EXPECT_EQ (home.settingsFolder().getNumberOfChildFiles (juce::File::findFiles, juce::String (SafeFileIO::temporaryPrefix) + "*"), 0);
}

TEST (SettingsFile, UnwritableSettingsFolderLosesNothingAndStillStarts)
{
    // A regular file where the settings folder should be: every write fails, and that
    // file must come out of a whole instance's life unchanged.
    vantortest::TestHome home;
    const auto blocker = home.settingsFolder();
    // The parent must exist before replaceWithText can create the plain file where the settings
    // folder belongs.
    blocker.getParentDirectory().createDirectory();
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    {
        MidiCntrState model;
        // Start-up still gives a usable default block in memory.
        EXPECT_EQ (model.settings.getSize(), 400u);
        EXPECT_EQ (model.synthChannel, 1);
        EXPECT_FALSE (model.loadOrSaveSettings (1));
        EXPECT_FALSE (model.savePorts());
        // Flipping one bit of a bank slot gives saveBanks a change to write, so it has a write to
        // fail.
        model.banks[0]->slots.set (0, (juce::uint8) (model.banks[0]->slots[0] ^ 1));
        EXPECT_FALSE (model.saveBanks());
    }
    EXPECT_TRUE (blocker.existsAsFile());
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
}
