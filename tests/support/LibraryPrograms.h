#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

#include "core/programs/ProgramData.h"

// Programs for the library's tests and pictures: every byte derived from a seed, so two
// seeds give programs that differ throughout, with a readable name and a category.
namespace vantortest
{
    inline ProgramData libraryProgram (int seed, int category = 0, const juce::String& name = {})
    {
        ProgramData p {};
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<juce::uint8> ((seed * 31 + static_cast<int> (i) * 7) & 0x7f);
        p[ProgramLayout::categoryByte] = static_cast<juce::uint8> (category);

        const auto text = name.isNotEmpty() ? name : "Prog " + juce::String (seed);
        for (int j = 0; j < ProgramLayout::nameLength; ++j)
            p[static_cast<size_t> (ProgramLayout::nameByte + j)] = static_cast<juce::uint8> (j < text.length() ? text[j] : ' ');
        return p;
    }

    // The programs back to back, after `header` zero bytes.
    inline juce::MemoryBlock programBlock (std::initializer_list<ProgramData> programs, int header = 0)
    {
        juce::MemoryBlock b;
        b.setSize (static_cast<size_t> (header), true);
        for (const auto& p : programs)
            b.append (p.data(), p.size());
        return b;
    }

    // A library file's bytes: start marker, programs, end marker.
    inline juce::MemoryBlock libraryFileBytes (std::initializer_list<ProgramData> programs)
    {
        juce::MemoryBlock b;
        b.append ("Mopho  Libr >", 13);
        const auto body = programBlock (programs);
        b.append (body.getData(), body.getSize());
        b.append ("< Mopho  Libr", 13);
        return b;
    }
}
