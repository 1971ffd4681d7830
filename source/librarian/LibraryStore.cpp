#include "LibraryStore.h"

#include <cstring>

#include "core/files/ContentFingerprint.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SharedFile.h"
#include "core/programs/DSI_Program.h"

namespace
{
    constexpr int programBytes = ProgramLayout::size;

    template <typename Block>
    const juce::uint8* programAt (const Block& block, int i) noexcept
    {
        return static_cast<const juce::uint8*> (block.getData()) + static_cast<size_t> (i) * programBytes;
    }

    template <typename Block>
    int programCount (const Block& block) noexcept
    {
        return static_cast<int> (block.getSize() / programBytes);
    }

    // The bytes of the whole programs a library file of this size holds after its marker.
    size_t wholeProgramBytes (size_t fileSize) noexcept
    {
        return (fileSize - LibraryFile::markerBytes) / programBytes * programBytes;
    }

    // The bytes that most often tell two programs apart come first (category, name),
    // so a linear search rejects most programs after a few bytes.
    bool sameProgram (const juce::uint8* a, const juce::uint8* b) noexcept
    {
        constexpr int category = ProgramLayout::categoryByte;
        constexpr int name = ProgramLayout::nameByte;

        return a[category] == b[category] && a[name] == b[name] && a[name + 3] == b[name + 3]
            && std::memcmp (a, b, programBytes) == 0;
    }

    // A 64-bit hash of one program: four independent lanes over 8-byte words, so the
    // multiplications overlap, folded together at the end.
    juce::uint64 hashProgram (const juce::uint8* p) noexcept
    {
        constexpr juce::uint64 k = 0x9E3779B97F4A7C15ull;
        juce::uint64 lane[4] = { 0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                                 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull };

        for (int i = 0; i < programBytes; i += 32)
        {
            for (int l = 0; l < 4; ++l)
            {
                juce::uint64 w;
                std::memcpy (&w, p + i + l * 8, sizeof (w));
                lane[l] = (lane[l] ^ w) * k;
                lane[l] ^= lane[l] >> 29;
            }
        }

        auto h = lane[0] ^ (lane[1] * 31) ^ (lane[2] * 131) ^ (lane[3] * 1031);
        h ^= h >> 32;
        h *= k;
        return h ^ (h >> 29);
    }

    // Fills `out` with the numbers of the programs no earlier one is identical to, in
    // order: an open-addressing table by hash, each hash match confirmed byte by byte so
    // unequal programs are never merged. The table is the caller's, reused.
    template <typename Slot>
    void findDistinct (const juce::uint8* programs, int count, std::vector<Slot>& table, std::vector<int>& out)
    {
        size_t n = 16;
        while (n < static_cast<size_t> (count) * 2)
            n <<= 1;

        table.assign (n, Slot {});
        const size_t mask = n - 1;
        out.clear();

        for (int k = 0; k < count; ++k)
        {
            const auto* program = programs + static_cast<size_t> (k) * programBytes;
            const auto h = hashProgram (program);

            for (auto i = static_cast<size_t> (h) & mask;; i = (i + 1) & mask)
            {
                auto& slot = table[i];

                if (slot.program == nullptr)
                {
                    slot = { h, program };
                    out.push_back (k);
                    break;
                }

                if (slot.hash == h && std::memcmp (slot.program, program, programBytes) == 0)
                    break;
            }
        }
    }

    juce::String nameOf (const juce::uint8* program)
    {
        juce::juce_wchar chars[ProgramLayout::nameLength + 1] = {};

        for (int j = 0; j < ProgramLayout::nameLength; ++j)
        {
            const auto byte = program != nullptr ? program[ProgramLayout::nameByte + j] : 0;
            chars[j] = (byte >= 32 && byte <= 127) ? static_cast<juce::juce_wchar> (byte) : 'A';
        }

        return juce::String (juce::CharPointer_UTF32 (chars));
    }
}

