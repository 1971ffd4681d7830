#include "SharedFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SharedFile
{
//==============================================================================
Lock::Lock (const juce::File& sharedFile, int waitMs)
{
    // Beside the path every instance saves through (in the settings folder, where the
    // path may be a link to a file elsewhere): nothing stays behind outside that folder.
    if (! SafeFileIO::makeFolder (sharedFile.getParentDirectory()))
        return;

    const auto lockFile = SafeFileIO::siblingWithPrefix (sharedFile, prefix);
    fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat info {};
    if (fd >= 0 && (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode)))
    {
        ::close (fd);
        fd = -1;
    }
    if (fd < 0)
        return;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMs);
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
            break;   // no locks on this file system: saved as before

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
}

Lock::~Lock()
{
    // Closing the descriptor lets go of the lock.
    if (fd >= 0)
        ::close (fd);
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
