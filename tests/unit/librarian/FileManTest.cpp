/*
 * Tests how FileMan reads, writes and names sysex program files. The helpers above the tests build
 * program and edit-buffer dumps byte by byte and write them into a temporary home folder. The
 * reader tests then check which dumps the single-program reader and the bank reader accept. Later
 * tests feed the bytes from FileMan's own writers back through those readers, check the dialog
 * mode settings and file-name rules, and drive the save path's replace prompt through a callback
 * that answers at once. Each table-driven case gets a fresh FileMan, so no reader state carries
 * over from one case to the next.
 */
#include <gtest/gtest.h>

#include "core/programs/Bank_Program.h"
#include "core/programs/DSI_Program.h"
#include "librarian/FileMan.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

#include <filesystem>

namespace
{
    using Bytes = juce::Array<juce::uint8>;

    // A program no other test program equals: byte k = (k * 7 + seed) & 0xFF, named.
    Bytes distinctProgram (int seed, const juce::String& name = "Distinct Name 01")
    {
        DSI_Program p;
        for (int k = 0; k < 1024; ++k)
            p.data.set (k, static_cast<juce::uint8> ((k * 7 + seed) & 0xFF));
        // The name is set after the fill, so the pattern loop does not overwrite it.
        p.setName (name);
        return p.data;
    }

    // The byte after the three-byte header is swapped for 0x02, bank and slot, so the result is
    // two bytes longer than the edit-buffer dump. A 1176-byte edit dump becomes the 1178 bytes per
    // slot that the bank tests count on.
    Bytes programDump (int bank, int slot, const Bytes& program)
    {
        Bytes dump;
        DSI_Program::toEditBufferDump (dump, program);
        dump.remove (3);                                          // F0 01 2C | packed.. F7
        dump.insert (3, 0x02);
        dump.insert (4, static_cast<juce::uint8> (bank));
        dump.insert (5, static_cast<juce::uint8> (slot));
        return dump;
    }

    Bytes concat (std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const auto& p : parts)
            all.addArray (p);
        return all;
    }

    // The default fill 0x41 is neither F0 nor F7, so junk never opens or closes a message unless
    // the caller passes a value.
    Bytes junk (int count, juce::uint8 value = 0x41)
    {
        Bytes b;
        b.insertMultiple (0, value, count);
        return b;
    }

    // The write creates missing folders. A failed write is flagged, but the file is still returned
    // so the case runs to its own checks.
    juce::File fileWith (const vantortest::TestHome& home, const juce::String& name, const Bytes& bytes)
    {
        auto f = home.root().getChildFile (name);
        EXPECT_TRUE (vantortest::writeWithFolder (f, bytes.begin(), static_cast<std::size_t> (bytes.size())));
        return f;
    }
}

TEST (FileMan, ProgramFileReaderTakesTheFirstMessageOfAnAcceptedLength)
{
    vantortest::TestHome home;
    const auto program = distinctProgram (3);
    Bytes editDump;
    DSI_Program::toEditBufferDump (editDump, program);

    const Bytes identityReply { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0xF7 };
    // Masking keeps F0 and F7 out of the body. The F0 in front makes 1025 bytes, and the F7 at
    // index 1023 closes a 1024-byte message with one byte left over, so rawMessage holds just
    // those 1024 bytes.
    Bytes raw = program;
    for (auto& b : raw)
        b &= 0x7F;          // no F7 inside
    raw.insert (0, 0xF0);
    raw.set (1023, 0xF7);   // 1024 bytes from F0 to F7, taken as they stand
    // A whole edit dump except its closing F7.
    Bytes noEnd = editDump;
    noEnd.removeLast();

    const Bytes rawMessage (raw.begin(), 1024);
    const Bytes none;

    // read refers to the locals above. An empty read means the file must be refused.
    struct Case { const char* what; Bytes file; const Bytes& read; };
    const Case cases[] =
    {
        { "program dump",                    programDump (2, 5, program),                                    program    },
        { "edit-buffer dump",                editDump,                                                       program    },
        { "1024 bytes from F0 to F7",        raw,                                                            rawMessage },
        { "junk without F0 before the dump", concat ({ junk (300), editDump, junk (50, 0xF0) }),             program    },
        { "several dumps: the first",        concat ({ editDump, programDump (0, 1, distinctProgram (9)) }), program    },
        { "identity reply before a dump",    concat ({ identityReply, editDump }),                           none       },
        { "no F7",                           noEnd,                                                          none       },
        { "no F0",                           junk (2000),                                                    none       },
        { "nine bytes",                      { 0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7 },                           none       },
        { "a message of another length",     concat ({ { 0xF0 }, junk (1100, 1), { 0xF7 } }),               none       },
    };

    // The identity reply is the first F0..F7 message, and its 14 bytes are not an accepted length,
    // so that read fails even though a whole edit dump follows. Junk before the first F0 is
    // skipped, and F0 bytes after a complete dump do not spoil it.
    for (const auto& c : cases)
    {
        // Every case rewrites the same p.syx but reads it with a new FileMan.
        FileMan fm;
        const bool ok = fm.readProgramFile (fileWith (home, "p.syx", c.file));
        EXPECT_EQ (ok, ! c.read.isEmpty()) << c.what;
        if (ok)
        {
            EXPECT_EQ (fm.program->data, c.read) << c.what;
        }
    }

    FileMan fm;
    // Both a missing file and a folder are refused.
    EXPECT_FALSE (fm.readProgramFile (home.root().getChildFile ("missing.syx")));
    EXPECT_FALSE (fm.readProgramFile (home.root()));
}

