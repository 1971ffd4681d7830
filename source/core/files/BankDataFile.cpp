#include "BankDataFile.h"
#include "core/programs/Bank_Program.h"

#include <cstring>

void BankDataFile::read (juce::InputStream& in, const juce::OwnedArray<Bank_Program>& banks)
{
    const auto length = in.getTotalLength();
    const auto size = length > 0 && length <= maxFileBytes ? static_cast<std::size_t> (length) : 0;

    for (int n = 0; n < banks.size(); ++n)
    {
        auto& bank = *banks[n];
        if (holdsBank (size, n) && in.setPosition (static_cast<juce::int64> (bankOffset (n))))
        {
            bank.reserveWholeBank();
            bank.slots.resize (static_cast<int> (bankBytes));
            // A file cut short while being read gives this bank up, as a short file would.
            if (in.read (bank.slots.getRawDataPointer(), static_cast<int> (bankBytes)) == static_cast<int> (bankBytes))
                continue;
        }
        bank.loadFactoryBank (n % 4);
    }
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

namespace
{
    // Takes what write() gives and compares it with the next bytes of a stream; a
    // difference fails the write, which stops it.
    class ComparingStream final : public juce::OutputStream
    {
    public:
        explicit ComparingStream (juce::InputStream& source) : in (source) {}

        bool write (const void* data, std::size_t size) override
        {
            const auto* given = static_cast<const char*> (data);
            while (size > 0)
            {
                const auto chunk = juce::jmin (size, sizeof (buffer));
                if (in.read (buffer, static_cast<int> (chunk)) != static_cast<int> (chunk)
                    || std::memcmp (buffer, given, chunk) != 0)
                    return false;
                given += chunk;
                size -= chunk;
                position += static_cast<juce::int64> (chunk);
            }
            return true;
        }

        void flush() override                          {}
        bool setPosition (juce::int64) override        { return false; }
        juce::int64 getPosition() override             { return position; }

    private:
        juce::InputStream& in;
        juce::int64 position = 0;
        char buffer[8192];
    };
}

bool BankDataFile::matches (juce::InputStream& in, const juce::OwnedArray<Bank_Program>& banks)
{
    if (in.getTotalLength() != static_cast<juce::int64> (fileBytes))
        return false;

    ComparingStream same (in);
    return write (same, banks) && in.isExhausted();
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
