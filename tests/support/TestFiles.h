#pragma once

#include <juce_core/juce_core.h>

namespace vantortest
{
    // Writes the bytes to f, making its folder first; returns whether it worked.
    inline bool writeWithFolder (const juce::File& f, const void* data, std::size_t size)
    {
        f.getParentDirectory().createDirectory();
        // replaceWithData deletes the file for no bytes; an empty file is a case of its own.
        if (size == 0)
            return f.deleteFile() && f.create().wasOk();
        return f.replaceWithData (data, size);
    }

    inline bool writeWithFolder (const juce::File& f, const juce::MemoryBlock& b)
    {
        return writeWithFolder (f, b.getData(), b.getSize());
    }

    // The whole content of f; empty when it can't be read.
    inline juce::MemoryBlock readAll (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }
}
