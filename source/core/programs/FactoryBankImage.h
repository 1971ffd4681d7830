#pragma once

// Layout of the embedded factory bank image: four banks of 99 programs between
// "Redov12 Data>" and "<Redov12 Data", then an unused list section between
// "Redov12pList>" and "<Redov12pList". The bank data file in the settings folder
// uses the same opening marker and bank stride, with eight banks.
// Plain constants, so the generator in tools/ shares them.
namespace FactoryBankImage
{
    constexpr int markerBytes     = 13;
    constexpr int programBytes    = 1024;
    constexpr int programsPerBank = 99;
    constexpr int bankBytes       = programsPerBank * programBytes;   // 101,376
    constexpr int numBanks        = 4;
    constexpr int firstBankOffset = markerBytes;
    constexpr int dataEndOffset   = firstBankOffset + numBanks * bankBytes;  // 405,517
    constexpr int listOpenOffset  = dataEndOffset + markerBytes;              // 405,530
    constexpr int listBytes       = 320;
    constexpr int listCloseOffset = listOpenOffset + markerBytes + listBytes; // 405,863
    constexpr int totalBytes      = listCloseOffset + markerBytes;            // 405,876

    constexpr const char* dataOpen  = "Redov12 Data>";
    constexpr const char* dataClose = "<Redov12 Data";
    constexpr const char* listOpen  = "Redov12pList>";
    constexpr const char* listClose = "<Redov12pList";

    constexpr long long bankOffset (int bank) { return firstBankOffset + static_cast<long long> (bank) * bankBytes; }

    static_assert (totalBytes == 405876, "image size");
}
