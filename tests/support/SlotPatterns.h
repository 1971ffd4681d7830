#pragma once

#include "core/model/MidiCntrState.h"

namespace vantortest
{
    // Byte k of slot `program` in bank `bank` under fillSlotsWithPatterns: a pattern that
    // names its bank and slot, so a test tells which program went where.
    inline juce::uint8 slotByte (int bank, int program, int k)
    {
        return static_cast<juce::uint8> (bank * 37 + program * 11 + k);
    }

    inline void fillSlotsWithPatterns (MidiCntrState& model)
    {
        for (int b = 0; b < 8; ++b)
        {
            auto& slots = model.banks[b]->slots;
            slots.clearQuick();
            for (int p = 0; p < 99; ++p)
                for (int k = 0; k < 1024; ++k)
                    slots.add (slotByte (b, p, k));
        }
    }

    inline bool editBufferHoldsSlot (const MidiCntrState& model, int bank, int program)
    {
        const auto& edit = model.programBank->editBuffer;
        for (int k = 0; k < 1024; ++k)
            if (edit[k] != slotByte (bank, program, k))
                return false;
        return true;
    }
}
