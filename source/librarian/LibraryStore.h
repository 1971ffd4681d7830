#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <vector>

#include "core/model/KeptLibrary.h"
#include "core/programs/ProgramData.h"

// The program library in memory: 1024-byte programs back to back, a staging block for
// programs read from a file or a bank before the user says where they go, the category
// filter with its counts, and the library file ("Mopho  Libr >", the programs,
// "< Mopho  Libr"). The library list QorFile owns one and shows it; nothing here draws
// or notifies, so it is tested and measured without a component. Message thread only.
//
// Staging drops programs identical (all 1024 bytes) to one staged before them; the
// library itself may hold copies (appending and the default file's read do not test).
// Duplicates are found through a hash of each program, so staging n programs costs
// about n hashes rather than n² comparisons, with the same programs kept in the same
// order as a pairwise test would keep.
//
// The library, the staged programs and the staging's hash table keep the memory they
// had when they shrink: importing, replacing and deleting again reuse it, where fresh
// pages from the system would cost more than the copying itself.

//==============================================================================
// Bytes back to back, read like a juce::MemoryBlock, whose buffer is not given back
// when the size goes down (until reset()).
class ProgramBlock
{
public:
    ProgramBlock() = default;
    ProgramBlock (const juce::MemoryBlock& bytes)              { append (bytes.getData(), bytes.getSize()); }
    ProgramBlock& operator= (const juce::MemoryBlock& bytes);

    const void* getData() const noexcept                       { return storage.getData(); }
    void* getData() noexcept                                   { return storage.getData(); }
    size_t getSize() const noexcept                            { return used; }

    // Bytes past the old size are zero.
    void setSize (size_t newSize);
    void append (const void* bytes, size_t count);
    void removeSection (size_t start, size_t count);

    // Empties the block and gives its buffer back.
    void reset();

    // Takes the bytes of `other` as they are, which gets this block's buffer.
    void swapWith (juce::MemoryBlock& other) noexcept;

    bool operator== (const ProgramBlock& other) const noexcept  { return matches (other.getData(), other.getSize()); }
    bool operator!= (const ProgramBlock& other) const noexcept  { return ! operator== (other); }
    bool operator== (const juce::MemoryBlock& other) const noexcept { return matches (other.getData(), other.getSize()); }
    bool operator!= (const juce::MemoryBlock& other) const noexcept { return ! operator== (other); }

private:
    bool matches (const void* bytes, size_t count) const noexcept;
    void reserve (size_t capacity);

    juce::MemoryBlock storage;
    size_t used = 0;
};

//==============================================================================
// Free helpers on a block of programs (program i at bytes i × 1024 .. i × 1024 + 1023).

// Appends the program unless size is not 1024 or an identical program is in the block.
void addProgramIfNew (juce::MemoryBlock& block, const void* entry, size_t size);

// Bytes 378..394 of program i equal those of the entry.
bool programNameMatches (const juce::MemoryBlock& block, int i, const void* entry);

// The 16-character name of program i: a byte of 32..127 is its character, any other "A".
juce::String programNameAt (const juce::MemoryBlock& block, int i);
juce::String programNameAt (const ProgramBlock& block, int i);

//==============================================================================
namespace LibraryFile
{
    constexpr int markerBytes = 13;
    inline constexpr char startMarker[] = "Mopho  Libr >";
    inline constexpr char endMarker[]   = "< Mopho  Libr";

    // The smallest file that holds a program: the start marker and one program.
    constexpr int smallestWithProgram = markerBytes + ProgramLayout::size;

    // Files above this are refused whole (about 260,000 programs).
    constexpr juce::int64 maxFileBytes = 256ll * 1024 * 1024;
}

//==============================================================================
class LibraryStore
{
public:
    static constexpr int programBytes = ProgramLayout::size;
    static constexpr int categorySlots = 30;

    LibraryStore() = default;

    int size() const noexcept           { return static_cast<int> (entries.getSize() / programBytes); }
    int pendingSize() const noexcept    { return static_cast<int> (pending.getSize() / programBytes); }
    const juce::uint8* entry (int i) const noexcept;
    int categoryOf (int i) const noexcept;

    //==============================================================================
    // Staging. Each of these empties the staging block first, except that input with
    // less than one whole program leaves it as it was.

    // The programs found after a header of headerLength bytes; bytes after the last
    // whole program are ignored.
    void addFromBytes (const void* bytes, size_t size, int headerLength);
    void addFromBytes (const juce::MemoryBlock& bytes, int headerLength)   { addFromBytes (bytes.getData(), bytes.getSize(), headerLength); }

    // The first count programs of a bank's slot bytes, 0 past their end.
    void addFromBank (const juce::Array<juce::uint8>& slots, int count);

