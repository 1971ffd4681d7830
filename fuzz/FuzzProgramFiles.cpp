// Program files and program bank files, as the file menus read them (FileMan's readers,
// on the file's bytes).
//
// "program_file": the input is a program file. It is taken exactly when its first F0
// and the first F7 after it frame a message of a program's size (1178, 1176 or 1024
// bytes); a taken program is 1024 bytes and comes back unchanged from the file we write
// for it, and from the dump that stores it into a slot.
//
// "program_bank_file": the input is a program bank file. Every dump read is whole and
// taken from the file unchanged, no whole dump is passed over, the preset panel's scan
// finds the same dumps, a synth bank gets at most 99 of them, and importing them
// changes those slots only; the bank written back reads as the same bank.
#include "FuzzSupport.h"

#include "core/programs/Bank_Program.h"
#include "core/programs/SysexProgramCodec.h"
#include "librarian/FileMan.h"
#include "librarian/ProgramDumpScan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
    constexpr int dumpBytes = SysexProgramCodec::programDumpSize;
    constexpr std::uint8_t sysexStart = 0xF0, sysexEnd = 0xF7;

    FileMan& fileMan()
    {
        static FileMan f;
        return f;
    }

    // What a program file must be for its program to be taken: the message's length.
    int framedMessageLength (const std::uint8_t* data, size_t size)
    {
        if (size < static_cast<size_t> (FileMan::minFileBytes))
            return 0;
        const auto* end = data + size;
        const auto* start = std::find (data, end, sysexStart);
        const auto* last = std::find (start, end, sysexEnd);
        return last == end ? 0 : static_cast<int> (last - start) + 1;
    }

    bool isProgramLength (int length)
    {
        return length == SysexProgramCodec::programDumpSize || length == SysexProgramCodec::editBufferDumpSize
            || length == ProgramLayout::size;
    }

    juce::Array<juce::uint8> readBack (const juce::Array<juce::uint8>& file, const char* what)
    {
        FileMan reader;
        vantorfuzz::check (reader.readProgramBytes (file.begin(), file.size()), what);
        return reader.program->data;
    }

    bool isWholeDump (const std::uint8_t* at, const std::uint8_t* end)
    {
        return end - at >= dumpBytes && at[0] == sysexStart && at[dumpBytes - 1] == sysexEnd;
    }

    // A bank whose 99 slots differ from each other and from anything a dump decodes to
    // by chance.
    void fillWithPatterns (Bank_Program& bank)
    {
        static const auto slots = []
        {
            std::vector<juce::uint8> bytes;
            for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
            {
                const auto p = vantorfuzz::patternProgram (slot + 3);
                bytes.insert (bytes.end(), p.begin(), p.end());
            }
            return bytes;
        }();
        bank.slots.clearQuick();
        bank.slots.addArray (slots.data(), static_cast<int> (slots.size()));
    }
}

static int runProgramFile (const std::uint8_t* data, size_t size)
{
    auto& reader = fileMan();
    const int length = framedMessageLength (data, size);
    const bool taken = reader.readProgramBytes (data, static_cast<int> (size));
    vantorfuzz::check (taken == isProgramLength (length), "a program is taken exactly when the file frames one");
    if (! taken)
        return 0;

    const auto* start = std::find (data, data + size, sysexStart);
    vantorfuzz::check (reader.messageBytes.size() == length && std::memcmp (reader.messageBytes.begin(), start, static_cast<size_t> (length)) == 0,
                       "the message is the file's bytes from F0 to F7");

    const auto program = reader.program->data;
    vantorfuzz::check (program.size() == ProgramLayout::size, "a program read is 1024 bytes");
    if (length == ProgramLayout::size)
        vantorfuzz::check (std::memcmp (program.begin(), start, ProgramLayout::size) == 0, "raw program bytes are taken as they are");

    vantorfuzz::check (readBack (FileMan::programFileBytes (program), "a program file we write is read") == program,
                       "a program comes back unchanged from the file written for it");
    vantorfuzz::check (readBack (FileMan::programDumpBytes (2, 98, program), "a program dump we write is read") == program,
                       "a program comes back unchanged from its program dump");
    return 0;
}

