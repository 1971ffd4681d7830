#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

#include "SafeFileIO.h"

// Saves of the stored files that every instance shares, in this process and in others
// (the bank data file, the settings block, the default library): one save at a time
// for each file, each over the file as the others left it.
//
// Without the lock, two saves that start together both read the file before either
// writes it, and the second rename throws away what the first one wrote.
namespace SharedFile
{
    // How long a save waits while another holds the file. A save takes milliseconds; a
    // wait this long means a save stuck on a slow disk, and this one is given up.
    constexpr int lockWaitMs = 3000;

    //==============================================================================
    // The lock of one shared file: a lock of the process on the path (savers in this
    // process never overlap, whatever lies there) and `flock` on a lock file beside the
    // path instances save through (".vantor-lock-<name>", in the settings folder even
    // where the path is a link to a file elsewhere), which covers other processes, and
    // which a process that dies lets go of. The lock file is opened for writing, or for
    // reading where this user may not write it (made by another user, a link to a file).
    // The folder is made when missing. The lock file stays: removing it would let two
    // savers lock two different files.
    class Lock
    {
    public:
        enum class State
        {
            held,
            withoutLock,   // held in this process only: no lock file could be opened or
                           // made (a folder, a pipe, a dangling link in its place), or the
                           // file system has no locks
            notHad         // another save held it for longer than the wait
        };

        explicit Lock (const juce::File& sharedFile, int waitMs = lockWaitMs);
        ~Lock();

        State state() const noexcept     { return current; }
        // A save goes on with the lock, or as it always did where there is none.
        bool mayWrite() const noexcept   { return current != State::notHad; }

        static constexpr const char* prefix = ".vantor-lock-";

    private:
        void release();

        int fd = -1;
        State current = State::withoutLock;
        juce::String processPath;   // the process's lock, while held

        JUCE_DECLARE_NON_COPYABLE (Lock)
    };

    //==============================================================================
    // A part of a stored block that an instance changes as a whole (a bank, a setting
    // and the bytes that go with it): one or more runs of bytes.
    struct Range
    {
        std::size_t offset, size;
    };
    using Part = std::vector<Range>;

    // Makes `onDisk` the block to store: each part for which `changed` says this
    // instance changed it since it read or last wrote the file is taken from `mine`;
    // every other part stays as it lies on disk, where another instance may have saved
    // it. The block grows (with zero bytes) where a part taken reaches past its end.
    // Whether anything was taken.
    bool putChangedParts (juce::MemoryBlock& onDisk, const juce::MemoryBlock& mine, const std::vector<Part>& parts,
                          const std::function<bool (std::size_t part)>& changed);

    // Whether any byte of the part differs between the two blocks (a byte past a
    // block's end reads as zero).
    bool differs (const Part&, const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept;

    //==============================================================================
    // What a save makes of the file as it lies on disk now.
    struct Update
    {
        enum class Kind { write, leave, fail };
        Kind kind = Kind::leave;
        std::function<bool (juce::OutputStream&)> writer;   // for write

        static Update write (std::function<bool (juce::OutputStream&)> w)   { return { Kind::write, std::move (w) }; }
        static Update write (juce::MemoryBlock bytes);
        static Update leave()                                                { return { Kind::leave, {} }; }
        static Update fail()                                                 { return { Kind::fail, {} }; }
    };

    enum class Result
    {
        written,
        left,          // the update wrote nothing
        failed,        // the update gave up, or the write failed: the file is as it was
        lockNotHad     // another save held the file too long: nothing was read or written
    };

    // One save of a shared file: under its lock, held from the read to the rename, reads
    // what lies at the path now (at most maxBytes), lets `update` decide from it, and
    // replaces the file safely with what the update writes.
    Result save (const juce::File&, juce::int64 maxBytes, const std::function<Update (SafeFileIO::ReadResult& onDisk)>& update);

    // The words for a save that failed this way, after "could not be saved to <file>".
    juce::String whyNotSaved (Result);
}
