#include "BankDataFile.h"
#include "ContentFingerprint.h"
#include "core/programs/Bank_Program.h"


BankDataFile::ReadResult BankDataFile::read (juce::InputStream& in, const juce::OwnedArray<Bank_Program>& banks)
{
    const auto length = in.getTotalLength();
    const auto size = length > 0 ? static_cast<std::size_t> (length) : 0;
    ReadResult result;

    for (int n = 0; n < banks.size(); ++n)
    {
        auto& bank = *banks[n];
        const bool whole = holdsBank (size, n);
        // A file cut short inside this bank keeps the whole programs it still holds.
        const auto programs = wholePrograms (size, n);

        int fromFile = 0;
        if (programs > 0 && in.setPosition (static_cast<juce::int64> (bankOffset (n))))
        {
            const auto bytes = static_cast<int> (static_cast<std::size_t> (programs) * programBytes);
            if (whole)
            {
                bank.reserveWholeBank();
                bank.slots.resize (bytes);
            }
            else
                bank.loadFactoryBank (n % 4);

            // A file cut short while being read gives up what it did not give.
            const auto got = in.read (bank.slots.getRawDataPointer(), bytes);
            fromFile = got == bytes ? programs : 0;
        }

        if (fromFile == slotsPerBank)
            ++result.banksFromFile;
        else if (fromFile == 0)
            bank.loadFactoryBank (n % 4);
        result.programsFromFile[(size_t) n] = fromFile;

        // While the bank is still in the cache.
        result.fingerprints[(size_t) n] = fingerprint (bank);
    }

    return result;
}

juce::uint64 BankDataFile::fingerprint (const Bank_Program& bank)
{
    return fingerprint (bank.slots);
}

juce::uint64 BankDataFile::fingerprint (const juce::Array<juce::uint8>& slots)
{
    return fingerprint (slots.getRawDataPointer(), static_cast<std::size_t> (slots.size()));
}

juce::uint64 BankDataFile::fingerprint (const void* slots, std::size_t size)
{
    // The length counts too, so a shorter store never matches a longer one.
    ContentFingerprint f;
    const auto length = static_cast<juce::uint64> (size);
    f.add (&length, sizeof (length));
    f.add (slots, size);
    return f.value();
}

std::vector<SharedFile::Part> BankDataFile::parts()
{
    std::vector<SharedFile::Part> banks;
    for (int n = 0; n < numBanks; ++n)
        banks.push_back ({ { bankOffset (n), bankBytes } });
    return banks;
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
