/*
 * Exercises Bank_Program, a store of 1024-byte programs kept back to back in one byte array, slot
 * s at byte s * 1024, beside a 1024-byte edit buffer. Programs enter from the embedded factory
 * image, from a block laid out as a 13-byte lead followed by 101376-byte banks, from runs of sysex
 * program dumps, or by slot writes. A bank made with Growth::fixedAt99 drops writes past slot 98,
 * while one made without a growth argument appends them. Names take the 16 bytes at offset 378 of
 * a slot and the category byte 377, and the name readers trim differently.
 */
#include <gtest/gtest.h>

#include "core/programs/Bank_Program.h"
#include "core/programs/DSI_Program.h"
#include "core/programs/FactoryBankImage.h"
#include "core/model/MidiCntrState.h"
#include "core/programs/SysexProgramCodec.h"
#include "support/TestHome.h"

#include <VantorBinaryData.h>

#include <limits>

namespace
{
    using Bytes = juce::Array<juce::uint8>;
    using Growth = Bank_Program::Growth;

    Bytes programFilledWith (int value, int size = 1024)
    {
        Bytes p;
        p.insertMultiple (0, (juce::uint8) value, size);
        return p;
    }

    Bytes slotOf (const Bank_Program& bank, int slot)
    {
        return Bytes (bank.slots.begin() + slot * 1024, 1024);
    }

    Bytes imageProgram (int bank, int program)
    {
        // The embedded factory image; bank b starts at bankOffset (b).
        const auto* image = reinterpret_cast<const juce::uint8*> (VantorData::FactoryBank_bin);
        return Bytes (image + FactoryBankImage::bankOffset (bank) + program * 1024, 1024);
    }

    Bytes initProgram()
    {
        DSI_Program p;
        return p.data;
    }

    // A 99-slot bank whose slot s is filled with the value s.
    void fillNumbered (Bank_Program& bank, int count = 99)
    {
        bank.slots.clear();
        for (int s = 0; s < count; ++s)
            bank.slots.addArray (programFilledWith (s));
    }

    // Program dumps of distinct programs (program i filled with i + 1), with varying
    // header bytes, back to back.
    Bytes dumps (int count, int trailingBytes = 0)
    {
        Bytes all;
        for (int i = 0; i < count; ++i)
        {
            Bytes edit;
            // Only the packed program after the edit-buffer dump's first four bytes is kept.
            DSI_Program::toEditBufferDump (edit, programFilledWith ((i + 1) & 0xFF));
            // The last two header bytes count down while the dumps fill slots upward, so the slot
            // order can come only from dump order.
            const juce::uint8 header[] = { 0xF0, 0x01, (juce::uint8) (i % 2 ? 0x2D : 0x2C), 0x02,
                                           (juce::uint8) (7 - i % 8), (juce::uint8) (98 - i % 99) };
            all.addArray (header, 6);
            all.addArray (edit.begin() + 4, SysexProgramCodec::packedSize);
            // 0xF7 ends each sysex message, as 0xF0 begins it.
            all.add (0xF7);
        }
        // Index -1 makes juce insert at the end, so the 0x55 bytes follow the last dump.
        all.insertMultiple (-1, 0x55, trailingBytes);
        return all;
    }

    void setName (Bytes& store, int start, const char* bytes16)
    {
        // Copies exactly 16 bytes, embedded zeros included, so the source must hold 16.
        for (int j = 0; j < 16; ++j)
            store.set (start + j, (juce::uint8) bytes16[j]);
    }
}

TEST (BankProgram, InitialisesFromTheImageOrTheInitialProgram)
{
    Bank_Program factory ("Program Bank");
    // true takes the slots from bank 0 of the image; false, below, fills every slot with the
    // initial program. The edit buffer is the initial program either way.
    factory.initBank (true);
    ASSERT_EQ (factory.slots.size(), 99 * 1024);
    for (int p = 0; p < 99; ++p)
        ASSERT_EQ (slotOf (factory, p), imageProgram (0, p)) << p;
    EXPECT_EQ (factory.editBuffer, initProgram());
    // The edit-buffer name keeps its trailing spaces, unlike getProgramName.
    EXPECT_EQ (factory.getEditBufferName(), "Basic Program   ");

    Bank_Program plain ("User Bank 1", Growth::fixedAt99);
    plain.initBank (false);
    ASSERT_EQ (plain.slots.size(), 99 * 1024);
    for (int p = 0; p < 99; ++p)
    {
        ASSERT_EQ (slotOf (plain, p), initProgram());
        ASSERT_EQ (plain.getProgramName (p), "Basic Program");
    }
    EXPECT_EQ (plain.editBuffer, initProgram());
}

