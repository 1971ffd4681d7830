#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

#include "SharedFile.h"
#include "core/programs/FactoryBankImage.h"

class Bank_Program;

// The framing of "Vir2_oded.dat", which keeps the eight synth banks from one plug-in
// instance to the next: "Redov12 Data>", then banks 0..7 of 99 slots of 1024 bytes
// each, then "<Redov12 Data". No count, version or checksum; the texts are not
// checked on reading.
struct BankDataFile
{
    static constexpr int numBanks = 8;
    // The factory image's markers and bank stride.
    static constexpr int slotsPerBank = FactoryBankImage::programsPerBank;
    static constexpr std::size_t programBytes = FactoryBankImage::programBytes;
    static constexpr std::size_t bankBytes = FactoryBankImage::bankBytes;          // 101,376
    static constexpr std::size_t markerBytes = FactoryBankImage::markerBytes;
    static constexpr std::size_t fileBytes = markerBytes + numBanks * bankBytes + markerBytes;   // 811,034
    // A file of this size or smaller is not used at all.
    static constexpr std::size_t minUsableBytes = 1000;
    // A longer file is read at the banks' offsets; one this large is no bank data at
    // all (and is not read).
    static constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;

    static const char* leadingText()   { return FactoryBankImage::dataOpen; }
    static const char* trailingText()  { return FactoryBankImage::dataClose; }

    static constexpr std::size_t bankOffset (int bank) noexcept   { return markerBytes + static_cast<std::size_t> (bank) * bankBytes; }

    // Whether bank n comes from data of this size: the data is used at all (more than
    // 1000 bytes) and holds that bank whole.
    static bool holdsBank (std::size_t dataSize, int bank) noexcept
    {
        return dataSize > minUsableBytes && bank >= 0 && bank < numBanks
            && dataSize >= bankOffset (bank) + bankBytes;
    }

    // How many whole programs of bank n data of this size holds (all 99 for a bank it
    // holds whole, none when the data is not used at all).
    static int wholePrograms (std::size_t dataSize, int bank) noexcept
    {
        if (dataSize <= minUsableBytes || bank < 0 || bank >= numBanks || dataSize <= bankOffset (bank))
            return 0;
        return static_cast<int> (juce::jmin ((dataSize - bankOffset (bank)) / programBytes, (std::size_t) slotsPerBank));
    }

    // Start-up: fills each bank from the file where the file holds it whole, straight
    // from the file into the bank's own storage; every other bank (all of them for a
    // missing or short file) becomes factory bank n % 4, with the whole programs the file
    // still holds of it in its first slots. Says how many banks and programs came from
    // the file, and each bank's fingerprint as read.
    struct ReadResult
    {
        int banksFromFile = 0;
        std::array<int, numBanks> programsFromFile {};
        std::array<juce::uint64, numBanks> fingerprints {};

        // The file held bytes for the banks but ended inside or before one of them.
        bool endedInsideABank() const noexcept
        {
            return banksFromFile < numBanks && (banksFromFile > 0 || programsFromFile[0] > 0);
        }
    };
    static ReadResult read (juce::InputStream&, const juce::OwnedArray<Bank_Program>& banks);

    // What one bank holds (its slot store, its length included), as one number.
    static juce::uint64 fingerprint (const Bank_Program&);
    static juce::uint64 fingerprint (const juce::Array<juce::uint8>& slots);
    static juce::uint64 fingerprint (const void* slots, std::size_t size);

    // Each bank's bytes in the file: what one instance changes as a whole, and saves
    // over the banks other instances saved.
    static std::vector<SharedFile::Part> parts();

    // The whole file for the given banks: exactly 99 slots per bank (a longer store
    // contributes its first 99, a shorter one is padded with zero bytes), so no bank
    // ever moves; missing banks are written as zeros.
    static juce::MemoryBlock build (const juce::OwnedArray<Bank_Program>& banks);
    // The same bytes, written straight to a stream (no copy of the banks is made).
    static bool write (juce::OutputStream&, const juce::OwnedArray<Bank_Program>& banks);
};
