#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Whole-file reads with a size limit, and writes that never leave a half-written file:
// every file the plug-in writes goes through here.
//
// Only regular files are read, opened so that a pipe or device put at the path can never
// block the caller. A path that is a symbolic link stands for the file at the end of its
// links: that file is read, and written in place of the link's target (the link stays).
namespace SafeFileIO
{
    //==============================================================================
    // Reading.
    enum class Found
    {
        file,          // a regular file, read
        missing,       // nothing at the path (or a link leading nowhere)
        folder,        // a folder of that name
        otherKind,     // a pipe, device or socket: never opened for reading
        unopenable,    // a regular file that could not be opened or read (permissions)
        tooLarge       // a regular file larger than the reader's limit
    };

    // Something is at the path that may hold bytes we could not take: it must not be
    // written over.
    inline bool unreadable (Found f) noexcept   { return f == Found::otherKind || f == Found::unopenable || f == Found::tooLarge; }

    struct ReadResult
    {
        Found found = Found::missing;
        juce::MemoryBlock bytes;

        bool unreadable() const noexcept            { return SafeFileIO::unreadable (found); }
        // A regular file with at least one byte, of which the reader may take nothing.
        bool holdsBytes() const noexcept            { return found == Found::file && ! bytes.isEmpty(); }
    };

    // Every byte of the file when it is a regular file of at most maxBytes.
    ReadResult read (const juce::File&, juce::int64 maxBytes);

    // Every byte of the file; empty when it is missing, a folder, not a regular file,
    // unreadable or larger than maxBytes.
    juce::MemoryBlock readWhole (const juce::File&, juce::int64 maxBytes);

    // A stream on the file when it is a regular file of at most maxBytes (null otherwise,
    // with `found` saying why), for readers that take the bytes they need from where
    // they lie.
    std::unique_ptr<juce::InputStream> openForReading (const juce::File&, juce::int64 maxBytes, Found& found);

    // The file a path stands for: the path itself, or where its chain of symbolic links
    // ends (also when that file does not exist yet).
    juce::File resolveLinks (const juce::File&);

    //==============================================================================
    // Files that could not be read are kept, never written over: this moves one to a
    // new name in its own folder, "<name>.unreadable-<date and time>" (a number added
    // when that name is taken), so the path is free for a new file. The new name, or
    // an empty File when the move failed.
    juce::File moveAside (const juce::File&);

    //==============================================================================
    // Writing.

    // Replaces the file by the block's bytes, creating its folder when needed. The bytes
    // go to a temporary file beside it, which takes the file's place only once it holds
    // every byte that was written, checked after the bytes reached the disk; a failed,
    // short or interrupted write leaves the old file whole. Returns false on failure.
    bool replaceWith (const juce::MemoryBlock&, const juce::File&);

    // The same safe replacement, skipped when the file already holds exactly these bytes:
    // a save that changes nothing costs a read, not a write and a sync to the disk.
    bool replaceIfDifferent (const juce::MemoryBlock&, const juce::File&);

    // The same safe replacement, with the bytes produced by a writer into the stream; a
    // writer returning false abandons the write.
    bool replaceWith (const juce::File&, const std::function<bool (juce::OutputStream&)>& writer);

    // Temporary files are named with this prefix, so they are recognisably ours.
    inline constexpr const char* temporaryPrefix = ".vantor-save-";

    // Removes the temporary files that saves killed before they finished left in the
    // folder, and beside the targets of the symbolic links in it. A save in progress
    // (in this or another process) keeps its own: each holds a lock on its temporary
    // file until it is done.
    void removeStaleTemporaries (const juce::File& folder);
}