//==============================================================================
ProgramBlock& ProgramBlock::operator= (const juce::MemoryBlock& bytes)
{
    used = 0;
    append (bytes.getData(), bytes.getSize());
    return *this;
}

void ProgramBlock::reserve (size_t capacity)
{
    if (capacity <= storage.getSize())
        return;

    // Growing by half again at least keeps a run of single appends from copying the
    // whole library each time.
    storage.setSize (juce::jmax (capacity, storage.getSize() + storage.getSize() / 2));
}

void ProgramBlock::setSize (size_t newSize)
{
    reserve (newSize);

    if (newSize > used)
        std::memset (static_cast<juce::uint8*> (storage.getData()) + used, 0, newSize - used);

    used = newSize;
}

void ProgramBlock::append (const void* bytes, size_t count)
{
    if (count == 0)
        return;

    reserve (used + count);
    std::memcpy (static_cast<juce::uint8*> (storage.getData()) + used, bytes, count);
    used += count;
}

void ProgramBlock::removeSection (size_t start, size_t count)
{
    if (start >= used)
        return;

    count = juce::jmin (count, used - start);
    auto* data = static_cast<juce::uint8*> (storage.getData());
    std::memmove (data + start, data + start + count, used - start - count);
    used -= count;
}

void ProgramBlock::reset()
{
    storage.reset();
    used = 0;
}

void ProgramBlock::swapWith (juce::MemoryBlock& other) noexcept
{
    storage.swapWith (other);
    other.setSize (used);
    used = storage.getSize();
}

bool ProgramBlock::matches (const void* bytes, size_t count) const noexcept
{
    return count == used && (used == 0 || std::memcmp (storage.getData(), bytes, used) == 0);
}

//==============================================================================
void addProgramIfNew (juce::MemoryBlock& block, const void* entry, size_t size)
{
    if (size != static_cast<size_t> (programBytes))
        return;

    const auto* program = static_cast<const juce::uint8*> (entry);

    for (int i = 0, n = programCount (block); i < n; ++i)
        if (sameProgram (programAt (block, i), program))
            return;

    block.append (entry, size);
}

bool programNameMatches (const juce::MemoryBlock& block, int i, const void* entry)
{
    if (i < 0 || i >= programCount (block))
        return false;

    return std::memcmp (programAt (block, i) + ProgramLayout::nameByte,
                        static_cast<const juce::uint8*> (entry) + ProgramLayout::nameByte, 17) == 0;
}

juce::String programNameAt (const juce::MemoryBlock& block, int i)
{
    return nameOf (i >= 0 && i < programCount (block) ? programAt (block, i) : nullptr);
}

juce::String programNameAt (const ProgramBlock& block, int i)
{
    return nameOf (i >= 0 && i < programCount (block) ? programAt (block, i) : nullptr);
}

//==============================================================================
const juce::uint8* LibraryStore::entry (int i) const noexcept
{
    return (i >= 0 && i < size()) ? programAt (entries, i) : nullptr;
}

int LibraryStore::categoryOf (int i) const noexcept
{
    const auto* p = entry (i);
    return p != nullptr ? p[ProgramLayout::categoryByte] : -1;
}

void LibraryStore::stage (const juce::uint8* programs, int count)
{
    // The programs to stage may be the staged ones themselves, which sizing the staging
    // block would move.
    const auto* staged = static_cast<const juce::uint8*> (pending.getData());
    const bool fromStaging = pending.getSize() > 0 && programs < staged + pending.getSize()
                             && staged < programs + static_cast<size_t> (count) * programBytes;
    juce::MemoryBlock copy;

    if (fromStaging)
    {
        copy.append (programs, static_cast<size_t> (count) * programBytes);
        programs = static_cast<const juce::uint8*> (copy.getData());
    }

    // The distinct programs are found first, so each is copied once into a staging
    // block sized for them alone.
    findDistinct (programs, count, hashSlots, kept);

    pending.setSize (kept.size() * programBytes);
    auto* out = static_cast<juce::uint8*> (pending.getData());

    for (size_t j = 0; j < kept.size(); ++j)
        std::memcpy (out + j * programBytes, programs + static_cast<size_t> (kept[j]) * programBytes, programBytes);
}