TEST (BankProgram, LoadsFactoryBanksOfTheImage)
{
    Bank_Program bank ("Factory Bank 4");
    bank.setEditBuffer (programFilledWith (3));
    bank.loadFactoryBank (3);
    ASSERT_EQ (bank.slots.size(), 99 * 1024);
    const auto* image = reinterpret_cast<const juce::uint8*> (VantorData::FactoryBank_bin);
    // 304141 = 13 + 3 * 101376, the same layout loadFactoryBankFrom reads from a block.
    EXPECT_EQ (slotOf (bank, 0), Bytes (image + 304141, 1024));
    EXPECT_EQ (bank.editBuffer, programFilledWith (3));

    const auto before = bank.slots;
    // Indices 4 and -1 are outside the image's banks and change nothing.
    bank.loadFactoryBank (4);
    bank.loadFactoryBank (-1);
    EXPECT_EQ (bank.slots, before);
}

TEST (BankProgram, LoadsFromABlockNeverPastItsEnd)
{
    juce::MemoryBlock file (13 + 8 * 101376 + 13, true);
    auto* bytes = static_cast<juce::uint8*> (file.getData());
    for (int n = 0; n < 8; ++n)
        for (int s = 0; s < 99; ++s)
            std::fill_n (bytes + 13 + n * 101376 + s * 1024, 1024, (juce::uint8) (n * 10 + s % 10));

    Bank_Program bank ("User Bank 2", Growth::fixedAt99);
    bank.loadFactoryBankFrom (1, file);
    ASSERT_EQ (bank.slots.size(), 99 * 1024);
    EXPECT_EQ (bank.slots[5 * 1024], 15);            // file offset 106,509
    // Bank 1, slot 98: 10 + 98 % 10 = 18.
    EXPECT_EQ (bank.slots[98 * 1024 + 1023], 18);

    // A block that ends inside bank 7 after 40.5 programs: the 40 whole ones are taken.
    fillNumbered (bank);
    juce::MemoryBlock cut (bytes, (size_t) (13 + 7 * 101376 + 40 * 1024 + 512));
    bank.loadFactoryBankFrom (7, cut);
    ASSERT_EQ (bank.slots.size(), 99 * 1024);
    // Slot 39 of bank 7 holds 70 + 9 = 79; slot 40, only half present, keeps fillNumbered's 40.
    EXPECT_EQ (slotOf (bank, 39), programFilledWith (79));
    EXPECT_EQ (slotOf (bank, 40), programFilledWith (40));

    // A block that ends before the bank changes nothing.
    const auto before = bank.slots;
    bank.loadFactoryBankFrom (7, juce::MemoryBlock (bytes, (size_t) (13 + 7 * 101376)));
    // A block shorter than the 13-byte lead, and a negative bank, also change nothing.
    bank.loadFactoryBankFrom (0, juce::MemoryBlock (bytes, 12));
    bank.loadFactoryBankFrom (-1, file);
    EXPECT_EQ (bank.slots, before);
}

TEST (BankProgram, NameReadersDiffer)
{
    Bank_Program bank ("Temp");
    fillNumbered (bank, 2);
    setName (bank.slots, 378, "Bass            ");
    const char zeros[16] = {};
    setName (bank.slots, 1024 + 378, zeros);

    EXPECT_EQ (bank.getProgramName (0), "Bass");
    bank.setEditBuffer (slotOf (bank, 0));
    // getEditBufferName and DSI_Program::getName return the 16 bytes untrimmed.
    EXPECT_EQ (bank.getEditBufferName(), "Bass            ");
    DSI_Program program;
    program.copyData (slotOf (bank, 0));
    EXPECT_EQ (program.getName(), "Bass            ");

    EXPECT_EQ (bank.getProgramName (1), "");
    bank.setEditBuffer (slotOf (bank, 1));
    EXPECT_EQ (bank.getEditBufferName(), "");
    program.copyData (slotOf (bank, 1));
    // For the all-zero name, getProgramName and getEditBufferName give empty strings, while
    // DSI_Program::getName gives sixteen "A" characters.
    EXPECT_EQ (program.getName(), juce::String::repeatedString ("A", 16));

    // Control characters count; zero bytes are skipped wherever they are.
    setName (bank.slots, 378, "A\x01" "B\0C      \x09    ");
    // The 0x01 stays inside the name, the zero byte is dropped, and the tab among the trailing
    // spaces is trimmed with them.
    EXPECT_EQ (bank.getProgramName (0), "A\x01" "BC");

    const auto size = bank.slots.size();
    EXPECT_EQ (bank.getProgramName (2), "");
    EXPECT_EQ (bank.getProgramName (-1), "");
    // Reading out of range returns an empty string without growing the store.
    EXPECT_EQ (bank.slots.size(), size);
}

