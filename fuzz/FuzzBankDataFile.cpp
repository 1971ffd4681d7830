// The bank data file ("Vir2_oded.dat") as start-up reads it: the input is the file, in a
// settings folder of its own; a model is built on it and shut down. Every bank the file
// holds whole must come from it byte for byte, every other bank from the factory image,
// and the file must be left as it was by a model that changed nothing, and hold the
// eight banks the model had once one changed.
// "bank_data_format" drives the format's reader alone, without a model's start-up: on
// inputs the size of a whole file, what the fuzzer itself spends on each input is most
// of its time.
#include "FuzzSupport.h"

#include "core/files/BankDataFile.h"
#include "core/model/MidiCntrState.h"

#include <array>
#include <cstring>

namespace
{
    const juce::Array<juce::uint8>& factoryBank (int n)
    {
        static const auto banks = []
        {
            std::array<juce::Array<juce::uint8>, 4> b;
            for (int i = 0; i < 4; ++i)
            {
                Bank_Program bank ("factory");
                bank.loadFactoryBank (i);
                b[static_cast<size_t> (i)] = bank.slots;
            }
            return b;
        }();
        return banks[static_cast<size_t> (n)];
    }
}

namespace
{
    // Compared as memory: an element-by-element comparison of 811 KB, traced by the
    // fuzzer's instrumentation, would cost more than the reader itself.
    bool sameBytes (const juce::Array<juce::uint8>& a, const juce::Array<juce::uint8>& b)
    {
        return a.size() == b.size() && std::memcmp (a.begin(), b.begin(), static_cast<size_t> (a.size())) == 0;
    }

    // Every bank the data holds whole comes from it byte for byte; every other bank (all
    // of them when the data is not used) is the factory bank, nothing taken from a bank
    // cut short.
    void checkBanks (const juce::OwnedArray<Bank_Program>& banks, const std::uint8_t* data, size_t size)
    {
        const bool used = static_cast<juce::int64> (size) <= BankDataFile::maxFileBytes;
        for (int n = 0; n < BankDataFile::numBanks; ++n)
        {
            const auto& slots = banks[n]->slots;
            vantorfuzz::check (slots.size() == static_cast<int> (BankDataFile::bankBytes), "every bank holds 99 programs");

            if (used && BankDataFile::holdsBank (size, n))
                vantorfuzz::check (std::memcmp (slots.begin(), data + BankDataFile::bankOffset (n), BankDataFile::bankBytes) == 0,
                                   "a bank the file holds whole comes from the file");
            else
            {
                // A bank the file lacks comes from the factory image, but for the whole
                // programs the file still holds of it.
                const auto held = used ? static_cast<std::size_t> (BankDataFile::wholePrograms (size, n)) * BankDataFile::programBytes : 0;
                const auto& factory = factoryBank (n % 4);
                vantorfuzz::check (std::memcmp (slots.begin(), data + BankDataFile::bankOffset (n), held) == 0
                                     && std::memcmp (slots.begin() + held, factory.begin() + held, BankDataFile::bankBytes - held) == 0,
                                   "a bank the file lacks comes from the factory image, but for the whole programs it holds");
            }
        }
    }

    // Eight banks made once and reused by every input, so an input costs the reader's
    // work rather than making and freeing eight banks. Each read starts from a pattern
    // that is neither a factory bank nor likely input, so a bank the reader leaves alone
    // fails the checks as it would when fresh.
    const juce::OwnedArray<Bank_Program>& blankBanks (int set)
    {
        static std::array<juce::OwnedArray<Bank_Program>, 2> sets;

        auto& banks = sets[static_cast<size_t> (set)];
        while (banks.size() < BankDataFile::numBanks)
            banks.add (new Bank_Program ("bank", Bank_Program::Growth::fixedAt99));

        for (auto* bank : banks)
        {
            bank->slots.resize (static_cast<int> (BankDataFile::bankBytes));
            std::memset (bank->slots.getRawDataPointer(), 0xa5, BankDataFile::bankBytes);
        }
        return banks;
    }
}

namespace
{
    bool holds (const juce::File& file, const std::uint8_t* data, size_t size)
    {
        juce::MemoryBlock bytes;
        return file.existsAsFile() && file.loadFileAsData (bytes) && bytes.getSize() == size
            && std::memcmp (bytes.getData(), data, size) == 0;
    }

    bool stillKept (const juce::File& file, const std::uint8_t* data, size_t size)
    {
        if (holds (file, data, size))
            return true;
        for (const auto& aside : file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".unreadable-*"))
            if (holds (aside, data, size))
                return true;
        return false;
    }
}

static int runInput (const std::uint8_t* data, size_t size)
{
    const auto file = MidiCntrState::getBankDataFile();
    vantorfuzz::settingsFolderHoldingOnly (file, data, size);

    juce::MemoryBlock expected;
    {
        MidiCntrState model;
        checkBanks (model.banks, data, size);

        // Banks that did not change are not written: the input's bytes are still there,
        // at the path or, when they gave no bank, kept beside it under another name.
        model.saveBanks();
        vantorfuzz::check (size == 0 || stillKept (file, data, size), "an unchanged instance leaves the file's bytes as they were");

        model.banks[0]->slots.set (5, static_cast<juce::uint8> (model.banks[0]->slots[5] ^ 0x40));
        expected = BankDataFile::build (model.banks);
    }

    vantorfuzz::check (MidiCntrState::loadFileData (file, BankDataFile::maxFileBytes) == expected,
                       "the banks saved at shutdown are the banks the model held");
    return 0;
}

static int runFormat (const std::uint8_t* data, size_t size)
{
    const auto& banks = blankBanks (0);
    juce::MemoryInputStream in (data, size, false);
    BankDataFile::read (in, banks);
    checkBanks (banks, data, size);

    // What is written reads back as the same eight banks. Written into one block kept
    // for every input: a fresh 811 KB block costs more in page faults than the reader.
    static juce::MemoryBlock written (BankDataFile::fileBytes);
    juce::MemoryOutputStream out (written.getData(), written.getSize());
    vantorfuzz::check (BankDataFile::write (out, banks) && out.getDataSize() == BankDataFile::fileBytes,
                       "the file holds eight whole banks");
    const auto& again = blankBanks (1);
    juce::MemoryInputStream back (written.getData(), out.getDataSize(), false);
    BankDataFile::read (back, again);
    for (int n = 0; n < BankDataFile::numBanks; ++n)
        vantorfuzz::check (sameBytes (again[n]->slots, banks[n]->slots), "written banks read back unchanged");
    return 0;
}

static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    clearSettingsFolder();
    juce::MemoryBlock whole;
    {
        MidiCntrState model;
        for (int n = 0; n < 8; ++n)
            model.banks[n]->setSlot (n * 11, patternProgram (n + 5));
        whole = BankDataFile::build (model.banks);
    }
    seeds.add (whole);
    // Cut inside bank 2, inside bank 0's first program, and just past the usable minimum.
    seeds.add (whole.getData(), BankDataFile::bankOffset (2) + 40 * BankDataFile::programBytes + 100);
    seeds.add (whole.getData(), 600);
    seeds.add (whole.getData(), BankDataFile::minUsableBytes + 1);
    clearSettingsFolder();
}

static const vantorfuzz::Registration registration ("bank_data_file", runInput, writeSeeds);
static const vantorfuzz::Registration formatRegistration ("bank_data_format", runFormat, writeSeeds);