void LibraryStore::addFromBytes (const void* bytes, size_t size, int headerLength)
{
    if (bytes == nullptr || headerLength < 0 || size < static_cast<size_t> (headerLength))
        return;

    const auto length = size - static_cast<size_t> (headerLength);

    if (length < static_cast<size_t> (programBytes))
        return;

    stage (static_cast<const juce::uint8*> (bytes) + headerLength, static_cast<int> (length / programBytes));
}

void LibraryStore::addFromBank (const juce::Array<juce::uint8>& slots, int count)
{
    if (count <= 0)
        return;

    std::vector<juce::uint8> programs (static_cast<size_t> (count) * programBytes, 0);
    std::memcpy (programs.data(), slots.begin(),
                 static_cast<size_t> (juce::jmin (slots.size(), count * programBytes)));
    stage (programs.data(), count);
}

bool LibraryStore::commitPending (bool append)
{
    if (pendingSize() < 1)
        return false;

    if (! append)
        entries.setSize (0);

    entries.append (pending.getData(), static_cast<size_t> (pendingSize()) * programBytes);
    return true;
}

//==============================================================================
bool LibraryStore::contains (const void* program) const noexcept
{
    const auto* p = static_cast<const juce::uint8*> (program);

    for (int i = 0, n = size(); i < n; ++i)
        if (sameProgram (programAt (entries, i), p))
            return true;

    return false;
}

int LibraryStore::addProgram (const juce::String& name, const juce::MemoryBlock& program)
{
    ProgramData bytes = DSI_Program::initProgram();

    if (program.getSize() == static_cast<size_t> (programBytes))
        std::memcpy (bytes.data(), program.getData(), programBytes);

    const auto fitted = DSI_Program::fitName (name);
    for (int j = 0; j < ProgramLayout::nameLength; ++j)
        bytes[static_cast<size_t> (ProgramLayout::nameByte + j)] = DSI_Program::nameByteFor (fitted[j]);

    if (! contains (bytes.data()))
        entries.append (bytes.data(), programBytes);

    return bytes[ProgramLayout::categoryByte];
}

void LibraryStore::removeEntry (int index)
{
    if (index >= 0 && index < size())
        entries.removeSection (static_cast<size_t> (index) * programBytes, programBytes);
}

void LibraryStore::renameEntry (int index, const juce::String& newName, int category)
{
    if (index < 0 || index >= size())
        return;

    auto* p = static_cast<juce::uint8*> (entries.getData()) + static_cast<size_t> (index) * programBytes;
    const auto fitted = DSI_Program::fitName (newName);

    for (int j = 0; j < ProgramLayout::nameLength; ++j)
        p[ProgramLayout::nameByte + j] = DSI_Program::nameByteFor (fitted[j]);

    p[ProgramLayout::categoryByte] = static_cast<juce::uint8> (category & 0xFF);
}

//==============================================================================
void LibraryStore::filterByCategory (int mode)
{
    filterMode = mode;
    const int n = size();
    const auto* base = static_cast<const juce::uint8*> (entries.getData());

    visibleIndex.clear();
    visibleIndex.reserve (static_cast<size_t> (n));
    categoryCounts.fill (0);

    for (int i = 0; i < n; ++i)
    {
        const int category = base[static_cast<size_t> (i) * programBytes + ProgramLayout::categoryByte];

        if (mode != 1 || category == currentCategory)
            visibleIndex.push_back (i);

        if (category < categorySlots)
            ++categoryCounts[static_cast<size_t> (category)];
    }
}

