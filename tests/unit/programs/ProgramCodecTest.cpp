/*
 * Pins down the program byte format and its SysEx codec: the built-in initial program byte by
 * byte, how DSI_Program::toEditBufferDump packs 1024 bytes into 7-bit groups, and how unpackSysex
 * rebuilds them from full, short or dirty input. It also fixes which message sizes loadFromMessage
 * accepts, and how the 16-character name at bytes 378..393 is read and written. The helpers build
 * edit-buffer dumps (4-byte head, packed body, F7) and 1178-byte program dumps that reuse that
 * body behind a 6-byte head with device, bank and number; decode runs a body alone through
 * unpackSysex.
 */
#include <gtest/gtest.h>

#include "core/programs/DSI_Program.h"
#include "core/programs/SysexProgramCodec.h"

#include <VantorBinaryData.h>

#include <random>

namespace
{
    using Bytes = juce::Array<juce::uint8>;

    Bytes bytesOf (std::initializer_list<int> values)
    {
        Bytes b;
        for (int v : values)
            b.add (static_cast<juce::uint8> (v));
        return b;
    }

    // Each test seeds its own generator with a fixed number, so these programs are the same on
    // every run.
    Bytes randomProgram (std::mt19937& rng)
    {
        Bytes p;
        for (int i = 0; i < 1024; ++i)
            p.add (static_cast<juce::uint8> (rng() & 0xFF));
        return p;
    }

    Bytes dumpOf (const Bytes& program)
    {
        Bytes message;
        DSI_Program::toEditBufferDump (message, program);
        return message;
    }

    // A 1178-byte program dump of the program, with the given device byte.
    Bytes programDumpOf (const Bytes& program, int device = 0x2C, int bank = 0, int number = 0)
    {
        // The edit-buffer dump's body starts after its 4 head bytes; only packedSize bytes are
        // copied, so its closing F7 is left behind and added again below.
        const auto edit = dumpOf (program);
        auto dump = bytesOf ({ 0xF0, 0x01, device, 0x02, bank, number });
        dump.addArray (edit.begin() + 4, SysexProgramCodec::packedSize);
        dump.add (0xF7);
        return dump;
    }

    Bytes decode (const Bytes& packed)
    {
        DSI_Program p;
        p.unpackSysex (packed);
        return p.data;
    }
}

TEST (InitProgram, HoldsExactlyTheListedBytes)
{
    // The initial program as runs of first..last = value; every other byte is 0.
    std::array<int, 1024> expected {};
    auto fill = [&] (int first, int last, int v) { for (int i = first; i <= last; ++i) expected[(size_t) i] = v; };
    auto list = [&] (int first, std::initializer_list<int> vs) { for (int v : vs) expected[(size_t) first++] = v; };
    fill (0, 3, 24); list (4, { 46, 54, 50, 50, 100, 75 }); fill (12, 13, 1); list (17, { 1, 2, 3, 7, 8, 9, 10, 4, 5, 6, 7 });
    fill (28, 31, 64); fill (48, 51, 70); fill (56, 59, 1); fill (74, 75, 7);
    list (91, { 91, 70 }); expected[94] = 163; list (99, { 127, 99, 127 }); list (103, { 120, 240, 80, 60, 7, 9, 5, 3 });
    fill (123, 126, 127); fill (135, 138, 64); fill (143, 146, 134); expected[159] = 5;
    expected[179] = 193; fill (180, 183, 127); expected[194] = 1; expected[199] = 33; expected[204] = 14;
    expected[206] = 127; expected[209] = 11; expected[211] = 40; list (226, { 15, 16, 17, 20, 25, 27 });
    list (242, { 150, 240, 160, 127, 254 }); fill (247, 257, 127); list (258, { 64, 31, 33, 30, 107, 107 });
    expected[276] = 120; fill (277, 278, 1); expected[280] = 1; expected[281] = 2; expected[285] = 6;
    // The name field is 20 bytes wide, but getName shows only bytes 378..393, hence "Basic Program
    // " with three trailing spaces.
    const char* name = "Basic Program       ";
    for (int i = 0; i < 20; ++i)
        expected[(size_t) (378 + i)] = name[i];
    expected[398] = 143; expected[418] = 1; fill (462, 477, 16);
    list (512, { 60, 63, 67, 72, 65, 68, 72, 77, 67, 70, 74, 79, 72, 70, 67, 63 });
    fill (528, 639, 127); fill (640, 655, 60); fill (656, 767, 127);
    list (768, { 91, 102, 94, 22, 100, 108, 87, 33, 93, 112, 89, 77, 83, 97, 87, 121 }); fill (896, 911, 100);

    ASSERT_EQ (VantorData::InitProgram_binSize, 1024);
    DSI_Program program;
    ASSERT_EQ (program.data.size(), 1024);
    for (int i = 0; i < 1024; ++i)
        EXPECT_EQ (program.data[i], expected[(size_t) i]) << "byte " << i;
    EXPECT_TRUE (program.name.isEmpty());
    EXPECT_EQ (program.dumpCount, 0);
    EXPECT_EQ (program.getName(), "Basic Program   ");
}

