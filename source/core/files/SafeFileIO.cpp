#include "SafeFileIO.h"
#include "ContentFingerprint.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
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

    // What a failed open or read means to the user.
    juce::String describeError (int error)
    {
        switch (error)
        {
            case EMFILE:
            case ENFILE:   return "too many files open";
            case ENOMEM:   return "out of memory";
            case EINTR:
            case EAGAIN:   return "reading it was interrupted";
            case EIO:      return "a disk error";
            case EACCES:
            case EPERM:    return "no permission to read it";
            default:       return juce::String::fromUTF8 (std::strerror (error));
        }
    }

    //==============================================================================
    // Reads a regular file through a descriptor opened without blocking: JUCE's own
    // stream opens whatever lies at the path and would wait forever on a pipe. A read
    // that fails, or ends before the size the file had when it was opened, is kept as a
    // failure: a passing error must not pass for a shorter file.
    class RegularFileInput final : public FileInput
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
            while (got < numBytes && error == 0)
            {
                const auto n = ::read (fd, out + got, (size_t) (numBytes - got));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    error = errno;
                else if (n == 0)
                {
                    endedShort = endedShort || position + got < length;
                    break;
                }
                else
                    got += (int) n;
            }
            position += got;
            return got;
        }

        bool failed() const noexcept override   { return error != 0 || endedShort; }

        juce::String whyFailed() const override
        {
            return error != 0 ? describeError (error) : juce::String ("it shrank while being read");
        }

    private:
        int fd;
        juce::int64 length;
        juce::int64 position = 0;
        int error = 0;
        bool endedShort = false;
    };

    //==============================================================================
    std::string parentOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');
        if (slash == std::string::npos)
            return ".";
        return slash == 0 ? std::string ("/") : path.substr (0, slash);
    }

    std::string nameOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');
        return slash == std::string::npos ? path : path.substr (slash + 1);
    }

    std::string childOf (const std::string& folder, const std::string& name)
    {
        return folder == "/" ? folder + name : folder + "/" + name;
    }

    juce::File fileAt (const std::string& path)
    {
        return juce::File (juce::String::fromUTF8 (path.c_str()));
    }

    // The real path of a folder that exists, as the system resolves it.
    bool realFolder (const std::string& path, std::string& real)
    {
        char buffer[PATH_MAX];
        struct stat info {};
        if (::realpath (path.c_str(), buffer) == nullptr || ::stat (buffer, &info) != 0 || ! S_ISDIR (info.st_mode))
            return false;
        real = buffer;
        return true;
    }

    bool isPlainName (const std::string& name)
    {
        return ! name.empty() && name != "." && name != "..";
    }

    // The longest name a file may have in the folder (the usual limit when the folder
    // cannot tell).
    std::size_t nameLimit (const juce::File& folder)
    {
        const auto limit = ::pathconf (pathOf (folder), _PC_NAME_MAX);
        return limit > 0 ? static_cast<std::size_t> (limit) : 255;
    }

    // The target's name, cut at the end of a character where needed, so that a name
    // made of it and `extra` more bytes is one its folder takes.
    juce::String nameWithin (const juce::File& target, std::size_t extra)
    {
        auto name = target.getFileName().toStdString();
        const auto limit = nameLimit (target.getParentDirectory());
        const auto room = limit > extra ? limit - extra : 0;
        if (name.size() > room)
        {
            auto cut = room;
            while (cut > 0 && (static_cast<unsigned char> (name[cut]) & 0xC0) == 0x80)
                --cut;
            name.resize (cut);
        }
        return juce::String::fromUTF8 (name.data(), static_cast<int> (name.size()));
    }

    // The prefix, 16 hex digits and a dash before the target's name.
    const std::size_t temporaryNameExtra = std::strlen (temporaryPrefix) + 17;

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
    // can tell a save in progress from one that was killed. The lock is taken on a
    // descriptor opened for writing: some network file systems lock nothing else.
    // Removed on every path unless it took the target's place.
    class Temporary
    {
    public:
        // `forTarget` false: the file will take a new name, never the target's, and is
        // made as a new file is.
        explicit Temporary (const juce::File& target, bool forTarget = true)
        {
            juce::Random random;
            random.setSeedRandomly();

            // A save keeps what the file it replaces allowed: its permission bits, and its
            // owner and group where this process may give them. Until then the new file
            // is private, so nobody reads the bytes meanwhile.
            struct stat replaced {};
            const bool replacing = forTarget && ::stat (pathOf (target), &replaced) == 0 && S_ISREG (replaced.st_mode);
            const auto tail = nameWithin (target, temporaryNameExtra);

            for (int attempt = 0; attempt < 8 && fd < 0; ++attempt)
            {
                const auto name = juce::String (temporaryPrefix)
                                + juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16)
                                + "-" + tail;
                file = target.getSiblingFile (name);

                fd = ::open (pathOf (file), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
                if (fd < 0)
                {
                    if (errno == EEXIST)
                        continue;
                    return;
                }

                int locked = ::flock (fd, LOCK_EX);
                while (locked != 0 && errno == EINTR)
                    locked = ::flock (fd, LOCK_EX);
                // A file system without locks still saves safely; only the clean-up of a
                // killed save cannot tell it from a running one there, and leaves it.
                const bool noLocksHere = locked != 0 && (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS);

                struct stat info {};
                const bool looked = ::fstat (fd, &info) == 0;
                if ((locked == 0 || noLocksHere) && looked && info.st_nlink > 0)
                {
                    if (replacing)
                        takeAccessOf (replaced, info);
                    return;
                }

                // A clean-up that found it before it was locked removed it: another name.
                // Any other failure ends the save, leaving nothing behind.
                const bool removedByCleanUp = locked == 0 && looked && info.st_nlink == 0;
                if (! removedByCleanUp)
                    ::unlink (pathOf (file));
                closeDescriptor (fd);
                if (! removedByCleanUp)
                    return;
            }
        }

        ~Temporary()
        {
            if (fd >= 0 && ! kept)
                ::unlink (pathOf (file));
            closeDescriptor (fd);
        }

        bool isOpen() const noexcept   { return fd >= 0; }

        // A second descriptor for the writer, who closes it; the lock stays with ours.
        int writeDescriptor() const noexcept   { return ::fcntl (fd, F_DUPFD_CLOEXEC, 0); }

        // Whether the file, read back, holds exactly `size` bytes with this fingerprint.
        bool holds (juce::int64 size, juce::uint64 expected) const
        {
            struct stat info {};
            if (::fstat (fd, &info) != 0 || (juce::int64) info.st_size != size)
                return false;

            ContentFingerprint readBack;
            char chunk[65536];
            for (juce::int64 offset = 0; offset < size;)
            {
                const auto n = ::pread (fd, chunk, sizeof (chunk), (off_t) offset);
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

        // Takes a name nothing has (errno EEXIST when something has it).
        bool moveToNew (const juce::File& target)
        {
            kept = renameWithoutReplacing (file, target);
            if (kept)
                syncFolder (target.getParentDirectory());
            return kept;
        }

    private:
        // Owner and group first: giving a file away clears bits that the mode then sets.
        void takeAccessOf (const struct stat& replaced, const struct stat& made)
        {
            if (replaced.st_uid != made.st_uid || replaced.st_gid != made.st_gid)
                if (::fchown (fd, replaced.st_uid, replaced.st_gid) != 0 && replaced.st_gid != made.st_gid)
                    (void) ::fchown (fd, (uid_t) -1, replaced.st_gid);
            (void) ::fchmod (fd, replaced.st_mode & 07777);
        }

        // The new name lasts a power cut only once the folder itself is on the disk.
        static void syncFolder (const juce::File& folder)
        {
            const int folderFd = ::open (pathOf (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folderFd >= 0)
            {
                ::fsync (folderFd);
                ::close (folderFd);
            }
        }

        juce::File file;
        int fd = -1;
        bool kept = false;
    };

}

//==============================================================================
Target resolve (const juce::File& file)
{
    Target t;
    t.file = file;
    auto current = file.getFullPathName().toStdString();

    const auto notOurs = [&t] (const char* why)
    {
        t.kind = Target::Kind::notOurs;
        t.why = why;
        return t;
    };

    for (int hops = 0;; ++hops)
    {
        struct stat info {};
        if (::lstat (current.c_str(), &info) != 0)
        {
            const int error = errno;
            if (! t.throughLink)
            {
                if (error == ENOENT)
                    return t;
                t.kind = Target::Kind::unknown;
                t.why = describeError (error);
                return t;
            }

            // A link to a file not made yet counts only in a folder that exists.
            std::string folder;
            const auto name = nameOf (current);
            if (error == ENOENT && isPlainName (name) && realFolder (parentOf (current), folder))
            {
                t.file = fileAt (childOf (folder, name));
                return t;
            }
            return notOurs ("a link into a missing folder");
        }

        if (! S_ISLNK (info.st_mode))
        {
            if (S_ISREG (info.st_mode))
                t.kind = Target::Kind::regular;
            else if (t.throughLink)
                return notOurs (S_ISDIR (info.st_mode) ? "a link to a folder" : "a link to a device or a pipe");
            else if (S_ISDIR (info.st_mode))
            {
                t.kind = Target::Kind::folder;
                t.why = "a folder is in its place";
            }
            else
            {
                t.kind = Target::Kind::otherKind;
                t.why = "a device or a pipe is in its place";
            }

            std::string folder;
            if (t.throughLink && realFolder (parentOf (current), folder))
                t.file = fileAt (childOf (folder, nameOf (current)));
            return t;
        }

        if (hops >= 40)
            return notOurs ("a loop of links");

        char text[PATH_MAX];
        const auto n = ::readlink (current.c_str(), text, sizeof (text) - 1);
        if (n <= 0)
        {
            t.kind = Target::Kind::unknown;
            t.why = describeError (n < 0 ? errno : EINVAL);
            return t;
        }
        text[n] = 0;
        t.throughLink = true;

        // A relative link is followed from the folder the link really lies in, as the
        // system follows it, not along the path's text.
        if (text[0] == '/')
        {
            current = text;
            continue;
        }
        std::string folder;
        if (! realFolder (parentOf (current), folder))
            return notOurs ("a link into a missing folder");
        current = childOf (folder, text);
    }
}

std::unique_ptr<FileInput> openForReading (const juce::File& file, juce::int64 maxBytes, Found& found, juce::String& why)
{
    const auto target = resolve (file);
    why = target.why;
    switch (target.kind)
    {
        case Target::Kind::nothing:    found = Found::missing;   return {};
        case Target::Kind::folder:     found = Found::folder;    return {};
        case Target::Kind::otherKind:  found = Found::otherKind; return {};
        case Target::Kind::notOurs:    found = Found::notOurs;   return {};
        case Target::Kind::unknown:    found = Found::notRead;   return {};
        case Target::Kind::regular:    break;
    }

    // Not blocking, in case a pipe takes the file's place between the look and the open.
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt)
    {
        fd = ::open (pathOf (target.file), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno != EINTR)
            break;
    }
    if (fd < 0)
    {
        found = errno == ENOENT ? Found::missing : Found::notRead;
        why = describeError (errno);
        return {};
    }

    struct stat info {};
    found = Found::file;
    if (::fstat (fd, &info) != 0)
    {
        found = Found::notRead;
        why = describeError (errno);
    }
    else if (! S_ISREG (info.st_mode))
    {
        found = target.throughLink ? Found::notOurs : Found::otherKind;
        why = target.throughLink ? "a link to a device or a pipe" : "a device or a pipe is in its place";
    }
    else if ((juce::int64) info.st_size > maxBytes)
    {
        found = Found::tooLarge;
        why = "it is larger than such a file can be";
    }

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
    const auto in = openForReading (file, maxBytes, result.found, result.why);
    if (in == nullptr)
        return result;

    const auto length = in->getTotalLength();
    if (length <= 0)
        return result;

    try
    {
        result.bytes.setSize ((size_t) length);
    }
    catch (const std::bad_alloc&)
    {
        result.found = Found::notRead;
        result.why = describeError (ENOMEM);
        return result;
    }

    const auto got = in->read (result.bytes.getData(), (int) length);
    if (in->failed() || got != (int) length)
    {
        result.found = Found::notRead;
        result.why = in->whyFailed();
        result.bytes.reset();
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
    // The path itself is renamed, in its own folder: a link, never what it leads to.
    const auto base = file.getFileName() + ".unreadable-"
                    + juce::Time::getCurrentTime().formatted ("%Y-%m-%d-%H%M%S");

    for (int n = 1; n < 1000; ++n)
    {
        const auto aside = file.getSiblingFile (n == 1 ? base : base + "-" + juce::String (n));
        if (renameWithoutReplacing (file, aside))
            return aside;
        if (errno != EEXIST)
            break;
    }
    return {};
}

juce::File copyAside (const juce::File& file, const juce::String& what)
{
    const auto found = read (file, std::numeric_limits<int>::max());
    if (found.found != Found::file)
        return {};

    const auto base = file.getFileName() + "." + what + "-" + juce::Time::getCurrentTime().formatted ("%Y-%m-%d-%H%M%S");
    for (int n = 1; n < 1000; ++n)
    {
        const auto copy = file.getSiblingFile (n == 1 ? base : base + "-" + juce::String (n));
        struct stat info {};
        if (::lstat (pathOf (copy), &info) == 0)
            continue;
        return replaceWith (found.bytes, copy) ? copy : juce::File();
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
    const auto target = resolve (file);
    if (target.kind != Target::Kind::regular && target.kind != Target::Kind::nothing)
        return false;

    // The path's own folder (the settings folder at the first start) is made; a link
    // leads only where a folder already is.
    if (! target.throughLink && ! makeFolder (target.file.getParentDirectory()))
        return false;

    Temporary temp (target.file);
    if (! temp.isOpen())
        return false;

    CheckedOutput out (temp.writeDescriptor());
    if (! writer (out) || ! out.finish())
        return false;

    return temp.holds (out.position, out.fingerprint.value()) && temp.moveOver (target.file);
}

juce::File createNew (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writer)
{
    const auto folder = file.getParentDirectory();
    if (! makeFolder (folder))
        return {};

    Temporary temp (file, false);
    if (! temp.isOpen())
        return {};

    CheckedOutput out (temp.writeDescriptor());
    if (! writer (out) || ! out.finish() || ! temp.holds (out.position, out.fingerprint.value()))
        return {};

    // "<name> 2<extension>", "<name> 3<extension>", ... while the name is taken.
    const auto stem = file.getFileNameWithoutExtension(), extension = file.getFileExtension();
    for (int n = 1; n < 1000; ++n)
    {
        const auto candidate = n == 1 ? file : folder.getChildFile (stem + " " + juce::String (n) + extension);
        if (temp.moveToNew (candidate))
            return candidate;
        if (errno != EEXIST)
            break;
    }
    return {};
}

juce::File siblingWithPrefix (const juce::File& target, const juce::String& prefix)
{
    return target.getSiblingFile (prefix + nameWithin (target, std::strlen (prefix.toRawUTF8())));
}

bool makeFolder (const juce::File& folder)
{
    // A folder another instance made at the same moment is as good as one made here.
    if (folder.isDirectory())
        return true;
    const auto parent = folder.getParentDirectory();
    if (parent != folder && ! makeFolder (parent))
        return false;
    return ::mkdir (pathOf (folder), 0777) == 0 || (errno == EEXIST && folder.isDirectory());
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
        // Opened for writing, as the save that made it locked it.
        const int fd = ::open (pathOf (entry), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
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

        const auto target = resolve (entry);
        if (! target.throughLink || (target.kind != Target::Kind::regular && target.kind != Target::Kind::nothing))
            continue;
        const auto targetFolder = target.file.getParentDirectory();
        if (targetFolder != folder && targetFolder.isDirectory())
            elsewhere.addIfNotAlreadyThere (targetFolder);
    }
    for (const auto& other : elsewhere)
        removeStaleTemporariesIn (other);
}
}
