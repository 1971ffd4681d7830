#include "SafeFileIO.h"

#include <cstring>

namespace SafeFileIO
{
    juce::MemoryBlock readWhole (const juce::File& file, juce::int64 maxBytes)
    {
        juce::MemoryBlock block;
        if (! file.existsAsFile())
            return block;

        juce::FileInputStream in (file);
        if (! in.openedOk())
            return block;

        const auto length = in.getTotalLength();
        if (length <= 0 || length > maxBytes)
            return block;

        block.setSize (static_cast<std::size_t> (length));
        const auto got = in.read (block.getData(), static_cast<int> (length));
        // A file that shrank while being read is taken as far as it was read.
        block.setSize (static_cast<std::size_t> (juce::jmax (0, got)));
        return block;
    }

    bool replaceWith (const juce::MemoryBlock& block, const juce::File& file)
    {
        return replaceWith (file, [&block] (juce::OutputStream& out)
        {
            return block.getSize() == 0 || out.write (block.getData(), block.getSize());
        });
    }

    bool replaceWith (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writer)
    {
        if (file.isDirectory())
            return false;

        if (! file.getParentDirectory().createDirectory().wasOk())
            return false;

        const juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
        {
            juce::FileOutputStream out (temp.getFile(), 8192);
            if (out.failedToOpen())
                return false;

            if (! writer (out))
                return false;

            // Flushing also syncs the bytes to the disk before the file takes the old one's place.
            out.flush();
            if (out.getStatus().failed())
                return false;
        }
        return temp.overwriteTargetFileWithTemporary();
    }

    bool replaceIfDifferent (const juce::MemoryBlock& block, const juce::File& file)
    {
        if (file.existsAsFile() && file.getSize() == (juce::int64) block.getSize())
        {
            // Empty blocks hold no pointer to compare: sizes alone decide.
            if (block.isEmpty())
                return true;

            const auto onDisk = readWhole (file, (juce::int64) block.getSize());
            if (onDisk.getSize() == block.getSize()
                && std::memcmp (onDisk.getData(), block.getData(), block.getSize()) == 0)
                return true;
        }

        return replaceWith (block, file);
    }
}
