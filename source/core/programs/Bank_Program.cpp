#include "Bank_Program.h"

#include <cstring>

#include "DSI_Program.h"
#include "FactoryBankImage.h"
#include "SysexProgramCodec.h"

#include <VantorBinaryData.h>

#include <algorithm>
#include <limits>

Bank_Program::Bank_Program (const juce::String& bankName, Growth growthToUse)
    : name (bankName), growth (growthToUse)
{
}

Bank_Program::~Bank_Program() = default;

std::int64_t Bank_Program::slotLimit() const noexcept
{
    return growth == Growth::fixedAt99 ? static_cast<std::int64_t> (bankBytes) : ByteStore::noLimit;
}

void Bank_Program::writeSlotBytes (int slot, const juce::uint8* bytes, int count)
{
    ByteStore::writeRun (slots, static_cast<std::int64_t> (slot) * slotBytes, bytes, count, slotLimit());
}

void Bank_Program::reserveWholeBank()
{
    // JUCE grows an array to half again what it is asked for (plus 8, rounded down to a
    // multiple of 8). Asked for a whole bank, that is past the C library's 128 KiB
    // threshold for blocks mapped on their own, and unmapping the nine banks of an
    // instance, with a page-table flush on every core, cost about a fifth of what a
    // host pays to create and destroy one. Asked for about two thirds, the growth lands
    // on exactly one bank, which stays on the ordinary heap.
    int ask = (bankBytes - 8) * 2 / 3;
    while (((ask + ask / 2 + 8) & ~7) < bankBytes)
        ++ask;
    slots.ensureStorageAllocated (ask);
}

//==============================================================================
void Bank_Program::initBank (bool factory)
{
    const auto& init = DSI_Program::initProgram();

    if (factory)
    {
        loadFactoryBank (0);
    }
    else
    {
        slots.clearQuick();
        reserveWholeBank();
        for (int s = 0; s < numSlots; ++s)
            slots.addArray (init.data(), slotBytes);
    }

    editBuffer.clearQuick();
    editBuffer.addArray (init.data(), slotBytes);
}

void Bank_Program::loadFactoryBank (int n)
{
    // Only the image's four banks exist; there is nothing else to read.
    if (n < 0 || n >= FactoryBankImage::numBanks
        || VantorData::FactoryBank_binSize < FactoryBankImage::dataEndOffset)
        return;

    const auto* image = reinterpret_cast<const juce::uint8*> (VantorData::FactoryBank_bin);
    takeWholeBank (image + FactoryBankImage::bankOffset (n));
}

void Bank_Program::takeWholeBank (const juce::uint8* bank)
{
    // Copied over the storage a whole bank already has (the usual case: banks are
    // reloaded far more often than made), instead of emptied and refilled.
    reserveWholeBank();
    slots.resize (bankBytes);
    std::memcpy (slots.getRawDataPointer(), bank, static_cast<size_t> (bankBytes));
}

void Bank_Program::loadFactoryBankFrom (int n, const juce::MemoryBlock& block)
{
    if (n < 0)
        return;

    const auto offset = FactoryBankImage::bankOffset (n);
    const auto available = static_cast<std::int64_t> (block.getSize()) - offset;
    if (available <= 0)
        return;

    const auto* bank = static_cast<const juce::uint8*> (block.getData()) + offset;
    if (available >= bankBytes)
    {
        takeWholeBank (bank);
        return;
    }

    // A block cut short inside this bank: take the programs it holds whole.
    const int wholeSlots = static_cast<int> (available / slotBytes);
    writeSlotBytes (0, bank, wholeSlots * slotBytes);
}

//==============================================================================
void Bank_Program::setEditBuffer (const juce::Array<juce::uint8>& program)
{
    ProgramData bytes {};
    std::copy_n (program.begin(), juce::jmin (program.size(), slotBytes), bytes.begin());
    ByteStore::writeRun (editBuffer, 0, bytes.data(), slotBytes);
}

juce::MemoryBlock Bank_Program::storeEditBuffer (int slot)
{
    juce::MemoryBlock block (static_cast<size_t> (slotBytes), true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    std::copy_n (editBuffer.begin(), juce::jmin (editBuffer.size(), slotBytes), bytes);
    writeSlotBytes (slot, bytes, slotBytes);
    return block;
}

//==============================================================================
juce::String Bank_Program::readName (const juce::Array<juce::uint8>& store, std::int64_t start) const
{
    juce::juce_wchar chars[ProgramLayout::nameLength + 1] = {};
    int count = 0;
    for (int j = 0; j < ProgramLayout::nameLength; ++j)
        if (const auto byte = ByteStore::read (store, start + j))
            chars[count++] = static_cast<juce::juce_wchar> (byte);
    return juce::String (juce::CharPointer_UTF32 (chars));
}

juce::String Bank_Program::getProgramName (int slot) const
{
    return readName (slots, static_cast<std::int64_t> (slot) * slotBytes + ProgramLayout::nameByte).trimEnd();
}

juce::String Bank_Program::getEditBufferName() const
{
    return readName (editBuffer, ProgramLayout::nameByte);
}

void Bank_Program::setProgramName (int slot, const juce::String& newName)
{
    const auto fitted = DSI_Program::fitName (newName);
    juce::uint8 bytes[ProgramLayout::nameLength];
    auto chars = fitted.getCharPointer();
    for (auto& b : bytes)
        b = DSI_Program::nameByteFor (chars.getAndAdvance());

    ByteStore::writeRun (slots, static_cast<std::int64_t> (slot) * slotBytes + ProgramLayout::nameByte,
                         bytes, ProgramLayout::nameLength, slotLimit());
}

void Bank_Program::setProgramCategory (int slot, int category)
{
    const auto byte = static_cast<juce::uint8> (category & 0xFF);
    ByteStore::writeRun (slots, static_cast<std::int64_t> (slot) * slotBytes + ProgramLayout::categoryByte,
                         &byte, 1, slotLimit());
}

void Bank_Program::setSlot (int slot, const juce::Array<juce::uint8>& program)
{
    writeSlotBytes (slot, program.begin(), program.size());
}

void Bank_Program::setSlotData (int slot, const juce::MemoryBlock& program)
{
    writeSlotBytes (slot, static_cast<const juce::uint8*> (program.getData()),
                    static_cast<int> (juce::jmin (program.getSize(), static_cast<size_t> (std::numeric_limits<int>::max()))));
}

//==============================================================================
void Bank_Program::importSysexBank (const juce::Array<juce::uint8>& dumps)
{
    constexpr int dumpBytes = SysexProgramCodec::programDumpSize;
    const int size = dumps.size();
    if (size < dumpBytes)
        return;

    DSI_Program program;
    const auto* bytes = dumps.begin();

    if (size >= numSlots * dumpBytes && size < (numSlots + 1) * dumpBytes)
    {
        slots.clearQuick();
        reserveWholeBank();
        for (int i = 0; i < numSlots; ++i)
        {
            program.loadFromMessage (bytes + i * dumpBytes, dumpBytes);
            slots.addArray (program.data);
        }
        return;
    }

    int count = size / dumpBytes;
    if (growth == Growth::fixedAt99)
        count = juce::jmin (count, numSlots);   // dumps past slot 98 would be dropped anyway

    for (int i = 0; i < count; ++i)
    {
        program.loadFromMessage (bytes + static_cast<std::int64_t> (i) * dumpBytes, dumpBytes);
        setSlot (i, program.data);
    }
}
