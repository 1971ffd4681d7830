/*
 * Checks how the ports settings file is read and written. The file holds four fields, and each
 * field is ended by its own byte. PortSettings::parse takes the bytes together with a fallback
 * array for any field whose end it cannot find. PortSettings::build writes the fields back as
 * UTF-8. Tests that construct MidiCntrState let start-up read the file, or replace it and keep it
 * aside, and then check what the model took. The last test fixes the rule findSavedPort uses to
 * match a saved name against a device list.
 */
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "core/files/PortSettings.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace
{
    // Wraps every byte of the string, embedded control bytes included, using size() rather than a
    // terminator, so parse sees exactly what a file would hold.
    juce::MemoryBlock bytesOf (const std::string& s)   { return { s.data(), s.size() }; }

    // Compares the file as raw bytes rather than text, so field-end bytes and invalid UTF-8 must
    // match exactly.
    std::string contentOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return { static_cast<const char*> (b.getData()), b.getSize() };
    }

    // ASSERT_TRUE inside a void helper only returns from the helper. The calling test goes on
    // after a failed write, though the failure is still recorded.
    void writeText (const juce::File& f, const std::string& s)
    {
        ASSERT_TRUE (vantortest::writeWithFolder (f, s.data(), s.size()));
    }
}

TEST (PortsFile, FirstStartWritesTheSeventeenByteDefault)
{
    vantortest::TestHome home;
    MidiCntrState model;
    // Three NONE names and mode 0, each ended by 0x0F, 0x10, 0x11 and 0x12: (4 + 1) × 3 + (1 + 1)
    // = 17. The literal is split before "0" so the escape \x11 does not take the digit as part of
    // its value.
    const std::string expected ("NONE\x0FNONE\x10NONE\x11" "0\x12");
    ASSERT_EQ (expected.size(), 17u);
    EXPECT_EQ (contentOf (home.settingsFolder().getChildFile ("did2vantorports.dat")), expected);
    EXPECT_EQ (model.portSettings, juce::StringArray ({ "NONE", "NONE", "NONE", "0" }));
    EXPECT_EQ (model.ports->selectedInput, -1);    // no device is called "NONE"
    EXPECT_EQ (model.ports->selectedOutput, -1);
}