TEST (BankProgram, SlotWritesFollowTheArrayRule)
{
    Bank_Program temp ("Library import");
    fillNumbered (temp);

    temp.setSlot (98, programFilledWith (200));
    EXPECT_EQ (temp.slots.size(), 99 * 1024);
    EXPECT_EQ (slotOf (temp, 98), programFilledWith (200));

    Bytes twoPrograms = programFilledWith (201);
    twoPrograms.addArray (programFilledWith (202));
    // A two-program array spills into the next slot; slot 7 is untouched.
    temp.setSlot (5, twoPrograms);
    EXPECT_EQ (slotOf (temp, 5), programFilledWith (201));
    EXPECT_EQ (slotOf (temp, 6), programFilledWith (202));
    EXPECT_EQ (slotOf (temp, 7), programFilledWith (7));

    // Writing at 99, one past the end, appends a slot.
    temp.setSlot (99, programFilledWith (203));
    EXPECT_EQ (temp.slots.size(), 100 * 1024);
    temp.setSlotData (120, juce::MemoryBlock (programFilledWith (204).begin(), 1024));
    EXPECT_EQ (temp.slots.size(), 101 * 1024);       // lands at the next free slot, 100
    EXPECT_EQ (slotOf (temp, 100), programFilledWith (204));

    fillNumbered (temp);
    // Any index past the end appends at the next free slot: 120 lands at 99 in a 99-slot bank.
    temp.setSlot (120, programFilledWith (205));
    EXPECT_EQ (temp.slots.size(), 100 * 1024);
    EXPECT_EQ (slotOf (temp, 99), programFilledWith (205));

    const auto before = temp.slots;
    // Negative slots, for data or for a category, are ignored.
    temp.setSlot (-1, programFilledWith (9));
    temp.setProgramCategory (-3, 4);
    EXPECT_EQ (temp.slots, before);

    Bank_Program fresh ("New");
    fresh.setSlot (0, programFilledWith (1));
    fresh.setSlot (1, programFilledWith (2));
    EXPECT_EQ (fresh.slots.size(), 2 * 1024);
    // Even the largest int lands at the next free slot, 2.
    fresh.setSlot (std::numeric_limits<int>::max(), programFilledWith (3));
    EXPECT_EQ (fresh.slots.size(), 3 * 1024);
}

TEST (BankProgram, SynthBanksNeverGrowPastNinetyNineSlots)
{
    Bank_Program synth ("User Bank 3", Growth::fixedAt99);
    fillNumbered (synth);
    const auto before = synth.slots;

    // With fixedAt99, every write aimed at slot 99 or beyond, names, categories and stored edit
    // buffers included, is dropped.
    synth.setSlot (99, programFilledWith (200));
    synth.setSlot (120, programFilledWith (200));
    synth.setSlotData (99, juce::MemoryBlock (programFilledWith (200).begin(), 1024));
    synth.setProgramName (99, "Nowhere");
    synth.setProgramCategory (150, 3);
    synth.setEditBuffer (programFilledWith (77));
    synth.storeEditBuffer (99);
    EXPECT_EQ (synth.slots, before);

    Bytes twoPrograms = programFilledWith (201);
    twoPrograms.addArray (programFilledWith (202));
    // At slot 98 only the first of two programs fits.
    synth.setSlot (98, twoPrograms);
    EXPECT_EQ (synth.slots.size(), 99 * 1024);
    EXPECT_EQ (slotOf (synth, 98), programFilledWith (201));

    // 100 and 150 dumps: the first 99 go in, nothing past slot 98.
    synth.importSysexBank (dumps (100));
    EXPECT_EQ (synth.slots.size(), 99 * 1024);
    // Dump i holds i + 1, so slot 98 gets 99 and the hundredth dump is dropped.
    EXPECT_EQ (slotOf (synth, 98), programFilledWith (99));
    fillNumbered (synth);
    synth.importSysexBank (dumps (150));
    EXPECT_EQ (synth.slots.size(), 99 * 1024);
    EXPECT_EQ (slotOf (synth, 0), programFilledWith (1));
    EXPECT_EQ (slotOf (synth, 98), programFilledWith (99));

    // A temporary bank takes every dump.
    Bank_Program temp ("Import");
    // A growing bank keeps all 150, one slot per dump.
    temp.importSysexBank (dumps (150));
    EXPECT_EQ (temp.slots.size(), 150 * 1024);
    EXPECT_EQ (slotOf (temp, 149), programFilledWith (150));
}

