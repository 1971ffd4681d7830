/*
 * Checks how MidiCntrState stores its eight user banks in one bank data file: a 13-byte leading
 * text, eight banks of 99 programs of 1024 bytes at fixed offsets, and a 13-byte trailing text,
 * 811,034 bytes in all. Each test runs in a fresh TestHome so getBankDataFile points into a folder
 * of its own. The helpers build the expected factory slots and random file content carrying the
 * leading text, and they write that file before a MidiCntrState is constructed. Construction reads
 * the file, and destroying an instance whose banks changed writes it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/files/BankDataFile.h"
#include "core/model/MidiCntrState.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace
{
    // One bank holds 99 programs of 1024 bytes: 99 × 1024 = 101,376.
    constexpr std::size_t bankBytes = 101376;

    // These are the slots of factory bank n as a freshly loaded Bank_Program holds them; user bank
    // n is expected to start as factoryBank (n % 4).
    juce::Array<juce::uint8> factoryBank (int n)
    {
        Bank_Program bank ("factory");
        bank.loadFactoryBank (n);
        return bank.slots;
    }

    juce::Array<juce::uint8> bytesAt (const juce::MemoryBlock& b, std::size_t offset, std::size_t size)
    {
        // This copies size bytes starting offset bytes into b, so the caller keeps offset + size
        // within the block.
        return { static_cast<const juce::uint8*> (b.getData()) + offset, static_cast<int> (size) };
    }

    // File content no factory bank holds: random bytes with the proper framing.
    juce::MemoryBlock fileContent (std::size_t size, juce::int64 seed = 42)
    {
        juce::MemoryBlock b (size);
        // The generator is seeded, so the same size and seed always give the same bytes and a
        // failing case can be replayed.
        juce::Random r (seed);
        r.fillBitsRandomly (b.getData(), size);
        // A block shorter than the 13-byte leading text stays wholly random.
        if (size >= 13)
            std::memcpy (b.getData(), "Redov12 Data>", 13);
        return b;
    }

    void writeBankFile (const juce::MemoryBlock& b)
    {
        // The file has to be in place before the MidiCntrState is constructed, since construction
        // is when the banks are read.
        ASSERT_TRUE (vantortest::writeWithFolder (MidiCntrState::getBankDataFile(), b));
    }
}

TEST (BankDataFile, WithoutAFileUserBanksStartAsTheFactoryBanksAndAChangeWritesAllEight)
{
    vantortest::TestHome home;
    {
        MidiCntrState model;
        for (int n = 0; n < 8; ++n)
        {
            ASSERT_EQ (model.banks[n]->slots.size(), static_cast<int> (bankBytes)) << n;
            // Banks 4 to 7 repeat factory banks 0 to 3.
            EXPECT_EQ (model.banks[n]->slots, factoryBank (n % 4)) << "bank " << n;
        }
        EXPECT_EQ (model.banks[0]->slots, model.banks[4]->slots);

        // The program bank: factory bank 1 in its slots, a whole program in the edit buffer.
        EXPECT_EQ (model.programBank->slots, factoryBank (0));
        EXPECT_EQ (model.programBank->editBuffer.size(), 1024);
        EXPECT_FALSE (MidiCntrState::getBankDataFile().exists());   // start-up writes no banks
    }

    // Banks left as they were read are not written.
    EXPECT_FALSE (MidiCntrState::getBankDataFile().exists());

    {
        MidiCntrState model;
        // Flipping the lowest bit of bank 7's first byte makes it differ from what was read, so
        // the destructor at the closing brace writes the file.
        model.banks[7]->slots.set (0, static_cast<juce::uint8> (model.banks[7]->slots[0] ^ 1));
    }
    juce::MemoryBlock file;
    ASSERT_TRUE (MidiCntrState::getBankDataFile().loadFileAsData (file));
    // The size is 13 + 8 × 101,376 + 13 = 811,034, so all eight banks are written even though only
    // one changed.
    ASSERT_EQ (file.getSize(), 811034u);
    EXPECT_EQ (std::memcmp (file.getData(), "Redov12 Data>", 13), 0);
    // The trailing text starts at 13 + 8 × 101,376 = 811,021.
    EXPECT_EQ (std::memcmp (file.begin() + 811021, "<Redov12 Data", 13), 0);
}

TEST (BankDataFile, BanksComeFromTheFileAsFarAsItHoldsThemWholeAndKeepTheWholeProgramsOfTheBankItEndsIn)
{
    // The banks the file holds whole, then how many whole programs of the next it holds.
    struct Case { std::size_t size; int wholeBanks; int programsOfNext; };
    // For example, 350,000 bytes: 350,000 − 13 = 349,987; three whole banks take 304,128, and the
    // 45,859 bytes left hold 44 whole programs, so bank index 3 takes 44 programs from the file.
    const Case cases[] =
    {
        { 1000, 0, 0 },                     // too short to be used at all
        { 1001, 0, 0 },                     // used, but holds no program whole
        { 13 + 1024, 0, 1 },
        { 13 + bankBytes - 1, 0, 98 },
        { 13 + bankBytes, 1, 0 },
        { 13 + 3 * bankBytes + 500, 3, 0 },
        { 350000, 3, 44 },                  // cut inside user bank 4
        { 811021, 8, 0 },                   // no trailing text
        { 811034, 8, 0 },
        { 900000, 8, 0 },                   // longer than needed
    };

    for (auto c : cases)
    {
        vantortest::TestHome home;
        // Each case gets a new home, so no file from an earlier case is read.
        const auto content = fileContent (c.size);
        writeBankFile (content);

        MidiCntrState model;
        for (int n = 0; n < 8; ++n)
        {
            auto expected = factoryBank (n % 4);
            // Each bank the file holds whole takes all 99 programs from it, the bank the file ends
            // in takes the programs it holds whole, and any later bank takes none.
            const auto fromFile = n < c.wholeBanks ? 99 : n == c.wholeBanks ? c.programsOfNext : 0;
            const auto offset = 13 + static_cast<std::size_t> (n) * bankBytes;
            // Only whole programs are overlaid. With 1001 bytes, the 988 bytes after the leading
            // text hold no whole program, so bank 0 stays factory.
            for (std::size_t i = 0; i < static_cast<std::size_t> (fromFile) * 1024; ++i)
                expected.set ((int) i, static_cast<const juce::uint8*> (content.getData())[offset + i]);
            EXPECT_EQ (model.banks[n]->slots, expected) << "size " << c.size << ", bank " << n;
        }
    }
}

TEST (BankDataFile, LeadingTextIsNotChecked)
{
    vantortest::TestHome home;
    auto content = fileContent (811034, 7);
    // Any 13 bytes in front still leave the banks read from offset 13.
    std::memcpy (content.getData(), "Something els", 13);
    writeBankFile (content);

    MidiCntrState model;
    EXPECT_EQ (model.banks[0]->slots, bytesAt (content, 13, bankBytes));
    // Slot 5 of user bank 2 lies at 13 + 101,376 + 5 × 1024.
    EXPECT_EQ (model.banks[1]->slots[5 * 1024], static_cast<const juce::uint8*> (content.getData())[106509]);
}

TEST (BankDataFile, ALongerFileIsReadAtTheBanksOffsetsAndOneTooLargeForBankDataIsKept)
{
    // Longer than the old reader's limit: the banks are where the format puts them.
    {
        vantortest::TestHome home;
        // This block is 3 × 1024 × 1024 = 3,145,728 bytes; only the eight banks at 13 + n ×
        // 101,376 are taken, and the bytes after them are ignored without any notice.
        const auto content = fileContent (3 * 1024 * 1024, 11);
        writeBankFile (content);
        MidiCntrState model;
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ (model.banks[n]->slots, bytesAt (content, 13 + static_cast<std::size_t> (n) * bankBytes, bankBytes)) << n;
        EXPECT_TRUE (model.takeFileNotices().isEmpty());
    }

    // Past any size bank data has: the factory banks, and the file is moved aside, not read.
    vantortest::TestHome home;
    const auto file = MidiCntrState::getBankDataFile();
    // This file is one byte over BankDataFile::maxFileBytes and starts with the proper leading
    // text.
    ASSERT_TRUE (vantortest::writeSparse (file, BankDataFile::maxFileBytes + 1, "Redov12 Data>"));
    {
        MidiCntrState model;
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ (model.banks[n]->slots, factoryBank (n % 4)) << n;
        // The file has already left its place once construction is done: it was moved aside, not
        // read.
        EXPECT_FALSE (file.exists());
        // This change makes the destructor write a fresh bank data file.
        model.banks[0]->slots.set (0, 1);
    }
    const auto aside = vantortest::keptAside (file);
    ASSERT_EQ (aside.size(), 1);
    // The copy moved aside keeps its oversize length, while the new file has the normal 811,034
    // bytes.
    EXPECT_EQ (aside[0].getSize(), BankDataFile::maxFileBytes + 1);
    EXPECT_EQ (file.getSize(), 811034);
}

TEST (BankDataFile, AllEightBanksRoundTripBetweenInstances)
{
    vantortest::TestHome home;
    juce::Array<juce::uint8> expected[8];
    {
        MidiCntrState first;
        juce::Random r (3);
        for (int n = 0; n < 8; ++n)
        {
            auto& slots = first.banks[n]->slots;
            // The 64 random positions may repeat, which does no harm since expected copies the
            // final slots.
            for (int k = 0; k < 64; ++k)
                slots.set (r.nextInt (slots.size()), static_cast<juce::uint8> (r.nextInt (256)));
            // The markers sit at the start of slot 5 and in the last byte of each bank, so a bank
            // stored at the wrong offset shows.
            slots.set (5 * 1024, static_cast<juce::uint8> (0xA0 + n));
            slots.set (slots.size() - 1, static_cast<juce::uint8> (0xB0 + n));
            expected[n] = slots;
        }
    }

    juce::MemoryBlock file;
    ASSERT_TRUE (MidiCntrState::getBankDataFile().loadFileAsData (file));
    ASSERT_EQ (file.getSize(), 811034u);
    // The offset is 13 + 101,376 + 5 × 1024 = 106,509, which holds 0xA0 + 1.
    EXPECT_EQ (static_cast<const juce::uint8*> (file.getData())[106509], 0xA1);   // user bank 2, slot 5

    // This instance is constructed after the first one is destroyed, so it reads what the first
    // one wrote.
    MidiCntrState second;
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ (second.banks[n]->slots, expected[n]) << "bank " << n;
}

TEST (BankDataFile, BuildKeepsEveryBankAtNinetyNineSlots)
{
    juce::OwnedArray<Bank_Program> banks;
    for (int n = 0; n < 8; ++n)
    {
        banks.add (new Bank_Program ("b"));
        // Bank n is filled with n + 1, so every byte in the built file shows which bank it came
        // from.
        banks[n]->slots.insertMultiple (0, static_cast<juce::uint8> (n + 1), static_cast<int> (bankBytes));
    }
    banks[2]->slots.insertMultiple (-1, 0xEE, 1024);        // 100 slots: the last is not written
    banks[5]->slots.removeRange (1024, static_cast<int> (bankBytes));   // 1 slot: the rest is zero

    const auto file = BankDataFile::build (banks);
    ASSERT_EQ (file.getSize(), 811034u);
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    EXPECT_EQ (bytes[BankDataFile::bankOffset (3)], 4);
    // The byte just before bank 3 is 3, not 0xEE, because bank 2's hundredth slot was dropped.
    EXPECT_EQ (bytes[BankDataFile::bankOffset (3) - 1], 3);
    EXPECT_EQ (bytes[BankDataFile::bankOffset (5) + 1023], 6);
    // Bank 5 is padded with zeros to 99 slots, so bank 6 still starts at its own offset.
    EXPECT_EQ (bytes[BankDataFile::bankOffset (5) + 1024], 0);
    EXPECT_EQ (bytes[BankDataFile::bankOffset (6)], 7);
    EXPECT_EQ (std::memcmp (bytes + 811021, "<Redov12 Data", 13), 0);
}
