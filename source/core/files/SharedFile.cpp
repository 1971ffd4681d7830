#include "SharedFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SharedFile
{
//==============================================================================
namespace
{
    // Savers in this process are kept apart here, whatever lies at the lock file's path:
    // some file systems (NFS) turn `flock` into record locks, which every descriptor of
    // one process shares, and a path where no lock file can be had gives no lock at all.
    class ProcessLocks
    {
    public:
        bool take (const juce::String& path, std::chrono::steady_clock::time_point deadline)
        {
            std::unique_lock<std::mutex> g (lock);
            return changed.wait_until (g, deadline, [&] { return held.insert (path).second; });
        }

        void give (const juce::String& path)
        {
            {
                const std::lock_guard<std::mutex> g (lock);
                held.erase (path);
            }
            changed.notify_all();
        }

    private:
        std::mutex lock;
        std::condition_variable changed;
        std::set<juce::String> held;
    };

    ProcessLocks& processLocks()
    {
        static ProcessLocks locks;
        return locks;
    }

    int openRegular (const juce::File& file, int flags)
    {
        // Opening a device or a pipe can itself do something: only a regular file, or
        // nothing yet, is opened.
        struct stat found {};
        if (::stat (file.getFullPathName().toRawUTF8(), &found) == 0 && ! S_ISREG (found.st_mode))
            return -1;

        const auto fd = ::open (file.getFullPathName().toRawUTF8(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        struct stat info {};
        if (fd >= 0 && (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode)))
        {
            ::close (fd);
            return -1;
        }
        return fd;
    }

    // A lock file left by another user, or a link to one, may not be opened for
    // writing; `flock` needs only a descriptor, so it is locked through one opened for
    // reading. Nothing is made through a link.
    int openLockFile (const juce::File& lockFile)
    {
        const auto fd = openRegular (lockFile, O_RDWR | O_CREAT | O_NOFOLLOW);
        return fd >= 0 ? fd : openRegular (lockFile, O_RDONLY);
    }
}

Lock::Lock (const juce::File& sharedFile, int waitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMs);

    // Beside the path every instance saves through (in the settings folder, where the
    // path may be a link to a file elsewhere): nothing stays behind outside that folder.
    const auto lockFile = SafeFileIO::siblingWithPrefix (sharedFile, prefix);
    if (! processLocks().take (lockFile.getFullPathName(), deadline))
    {
        current = State::notHad;
        return;
    }
    processPath = lockFile.getFullPathName();

    // Without a lock file, or without locks on its file system, only the lock of the
    // process holds: saves from other processes go on as they always did.
    current = State::withoutLock;
    if (! SafeFileIO::makeFolder (sharedFile.getParentDirectory()))
        return;

    fd = openLockFile (lockFile);
    if (fd < 0)
        return;

    auto pause = std::chrono::milliseconds (1);
    for (;;)
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
        {
            current = State::held;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            break;   // no locks on this file system

        if (std::chrono::steady_clock::now() >= deadline)
        {
            current = State::notHad;
            break;
        }
        std::this_thread::sleep_for (pause);
        pause = std::min (pause * 2, std::chrono::milliseconds (16));
    }

    ::close (fd);
    fd = -1;
    if (current == State::notHad)
        release();
}

void Lock::release()
{
    if (processPath.isNotEmpty())
        processLocks().give (processPath);
    processPath.clear();
}

Lock::~Lock()
{
    // Closing the descriptor lets go of the lock; the process's lock goes after it.
    if (fd >= 0)
        ::close (fd);
    release();
}

//==============================================================================
namespace
{
    juce::uint8 byteAt (const juce::MemoryBlock& b, std::size_t i) noexcept
    {
        return i < b.getSize() ? static_cast<juce::uint8> (b[i]) : 0;
    }
}

bool differs (const Part& part, const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    for (const auto& range : part)
    {
        const auto end = range.offset + range.size;
        const auto inBoth = juce::jmin (end, a.getSize(), b.getSize());
        if (range.offset < inBoth && std::memcmp (a.begin() + range.offset, b.begin() + range.offset, inBoth - range.offset) != 0)
            return true;
        for (auto i = juce::jmax (range.offset, inBoth); i < end; ++i)
            if (byteAt (a, i) != byteAt (b, i))
                return true;
    }
    return false;
}

bool putChangedParts (juce::MemoryBlock& onDisk, const juce::MemoryBlock& mine, const std::vector<Part>& parts,
                      const std::function<bool (std::size_t)>& changed)
{
    bool took = false;
    for (std::size_t p = 0; p < parts.size(); ++p)
    {
        if (! changed (p))
            continue;

        for (const auto& range : parts[p])
        {
            const auto end = range.offset + range.size;
            if (onDisk.getSize() < end)
                onDisk.setSize (end, true);
            // What `mine` does not reach reads as zero, as in differs().
            const auto inMine = juce::jlimit (range.offset, end, mine.getSize());
            if (inMine > range.offset)
                std::memcpy (onDisk.begin() + range.offset, mine.begin() + range.offset, inMine - range.offset);
            if (end > inMine)
                std::memset (onDisk.begin() + inMine, 0, end - inMine);
        }
        took = true;
    }
    return took;
}

//==============================================================================
Update Update::write (juce::MemoryBlock bytes)
{
    auto held = std::make_shared<juce::MemoryBlock> (std::move (bytes));
    return write ([held] (juce::OutputStream& out) { return held->isEmpty() || out.write (held->getData(), held->getSize()); });
}

Result save (const juce::File& file, juce::int64 maxBytes, const std::function<Update (SafeFileIO::ReadResult&)>& update)
{
    const Lock lock (file);
    if (! lock.mayWrite())
        return Result::lockNotHad;

    auto onDisk = SafeFileIO::read (file, maxBytes);
    const auto decided = update (onDisk);
    switch (decided.kind)
    {
        case Update::Kind::leave:  return Result::left;
        case Update::Kind::fail:   return Result::failed;
        case Update::Kind::write:  break;
    }
    return SafeFileIO::replaceWith (file, decided.writer) ? Result::written : Result::failed;
}

juce::String whyNotSaved (Result result)
{
    return result == Result::lockNotHad ? " (another save held it for too long)" : "";
}
}