TEST (ProgramCodec, PacksGroupsWithTheirTopBitsInFront)
{
    Bytes program;
    program.insertMultiple (0, 0, 1024);
    // Bit k of a group's leading byte holds the top bit of byte k: here bytes 0, 2 and 4 have it
    // set, giving head 0x15, then the seven low-7-bit values. 1024 = 146 × 7 + 2, so the last
    // group holds only bytes 1022 and 1023: head 0x01 for 0x90, then 0x10 and 0x05.
    const int group[] = { 0x81, 0x02, 0xFF, 0x7F, 0x80, 0x00, 0x40 };
    for (int k = 0; k < 7; ++k)
        program.set (k, (juce::uint8) group[k]);
    program.set (1022, 0x90);
    program.set (1023, 0x05);

    const auto message = dumpOf (program);
    // 4 head bytes, 146 × 8 + 3 = 1171 packed bytes and the F7 make 1176.
    ASSERT_EQ (message.size(), 1176);
    const auto firstGroup = bytesOf ({ 0x15, 0x01, 0x02, 0x7F, 0x7F, 0x00, 0x00, 0x40 });
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (message[4 + i], firstGroup[i]) << i;
    EXPECT_EQ (message[1172], 0x01);
    EXPECT_EQ (message[1173], 0x10);
    EXPECT_EQ (message[1174], 0x05);
    EXPECT_EQ (message[1175], 0xF7);
}

TEST (ProgramCodec, InitProgramDumpIsSevenBitClean)
{
    DSI_Program init;
    const auto message = dumpOf (init.data);
    ASSERT_EQ (message.size(), 1176);
    // After F0 01 2C 03 the first group's head is 0x00, because bytes 0..6 of the init program
    // (24, 24, 24, 24, 46, 54, 50) are all below 0x80.
    const auto head = bytesOf ({ 0xF0, 0x01, 0x2C, 0x03, 0x00, 0x18, 0x18, 0x18, 0x18, 0x2E, 0x36, 0x32 });
    for (int i = 0; i < head.size(); ++i)
        EXPECT_EQ (message[i], head[i]) << i;
    for (int i = 1; i < 1175; ++i)
        EXPECT_LT (message[i], 0x80) << i;
    EXPECT_EQ (message.getLast(), 0xF7);
}

TEST (ProgramCodec, EveryProgramSurvivesPackingAndDecoding)
{
    std::mt19937 rng (20240611);
    for (int n = 0; n < 300; ++n)
    {
        auto program = randomProgram (rng);
        // All-0xFF and all-0x80 programs set every top bit, so every full group head becomes 0x7F.
        if (n == 0) program.fill (0xFF);
        if (n == 1) program.fill (0x80);
        const auto message = dumpOf (program);
        for (int i = 1; i < 1175; ++i)
            ASSERT_LT (message[i], 0x80);

        Bytes body;
        body.addArray (message.begin() + 4, SysexProgramCodec::packedSize);
        ASSERT_EQ (decode (body), program) << "program " << n;
    }
}

TEST (ProgramCodec, PacksExactly1024Bytes)
{
    std::mt19937 rng (7);
    auto program = randomProgram (rng);

    // Removing 24 bytes at 500 leaves 1000. padded holds those first 500 bytes, then 524 zeros,
    // then the rest. Only the first 1024 bytes are packed, so equal dumps show a short program
    // packs as if zero-filled to 1024.
    auto shorter = program;
    shorter.removeRange (500, 524);
    auto padded = shorter;
    padded.insertMultiple (500, 0, 524);
    EXPECT_EQ (dumpOf (shorter), dumpOf (padded));

    // Bytes past index 1023 are ignored when packing.
    auto longer = program;
    longer.add (0xEE);
    longer.add (0x11);
    EXPECT_EQ (dumpOf (longer), dumpOf (program));

    auto same = program;    // message and program may be one array
    // The result must match the dump of a separate copy, so writing the message into the same
    // array must not spoil program bytes still to be read.
    DSI_Program::toEditBufferDump (same, same);
    EXPECT_EQ (same, dumpOf (program));
}

