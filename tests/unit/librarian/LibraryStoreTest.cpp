// The program library in memory and on disk: the file's layout, staging with and
// without duplicates, append and replace, the category filter and counts, editing.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/files/SafeFileIO.h"
#include "core/programs/DSI_Program.h"
#include "librarian/LibraryStore.h"
#include "support/LibraryPrograms.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // A null name becomes an empty juce::String for libraryProgram.
    ProgramData program (int seed, int category = 0, const char* name = nullptr)
    {
        return libraryProgram (seed, category, name != nullptr ? juce::String (name) : juce::String());
    }

    juce::MemoryBlock block (std::initializer_list<ProgramData> programs, int header = 0)
    {
        return programBlock (programs, header);
    }

    juce::MemoryBlock libraryFileOf (std::initializer_list<ProgramData> programs)
    {
        return libraryFileBytes (programs);
    }

    // Copies entry i out of the store so whole programs compare with ==. i must be a valid index,
    // since p.size() bytes are read from store.entry (i).
    ProgramData entryOf (const LibraryStore& store, int i)
    {
        ProgramData p {};
        std::memcpy (p.data(), store.entry (i), p.size());
        return p;
    }

    struct LibraryFiles : ::testing::Test
    {
        TestHome home;
        juce::File file = home.root().getChildFile ("lib.p_2l");

        // Reads at most 1 << 26 bytes.
        juce::MemoryBlock onDisk() { return SafeFileIO::readWhole (file, 1 << 26); }
    };
}

TEST_F (LibraryFiles, ThreeProgramsWriteMarkersAroundThem)
{
    LibraryStore store;
    store.entries = block ({ program (1), program (2), program (3) });

    ASSERT_EQ (store.writeLibraryFile (file), LibraryStore::WriteResult::written);

    const auto bytes = onDisk();
    // 3098 = 13 + 3 * 1024 + 13: the opening marker, the programs in store order, then the closing
    // marker at 13 + 3072 = 3085.
    ASSERT_EQ (bytes.getSize(), 3098u);
    EXPECT_EQ (std::memcmp (bytes.getData(), "Mopho  Libr >", 13), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (bytes.getData()) + 3085, "< Mopho  Libr", 13), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (bytes.getData()) + 13, store.entries.getData(), 3072), 0);

    LibraryStore back;
    // Reading the file back gives the same bytes, so writing and loading agree on the layout.
    ASSERT_EQ (back.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
    EXPECT_EQ (back.entries, store.entries);
}

TEST_F (LibraryFiles, AnEmptyLibraryLeavesTheFileAlone)
{
    // A file already in place shows whether an empty store touches it.
    ASSERT_TRUE (file.replaceWithText ("old library"));

    LibraryStore store;
    EXPECT_EQ (store.writeLibraryFile (file), LibraryStore::WriteResult::nothingToWrite);
    EXPECT_EQ (file.loadFileAsString(), "old library");
}

TEST_F (LibraryFiles, AFailedWriteIsReported)
{
    const auto notAFolder = home.root().getChildFile ("plain");
    ASSERT_TRUE (notAFolder.replaceWithText ("x"));

    LibraryStore store;
    store.entries = block ({ program (1) });
    // The parent is a plain file, so the library cannot be created there and the write must report
    // failed.
    EXPECT_EQ (store.writeLibraryFile (notAFolder.getChildFile ("lib.p_2l")), LibraryStore::WriteResult::failed);
}

TEST_F (LibraryFiles, LoadTakesWholeProgramsAfterTheMarker)
{
    struct Case { size_t size; int programs; };
    // Each size cuts the three-program file. 1036 = 13 + 1023 holds no whole program and 1037 = 13
    // + 1024 holds one. 26 + 2048 holds two plus 13 bytes of the third. 13 + 3072 - 1 is one byte
    // short of three, so it gives two.
    for (const auto c : { Case { 1036, 0 }, Case { 1037, 1 }, Case { 26 + 2 * 1024, 2 }, Case { 13 + 3 * 1024 - 1, 2 } })
    {
        auto bytes = libraryFileOf ({ program (1), program (2), program (3) });
        bytes.setSize (c.size);
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

        LibraryStore store;
        // The store starts with program 9, so a load that gives nothing can be seen to change
        // nothing.
        store.entries = block ({ program (9) });
        const auto loaded = store.loadDefaultLibrary (file);

        // A file of bytes that gives no program is not the library: it must be kept.
        EXPECT_EQ (loaded, c.programs > 0 ? LibraryStore::LoadResult::loaded : LibraryStore::LoadResult::unreadable) << c.size;
        EXPECT_EQ (store.size(), c.programs > 0 ? c.programs : 1) << c.size;   // a short file changes nothing
        // Where programs load they replace program 9, as the size check shows, with program 1
        // first.
        if (c.programs > 0)
        {
            EXPECT_EQ (entryOf (store, 0), program (1));
        }
    }

    // A fresh store, so these two results don't depend on the loop above.
    LibraryStore store;
    EXPECT_EQ (store.loadDefaultLibrary (home.root().getChildFile ("missing.p_2l")), LibraryStore::LoadResult::noFile);
    // A folder in the way is told, and never written over.
    EXPECT_EQ (store.loadDefaultLibrary (home.root()), LibraryStore::LoadResult::leftAlone);
}

