/*
 * Replaces read() and flock() in the linked test program: each wrapper checks a flag that a scoped
 * object sets and otherwise passes the call to the real function. ReadFault records the device and
 * inode of one file, so every descriptor on that file, however it was opened, reads up to a byte
 * budget and then ends or fails. NetworkFileSystemLocks makes exclusive locks on read-only
 * descriptors fail.
 */
#include "SyscallFaults.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" ssize_t __real_read (int, void*, size_t);
extern "C" int __real_flock (int, int);

namespace
{
    std::atomic<bool> readFaultArmed { false };
    dev_t faultDevice = 0;
    ino_t faultInode = 0;
    juce::int64 faultAfter = 0, faultRead = 0;
    int faultError = 0;

    std::atomic<bool> networkLocks { false };
}

extern "C" ssize_t __wrap_read (int fd, void* buffer, size_t size)
{
    if (! readFaultArmed.load())
        return __real_read (fd, buffer, size);

    struct stat info {};
    // Matching by device and inode rather than by path catches every descriptor open on that file.
    if (::fstat (fd, &info) != 0 || info.st_dev != faultDevice || info.st_ino != faultInode)
        return __real_read (fd, buffer, size);

    const auto room = faultAfter - faultRead;
    if (room <= 0)
    {
        if (faultError == 0)
            return 0;
        errno = faultError;
        return -1;
    }

    // Reads are cut to the bytes still allowed. With a budget of 100 and 60 already read, a
    // 4096-byte request returns at most 40. Only bytes actually returned count against the budget.
    const auto n = __real_read (fd, buffer, juce::jmin (size, (size_t) room));
    if (n > 0)
        faultRead += n;
    return n;
}

extern "C" int __wrap_flock (int fd, int operation)
{
    if (networkLocks.load() && (operation & LOCK_EX) != 0 && (::fcntl (fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
    {
        errno = EBADF;
        return -1;
    }
    return __real_flock (fd, operation);
}

namespace vantortest
{
    ReadFault::ReadFault (const juce::File& file, juce::int64 afterBytes, int error)
    {
        struct stat info {};
        ::stat (file.getFullPathName().toRawUTF8(), &info);
        faultDevice = info.st_dev;
        faultInode = info.st_ino;
        faultAfter = afterBytes;
        faultRead = 0;
        faultError = error;
        readFaultArmed = true;
    }

    ReadFault::~ReadFault()   { readFaultArmed = false; }

    NetworkFileSystemLocks::NetworkFileSystemLocks()    { networkLocks = true; }
    NetworkFileSystemLocks::~NetworkFileSystemLocks()   { networkLocks = false; }
}