TEST (ProgramCodec, DecodesWhatTheInputCarriesAndZeroesTheRest)
{
    Bytes zeros;
    // 1171 zero bytes decode to all zeros; every name byte is then 0x00, below 0x20, and shows as
    // 'A'.
    zeros.insertMultiple (0, 0, 1171);
    DSI_Program p;
    p.unpackSysex (zeros);
    ASSERT_EQ (p.data.size(), 1024);
    EXPECT_EQ (p.data.indexOf (1), -1);
    for (auto b : p.data)
        ASSERT_EQ (b, 0);
    EXPECT_EQ (p.getName(), juce::String::repeatedString ("A", 16));

    // One whole group and a group cut short after two bytes: 7 + 2 bytes come out.
    const auto shortInput = bytesOf ({ 0x03, 1, 2, 3, 4, 5, 6, 7, 0x02, 8, 9 });
    const auto decoded = decode (shortInput);
    ASSERT_EQ (decoded.size(), 1024);
    // Head 0x03 sets bits 0 and 1, giving 0x81 and 0x82; the cut group's head 0x02 sets bit 1
    // only, so 9 becomes 0x89 while 8 stays.
    const int expected[] = { 0x81, 0x82, 3, 4, 5, 6, 7, 8, 0x89 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (decoded[i], expected[i]) << i;
    for (int i = 9; i < 1024; ++i)
        ASSERT_EQ (decoded[i], 0) << i;

    // Even empty input yields a 1024-byte program.
    EXPECT_EQ (decode ({}).size(), 1024);
}

TEST (ProgramCodec, PackedBytesAboveSevenBitsCountByTheirLowBits)
{
    std::mt19937 rng (99);
    auto body = dumpOf (randomProgram (rng));
    body.removeRange (0, 4);
    body.removeLast();
    const auto clean = decode (body);

    // Setting bit 7 on every third packed byte, group heads included, must leave the result
    // unchanged: each packed byte counts only by its low 7 bits.
    auto dirty = body;
    for (int i = 0; i < dirty.size(); i += 3)
        dirty.set (i, (juce::uint8) (dirty[i] | 0x80));
    EXPECT_EQ (decode (dirty), clean);
}

TEST (ProgramCodec, LoadFromMessageGoesBySizeAlone)
{
    std::mt19937 rng (5);
    auto program = randomProgram (rng);
    const char* name = "Cello Warm  ABCD";
    for (int j = 0; j < 16; ++j)
        program.set (378 + j, (juce::uint8) name[j]);

    // Only the length decides: 1178 is a program dump whatever its device, bank and number, 1176
    // an edit-buffer dump and 1024 raw bytes, while one byte more or less is refused.
    struct Case { const char* what; Bytes message; bool accepted; };
    auto cut = programDumpOf (program);
    cut.removeLast();
    auto odd = programDumpOf (program);
    odd.add (0xF7);
    const Case cases[] = {
        { "program dump", programDumpOf (program, 0x2C, 3, 17), true },
        { "program dump from device 0x2D", programDumpOf (program, 0x2D), true },
        { "edit-buffer dump", dumpOf (program), true },
        { "raw program", program, true },
        { "1177 bytes", cut, false },
        { "1179 bytes", odd, false },
    };

    for (const auto& c : cases)
    {
        DSI_Program p;
        p.setName ("Previous");
        const auto before = p.data;
        EXPECT_EQ (p.loadFromMessage (c.message.begin(), c.message.size()), c.accepted) << c.what;
        if (c.accepted)
        {
            EXPECT_EQ (p.data, program) << c.what;
            // The cached name is taken from bytes 378..393 of the loaded program.
            EXPECT_EQ (p.name, name) << c.what;
        }
        else
        {
            // A refused message leaves both the data and the cached name untouched.
            EXPECT_EQ (p.data, before) << c.what;
            EXPECT_EQ (p.name, "Previous        ") << c.what;
        }
    }
}

TEST (ProgramName, ReadingTakesLatin1AndShowsLowBytesAsA)
{
    DSI_Program p;
    // 0xE9, 0x7F, 0x9F and 0xFF read as the Latin-1 characters of the same value; 0x14, 0x1F and
    // 0x00, each below 0x20, read as 'A', while 0x20 stays a space.
    const int bytes[] = { 'C', 'a', 'f', 0xE9, ' ', 0x14, 0x1F, 0x20, 0x00, 0x7F, 0x9F, 0xFF, 'x', 'y', 'z', '!' };
    for (int j = 0; j < 16; ++j)
        p.data.set (378 + j, (juce::uint8) bytes[j]);

    const auto text = p.getName();
    EXPECT_EQ (text.length(), 16);
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 AA A\x7f\xc2\x9f\xc3\xbfxyz!")));
    EXPECT_EQ (p.name, text);

    DSI_Program shortOne;
    // A 380-byte program holds only the first two name bytes, 'B' and 'a' of the init name, and
    // each missing byte reads as 'A'.
    shortOne.copyData (Bytes (shortOne.data.begin(), 380));
    EXPECT_EQ (shortOne.data.size(), 380);
    EXPECT_EQ (shortOne.getName(), "Ba" + juce::String::repeatedString ("A", 14));
}

TEST (ProgramName, WritingKeepsSixteenCharactersAndLeavesTheFieldsTail)
{
    DSI_Program p;
    // Bytes 394..397, past the 16 shown characters, get the marks a..d so the test can check that
    // setName never overwrites them.
    for (int j = 394; j < 398; ++j)
        p.data.set (j, (juce::uint8) (0x61 + j - 394));

    p.setName ("Lead");
    EXPECT_EQ (p.name, "Lead            ");
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ (p.data[378 + j], j < 4 ? "Lead"[j] : ' ');

    // A name over 16 characters is cut to 16; a shorter one is padded with spaces.
    p.setName ("Twenty Characters!!!");
    EXPECT_EQ (p.name, "Twenty Character");
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ (p.data[378 + j], "Twenty Character"[j]);
    for (int j = 394; j < 398; ++j)
        EXPECT_EQ (p.data[j], 0x61 + j - 394) << j;

    // An accented letter stays in the name but is stored as a space; 0x14 is stored
    // as it is and reads back as "A".
    const auto accented = juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 Lead"));
    p.setName (accented);
    EXPECT_EQ (p.name, accented + "       ");
    EXPECT_EQ (p.data[380], 'f');
    EXPECT_EQ (p.data[381], 0x20);
    EXPECT_EQ (p.data[382], 0x20);
    EXPECT_EQ (p.data[383], 'L');

    p.setName (juce::String::charToString (0x14) + "x");
    EXPECT_EQ (p.data[378], 0x14);
    EXPECT_EQ (p.data[379], 'x');
    EXPECT_EQ (p.getName(), "Ax              ");

    // 0x9F is stored as is, while 0xA0 and 0x13 are both stored as spaces.
    p.setName (juce::String::charToString (0x9F) + juce::String::charToString (0xA0) + juce::String::charToString (0x13));
    EXPECT_EQ (p.data[378], 0x9F);
    EXPECT_EQ (p.data[379], 0x20);
    EXPECT_EQ (p.data[380], 0x20);
}

TEST (ProgramName, WritesIntoAShortProgramByTheArrayRule)
{
    DSI_Program p;
    // In a 100-byte program each write at 378 + j falls past the end, and juce::Array::set then
    // appends, so the 16 name bytes land at 100..115.
    p.copyData (Bytes (p.data.begin(), 100));
    p.setName ("Tiny");
    ASSERT_EQ (p.data.size(), 116);   // each name byte lands at the end
    EXPECT_EQ (p.data[100], 'T');
    EXPECT_EQ (p.data[115], ' ');
}

TEST (ProgramData, SetDataAndCopyData)
{
    DSI_Program p;
    p.setName ("Keep Me");
    const auto before = p.data;

    // setData ignores any block that is not exactly 1024 bytes long.
    juce::MemoryBlock wrong (1023, true);
    p.setData (wrong);
    EXPECT_EQ (p.data, before);

    juce::MemoryBlock right (1024, true);
    static_cast<juce::uint8*> (right.getData())[7] = 42;
    p.setData (right);
    ASSERT_EQ (p.data.size(), 1024);
    EXPECT_EQ (p.data[7], 42);
    // The new data replaces the name bytes, yet the cached name keeps the last setName value.
    EXPECT_EQ (p.data[378], 0);
    EXPECT_EQ (p.name, "Keep Me         ");

    Bytes longSource;
    longSource.insertMultiple (0, 9, 1500);
    // copyData keeps only the first 1024 bytes of a longer source.
    p.copyData (longSource);
    EXPECT_EQ (p.data.size(), 1024);
}