TEST_F (LibraryFiles, StagingDropsCopiesButTheDefaultLoadKeepsThem)
{
    // Program 1 appears twice in the file.
    const auto bytes = libraryFileOf ({ program (1), program (2), program (1) });
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    LibraryStore store;
    // Staging from offset 13, just past the marker, keeps one of the two identical programs, which
    // leaves 2.
    store.addFromBytes (bytes, 13);
    EXPECT_EQ (store.pendingSize(), 2);

    // The default load takes the file as it is, copies included.
    ASSERT_EQ (store.loadDefaultLibrary (file), LibraryStore::LoadResult::loaded);
    EXPECT_EQ (store.size(), 3);
}

TEST (LibraryStore, HashedStagingKeepsWhatAPairwiseTestKeeps)
{
    // Many near-twins: programs differing only in their last byte, their first byte
    // or their category, and exact copies, in random order.
    std::mt19937 random (7);
    // The fixed seed gives the same 600 programs on each run. 40 seeds by 3 categories by two
    // values of the first and last byte allow at most 480 distinct programs.
    juce::MemoryBlock input;
    juce::MemoryBlock expected;

    for (int k = 0; k < 600; ++k)
    {
        auto p = program (static_cast<int> (random() % 40), static_cast<int> (random() % 3));
        p[1023] = static_cast<juce::uint8> (random() % 2);
        p[0] = static_cast<juce::uint8> (random() % 2);
        input.append (p.data(), p.size());
        // expected grows by each program that addProgramIfNew takes as new, in input order.
        addProgramIfNew (expected, p.data(), p.size());
    }

    LibraryStore store;
    store.addFromBytes (input, 0);
    // More than 100 staged programs make sure staging meets many near-twins, not just a handful.
    EXPECT_GT (store.pendingSize(), 100);
    // Equal blocks mean the same programs in the same order, not only the same count.
    EXPECT_EQ (store.pending, expected);
}

TEST (LibraryStore, AppendKeepsCopiesAndReplaceTakesTheDistinctPrograms)
{
    LibraryStore store;
    store.entries = block ({ program (1), program (2) });
    // Staging 2, 3, 3 drops the second 3 and leaves programs 2 and 3 pending, though 2 is already
    // in the library.
    store.addFromBytes (block ({ program (2), program (3), program (3) }), 0);

    ASSERT_TRUE (store.commitPending (true));
    // Appending gives 1, 2, 2, 3.
    EXPECT_EQ (store.size(), 4);
    EXPECT_EQ (entryOf (store, 2), program (2));      // appending does not test the library

    ASSERT_TRUE (store.commitPending (false));
    // Replacing drops program 1 and the appended copy of 2, leaving the two staged programs.
    EXPECT_EQ (store.entries, block ({ program (2), program (3) }));
    EXPECT_EQ (store.pendingSize(), 2);                // still staged until the next read

    // Less than one whole program stages nothing and keeps what was staged.
    store.addFromBytes (block ({ program (4) }, 13).getData(), 1023 + 13, 13);
    EXPECT_EQ (store.pendingSize(), 2);

    LibraryStore empty;
    // With nothing ever staged, a replace reports false.
    EXPECT_FALSE (empty.commitPending (false));
}

TEST (LibraryStore, ABankStagesItsDistinctProgramsAndZerosPastItsEnd)
{
    juce::Array<juce::uint8> slots;
    // The three slots hold programs 0, 1 and 0.
    for (int s = 0; s < 3; ++s)
    {
        const auto p = program (s % 2);
        slots.addArray (p.data(), 1024);
    }

    LibraryStore store;
    // Four slots are asked of three. The copy of program 0 in slot 2 is dropped, and the missing
    // fourth slot stages as 1024 zero bytes, third in pending at offset 2048.
    store.addFromBank (slots, 4);
    ASSERT_EQ (store.pendingSize(), 3);                // programs 0 and 1, and one of zeros
    ProgramData zeros {};
    EXPECT_EQ (std::memcmp (static_cast<const juce::uint8*> (store.pending.getData()) + 2048, zeros.data(), 1024), 0);

    // A count of zero stages nothing and keeps the three already staged.
    store.addFromBank (slots, 0);
    EXPECT_EQ (store.pendingSize(), 3);
}

