#include "BankDataFile.h"
#include "ContentFingerprint.h"
#include "core/programs/Bank_Program.h"


namespace
{
    void addBank (ContentFingerprint& f, const Bank_Program& bank)
    {
        const auto size = static_cast<juce::uint64> (bank.slots.size());
        f.add (&size, sizeof (size));
        f.add (bank.slots.getRawDataPointer(), static_cast<std::size_t> (bank.slots.size()));
    }
}

BankDataFile::ReadResult BankDataFile::read (juce::InputStream& in, const juce::OwnedArray<Bank_Program>& banks)
{
    const auto length = in.getTotalLength();
    const auto size = length > 0 ? static_cast<std::size_t> (length) : 0;
    ReadResult result;
    ContentFingerprint f;

    for (int n = 0; n < banks.size(); ++n)
    {
        auto& bank = *banks[n];
        bool fromFile = false;
        if (holdsBank (size, n) && in.setPosition (static_cast<juce::int64> (bankOffset (n))))
        {
            bank.reserveWholeBank();
            bank.slots.resize (static_cast<int> (bankBytes));
            // A file cut short while being read gives this bank up, as a short file would.
            fromFile = in.read (bank.slots.getRawDataPointer(), static_cast<int> (bankBytes)) == static_cast<int> (bankBytes);
        }
        if (fromFile)
            ++result.banksFromFile;
        else
            bank.loadFactoryBank (n % 4);

        // While the bank is still in the cache.
        addBank (f, bank);
    }

    result.fingerprint = f.value();
    return result;
}

juce::uint64 BankDataFile::fingerprint (const juce::OwnedArray<Bank_Program>& banks)
{
    ContentFingerprint f;
    for (auto* bank : banks)
        addBank (f, *bank);
    return f.value();
}

bool BankDataFile::write (juce::OutputStream& out, const juce::OwnedArray<Bank_Program>& banks)
{
    static const char zeros[programBytes] = {};

    if (! out.write (leadingText(), markerBytes))
        return false;

    for (int n = 0; n < numBanks; ++n)
    {
        std::size_t written = 0;
        if (auto* bank = banks[n])
        {
            written = juce::jmin (bankBytes, static_cast<std::size_t> (bank->slots.size()));
            if (written > 0 && ! out.write (bank->slots.getRawDataPointer(), written))
                return false;
        }

        for (auto missing = bankBytes - written; missing > 0;)
        {
            const auto chunk = juce::jmin (missing, sizeof (zeros));
            if (! out.write (zeros, chunk))
                return false;
            missing -= chunk;
        }
    }

    return out.write (trailingText(), markerBytes);
}

juce::MemoryBlock BankDataFile::build (const juce::OwnedArray<Bank_Program>& banks)
{
    // Written straight into a block of the file's size: a growing stream would copy the
    // whole file once more when its last write reaches the end of its block.
    juce::MemoryBlock block (fileBytes);
    juce::MemoryOutputStream out (block.getData(), block.getSize());
    write (out, banks);
    block.setSize (out.getDataSize());
    return block;
}