    // Moves the staged programs into the library: after it (append) or in its place.
    // False, and nothing changed, when nothing is staged. The staged programs stay
    // staged. The caller rebuilds the listed rows (filterByCategory (0)).
    bool commitPending (bool append);

    //==============================================================================
    // Editing the library.

    // Whether a program identical in all 1024 bytes is in the library.
    bool contains (const void* program) const noexcept;

    // Appends the program (exactly 1024 bytes, else the initial program) under the
    // name, cut or padded to 16 characters, unless an identical program is already in
    // the library. Returns the added program's category byte.
    int addProgram (const juce::String& name, const juce::MemoryBlock& program);

    void removeEntry (int index);

    // Writes the name (first 16 characters, padded with blanks; codes 20..159 as they
    // are, others as a blank) and the category's low byte into program index.
    void renameEntry (int index, const juce::String& newName, int category);

    void clear()                        { entries.reset(); }

    //==============================================================================
    // The listed rows: mode 1 lists the programs of currentCategory, any other mode
    // every program. Also recounts the categories (a byte of 30 or more counts nowhere).
    void filterByCategory (int mode);

    //==============================================================================
    // The library file.
    enum class WriteResult { written, nothingToWrite, failed, writtenBeside };

    // Replaces the file by the library, atomically: a failed write leaves the old file
    // whole. An empty library writes nothing and leaves any file as it was.
    WriteResult writeLibraryFile (const juce::File& file) const;

    // The first read of the default library: the programs of a file of at least 1037
    // bytes replace the library, copies kept. Otherwise nothing changes: there was no
    // library file (or a folder of that name), or there was one that gave no program
    // (too short, too large, not a regular file), which must not be written
    // over. A file that could not be read just now, a link to something that is not a
    // file, or a folder in the way is left alone: nothing is ever written there by this
    // library (leftAloneWhy says why, in words). The caller rebuilds the listed rows.
    enum class LoadResult { loaded, noFile, unreadable, leftAlone };
    LoadResult loadDefaultLibrary (const juce::File& file);
    juce::String leftAloneWhy;
    // The file loaded ended before its end: only its whole programs were taken.
    bool loadedInPart = false;

    // Writes the library back to the default library file when it changed since it was
    // read from there or last written there: instances share that file, and one that
    // changed nothing must not write what it read over what another saved meanwhile.
    // When the file changed on disk too, or is one this library leaves alone (not read,
    // not ours, or found unreadable and not moved aside: keepDefaultFile), this library
    // is written beside it instead, to a new file with the date and time in its name
    // (writtenBeside), and goes there from then on. A file that cannot be read just
    // before the save is not written over (failed).
    WriteResult saveDefaultLibrary (const juce::File& file);
    // Writes the library to a new file beside the default one, "<name> (this instance,
    // <date and time>)<extension>", which replaces no file (a number is added when the
    // name is taken); the library goes there from then on.
    WriteResult saveBeside (const juce::File& file);
    // Where this library went instead of the default file. It goes on there for the
    // instance's life, written over only while it holds what this library last wrote
    // there (else a new file is made beside the default one).
    juce::File besideFile;
    // Whether this library leaves the default file alone.
    bool leavesDefaultFile() const noexcept   { return defaultFileKept; }

    // The library with what it knows of its file, to be kept when it could not be saved
    // and taken up again as it was.
    KeptLibrary unsaved() const;
    void takeUp (const KeptLibrary&);
    // After takeUp, at a later opening of the page: what the library's file beside the
    // default one holds now, when it is a whole library file (its user may have put
    // another there) and this library holds no change not saved yet; when it is gone or
    // holds something else, the library stays as kept and its next save makes a new file.
    void rereadBesideFile();
    void keepDefaultFile() noexcept     { defaultFileKept = true; }

    // What the library holds, as one number.
    juce::uint64 fingerprint() const noexcept;

    ProgramBlock entries;
    ProgramBlock pending;
    int filterMode = 0;
    int currentCategory = 0;
    std::vector<int> visibleIndex;
    std::array<int, categorySlots> categoryCounts {};

private:
    void stage (const juce::uint8* programs, int count);
    // Writes the library file's bytes: markers and programs.
    std::function<bool (juce::OutputStream&)> fileWriter() const;

    // The library as the default file held it when read or last written (empty at first).
    juce::uint64 storedFingerprint = fingerprint();
    // The programs of the default file as this library read or last wrote them there.
    juce::uint64 defaultFileFingerprint = storedFingerprint;
    bool defaultFileKept = false;

    // The staging's scratch: the hash table's slots and the kept programs' numbers.
    struct Slot { juce::uint64 hash = 0; const juce::uint8* program = nullptr; };
    std::vector<Slot> hashSlots;
    std::vector<int> kept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryStore)
};
