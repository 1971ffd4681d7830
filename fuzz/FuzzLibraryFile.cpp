// The program library file, as the library reads it.
//
// "library_file": the input is the default library file, read into a library that
// already holds programs. A file too short for one program changes nothing; a longer one
// replaces the library by its whole programs, byte for byte, and the library written and
// read again holds the same programs.
//
// "library_import": the input is a file chosen for import on the library page (a
// library file, or a SysEx file of program dumps when it starts with F0). Its programs
// are staged without repeats, in file order, none lost, and nothing enters the library
// until the user answers; answered "append", the library keeps what it held and the
// staged programs follow it.
#include "FuzzSupport.h"

#include "core/plugin/VantorAudioProcessor.h"
#include "core/programs/DSI_Program.h"
#include "core/programs/SysexProgramCodec.h"
#include "librarian/LibClass.h"
#include "librarian/LibraryStore.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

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

    // What an import stages from a file: a SysEx file's program dumps, decoded, or the
    // programs after a library file's marker; each program the first time it appears.
    juce::MemoryBlock stagedPrograms (const std::uint8_t* data, size_t size)
    {
        std::vector<juce::MemoryBlock> programs;
        if (size > 0 && data[0] == 0xF0)
        {
            constexpr size_t dumpBytes = SysexProgramCodec::programDumpSize;
            DSI_Program program;
            for (size_t i = 0; i + dumpBytes <= size;)
            {
                if (data[i] == 0xF0 && data[i + dumpBytes - 1] == 0xF7)
                {
                    program.loadFromMessage (data + i, static_cast<int> (dumpBytes));
                    programs.emplace_back (program.data.begin(), programBytes);
                    i += dumpBytes;
                }
                else
                {
                    ++i;
                }
            }
        }
        else if (size >= static_cast<size_t> (LibraryFile::markerBytes))
        {
            for (size_t i = 0; i < (size - LibraryFile::markerBytes) / programBytes; ++i)
                programs.emplace_back (data + LibraryFile::markerBytes + i * programBytes, programBytes);
        }

        juce::MemoryBlock staged;
        std::unordered_set<std::string> seen;
        for (const auto& p : programs)
            if (seen.emplace (static_cast<const char*> (p.getData()), programBytes).second)
                staged.append (p.getData(), programBytes);
        return staged;
    }

    LibClass& libraryPage()
    {
        static VantorAudioProcessor processor;
        static LibClass page (&processor);
        // No dialog ever opens while fuzzing: each one is answered as cancelled.
        page.fileMan.showDialog = [] (int, int, const juce::File&, FileMan::Picked picked) { picked ({}); };
        return page;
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
    auto& page = libraryPage();
    auto& store = page.list.store;
    store.entries.setSize (0);
    fillLibrary (store);
    const auto before = copyOf (store.entries);

    const auto file = vantorfuzz::settingsFolder().getChildFile ("fuzz import.p_2l");
    vantorfuzz::settingsFolderHoldingOnly (file, data, size);
    page.libraryFileChosen (file);

    vantorfuzz::check (store.entries == before, "nothing enters the library before the user says where");
    const auto expected = stagedPrograms (data, size);
    vantorfuzz::check (store.pending == expected, "the staged programs are the file's, once each, in file order");

    const bool asked = page.textBox != nullptr && page.textBox->isVisible();
    vantorfuzz::check (asked == (expected.getSize() > 0), "the user is asked exactly when the file holds a program");
    if (! asked)
        return 0;

    // "Append": the library as it was, the staged programs after it.
    page.textMsgAccepted (page.textBox->mode, page.textBox->value);
    vantorfuzz::check (store.entries.getSize() == before.getSize() + expected.getSize()
                           && std::memcmp (store.entries.getData(), before.getData(), before.getSize()) == 0
                           && std::memcmp (static_cast<const char*> (store.entries.getData()) + before.getSize(),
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

static void writeImportSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    writeSeeds (seeds);

    // Program dumps, one program twice, with bytes between them and a cut dump at the end.
    Bytes dumps;
    for (int seed : { 21, 22, 21, 23 })
    {
        const auto d = programDump (0, seed, patternProgram (seed).begin());
        dumps.insert (dumps.end(), d.begin(), d.end());
        dumps.insert (dumps.end(), { 0x00, 0xF7 });
    }
    dumps.insert (dumps.end(), dumps.begin(), dumps.begin() + 700);
    seeds.add (dumps);
}

static const vantorfuzz::Registration fileRegistration ("library_file", runLibraryFile, writeSeeds);
static const vantorfuzz::Registration importRegistration ("library_import", runLibraryImport, writeImportSeeds);
