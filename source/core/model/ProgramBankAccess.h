#pragma once

#include "MidiCntrState.h"

#include <algorithm>
#include <cstring>

// Whole-program copies between the program bank and the outside, each under the
// model's lock: the host saves and restores state on threads of its own while the
// interface and the MIDI input change the bank, and a reader must never see half a
// program. Each copy holds the lock for one program only (the audio thread takes the
// same lock); none of them allocates once the stores hold their 99 slots.
namespace ProgramBankAccess
{
    constexpr int programBytes = ProgramLayout::size;

    // The program's bytes from a store at byte `start`; 0 where the store ends.
    inline void readProgram (const juce::Array<juce::uint8>& store, std::int64_t start, juce::uint8* dest) noexcept
    {
        const auto available = start < 0 ? 0 : std::clamp<std::int64_t> (store.size() - start, 0, programBytes);
        if (available > 0)
            std::memcpy (dest, store.begin() + start, static_cast<size_t> (available));
        std::fill (dest + available, dest + programBytes, juce::uint8 {});
    }

    inline std::int64_t slotStart (int slot) noexcept   { return static_cast<std::int64_t> (slot) * programBytes; }

    // Slot `slot` of the program bank (0 past the end of its store).
    inline void copySlot (MidiCntrState& model, int slot, juce::uint8* dest)
    {
        const juce::ScopedLock sl (model.lock);
        readProgram (model.programBank->slots, slotStart (slot), dest);
    }

    // The edit buffer as it stands, edits included.
    inline void copyEditBuffer (MidiCntrState& model, juce::uint8* dest)
    {
        const juce::ScopedLock sl (model.lock);
        readProgram (model.programBank->editBuffer, 0, dest);
    }

    inline void writeEditBuffer (MidiCntrState& model, const juce::uint8* program)
    {
        const juce::ScopedLock sl (model.lock);
        ByteStore::writeRun (model.programBank->editBuffer, 0, program, programBytes);
    }

    // The slot becomes the edit buffer.
    inline void loadSlotIntoEditBuffer (MidiCntrState& model, int slot)
    {
        ProgramData program;
        const juce::ScopedLock sl (model.lock);
        readProgram (model.programBank->slots, slotStart (slot), program.data());
        ByteStore::writeRun (model.programBank->editBuffer, 0, program.data(), programBytes);
    }

    // The edit buffer is stored into the slot; dest receives its bytes.
    inline void storeEditBuffer (MidiCntrState& model, int slot, juce::uint8* dest)
    {
        const juce::ScopedLock sl (model.lock);
        readProgram (model.programBank->editBuffer, 0, dest);
        ByteStore::writeRun (model.programBank->slots, slotStart (slot), dest, programBytes);
    }

    inline void writeSlot (MidiCntrState& model, int slot, const juce::uint8* program)
    {
        const juce::ScopedLock sl (model.lock);
        ByteStore::writeRun (model.programBank->slots, slotStart (slot), program, programBytes);
    }

    // The program goes into the slot and becomes the edit buffer.
    inline void writeSlotAndEditBuffer (MidiCntrState& model, int slot, const juce::uint8* program)
    {
        const juce::ScopedLock sl (model.lock);
        ByteStore::writeRun (model.programBank->slots, slotStart (slot), program, programBytes);
        ByteStore::writeRun (model.programBank->editBuffer, 0, program, programBytes);
    }
}
