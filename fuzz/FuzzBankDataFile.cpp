// The bank data file ("Vir2_oded.dat") as start-up reads it: the input is the file, in a
// settings folder of its own; a model is built on it and shut down. Every bank the file
// holds whole must come from it byte for byte, every other bank from the factory image,
// and the file written at shutdown must hold the eight banks the model had.
#include "FuzzSupport.h"

#include "core/files/BankDataFile.h"
#include "core/model/MidiCntrState.h"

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

static int runInput (const std::uint8_t* data, size_t size)
{
    const auto file = MidiCntrState::getBankDataFile();
    vantorfuzz::settingsFolderHoldingOnly (file, data, size);

    juce::MemoryBlock expected;
    {
        MidiCntrState model;
        const bool used = static_cast<juce::int64> (size) <= BankDataFile::maxFileBytes;
        for (int n = 0; n < BankDataFile::numBanks; ++n)
        {
            const auto& slots = model.banks[n]->slots;
            vantorfuzz::check (slots.size() == static_cast<int> (BankDataFile::bankBytes), "every bank holds 99 programs");

            if (used && BankDataFile::holdsBank (size, n))
            {
                vantorfuzz::check (std::memcmp (slots.begin(), data + BankDataFile::bankOffset (n), BankDataFile::bankBytes) == 0,
                                   "a bank the file holds whole comes from the file");
                continue;
            }

            // A bank the file does not hold whole (or a file not used at all) is the
            // factory bank: nothing is taken from a bank cut short.
            vantorfuzz::check (slots == factoryBank (n % 4), "a bank the file lacks comes from the factory image");
        }
        expected = BankDataFile::build (model.banks);
    }

    vantorfuzz::check (MidiCntrState::loadFileData (file, BankDataFile::maxFileBytes) == expected,
                       "the banks saved at shutdown are the banks the model held");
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
