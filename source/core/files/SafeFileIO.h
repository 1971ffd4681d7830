#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Whole-file reads with a size limit, and writes that never leave a half-written file:
// every file the plug-in writes goes through here.
//
// Only regular files are read, opened so that a pipe or device put at the path can never
// block the caller. A path that is a symbolic link to a regular file stands for that
// file: it is read, and written in place of the link's target (the link stays).
namespace SafeFileIO
{
    //==============================================================================
    // What a path stands for. A symbolic link is followed as the system follows it: a
    // relative link from the real folder the link lies in, chains and loops bounded. A
    // link counts as the file it leads to only when that is a regular file, or a file
    // not made yet in a folder that exists; a link to anything else is not ours to
    // read, write or move.
    struct Target
    {
        enum class Kind
        {
            nothing,       // nothing there yet: a new file may be made at `file`
            regular,       // a regular file at `file`
            folder,        // a folder at the path itself
            otherKind,     // a pipe, device or socket at the path itself
            notOurs,       // a link to a device, pipe, folder, loop or missing folder
            unknown        // the path could not be looked at (permissions, a passing error)
        };

        Kind kind = Kind::nothing;
        juce::File file;            // the path itself, or where its links end
        bool throughLink = false;
        juce::String why;           // for all but regular and nothing: what was found, in words
    };

    Target resolve (const juce::File&);

    //==============================================================================
    // Reading.
    enum class Found
    {
        file,          // a regular file, read whole
        missing,       // nothing at the path (or a link to a file not made yet)
        folder,        // a folder of that name
        otherKind,     // a pipe, device or socket at the path: never opened for reading
        tooLarge,      // a regular file larger than the reader's limit
        notOurs,       // a link to something that is not a regular file: left alone
        notRead        // a file that could not be opened or read whole just now (out of
                       // descriptors or memory, interrupted, an I/O error, permissions,
                       // or it ended short of its size): left where it is, never written
    };

    // Something is at the path that may hold bytes we could not take, and it is ours to
    // move aside before anything new is written there.
    inline bool unreadable (Found f) noexcept   { return f == Found::otherKind || f == Found::tooLarge; }

    // Something is at the path that this instance must neither move nor write (a folder
    // in its place too).
    inline bool leftAlone (Found f) noexcept    { return f == Found::notOurs || f == Found::notRead || f == Found::folder; }

    struct ReadResult
    {
        Found found = Found::missing;
        juce::MemoryBlock bytes;
        juce::String why;           // for anything but a file read whole or nothing: what was found, in words

        bool unreadable() const noexcept            { return SafeFileIO::unreadable (found); }
        bool leftAlone() const noexcept             { return SafeFileIO::leftAlone (found); }
        // A regular file with at least one byte, of which the reader may take nothing.
        bool holdsBytes() const noexcept            { return found == Found::file && ! bytes.isEmpty(); }
    };

    // Every byte of the file when it is a regular file of at most maxBytes.
    ReadResult read (const juce::File&, juce::int64 maxBytes);

    // Every byte of the file; empty when it is missing, a folder, not a regular file,
    // could not be read whole or is larger than maxBytes.
    juce::MemoryBlock readWhole (const juce::File&, juce::int64 maxBytes);

    // A stream on a regular file, for readers that take the bytes they need from where
    // they lie. failed() tells, after reading, whether a read failed or the file ended
    // short of the size it had when it was opened.
    class FileInput : public juce::InputStream
    {
    public:
        virtual bool failed() const noexcept = 0;
        virtual juce::String whyFailed() const = 0;
    };

    // The stream when the path is a regular file of at most maxBytes (null otherwise,
    // with `found` and `why` saying why).
    std::unique_ptr<FileInput> openForReading (const juce::File&, juce::int64 maxBytes, Found& found, juce::String& why);

    //==============================================================================
    // Files that could not be read are kept, never written over: this moves the path
    // itself (a link, never what it leads to) to a new name in its own folder,
    // "<name>.unreadable-<date and time>" (a number added when that name is taken), so
    // the path is free for a new file. The new name, or an empty File when the move
    // failed.
    juce::File moveAside (const juce::File&);

    // A stored file read only in part is kept whole before anything replaces it: this
    // copies what lies at the path to "<name>.<what>-<date and time>" in the path's own
    // folder, under a name no file has when it looks (a number added when it is taken). The copy, or an empty File when it failed.
    juce::File copyAside (const juce::File&, const juce::String& what);

    //==============================================================================
    // Writing.

    // Replaces the file by the block's bytes. The bytes go to a temporary file beside
    // it, which takes the file's place only once it holds every byte that was written,
    // checked after the bytes reached the disk; a failed, short or interrupted write
    // leaves the old file whole and no temporary file behind. Only a regular file, or
    // nothing, is replaced; a link is written through to the regular file it leads to.
    // The new file keeps the permission bits of the one it replaces (and its owner and
    // group where allowed); a file made new takes the usual mode. The path's own folder
    // is made when missing, never a folder a link leads to. Returns false on failure.
    bool replaceWith (const juce::MemoryBlock&, const juce::File&);

    // The same safe replacement, skipped when the file already holds exactly these bytes:
    // a save that changes nothing costs a read, not a write and a sync to the disk.
    bool replaceIfDifferent (const juce::MemoryBlock&, const juce::File&);

    // The same safe replacement, with the bytes produced by a writer into the stream; a
    // writer returning false abandons the write.
    bool replaceWith (const juce::File&, const std::function<bool (juce::OutputStream&)>& writer);

    // A new file with the writer's bytes, written as safely, that never replaces one:
    // when the name is taken, a number goes before the extension ("<name> 2<extension>").
    // The file made, or an empty File when none could be.
    juce::File createNew (const juce::File&, const std::function<bool (juce::OutputStream&)>& writer);

    // Makes the folder and the folders it lies in where missing; one that another
    // instance made at the same moment counts as made.
    bool makeFolder (const juce::File& folder);

    // The file beside the target named by the prefix and the target's name, that name
    // cut at the end of a character where the two would be longer than a name may be.
    juce::File siblingWithPrefix (const juce::File& target, const juce::String& prefix);

    // Temporary files are named with this prefix, so they are recognisably ours.
    inline constexpr const char* temporaryPrefix = ".vantor-save-";

    // Removes the temporary files that saves killed before they finished left in the
    // folder, and beside the targets of the symbolic links in it. A save in progress
    // (in this or another process) keeps its own: each holds a lock on its temporary
    // file until it is done.
    void removeStaleTemporaries (const juce::File& folder);
}