static int runProgramBankFile (const std::uint8_t* data, size_t size)
{
    auto& reader = fileMan();
    const bool found = reader.readProgramBankBytes (data, static_cast<int> (size));
    const auto& dumps = reader.program->data;
    const int count = reader.program->dumpCount;
    vantorfuzz::check (found == (count > 0), "a bank file is taken when it holds a dump");
    if (size < static_cast<size_t> (FileMan::minFileBytes))
    {
        vantorfuzz::check (reader.dumpsForOneBank().isEmpty(), "a file too short for a dump gives no dumps");
        return 0;
    }
    vantorfuzz::check (dumps.size() == count * dumpBytes, "the dumps are whole, back to back");
    if (found)
        vantorfuzz::check (reader.fileBytes == dumps, "the file's dumps are kept as read");

    // Each dump is the file's bytes at a place after the one before, with no whole dump
    // in the file between them.
    const auto* end = data + size;
    const auto* next = data;
    for (int k = 0; k < count; ++k)
    {
        const auto* dump = dumps.begin() + k * dumpBytes;
        vantorfuzz::check (dump[0] == sysexStart && dump[dumpBytes - 1] == sysexEnd, "a dump runs from F0 to F7");
        while (next < end && ! isWholeDump (next, end))
            ++next;
        vantorfuzz::check (next < end && std::memcmp (next, dump, dumpBytes) == 0,
                           "every dump is the next whole dump of the file, unchanged");
        next += dumpBytes;
    }
    for (; next < end; ++next)
        vantorfuzz::check (! isWholeDump (next, end), "no whole dump after the last one read is lost");

    int scanned = 0;
    const auto scan = ProgramDumpScan::collectDumps (data, size, scanned);
    vantorfuzz::check (scanned == count && scan == dumps, "the preset panel's scan finds the same dumps");

    const auto forBank = reader.dumpsForOneBank();
    const int taken = std::min (count, Bank_Program::numSlots);
    vantorfuzz::check (forBank.size() == taken * dumpBytes, "a synth bank takes at most 99 dumps");
    if (taken == 0)
        return 0;
    vantorfuzz::check (std::memcmp (forBank.begin(), dumps.begin(), static_cast<size_t> (forBank.size())) == 0,
                       "a synth bank takes the first dumps read");

    // Importing changes the slots the dumps fill, and no other.
    Bank_Program bank ("bank", Bank_Program::Growth::fixedAt99);
    fillWithPatterns (bank);
    const std::vector<juce::uint8> before (bank.slots.begin(), bank.slots.end());
    bank.importSysexBank (forBank);
    vantorfuzz::check (bank.slots.size() == Bank_Program::bankBytes, "a bank keeps 99 programs");
    DSI_Program decoded;
    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
    {
        const auto* now = bank.slots.begin() + slot * Bank_Program::slotBytes;
        const auto* expected = before.data() + slot * Bank_Program::slotBytes;
        if (slot < taken)
        {
            decoded.loadFromMessage (forBank.begin() + slot * dumpBytes, dumpBytes);
            expected = decoded.data.begin();
        }
        vantorfuzz::check (std::memcmp (now, expected, Bank_Program::slotBytes) == 0,
                           slot < taken ? "a slot takes its dump's program" : "a slot no dump fills is unchanged");
    }

    // The bank written as a file reads back as the same bank.
    const auto written = FileMan::bankFileBytes (bank, 1);
    FileMan again;
    vantorfuzz::check (again.readProgramBankBytes (written.begin(), written.size()) && again.program->dumpCount == Bank_Program::numSlots,
                       "a bank file we write holds 99 dumps");
    Bank_Program copy ("copy", Bank_Program::Growth::fixedAt99);
    copy.importSysexBank (again.dumpsForOneBank());
    vantorfuzz::check (copy.slots == bank.slots, "a bank comes back unchanged from the file written for it");
    return 0;
}

//==============================================================================
static void writeProgramSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    const auto program = patternProgram (7);
    const auto dump = programDump (1, 42, program.begin());
    seeds.add (dump);
    seeds.add (editBufferDump (program));
    seeds.add (program.begin(), static_cast<size_t> (program.size()));

    // A dump after a text header and before trailing bytes; one cut short.
    Bytes framed { 'P', 'r', 'o', ' ', '2', '\n' };
    framed.insert (framed.end(), dump.begin(), dump.end());
    framed.insert (framed.end(), { 0x00, 0xF7, 0xF0 });
    seeds.add (framed);
    seeds.add (dump.data(), dump.size() - 1);
}

static void writeBankSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    Bank_Program bank ("bank", Bank_Program::Growth::fixedAt99);
    fillWithPatterns (bank);
    const auto whole = FileMan::bankFileBytes (bank, 2);
    seeds.add (whole.begin(), static_cast<size_t> (whole.size()));

    // Three dumps with bytes between them and one cut short at the end; more than 99.
    Bytes mixed { 0x00, 0xF0, 0x12 };
    for (int k = 0; k < 3; ++k)
    {
        const auto d = programDump (0, k, patternProgram (k + 20).begin());
        mixed.insert (mixed.end(), d.begin(), d.end());
        mixed.insert (mixed.end(), { 0xF7, 0x55 });
    }
    mixed.insert (mixed.end(), whole.begin(), whole.begin() + 600);
    seeds.add (mixed);

    Bytes tooMany (whole.begin(), whole.end());
    tooMany.insert (tooMany.end(), whole.begin(), whole.begin() + 3 * dumpBytes);
    seeds.add (tooMany);
}

static const vantorfuzz::Registration programRegistration ("program_file", runProgramFile, writeProgramSeeds);
static const vantorfuzz::Registration bankRegistration ("program_bank_file", runProgramBankFile, writeBankSeeds);
