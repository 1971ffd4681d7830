#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ProgramData.h"

// A named bank of 1024-byte program slots with one edit buffer. Slot s occupies
// bytes s * 1024 .. s * 1024 + 1023 of `slots`.
//
// Both stores are written by the byte-store rule (see ProgramData.h): inside the
// store a write overwrites, past the end it appends, so filling a bank slot by slot
// builds it up and a bank read from a file of n dumps holds n slots. The eight synth
// banks are made with Growth::fixedAt99: the bank data file stores them back to back
// at a fixed stride, so nothing is ever written into their slot 99 or above (such
// writes are dropped), and they never hold more than 99 slots.
//
// No lock of its own: a write that stays inside a store never moves it; the model
// serialises writes that grow a store with readers on other threads.
class Bank_Program : public juce::Component
{
public:
    enum class Growth { grows, fixedAt99 };

    static constexpr int numSlots  = 99;
    static constexpr int slotBytes = ProgramLayout::size;
    static constexpr int bankBytes = numSlots * slotBytes;   // 101,376

    explicit Bank_Program (const juce::String& bankName, Growth growthToUse = Growth::grows);
    ~Bank_Program() override;

    // factory: slots = factory bank 0 of the image. Otherwise 99 copies of the
    // initial program. Either way the edit buffer becomes the initial program.
    void initBank (bool factory);

    // slots = bank n (0..3) of the embedded factory image; the edit buffer stays.
    void loadFactoryBank (int n);

    // Makes room in slots for exactly one whole bank (nothing when there is room already).
    void reserveWholeBank();

    // slots = the 101,376 bytes at 13 + n * 101,376 of block (the bank data file's
    // contents); the edit buffer stays. Nothing is read past the block's end: when
    // the block ends inside bank n, only the slots it holds whole are replaced and
    // the others keep what they held.
    void loadFactoryBankFrom (int n, const juce::MemoryBlock& block);

    // Edit-buffer bytes 0..1023 = the program's first 1024 bytes, 0 where it is shorter.
    void setEditBuffer (const juce::Array<juce::uint8>& program);

    // Copies the edit buffer (0 past its end) into the slot and returns the 1024 bytes.
    juce::MemoryBlock storeEditBuffer (int slot);

    // Name readers. Both skip zero bytes and take every other byte as its ISO 8859-1
    // character; the slot's name comes back without trailing white space, the edit
    // buffer's as it stands (a space-padded name keeps its 16 characters).
    juce::String getProgramName (int slot) const;
    juce::String getEditBufferName() const;

    // Writes the name into the slot's bytes 378..393 by the rule of DSI_Program::setName.
    void setProgramName (int slot, const juce::String& newName);

    // Writes the category's low eight bits into the slot's byte 377.
    void setProgramCategory (int slot, int category);

    // Writes every byte of the program from slot * 1024 on: a longer program runs on
    // into the following slots.
    void setSlot (int slot, const juce::Array<juce::uint8>& program);
    void setSlotData (int slot, const juce::MemoryBlock& program);

    // Fills the slots from 1178-byte program dumps laid back to back. 99 dumps (with
    // up to 1177 trailing bytes) make exactly 99 slots in dump order; any other count
    // of 1 or more writes dump i into slot i and leaves the other slots as they were;
    // fewer than 1178 bytes change nothing. Dump headers are not examined.
    void importSysexBank (const juce::Array<juce::uint8>& dumps);

    Growth getGrowth() const noexcept  { return growth; }

    juce::String name;
    juce::Array<juce::uint8> slots;
    juce::Array<juce::uint8> editBuffer;

private:
    Growth growth;

    std::int64_t slotLimit() const noexcept;
    void takeWholeBank (const juce::uint8* bank);
    void writeSlotBytes (int slot, const juce::uint8* bytes, int count);
    juce::String readName (const juce::Array<juce::uint8>& store, std::int64_t start) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Program)
};