TEST (FileMan, BankFileReaderCollectsWholeDumpsAndABankTakesAtMost99)
{
    vantortest::TestHome home;

    // Slot i % 99 makes dumps 99 and 100 reuse slots 0 and 1. separated gets only the first 99
    // dumps, each followed by a six-byte message and 0 to 4 junk bytes.
    Bytes dumps, separated;
    for (int i = 0; i < 101; ++i)
    {
        const auto d = programDump (1, i % 99, distinctProgram (i));
        dumps.addArray (d);
        if (i < 99)
            separated.addArray (concat ({ d, { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }, junk (i % 5) }));
    }

    {
        FileMan fm;
        ASSERT_TRUE (fm.readProgramBankFile (fileWith (home, "b.p_2b", separated)));
        // 116622 is 99 × 1178, so only whole program dumps are kept. fileBytes matching data shows
        // the extra messages and junk are kept in neither.
        EXPECT_EQ (fm.program->dumpCount, 99);
        EXPECT_EQ (fm.program->data.size(), 116622);
        EXPECT_EQ (fm.fileBytes, fm.program->data);
        EXPECT_EQ (fm.dumpsForOneBank().size(), 116622);
    }
    {
        FileMan fm;   // 101 dumps: a synth bank takes the first 99
        ASSERT_TRUE (fm.readProgramBankFile (fileWith (home, "big.syx", dumps)));
        EXPECT_EQ (fm.program->dumpCount, 101);
        const auto forBank = fm.dumpsForOneBank();
        // dumpsForOneBank keeps the first 99 dumps and drops the two whose slots repeat slots 0
        // and 1.
        ASSERT_EQ (forBank.size(), 99 * 1178);
        EXPECT_TRUE (std::equal (forBank.begin(), forBank.end(), dumps.begin()));
    }

    Bytes editDumps;
    for (int i = 0; i < 3; ++i)
    {
        Bytes d;
        DSI_Program::toEditBufferDump (d, distinctProgram (i));
        editDumps.addArray (d);
    }
    // Two program dumps with the last F7 removed, so only the first is whole.
    Bytes cutLast = concat ({ programDump (0, 0, distinctProgram (1)), programDump (0, 1, distinctProgram (2)) });
    cutLast.removeLast();

    struct Case { const char* what; Bytes file; int count; };
    const Case cases[] =
    {
        { "edit-buffer dumps only",  editDumps,                                  0 },
        { "last dump cut short",     cutLast,                                    1 },
        { "nine bytes",              { 0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7 },       0 },
        { "no sysex",                junk (5000),                                0 },
    };
    for (const auto& c : cases)
    {
        FileMan fm;
        EXPECT_EQ (fm.readProgramBankFile (fileWith (home, "c.syx", c.file)), c.count > 0) << c.what;
        // dumpCount is checked after failed reads too, so program must exist then and show zero.
        // The edit-buffer case shows that the bank reader counts only program dumps.
        EXPECT_EQ (fm.program->dumpCount, c.count) << c.what;
    }
}

