#pragma once

#include <juce_core/juce_core.h>

#include <unistd.h>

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

    // A file of `size` bytes that takes no room on the disk (holes, reading as zeros),
    // beginning with the text.
    inline bool writeSparse (const juce::File& f, juce::int64 size, const char* start)
    {
        return f.getParentDirectory().createDirectory().wasOk() && f.replaceWithText (start)
            && ::truncate (f.getFullPathName().toRawUTF8(), (off_t) size) == 0;
    }

    // The files a stored file was moved aside to ("<name>.unreadable-<date>..."), oldest first.
    inline juce::Array<juce::File> keptAside (const juce::File& f)
    {
        auto found = f.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false,
                                                            f.getFileName() + ".unreadable-*");
        found.sort();
        return found;
    }

    // The whole content of f; empty when it can't be read.
    inline juce::MemoryBlock readAll (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }
}