TEST (LibraryStore, CategoriesAreCountedAndFiltered)
{
    LibraryStore store;
    store.entries = block ({ program (1, 0), program (2, 3), program (3, 3), program (4, 29),
                             program (5, 30), program (6, 255), program (7, 3) });

    // With argument 0 all seven entries are visible whatever currentCategory holds, and
    // categoryCounts is filled.
    store.filterByCategory (0);
    EXPECT_EQ (store.visibleIndex.size(), 7u);
    EXPECT_EQ (store.categoryCounts[0], 1);
    EXPECT_EQ (store.categoryCounts[3], 3);
    EXPECT_EQ (store.categoryCounts[29], 1);
    // The sum catches a program counted twice as well as an out-of-range category counted
    // anywhere.
    int total = 0;
    for (auto c : store.categoryCounts)
        total += c;
    EXPECT_EQ (total, 5);                              // 30 and 255 count nowhere

    store.currentCategory = 3;
    // Argument 1 filters by currentCategory: category 3 sits at entries 1, 2 and 6.
    store.filterByCategory (1);
    EXPECT_EQ (store.visibleIndex, (std::vector<int> { 1, 2, 6 }));

    store.currentCategory = 12;
    // A category no entry has leaves nothing visible.
    store.filterByCategory (1);
    EXPECT_TRUE (store.visibleIndex.empty());
}

TEST (LibraryStore, NamesReadAndWrite)
{
    auto p = program (1, 0, "Bright Pad");
    // 0x80 and 31 in the name read back as 'A', and the 16 characters come out padded with spaces.
    p[ProgramLayout::nameByte + 2] = 0x80;
    p[ProgramLayout::nameByte + 3] = 31;
    const auto b = block ({ p });
    EXPECT_EQ (programNameAt (b, 0), "BrAAht Pad      ");

    auto other = p;
    // A byte-for-byte copy matches. The change at 394 shows the match looks past the 16 characters
    // that programNameAt returns.
    EXPECT_TRUE (programNameMatches (b, 0, other.data()));
    other[394] = 9;                                    // the 17th byte of the name field
    EXPECT_FALSE (programNameMatches (b, 0, other.data()));

    LibraryStore store;
    store.entries = block ({ program (1), program (2) });

    struct Case { juce::String typed; const char* stored; };
    for (const auto& c : { Case { "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP" },
                           Case { "Lead", "Lead            " },
                           Case { juce::String ("Hi") + juce::String::charToString (0xe9), "Hi              " } })
    {
        // Typed names are cut at 16 characters and padded with spaces, and the character outside
        // ASCII is dropped. Category 0x105 is stored as 5, its low byte.
        store.renameEntry (1, c.typed, 0x105);
        EXPECT_EQ (programNameAt (store.entries, 1), c.stored);
        EXPECT_EQ (store.categoryOf (1), 5);
    }
    // Renaming entry 1 leaves entry 0 whole.
    EXPECT_EQ (entryOf (store, 0), program (1));
}

TEST (LibraryStore, AddingAProgramNamesItAndSkipsACopy)
{
    LibraryStore store;
    const auto p = program (1, 7);
    const juce::MemoryBlock bytes (p.data(), p.size());

    // addProgram returns the program's category, 7, and stores the name cut to 16 characters.
    EXPECT_EQ (store.addProgram ("A very long program name", bytes), 7);
    ASSERT_EQ (store.size(), 1);
    EXPECT_EQ (programNameAt (store.entries, 0), "A very long prog");

    // The same bytes under the same name are not added again.
    store.addProgram ("A very long program name", bytes);
    EXPECT_EQ (store.size(), 1);
    EXPECT_TRUE (store.contains (store.entry (0)));

    // 100 bytes are not a program, so the initial program is stored instead. Its first 378 bytes
    // match DSI_Program::initProgram, and it takes the given name.
    store.addProgram ("Short", juce::MemoryBlock (100, true));   // not a program: the initial one
    ASSERT_EQ (store.size(), 2);
    auto init = DSI_Program::initProgram();
    EXPECT_EQ (std::memcmp (store.entry (1), init.data(), 378), 0);
    EXPECT_EQ (programNameAt (store.entries, 1), "Short           ");

    // Removing entry 0 moves the next entry down to index 0.
    store.removeEntry (0);
    EXPECT_EQ (store.size(), 1);
    EXPECT_EQ (programNameAt (store.entries, 0), "Short           ");
}