TEST (FileMan, FilesOverTheLimitAreRefusedByBothReaders)
{
    vantortest::TestHome home;
    auto big = fileWith (home, "huge.syx", programDump (0, 0, distinctProgram (1)));
    // resize_file grows the file to one byte past the limit without writing that much data.
    std::filesystem::resize_file (big.getFullPathName().toStdString(), FileMan::maxFileBytes + 1);   // sparse

    FileMan fm;
    EXPECT_FALSE (fm.readProgramFile (big));
    EXPECT_FALSE (fm.readProgramBankFile (big));
    // After both refusals fileBytes is still empty, so an oversized file leaves nothing behind in
    // it.
    EXPECT_TRUE (fm.fileBytes.isEmpty());
}

TEST (FileMan, WrittenFilesReadBackByteForByte)
{
    vantortest::TestHome home;

    const auto program = distinctProgram (11, "Saved Program");
    const auto programFile = home.root().getChildFile ("one.p_2p");
    ASSERT_TRUE (FileMan::writeFile (programFile, FileMan::programFileBytes (program)));
    // 1176 bytes is the size of an edit-buffer dump, not of a 1178-byte program dump, and the
    // program reader takes it back unchanged.
    EXPECT_EQ (programFile.getSize(), 1176);

    FileMan fm;
    ASSERT_TRUE (fm.readProgramFile (programFile));
    EXPECT_EQ (fm.program->data, program);

    Bank_Program bank ("User Bank 3");
    for (int s = 0; s < 99; ++s)
        bank.setSlot (s, distinctProgram (s + 40));
    const auto bankBytes = FileMan::bankFileBytes (bank, 2);
    ASSERT_EQ (bankBytes.size(), 116622);
    // The bank number 2 appears in every slot's dump, and slot s starts at s × 1178; for example,
    // slot 98 starts at 115444.
    for (int s : { 0, 1, 98 })
        EXPECT_EQ (Bytes (bankBytes.begin() + s * 1178, 1178), programDump (2, s, distinctProgram (s + 40))) << s;
    EXPECT_EQ (FileMan::programDumpBytes (2, 7, distinctProgram (47)), programDump (2, 7, distinctProgram (47)));

    const auto bankFile = home.root().getChildFile ("bank.p_2b");
    ASSERT_TRUE (FileMan::writeFile (bankFile, bankBytes));
    ASSERT_TRUE (fm.readProgramBankFile (bankFile));
    EXPECT_EQ (fm.program->dumpCount, 99);

    Bank_Program back ("back");
    // Importing the dumps read back must rebuild every slot that was saved.
    back.importSysexBank (fm.dumpsForOneBank());
    EXPECT_EQ (back.slots, bank.slots);

    // A short bank saves its missing programs as zeros rather than reading past its end.
    Bank_Program shortBank ("short");
    shortBank.setSlot (0, program);
    EXPECT_EQ (FileMan::bankFileBytes (shortBank, 0).size(), 116622);

    // A write that can't happen says so and leaves nothing half-written.
    const auto blocker = fileWith (home, "not-a-folder", { 1, 2, 3 });
    // A regular file cannot hold a child, so the write must fail. A size of 3 shows the blocker
    // was not touched.
    EXPECT_FALSE (FileMan::writeFile (blocker.getChildFile ("x.p_2p"), bankBytes));
    EXPECT_EQ (blocker.getSize(), 3);
}

