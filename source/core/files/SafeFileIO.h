#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Whole-file reads with a size limit, and writes that never leave a half-written file:
// every file the plug-in writes goes through here.
namespace SafeFileIO
{
    // Every byte of the file; empty when it is missing, a folder, unreadable or larger
    // than maxBytes.
    juce::MemoryBlock readWhole (const juce::File&, juce::int64 maxBytes);

    // Replaces the file by the block's bytes, creating its folder when needed. The bytes
    // go to a temporary file beside it, which then takes the file's place, so a failed
    // or interrupted write leaves the old file whole. Returns false on failure.
    bool replaceWith (const juce::MemoryBlock&, const juce::File&);

    // The same safe replacement, skipped when the file already holds exactly these bytes:
    // a save that changes nothing costs a read, not a write and a sync to the disk.
    bool replaceIfDifferent (const juce::MemoryBlock&, const juce::File&);

    // The same safe replacement, with the bytes produced by a writer into the stream; a
    // writer returning false abandons the write.
    bool replaceWith (const juce::File&, const std::function<bool (juce::OutputStream&)>& writer);
}