//==============================================================================
LibraryStore::WriteResult LibraryStore::writeLibraryFile (const juce::File& file) const
{
    if (size() < 1)
        return WriteResult::nothingToWrite;

    return SafeFileIO::replaceWith (file, fileWriter()) ? WriteResult::written : WriteResult::failed;
}

LibraryStore::LoadResult LibraryStore::loadDefaultLibrary (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return LoadResult::noFile;

    auto found = SafeFileIO::read (file, LibraryFile::maxFileBytes);
    auto& bytes = found.bytes;

    if (found.leftAlone())
    {
        leftAloneWhy = found.why;
        keepDefaultFile();
        return LoadResult::leftAlone;
    }

    if (bytes.getSize() < static_cast<size_t> (LibraryFile::smallestWithProgram))
        return found.holdsBytes() || found.unreadable() ? LoadResult::unreadable : LoadResult::noFile;

    // Cut short: its whole programs are taken, and the file is copied aside whole before
    // the library is next written there.
    const auto whole = wholeProgramBytes (bytes.getSize());
    loadedInPart = bytes.getSize() - LibraryFile::markerBytes - whole != LibraryFile::markerBytes;
    bytes.removeSection (0, LibraryFile::markerBytes);
    bytes.setSize (whole);
    entries.swapWith (bytes);
    storedFingerprint = defaultFileFingerprint = fingerprint();
    return LoadResult::loaded;
}

namespace
{
    // The fingerprint of the programs a library file's bytes hold, as the default load
    // would take them.
    juce::uint64 programsIn (const juce::MemoryBlock& bytes)
    {
        if (bytes.getSize() < static_cast<size_t> (LibraryFile::smallestWithProgram))
            return ContentFingerprint::of (nullptr, 0);
        return ContentFingerprint::of (static_cast<const char*> (bytes.getData()) + LibraryFile::markerBytes,
                                       wholeProgramBytes (bytes.getSize()));
    }

    // A library file as this system writes one, whole: both markers and at least one
    // program between them. Only such a file is taken for this library's own, read or
    // written over; anything else found at its path is left as it is.
    bool wholeLibraryFile (const SafeFileIO::ReadResult& found)
    {
        const auto size = found.bytes.getSize();
        const auto* bytes = static_cast<const char*> (found.bytes.getData());
        return found.found == SafeFileIO::Found::file
            && size >= static_cast<size_t> (2 * LibraryFile::markerBytes + programBytes)
            && (size - 2 * LibraryFile::markerBytes) % programBytes == 0
            && std::memcmp (bytes, LibraryFile::startMarker, LibraryFile::markerBytes) == 0
            && std::memcmp (bytes + size - LibraryFile::markerBytes, LibraryFile::endMarker, LibraryFile::markerBytes) == 0;
    }
}

std::function<bool (juce::OutputStream&)> LibraryStore::fileWriter() const
{
    return [this] (juce::OutputStream& out)
    {
        return out.write (LibraryFile::startMarker, LibraryFile::markerBytes)
            && out.write (entries.getData(), static_cast<size_t> (size()) * programBytes)
            && out.write (LibraryFile::endMarker, LibraryFile::markerBytes);
    };
}