TEST (BankProgram, ImportsDumpsBySize)
{
    Bank_Program bank ("User Bank 1", Growth::fixedAt99);
    fillNumbered (bank);
    // Ten dumps overwrite slots 0 to 9 only; the rest keep their numbers.
    bank.importSysexBank (dumps (10));
    ASSERT_EQ (bank.slots.size(), 99 * 1024);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ (slotOf (bank, s), programFilledWith (s + 1)) << s;
    for (int s = 10; s < 99; ++s)
        EXPECT_EQ (slotOf (bank, s), programFilledWith (s)) << s;

    // 99 dumps replace the whole store, in dump order, whatever their headers say;
    // up to 1177 trailing bytes are ignored.
    for (int trailing : { 0, 1177 })
    {
        Bank_Program grown ("Temp");
        fillNumbered (grown, 120);
        // A grown 120-slot bank is cut back to exactly the 99 dumps.
        grown.importSysexBank (dumps (99, trailing));
        ASSERT_EQ (grown.slots.size(), 99 * 1024) << trailing;
        for (int s = 0; s < 99; ++s)
            ASSERT_EQ (slotOf (grown, s), programFilledWith (s + 1)) << s;
    }

    const auto before = bank.slots;
    auto tooShort = dumps (1);
    // Without its final 0xF7 no whole dump remains; neither this nor an empty array changes
    // anything.
    tooShort.removeLast();
    bank.importSysexBank (tooShort);
    bank.importSysexBank ({});
    EXPECT_EQ (bank.slots, before);
}

TEST (BankProgram, EditBufferCopies)
{
    Bank_Program bank ("Program Bank");
    fillNumbered (bank);

    Bytes five;
    for (int i = 0; i < 500; ++i)
        five.add ((juce::uint8) (i * 7));
    bank.setEditBuffer (programFilledWith (1));
    // A short source is copied and the rest zero-filled, not left from the previous buffer of 1s.
    bank.setEditBuffer (five);
    ASSERT_EQ (bank.editBuffer.size(), 1024);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (bank.editBuffer[i], i < 500 ? five[i] : 0) << i;

    auto dump = programFilledWith (9, 1178);
    dump.set (1023, 1);
    // A longer source is cut to its first 1024 bytes; byte 1023, set to 1, is the last kept.
    bank.setEditBuffer (dump);
    EXPECT_EQ (bank.editBuffer.size(), 1024);
    EXPECT_EQ (bank.editBuffer.getLast(), 1);

    // Stores into slot 4 and returns the same 1024 bytes as a block.
    const auto block = bank.storeEditBuffer (4);
    EXPECT_EQ (slotOf (bank, 4), bank.editBuffer);
    ASSERT_EQ (block.getSize(), 1024u);
    EXPECT_EQ (Bytes (static_cast<const juce::uint8*> (block.getData()), 1024), bank.editBuffer);

    Bank_Program empty ("Empty");
    fillNumbered (empty, 2);
    // A bank whose edit buffer was never set stores 1024 zero bytes.
    const auto zeros = empty.storeEditBuffer (1);
    EXPECT_EQ (slotOf (empty, 1), programFilledWith (0));
    EXPECT_EQ (zeros.getSize(), 1024u);
}

TEST (BankProgram, NamesAndCategoriesGoIntoTheirSlot)
{
    Bank_Program bank ("Program Bank");
    fillNumbered (bank);
    bank.setProgramName (5, "Twenty Characters!!!");
    // The 20-character name is cut to 16 bytes.
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ (bank.slots[5 * 1024 + 378 + j], "Twenty Character"[j]);
    // Bytes 394 to 397, just past the name, keep the slot's fill of 5.
    for (int j = 394; j < 398; ++j)
        EXPECT_EQ (bank.slots[5 * 1024 + j], 5);
    EXPECT_EQ (bank.getProgramName (5), "Twenty Character");

    bank.setProgramName (6, juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")));
    // The first é reads back as a space and nothing follows the t.
    EXPECT_EQ (bank.getProgramName (6), " t");

    bank.setProgramCategory (7, 0x1FF);
    // Only the low eight bits of the category are stored: 0x1FF gives 0xFF.
    EXPECT_EQ (bank.slots[7 * 1024 + 377], 0xFF);
    bank.setProgramCategory (7, 24);
    EXPECT_EQ (bank.slots[7 * 1024 + 377], 24);
}

TEST (BankProgram, TheModelsSynthBanksAreFixedAndItsProgramBankGrows)
{
    vantortest::TestHome home;
    MidiCntrState model;
    ASSERT_EQ (model.banks.size(), 8);
    for (auto* bank : model.banks)
        EXPECT_EQ (bank->getGrowth(), Growth::fixedAt99) << bank->name;
    EXPECT_EQ (model.programBank->getGrowth(), Growth::grows);
}
