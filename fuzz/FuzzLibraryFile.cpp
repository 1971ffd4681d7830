// The program library file, as the library reads it.
//
// "library_file": the input is the default library file, read into a library that
// already holds programs. A file too short for one program changes nothing; a longer one
// replaces the library by its whole programs, byte for byte, and the library written and
// read again holds the same programs.
//
// "library_import": the input is a file chosen for import. Its programs are staged
// without repeats, in file order, none lost; input without a whole program leaves the
// staging as it was; appending the staged programs keeps the library before them.
#include "FuzzSupport.h"

#include "librarian/LibraryStore.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
    constexpr size_t programBytes = LibraryStore::programBytes;

    // A library holding a few programs, all different.
    void fillLibrary (LibraryStore& store)
    {
        for (int seed = 3; seed < 6; ++seed)
        {
            const auto p = vantorfuzz::patternProgram (seed);
            store.entries.append (p.begin(), static_cast<size_t> (p.size()));
        }
    }

    juce::MemoryBlock copyOf (const ProgramBlock& block)
    {
        return { block.getData(), block.getSize() };
    }

    juce::MemoryBlock fileBytes (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }
}

static int runLibraryFile (const std::uint8_t* data, size_t size)
{
    const auto file = vantorfuzz::settingsFolder().getChildFile ("fuzz library.p_2l");
    vantorfuzz::settingsFolderHoldingOnly (file, data, size);

    LibraryStore store;
    fillLibrary (store);
    const auto before = copyOf (store.entries);
    const bool taken = store.loadDefaultLibrary (file);

    vantorfuzz::check (taken == (size >= static_cast<size_t> (LibraryFile::smallestWithProgram)),
                       "a library file is taken exactly when it holds a program");
    if (! taken)
    {
        vantorfuzz::check (store.entries == before, "a refused library file leaves the library as it was");
        return 0;
    }

    const auto count = (size - LibraryFile::markerBytes) / programBytes;
    vantorfuzz::check (static_cast<size_t> (store.size()) == count, "every whole program of the file is in the library");
    vantorfuzz::check (std::memcmp (store.entries.getData(), data + LibraryFile::markerBytes, count * programBytes) == 0,
                       "the library's programs are the file's, byte for byte");

    // Written and read again: the same programs, in a file of the library's own form.
    const auto written = vantorfuzz::settingsFolder().getChildFile ("written.p_2l");
    vantorfuzz::check (store.writeLibraryFile (written) == LibraryStore::WriteResult::written, "a library with programs is written");
    const auto bytes = fileBytes (written);
    vantorfuzz::check (bytes.getSize() == count * programBytes + 2 * LibraryFile::markerBytes
                           && std::memcmp (bytes.getData(), LibraryFile::startMarker, LibraryFile::markerBytes) == 0
                           && std::memcmp (static_cast<const char*> (bytes.getData()) + bytes.getSize() - LibraryFile::markerBytes,
                                           LibraryFile::endMarker, LibraryFile::markerBytes) == 0,
                       "the written file is the markers around the programs");

    LibraryStore again;
    vantorfuzz::check (again.loadDefaultLibrary (written) && again.entries == store.entries,
                       "the library written and read again holds the same programs");
    return 0;
}

static int runLibraryImport (const std::uint8_t* data, size_t size)
{
    LibraryStore store;
    fillLibrary (store);
    const auto staged = vantorfuzz::patternProgram (9);
    store.addFromBytes (staged.begin(), static_cast<size_t> (staged.size()), 0);
    const auto pendingBefore = copyOf (store.pending);
    const auto entriesBefore = copyOf (store.entries);

    store.addFromBytes (data, size, LibraryFile::markerBytes);

    const size_t count = size >= static_cast<size_t> (LibraryFile::markerBytes)
                             ? (size - LibraryFile::markerBytes) / programBytes : 0;
    if (count == 0)
    {
        vantorfuzz::check (store.pending == pendingBefore, "input without a whole program leaves the staging as it was");
        return 0;
    }

    // The programs of the file, each the first time it appears, in file order.
    juce::MemoryBlock expected;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < count; ++i)
    {
        const auto* p = reinterpret_cast<const char*> (data) + LibraryFile::markerBytes + i * programBytes;
        if (seen.emplace (p, programBytes).second)
            expected.append (p, programBytes);
    }
    vantorfuzz::check (store.pending == expected, "the staged programs are the file's, once each, in file order");

    vantorfuzz::check (store.commitPending (true), "staged programs are appended");
    vantorfuzz::check (store.entries.getSize() == entriesBefore.getSize() + expected.getSize()
                           && std::memcmp (store.entries.getData(), entriesBefore.getData(), entriesBefore.getSize()) == 0
                           && std::memcmp (static_cast<const char*> (store.entries.getData()) + entriesBefore.getSize(),
                                           expected.getData(), expected.getSize()) == 0,
                       "appending keeps the library and adds the staged programs after it");
    return 0;
}

//==============================================================================
static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    clearSettingsFolder();
    const auto file = settingsFolder().getChildFile ("seed.p_2l");

    LibraryStore store;
    fillLibrary (store);
    const auto repeated = patternProgram (4);
    store.entries.append (repeated.begin(), static_cast<size_t> (repeated.size()));
    store.writeLibraryFile (file);
    const auto whole = fileBytes (file);
    seeds.add (whole);

    // Cut inside the second program, one program without the end marker, a marker alone.
    seeds.add (whole.getData(), LibraryFile::markerBytes + programBytes + 300);
    seeds.add (whole.getData(), static_cast<size_t> (LibraryFile::smallestWithProgram));
    seeds.add (whole.getData(), static_cast<size_t> (LibraryFile::markerBytes));
    clearSettingsFolder();
}

static const vantorfuzz::Registration fileRegistration ("library_file", runLibraryFile, writeSeeds);
static const vantorfuzz::Registration importRegistration ("library_import", runLibraryImport, writeSeeds);