LibraryStore::WriteResult LibraryStore::saveDefaultLibrary (const juce::File& file)
{
    const auto now = fingerprint();
    if (now == storedFingerprint || size() < 1)
        return WriteResult::nothingToWrite;

    // Once this library went beside the file, it goes on there: that file is its own.
    // Its user may have removed it or put something else there meanwhile, so it is
    // written over only while it holds what this library last wrote there; otherwise
    // the library goes to a new file beside the default one.
    if (besideFile != juce::File())
    {
        const auto found = SafeFileIO::read (besideFile, LibraryFile::maxFileBytes);
        if (! wholeLibraryFile (found) || programsIn (found.bytes) != storedFingerprint)
            return saveBeside (file);
        if (writeLibraryFile (besideFile) != WriteResult::written)
            return WriteResult::failed;
        storedFingerprint = now;
        return WriteResult::written;
    }

    // A file left alone is never written: the library goes beside it.
    if (defaultFileKept)
        return saveBeside (file);

    // Another instance wrote the file since this library read it there or last wrote
    // it: neither is written over, this one goes beside it under a name that says so.
    // Instances check and write under the file's lock, so none writes between the two.
    bool changedElsewhere = false;
    const auto saved = SharedFile::save (file, LibraryFile::maxFileBytes, [&] (SafeFileIO::ReadResult& found)
    {
        // What could not be read just now is not written over.
        if (found.found != SafeFileIO::Found::missing && found.found != SafeFileIO::Found::file)
            return SharedFile::Update::fail();

        if (found.found == SafeFileIO::Found::file && programsIn (found.bytes) != defaultFileFingerprint)
        {
            changedElsewhere = true;
            return SharedFile::Update::leave();
        }

        // Read in part: the file is kept whole beside it before it is replaced.
        if (loadedInPart && found.holdsBytes())
        {
            if (SafeFileIO::copyAside (file, "incomplete") == juce::File())
                return SharedFile::Update::fail();
            loadedInPart = false;
        }
        return SharedFile::Update::write (fileWriter());
    });

    if (saved == SharedFile::Result::written)
    {
        storedFingerprint = defaultFileFingerprint = now;
        return WriteResult::written;
    }
    if (changedElsewhere)
        return saveBeside (file);
    return WriteResult::failed;
}

LibraryStore::WriteResult LibraryStore::saveBeside (const juce::File& file)
{
    if (size() < 1)
        return WriteResult::nothingToWrite;

    const auto name = file.getFileNameWithoutExtension() + " (this instance, "
                    + juce::Time::getCurrentTime().formatted ("%Y-%m-%d %H-%M-%S") + ")" + file.getFileExtension();
    const auto made = SafeFileIO::createNew (file.getSiblingFile (name), fileWriter());
    if (made == juce::File())
        return WriteResult::failed;

    besideFile = made;
    storedFingerprint = fingerprint();
    return WriteResult::writtenBeside;
}

KeptLibrary LibraryStore::unsaved() const
{
    return { juce::MemoryBlock (entries.getData(), entries.getSize()), storedFingerprint, defaultFileFingerprint, besideFile,
             loadedInPart, defaultFileKept };
}

void LibraryStore::takeUp (const KeptLibrary& kept)
{
    entries = kept.programs;
    storedFingerprint = kept.savedFingerprint;
    defaultFileFingerprint = kept.fileFingerprint;
    besideFile = kept.besideFile;
    loadedInPart = kept.readInPart;
    defaultFileKept = kept.fileKept;
}

void LibraryStore::rereadBesideFile()
{
    if (besideFile == juce::File())
        return;

    auto found = SafeFileIO::read (besideFile, LibraryFile::maxFileBytes);
    if (! wholeLibraryFile (found))
    {
        // Nothing of this library is stored now: its next save makes a new file.
        storedFingerprint = ContentFingerprint::of (nullptr, 0);
        return;
    }

    // Changes not saved yet stay, and go to a new file if the one there is another
    // library; an emptied library is never saved, so its file shows again, as the
    // default file does.
    const auto there = programsIn (found.bytes);
    if (there == storedFingerprint || (size() > 0 && fingerprint() != storedFingerprint))
        return;

    auto& bytes = found.bytes;
    const auto whole = wholeProgramBytes (bytes.getSize());
    bytes.removeSection (0, LibraryFile::markerBytes);
    bytes.setSize (whole);
    entries.swapWith (bytes);
    storedFingerprint = there;
}

juce::uint64 LibraryStore::fingerprint() const noexcept
{
    return ContentFingerprint::of (entries.getData(), entries.getSize());
}
