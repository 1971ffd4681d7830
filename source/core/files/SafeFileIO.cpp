#include "SafeFileIO.h"
#include "ContentFingerprint.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFileIO
{
namespace
{
    const char* pathOf (const juce::File& f)   { return f.getFullPathName().toRawUTF8(); }

    void closeDescriptor (int& fd)
    {
        if (fd >= 0)
            ::close (fd);
        fd = -1;
    }

    //==============================================================================
    // Reads a regular file through a descriptor opened without blocking: JUCE's own
    // stream opens whatever lies at the path and would wait forever on a pipe.
    class RegularFileInput final : public juce::InputStream
    {
    public:
        RegularFileInput (int descriptor, juce::int64 size) : fd (descriptor), length (size) {}
        ~RegularFileInput() override   { closeDescriptor (fd); }

        juce::int64 getTotalLength() override   { return length; }
        bool isExhausted() override             { return position >= length; }
        juce::int64 getPosition() override      { return position; }

        bool setPosition (juce::int64 newPosition) override
        {
            if (::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
                return false;
            position = newPosition;
            return true;
        }

        int read (void* dest, int numBytes) override
        {
            auto* out = static_cast<char*> (dest);
            int got = 0;
            while (got < numBytes)
            {
                const auto n = ::read (fd, out + got, (size_t) (numBytes - got));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got += (int) n;
            }
            position += got;
            return got;
        }

    private:
        int fd;
        juce::int64 length;
        juce::int64 position = 0;
    };

    Found kindAt (const char* path, struct stat& info)
    {
        if (::stat (path, &info) != 0)
            return (errno == ENOENT || errno == ENOTDIR) ? Found::missing : Found::unopenable;
        if (S_ISDIR (info.st_mode))
            return Found::folder;
        return S_ISREG (info.st_mode) ? Found::file : Found::otherKind;
    }

    //==============================================================================
    // Writes through a descriptor and checks every write, so a short write (a full
    // disk) is seen where it happens; JUCE 7.0.5's file stream loses it in flush().
    class CheckedOutput final : public juce::OutputStream
    {
    public:
        explicit CheckedOutput (int descriptor) : fd (descriptor) {}

        bool write (const void* data, size_t size) override
        {
            if (failed)
                return false;

            fingerprint.add (data, size);
            position += (juce::int64) size;

            if (used + size <= sizeof (buffer))
            {
                std::memcpy (buffer + used, data, size);
                used += size;
                return true;
            }

            return drain() && writeAll (data, size);
        }

        void flush() override   { drain(); }
        bool setPosition (juce::int64) override   { return false; }
        juce::int64 getPosition() override        { return position; }

        // Everything written reached the disk: every byte handed to the system, then
        // synced, then the descriptor closed, each step checked.
        bool finish()
        {
            const bool synced = drain() && ::fsync (fd) == 0;
            const bool closed = ::close (fd) == 0;
            fd = -1;
            return synced && closed && ! failed;
        }

        ~CheckedOutput() override   { closeDescriptor (fd); }

        ContentFingerprint fingerprint;
        juce::int64 position = 0;

    private:
        bool drain()
        {
            const auto n = std::exchange (used, (size_t) 0);
            return n == 0 || writeAll (buffer, n);
        }

        bool writeAll (const void* data, size_t size)
        {
            const auto* p = static_cast<const char*> (data);
            while (size > 0 && ! failed)
            {
                const auto n = ::write (fd, p, size);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    failed = true;
                else
                {
                    p += n;
                    size -= (size_t) n;
                }
            }
            return ! failed;
        }

        int fd;
        bool failed = false;
        size_t used = 0;
        char buffer[65536];
    };

    //==============================================================================
    // The temporary file beside a target: made new (never an existing file), locked for
    // as long as it exists under its temporary name, so the clean-up at the next start
    // can tell a save in progress from one that was killed. Removed unless it took the
    // target's place.
    class Temporary
    {
    public:
        explicit Temporary (const juce::File& target)
        {
            juce::Random random;
            random.setSeedRandomly();

            for (int attempt = 0; attempt < 8 && lockFd < 0; ++attempt)
            {
                const auto name = juce::String (temporaryPrefix)
                                + juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16)
                                + "-" + target.getFileName();
                file = target.getSiblingFile (name);

                writeFd = ::open (pathOf (file), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (writeFd < 0)
                {
                    if (errno == EEXIST)
                        continue;
                    return;
                }

                lockFd = ::open (pathOf (file), O_RDONLY | O_CLOEXEC);
                struct stat info {};
                // A clean-up that found it before it was locked removed it: try another name.
                if (lockFd < 0 || ::flock (lockFd, LOCK_EX) != 0 || ::fstat (lockFd, &info) != 0 || info.st_nlink == 0)
                {
                    closeDescriptor (writeFd);
                    closeDescriptor (lockFd);
                }
            }
        }

        ~Temporary()
        {
            if (lockFd >= 0 && ! kept)
                ::unlink (pathOf (file));
            closeDescriptor (writeFd);
            closeDescriptor (lockFd);
        }

        bool isOpen() const noexcept   { return lockFd >= 0 && writeFd >= 0; }

        // Hands the writing end to the caller, who closes it.
        int takeWriteDescriptor() noexcept   { return std::exchange (writeFd, -1); }

        // Whether the file, read back, holds exactly `size` bytes with this fingerprint.
        bool holds (juce::int64 size, juce::uint64 expected) const
        {
            struct stat info {};
            if (::fstat (lockFd, &info) != 0 || (juce::int64) info.st_size != size)
                return false;

            ContentFingerprint readBack;
            char chunk[65536];
            for (juce::int64 offset = 0; offset < size;)
            {
                const auto n = ::pread (lockFd, chunk, sizeof (chunk), (off_t) offset);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                readBack.add (chunk, (size_t) n);
                offset += n;
            }
            return readBack.value() == expected;
        }

        bool moveOver (const juce::File& target)
        {
            kept = ::rename (pathOf (file), pathOf (target)) == 0;
            if (kept)
                syncFolder (target.getParentDirectory());
            return kept;
        }

    private:
        // The new name lasts a power cut only once the folder itself is on the disk.
        static void syncFolder (const juce::File& folder)
        {
            const int fd = ::open (pathOf (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0)
            {
                ::fsync (fd);
                ::close (fd);
            }
        }

        juce::File file;
        int writeFd = -1, lockFd = -1;
        bool kept = false;
    };

    // Renames without ever replacing a file that already has the new name.
    bool renameWithoutReplacing (const juce::File& from, const juce::File& to)
    {
       #if defined (__linux__) && defined (RENAME_NOREPLACE)
        if (::renameat2 (AT_FDCWD, pathOf (from), AT_FDCWD, pathOf (to), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
       #elif defined (__APPLE__)
        if (::renamex_np (pathOf (from), pathOf (to), RENAME_EXCL) == 0)
            return true;
        if (errno != ENOTSUP)
            return false;
       #endif
        // A file system without that call: a second name for the file, then the first
        // one removed; a link fails when the name is taken.
        if (::link (pathOf (from), pathOf (to)) == 0)
        {
            if (::unlink (pathOf (from)) == 0)
                return true;
            ::unlink (pathOf (to));
            return false;
        }
        if (errno == EEXIST)
            return false;

        struct stat info {};
        if (::lstat (pathOf (to), &info) == 0)
        {
            errno = EEXIST;
            return false;
        }
        return ::rename (pathOf (from), pathOf (to)) == 0;
    }
}

//==============================================================================
juce::File resolveLinks (const juce::File& file)
{
    auto current = file;
    for (int hops = 0; hops < 32; ++hops)
    {
        struct stat info {};
        if (::lstat (pathOf (current), &info) != 0 || ! S_ISLNK (info.st_mode))
            return current;

        char target[4096];
        const auto n = ::readlink (pathOf (current), target, sizeof (target) - 1);
        if (n <= 0)
            return current;
        target[n] = 0;

        const auto text = juce::String::fromUTF8 (target, (int) n);
        current = juce::File::isAbsolutePath (text) ? juce::File (text)
                                                    : current.getParentDirectory().getChildFile (text);
    }
    return current;
}

std::unique_ptr<juce::InputStream> openForReading (const juce::File& file, juce::int64 maxBytes, Found& found)
{
    const auto target = resolveLinks (file);
    struct stat info {};
    found = kindAt (pathOf (target), info);
    if (found != Found::file)
        return {};

    // Not blocking, in case a pipe takes the file's place between the look and the open.
    const int fd = ::open (pathOf (target), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        found = errno == ENOENT ? Found::missing : Found::unopenable;
        return {};
    }

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        found = Found::otherKind;
    else if ((juce::int64) info.st_size > maxBytes)
        found = Found::tooLarge;

    if (found != Found::file)
    {
        ::close (fd);
        return {};
    }
    return std::make_unique<RegularFileInput> (fd, (juce::int64) info.st_size);
}

ReadResult read (const juce::File& file, juce::int64 maxBytes)
{
    ReadResult result;
    const auto in = openForReading (file, maxBytes, result.found);
    if (in == nullptr)
        return result;

    const auto length = in->getTotalLength();
    if (length > 0)
    {
        result.bytes.setSize ((size_t) length);
        const auto got = in->read (result.bytes.getData(), (int) length);
        // A file that shrank while being read is taken as far as it was read.
        result.bytes.setSize ((size_t) juce::jmax (0, got));
    }
    return result;
}

juce::MemoryBlock readWhole (const juce::File& file, juce::int64 maxBytes)
{
    return read (file, maxBytes).bytes;
}

//==============================================================================
juce::File moveAside (const juce::File& file)
{
    const auto target = resolveLinks (file);
    const auto base = target.getFileName() + ".unreadable-"
                    + juce::Time::getCurrentTime().formatted ("%Y-%m-%d-%H%M%S");

    for (int n = 1; n < 1000; ++n)
    {
        const auto aside = target.getSiblingFile (n == 1 ? base : base + "-" + juce::String (n));
        if (renameWithoutReplacing (target, aside))
            return aside;
        if (errno != EEXIST)
            break;
    }
    return {};
}

//==============================================================================
bool replaceWith (const juce::MemoryBlock& block, const juce::File& file)
{
    return replaceWith (file, [&block] (juce::OutputStream& out)
    {
        return block.getSize() == 0 || out.write (block.getData(), block.getSize());
    });
}

bool replaceWith (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writer)
{
    const auto target = resolveLinks (file);
    if (target.isDirectory())
        return false;

    if (! target.getParentDirectory().createDirectory().wasOk())
        return false;

    Temporary temp (target);
    if (! temp.isOpen())
        return false;

    CheckedOutput out (temp.takeWriteDescriptor());
    if (! writer (out) || ! out.finish())
        return false;

    return temp.holds (out.position, out.fingerprint.value()) && temp.moveOver (target);
}

bool replaceIfDifferent (const juce::MemoryBlock& block, const juce::File& file)
{
    const auto onDisk = read (file, (juce::int64) block.getSize());
    if (onDisk.found == Found::file && onDisk.bytes.getSize() == block.getSize()
        && (block.isEmpty() || std::memcmp (onDisk.bytes.getData(), block.getData(), block.getSize()) == 0))
        return true;

    return replaceWith (block, file);
}

//==============================================================================
namespace
{
    bool isOurTemporary (const juce::File& entry)
    {
        return entry.getFileName().startsWith (temporaryPrefix);
    }

    void removeIfStale (const juce::File& entry)
    {
        const int fd = ::open (pathOf (entry), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return;

        struct stat info {};
        // A save that still runs holds its lock; a killed one lost it with its process.
        if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && ::flock (fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink (pathOf (entry));
        ::close (fd);
    }

    void removeStaleTemporariesIn (const juce::File& folder)
    {
        for (const auto& entry : folder.findChildFiles (juce::File::findFiles, false, juce::String (temporaryPrefix) + "*"))
            removeIfStale (entry);
    }
}

void removeStaleTemporaries (const juce::File& folder)
{
    // One listing of the folder: our temporaries go if stale, and a stored file may be a
    // link to a file elsewhere, whose saves leave their temporary files beside it.
    juce::Array<juce::File> elsewhere;
    for (const auto& entry : folder.findChildFiles (juce::File::findFiles, false))
    {
        if (isOurTemporary (entry))
        {
            removeIfStale (entry);
            continue;
        }
        if (entry.getFileName().startsWithChar ('.'))
            continue;

        const auto targetFolder = resolveLinks (entry).getParentDirectory();
        if (targetFolder != folder && targetFolder.isDirectory())
            elsewhere.addIfNotAlreadyThere (targetFolder);
    }
    for (const auto& other : elsewhere)
        removeStaleTemporariesIn (other);
}
}