TEST (PortsFile, FieldRules)
{
    // One parse input: the file bytes, the four strings parse should give, and the chunk mode it
    // should report, nullopt where the mode field gives no usable nonzero value.
    struct Case
    {
        const char* what;
        std::string file;
        juce::StringArray expected;
        // Mode rules, as the cases show: leading whitespace and one sign are skipped, then digits
        // are read up to the first other character. The result must fit a signed 32-bit int, so
        // 2147483647 stands but 2147483648 gives "0". A usable value is stored in its plain form,
        // so " 12x" becomes "12" and "007" becomes "7". Mode 0, or no number at all, reports
        // nullopt.
        std::optional<int> mode;
    };

    // Fallback strings: a name field whose end byte is not found keeps the matching entry here, as
    // OldOut and OldIn show. The mode field never falls back; it becomes "0", so this "7" never
    // appears.
    const juce::StringArray before { "OldIn", "OldOut", "OldThird", "7" };
    // Each field ends at the last occurrence of its end byte in the file, so in "In\x0FX\x0FOut"
    // the input runs to the second 0x0F. An end byte found only at position 0 counts as absent.
    // Names that are not valid UTF-8 are taken byte by byte as Latin-1, so overlong forms and
    // surrogate encodings come out as separate characters.
    const Case cases[] =
    {
        { "four fields", std::string ("PortA\x0FPortB\x10NONE\x11" "1\x12"), { "PortA", "PortB", "NONE", "1" }, 1 },
        { "mode 0 leaves the port manager's mode", std::string ("PortA\x0FPortB\x10NONE\x11" "0\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "letters are no number", std::string ("PortA\x0FPortB\x10NONE\x11" "abc\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "blanks, then digits up to the first other character", std::string ("PortA\x0FPortB\x10NONE\x11" " 12x\x12"), { "PortA", "PortB", "NONE", "12" }, 12 },
        { "tabs and a sign before the digits", std::string ("PortA\x0FPortB\x10NONE\x11" "\t\n-3 4\x12"), { "PortA", "PortB", "NONE", "-3" }, -3 },
        { "a blank between sign and digits ends the number", std::string ("PortA\x0FPortB\x10NONE\x11" "- 3\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "digits after other characters don't count", std::string ("PortA\x0FPortB\x10NONE\x11" "x12\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "past 32 bits before other characters", std::string ("PortA\x0FPortB\x10NONE\x11" "2147483648abc\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "a sign alone is no number", std::string ("PortA\x0FPortB\x10NONE\x11" "-\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "leading sign", std::string ("PortA\x0FPortB\x10NONE\x11" "+1\x12"), { "PortA", "PortB", "NONE", "1" }, 1 },
        { "any mode other than 0 counts", std::string ("PortA\x0FPortB\x10NONE\x11" "12\x12"), { "PortA", "PortB", "NONE", "12" }, 12 },
        { "negative mode", std::string ("PortA\x0FPortB\x10NONE\x11" "-1\x12"), { "PortA", "PortB", "NONE", "-1" }, -1 },
        { "leading zeros", std::string ("PortA\x0FPortB\x10NONE\x11" "007\x12"), { "PortA", "PortB", "NONE", "7" }, 7 },
        { "largest 32-bit mode", std::string ("PortA\x0FPortB\x10NONE\x11" "2147483647\x12"), { "PortA", "PortB", "NONE", "2147483647" }, 2147483647 },
        { "lowest 32-bit mode", std::string ("PortA\x0FPortB\x10NONE\x11" "-2147483648\x12"), { "PortA", "PortB", "NONE", "-2147483648" }, -2147483647 - 1 },
        { "past 32 bits", std::string ("PortA\x0FPortB\x10NONE\x11" "2147483648\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "below 32 bits", std::string ("PortA\x0FPortB\x10NONE\x11" "-2147483649\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "overlong digits", std::string ("PortA\x0FPortB\x10NONE\x11" "99999999999999999999\x12"), { "PortA", "PortB", "NONE", "0" }, std::nullopt },
        { "no 0x11: only the input", std::string ("PortA\x0FPortB\x10"), { "PortA", "OldOut", "OldThird", "0" }, std::nullopt },
        { "end byte twice: the last ends the field", std::string ("In\x0FX\x0FOut\x10T\x11" "1\x12"), { juce::String ("In\x0FX"), "Out", "T", "1" }, 1 },
        { "adjacent end bytes give empty fields", std::string ("A\x0F\x10\x11\x12"), { "A", "", "", "0" }, std::nullopt },
        { "end byte only at position 0 is absent", std::string ("\x0FPortB\x10Third\x11"), { "OldIn", "PortB", "Third", "0" }, std::nullopt },
        { "0x10 before 0x0F: output kept", std::string ("Out\x10In\x0FThird\x11"), { juce::String ("Out\x10In"), "OldOut", juce::String ("In\x0FThird"), "0" }, std::nullopt },
        { "0x11 without 0x10: output kept", std::string ("In\x0FThird\x11"), { "In", "OldOut", juce::String ("n\x0FThird"), "0" }, std::nullopt },
        { "0x12 before 0x11: no mode", std::string ("In\x0FOut\x10" "1\x12T\x11"), { "In", "Out", juce::String ("1\x12T"), "0" }, std::nullopt },
        { "UTF-8 names", std::string ("Caf\xC3\xA9 In\x0F\xE2\x86\x92Out\x10NONE\x11" "0\x12"),
          { juce::String (juce::CharPointer_UTF8 ("Caf\xC3\xA9 In")), juce::String (juce::CharPointer_UTF8 ("\xE2\x86\x92Out")), "NONE", "0" }, std::nullopt },
        { "Latin-1 bytes that are not UTF-8", std::string ("Caf\xE9\x0FOut\x10NONE\x11" "0\x12"),
          { juce::String (juce::CharPointer_UTF8 ("Caf\xC3\xA9")), "Out", "NONE", "0" }, std::nullopt },
        { "an overlong form is no UTF-8", std::string ("Pr\xC1\xA9" "E\x0FOut\x10NONE\x11" "0\x12"),
          { juce::String (juce::CharPointer_UTF8 ("Pr\xC3\x81\xC2\xA9" "E")), "Out", "NONE", "0" }, std::nullopt },
        { "neither is a surrogate", std::string ("A\xED\xA0\x80\x0FOut\x10NONE\x11" "0\x12"),
          { juce::String (juce::CharPointer_UTF8 ("A\xC3\xAD\xC2\xA0\xC2\x80")), "Out", "NONE", "0" }, std::nullopt },
    };

    for (const auto& c : cases)
    {
        // Every case parses against the same fallback array, so the cases cannot affect each
        // other. On a mismatch, the joined strings show what came out.
        const auto fields = PortSettings::parse (bytesOf (c.file), before);
        EXPECT_EQ (fields.strings, c.expected) << c.what << ": got " << fields.strings.joinIntoString ("|");
        EXPECT_EQ (fields.chunkMode, c.mode) << c.what;
    }
}

TEST (PortsFile, BuildWritesUtf8AndReadsBack)
{
    // A name with a non-ASCII character, to check that build writes UTF-8 bytes.
    const juce::StringArray strings { juce::String (juce::CharPointer_UTF8 ("Pro 2 \xC3\xBC" "ber USB")), "Synth Out", "NONE", "1" };
    // build writes each string followed by its end byte, in order, with nothing before or after,
    // as the expected text shows.
    const auto bytes = PortSettings::build (strings);
    const std::string text (static_cast<const char*> (bytes.getData()), bytes.getSize());
    EXPECT_EQ (text, std::string ("Pro 2 \xC3\xBC" "ber USB\x0FSynth Out\x10NONE\x11" "1\x12"));

    // With every end byte present, parsing against initialStrings must give back all four strings
    // and mode 1.
    const auto fields = PortSettings::parse (bytes, PortSettings::initialStrings());
    EXPECT_EQ (fields.strings, strings);
    EXPECT_EQ (fields.chunkMode, 1);
}

// A string made from overlong UTF-8 holds those bytes but counts its characters'
// shorter form: it must still be written whole, so it reads back the same.
TEST (PortsFile, ANameFromOverlongUtf8IsWrittenWhole)
{
    const auto name = juce::String::fromUTF8 ("Przz!\xC1\xA9" "E");
    // Five letters, the overlong pair counted as one character, and E give a length of 7.
    ASSERT_EQ (name.length(), 7);
    const auto bytes = PortSettings::build ({ name, "Out", "NONE", "0" });
    const std::string text (static_cast<const char*> (bytes.getData()), bytes.getSize());
    // The written name carries that character's short form, and parse reads it back to a string
    // equal to name.
    EXPECT_EQ (text, std::string ("Przz!iE\x0FOut\x10NONE\x11" "0\x12"));
    EXPECT_EQ (PortSettings::parse (bytes, PortSettings::initialStrings()).strings[0], name);
}

TEST (PortsFile, StartUpTakesNamesAndChunkMode)
{
    vantortest::TestHome home;
    // A well-formed file with mode 1: start-up takes all four strings and hands the nonzero mode
    // to the port manager.
    writeText (home.settingsFolder().getChildFile ("did2vantorports.dat"), "PortA\x0FPortB\x10NONE\x11" "1\x12");
    MidiCntrState model;
    EXPECT_EQ (model.portSettings, juce::StringArray ({ "PortA", "PortB", "NONE", "1" }));
    EXPECT_EQ (model.ports->sysexChunkMode, 1);
}

TEST (PortsFile, ShortFileIsReplacedAndNothingTakenFromIt)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorports.dat");
    // Only the first field is ended. Start-up rejects the file whole, rather than taking the one
    // field parse alone would find, and writes the default in its place.
    writeText (file, "A\x0F");
    MidiCntrState model;
    EXPECT_EQ (contentOf (file), std::string ("NONE\x0FNONE\x10NONE\x11" "0\x12"));
    EXPECT_EQ (model.portSettings[0], "NONE");
    // Exactly one copy of the rejected file is kept aside, holding its original two bytes, so
    // nothing the user had is lost.
    const auto aside = vantortest::keptAside (file);
    ASSERT_EQ (aside.size(), 1);
    EXPECT_EQ (contentOf (aside[0]), "A\x0F");
}

TEST (PortsFile, OversizedFileIsNotTakenAndIsKeptAside)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorports.dat");
    // maxFileBytes filler bytes plus a well-formed tail push the file past maxFileBytes. Start-up
    // must refuse it by size alone, even though its fields would parse.
    std::string big (static_cast<std::size_t> (PortSettings::maxFileBytes), 'x');
    big += "\x0FOut\x10N\x11" "1\x12";
    writeText (file, big);
    MidiCntrState model;
    EXPECT_EQ (model.portSettings[0], "NONE");
    // Nothing from the oversized file reaches the port manager: the mode stays 0 although the file
    // says 1.
    EXPECT_EQ (model.ports->sysexChunkMode, 0);
    const auto aside = vantortest::keptAside (file);
    ASSERT_EQ (aside.size(), 1);
    EXPECT_EQ (contentOf (aside[0]), big);
    EXPECT_EQ (contentOf (file), std::string ("NONE\x0FNONE\x10NONE\x11" "0\x12"));
}

TEST (PortsFile, SaveStoresChosenPortsAndTheCurrentChunkMode)
{
    vantortest::TestHome home;
    const auto file = home.settingsFolder().getChildFile ("did2vantorports.dat");
    {
        MidiCntrState model;
        model.portSettings.set (1, "Pro 2 Out");
        model.ports->sysexChunkMode = 1;
        // Argument 1 saves. The file gets the changed output name and the port manager's current
        // sysexChunkMode, not the mode read at start-up.
        EXPECT_TRUE (model.loadOrSavePorts (1));
        EXPECT_EQ (contentOf (file), std::string ("NONE\x0FPro 2 Out\x10NONE\x11" "1\x12"));

        // Names chosen later reach the file only with the next save, not at destruction.
        model.portSettings.set (0, "Pro 2 In");
    }
    EXPECT_EQ (contentOf (file), std::string ("NONE\x0FPro 2 Out\x10NONE\x11" "1\x12"));

    // A new model reads back what was saved, chunk mode included.
    MidiCntrState next;
    EXPECT_EQ (next.portSettings[1], "Pro 2 Out");
    EXPECT_EQ (next.ports->sysexChunkMode, 1);
}

TEST (SavedPortMatch, ExactNameOfAtLeastThreeCharactersFirstOfEqualNames)
{
    // The list holds a repeated name, a case variant, a prefix of a longer name, a two-character
    // name, and a two-character name of four UTF-8 bytes, one for each matching rule.
    const juce::StringArray devices { "Midi Through Port-0", "Pro 2", "pro 2", "Pro 2 Out", "Pro 2", "P2", "Abc",
                                      juce::String (juce::CharPointer_UTF8 ("\xC3\x89\xC3\xA9")) };
    struct Case { juce::String saved; int index; };
    // findSavedPort gives the index of the first device whose name equals the saved one exactly,
    // or -1. Names shorter than three characters never match, counted in characters, not bytes.
    const Case cases[] =
    {
        { "Pro 2", 1 },           // first of two equal names
        { "pro 2", 2 },           // case counts
        { "PRO 2", -1 },
        { "Pro", -1 },            // no prefix matching
        { "Pro 2 Out", 3 },
        { "P2", -1 },             // shorter than three characters, even though a device bears it
        { "Abc", 6 },
        { "NONE", -1 },
        { "", -1 },
        { juce::String (juce::CharPointer_UTF8 ("\xC3\x89\xC3\xA9")), -1 },   // two characters, four bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ (PortSettings::findSavedPort (devices, c.saved), c.index) << c.saved;

    // An empty device list gives -1 for any name.
    EXPECT_EQ (PortSettings::findSavedPort ({}, "Pro 2"), -1);
}
