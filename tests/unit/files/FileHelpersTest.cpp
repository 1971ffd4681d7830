/*
 * Tests the helpers used to store data. writeFileData replaces a whole file through a temporary
 * file beside it, creating folders as needed, and on failure reports it and leaves what was there.
 * loadFileData returns an empty block for a missing file, a folder, or a file over its limit, and
 * replaceIfDifferent leaves a file with equal content untouched. Inode numbers from stat tell a
 * replaced file from one left alone, which lets the last test check that a MidiCntrState that
 * changed nothing rewrites none of its three files.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "core/files/SafeFileIO.h"
#include "core/model/MidiCntrState.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using vantortest::readAll;

namespace
{
    // The block holds the text without its terminating NUL, so it compares equal to the file's
    // bytes.
    juce::MemoryBlock blockOf (const char* text)   { return { text, std::strlen (text) }; }

    int filesIn (const juce::File& folder)
    {
        // Only files are counted; folders are not.
        return folder.getNumberOfChildFiles (juce::File::findFiles, "*");
    }
}

TEST (FileHelpers, WriteReplacesWholeFilesAndCreatesFolders)
{
    vantortest::TestHome home;
    const auto file = home.root().getChildFile ("a/b/c.dat");

    EXPECT_TRUE (MidiCntrState::writeFileData (blockOf ("a longer first content"), file));
    EXPECT_EQ (readAll (file), blockOf ("a longer first content"));

    // The shorter content replaces the whole file, leaving no tail of the longer one.
    EXPECT_TRUE (MidiCntrState::writeFileData (blockOf ("short"), file));
    EXPECT_EQ (readAll (file), blockOf ("short"));

    // An empty block still leaves a zero-byte file in place.
    EXPECT_TRUE (MidiCntrState::writeFileData ({}, file));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    EXPECT_EQ (filesIn (file.getParentDirectory()), 1);   // no temporary file left beside it
}

TEST (FileHelpers, FailedWritesReportFailureAndLeaveWhatWasThere)
{
    vantortest::TestHome home;

    // The target is a folder.
    const auto folder = home.root().getChildFile ("folder.dat");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // Writing over a folder fails and keeps the folder.
    EXPECT_FALSE (MidiCntrState::writeFileData (blockOf ("x"), folder));
    EXPECT_TRUE (folder.isDirectory());

    // The parent is a regular file.
    const auto parent = home.root().getChildFile ("plain");
    ASSERT_TRUE (parent.replaceWithText ("keep me"));
    // Because the parent is a regular file, no folder can be made there; the write fails and the
    // parent's text is kept.
    EXPECT_FALSE (MidiCntrState::writeFileData (blockOf ("x"), parent.getChildFile ("child.dat")));
    EXPECT_EQ (parent.loadFileAsString(), "keep me");

}

TEST (FileHelpers, AnyLegalNameCanBeSavedAndTheTemporaryNameStaysWithinTheLimit)
{
    vantortest::TestHome home;

    // The longest names a folder takes (255 bytes), in one-byte and in two-byte
    // characters: the temporary file beside them must be a legal name too.
    for (const auto& name : { juce::String::repeatedString ("n", 251) + ".dat",
                              juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 125) + "x.dat" })
    {
        // The byte counts are 251 + 4 = 255 and 125 × 2 + 5 = 255.
        ASSERT_EQ (name.getNumBytesAsUTF8(), 255u);
        const auto file = home.root().getChildFile (name);
        {
            // Written in place: JUCE's own replacement uses a longer temporary name.
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            out.writeText ("old content", false, false, nullptr);
        }
        EXPECT_TRUE (MidiCntrState::writeFileData (blockOf ("new content"), file));
        EXPECT_EQ (file.loadFileAsString(), "new content");
        // No file with the temporary prefix is left after the replacement.
        EXPECT_EQ (home.root().getNumberOfChildFiles (juce::File::findFiles, juce::String (SafeFileIO::temporaryPrefix) + "*"), 0);
    }
}

TEST (FileHelpers, LoadReadsWholeFilesWithinTheLimitOnly)
{
    vantortest::TestHome home;
    const auto file = home.root().getChildFile ("data.bin");

    EXPECT_EQ (MidiCntrState::loadFileData (file).getSize(), 0u);                 // missing
    EXPECT_EQ (MidiCntrState::loadFileData (home.root()).getSize(), 0u);          // a folder

    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    EXPECT_EQ (MidiCntrState::loadFileData (file), blockOf ("0123456789"));
    // The limit is inclusive: a 10-byte file is read with a limit of 10 but comes back empty with
    // a limit of 9.
    EXPECT_EQ (MidiCntrState::loadFileData (file, 10), blockOf ("0123456789"));
    EXPECT_EQ (MidiCntrState::loadFileData (file, 9).getSize(), 0u);             // above the limit
}

namespace
{
    // A file replaced through a temporary file gets a new inode; one left alone keeps it.
    // An empty block has no data pointer, which JUCE's own comparison hands to memcmp.
    std::string bytesOf (const juce::MemoryBlock& block)
    {
        return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
    }

    ino_t inodeOf (const juce::File& file)
    {
        struct stat info {};
        // The result is 0 when stat fails, as it does for a missing file.
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : 0;
    }
}

TEST (FileHelpers, ReplaceIfDifferentWritesOnlyChangedBytes)
{
    vantortest::TestHome home;
    const auto file = home.root().getChildFile ("f.dat");

    ASSERT_TRUE (SafeFileIO::replaceIfDifferent (blockOf ("first"), file));   // missing: written
    const auto first = inodeOf (file);
    EXPECT_TRUE (SafeFileIO::replaceIfDifferent (blockOf ("first"), file));
    // Equal content is not written, so the file keeps its inode.
    EXPECT_EQ (inodeOf (file), first);

    // Each change differs from the content before it in its own way: same length, one byte longer,
    // and empty.
    const std::pair<const char*, const char*> changes[] = { { "secnd", "same length" }, { "first!", "longer" }, { "", "empty" } };
    for (auto [content, why] : changes)
    {
        EXPECT_TRUE (SafeFileIO::replaceIfDifferent (blockOf (content), file)) << why;
        EXPECT_EQ (bytesOf (readAll (file)), content) << why;
    }
}

TEST (FileHelpers, AnInstanceThatChangedNothingRewritesNoFile)
{
    vantortest::TestHome home;
    {
        MidiCntrState first;   // writes the settings and ports files
        // This change makes sure a bank data file exists to compare against.
        first.banks[2]->slots.set (7, (juce::uint8) (first.banks[2]->slots[7] ^ 1));
    }

    const juce::File files[] = { MidiCntrState::getSettingsFile(), MidiCntrState::getPortsFile(),
                                 MidiCntrState::getBankDataFile() };
    std::vector<ino_t> before;
    for (auto& f : files)
        before.push_back (inodeOf (f));

    { MidiCntrState unchanged; }
    // An instance that changed nothing leaves all three files with their inodes.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (inodeOf (files[i]), before[(size_t) i]) << files[i].getFileName();

    const auto bankBefore = readAll (files[2]);
    {
        MidiCntrState edited;
        edited.banks[2]->slots.set (5, (juce::uint8) (edited.banks[2]->slots[5] ^ 1));
    }
    // Only the bank data file is replaced after the edit; the settings file keeps its inode.
    EXPECT_NE (inodeOf (files[2]), before[2]);
    const auto bankAfter = readAll (files[2]);
    ASSERT_EQ (bankAfter.getSize(), bankBefore.getSize());
    EXPECT_NE (bankAfter, bankBefore);
    EXPECT_EQ (inodeOf (files[0]), before[0]);
}