TEST (FileMan, DialogModesAndTheSavedNameRule)
{
    juce::String title;
    juce::StringArray patterns;
    // Mode 1 gives the single-program load title. patternString joins the patterns with
    // semicolons.
    ASSERT_TRUE (FileMan::modeSettings (1, title, patterns));
    EXPECT_EQ (title, "Load Single Pro 2 Program");
    EXPECT_EQ (FileMan::patternString (patterns), "*.p_2p;*.syx");
    ASSERT_TRUE (FileMan::modeSettings (6, title, patterns));
    // Mode 6 yields a pattern without a star. Mode 8 has no settings and returns false.
    EXPECT_EQ (FileMan::patternString (patterns), ".did2");
    EXPECT_FALSE (FileMan::modeSettings (8, title, patterns));

    const juce::StringArray library { "*.p_2l" };
    const auto docs = juce::File ("/docs");
    // A trailing dot or a one-letter suffix does not count as an extension, so .p_2l is still
    // added. Untitled.abc keeps its name even though .abc is not the library pattern.
    struct Case { const char* named; const char* saved; };
    const Case cases[] =
    {
        { "Untitled",       "Untitled.p_2l"   },
        { "Untitled.",      "Untitled..p_2l"  },
        { "Untitled.x",     "Untitled.x.p_2l" },
        { "Untitled.abc",   "Untitled.abc"    },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FileMan::withDefaultExtension (docs.getChildFile (c.named), library).getFileName(),
                   juce::String (c.saved)) << c.named;
    // With no patterns, the name stays unchanged.
    EXPECT_EQ (FileMan::withDefaultExtension (docs.getChildFile ("a"), {}).getFileName(), "a");
}

TEST (FileMan, ProposedFileNamesStayInsideTheChosenFolder)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("chosen");
    // The names cover climbing out with "..", an absolute path, a bare "..", characters that
    // Windows forbids, and padding spaces.
    for (auto name : { "../../etc/passwd", "/abs/path", "..", "a\\b:c*?", "  Bass 1    " })
    {
        const auto proposed = FileMan::proposedFileName (name);
        // The proposed name must resolve to a file directly inside folder, never below it or
        // outside it.
        EXPECT_EQ (folder.getChildFile (proposed).getParentDirectory(), folder) << name;
        EXPECT_FALSE (proposed.containsAnyOf ("/\\")) << name;
    }
    EXPECT_EQ (FileMan::proposedFileName ("  Bass 1    "), "Bass 1");
    EXPECT_EQ (FileMan::proposedFileName (".."), "Untitled");
    // An empty name falls back to the second argument.
    EXPECT_EQ (FileMan::proposedFileName ("", "Pro 2 Preset Bank"), "Pro 2 Preset Bank");
}

TEST (FileMan, SaveAsksBeforeReplacingTheFileItsExtensionNames)
{
    vantortest::TestHome home;
    const auto existing = fileWith (home, "Lead.p_2p", { 1, 2, 3 });

    FileMan fm;
    int asked = 0;
    bool answer = false;
    // The callback answers at once, so handleChosenFile has finished when the call returns. It
    // also checks that the file asked about is the one with the extension added.
    fm.askToReplace = [&] (const juce::File& f, FileMan::Done done)
    {
        ++asked;
        EXPECT_EQ (f, existing);
        done (answer);
    };
    juce::String modeTitle;
    // Putting the save mode's patterns into fm.wildcards is what makes the typed "Lead" become
    // Lead.p_2p.
    FileMan::modeSettings (FileMan::saveProgramMode, modeTitle, fm.wildcards);

    // The user typed "Lead" without extension: "Lead.p_2p" exists, so we ask first.
    int results = 0, confirmed = 0;
    auto done = [&] (bool ok) { ++results; confirmed += ok ? 1 : 0; };
    fm.handleChosenFile (FileMan::saveDirection, home.root().getChildFile ("Lead"), done);
    EXPECT_EQ (asked, 1);
    EXPECT_EQ (confirmed, 0);
    // A refused replace reports false and does not take the existing file as chosen.
    EXPECT_NE (fm.chosenFile, existing);

    answer = true;
    fm.handleChosenFile (FileMan::saveDirection, home.root().getChildFile ("Lead"), done);
    EXPECT_EQ (confirmed, 1);
    EXPECT_EQ (fm.chosenFile, existing);

    // A new name goes through unasked; a cancelled dialog keeps the chosen file.
    fm.handleChosenFile (FileMan::saveDirection, home.root().getChildFile ("Pad"), done);
    EXPECT_EQ (asked, 2);
    EXPECT_EQ (fm.chosenFile.getFileName(), "Pad.p_2p");
    fm.handleChosenFile (FileMan::saveDirection, juce::File(), done);
    EXPECT_EQ (fm.chosenFile.getFileName(), "Pad.p_2p");
    // done runs once per call, so four calls give four results. Only the accepted replace and the
    // new name report true, while the refusal and the cancelled dialog report false.
    EXPECT_EQ (results, 4);
    EXPECT_EQ (confirmed, 2);
}
