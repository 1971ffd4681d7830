// Bank_Program::importSysexBank: program dumps laid back to back, as a SysEx bank file
// holds them, with any content and any length, into a bank that grows and into one of
// the synth's fixed banks.
//
// Input: [kind] then the dumps. kind bit 0: a synth bank (fixed at 99 slots).
#include "FuzzSupport.h"

#include "core/programs/Bank_Program.h"
#include "core/programs/DSI_Program.h"
#include "core/programs/SysexProgramCodec.h"

static int runInput (const std::uint8_t* data, size_t size)
{
    if (size < 1 || size > 4 * 1024 * 1024)
        return 0;

    const bool fixed = (data[0] & 1) != 0;
    Bank_Program bank ("Fuzz", fixed ? Bank_Program::Growth::fixedAt99 : Bank_Program::Growth::grows);
    bank.initBank (false);
    const auto before = bank.slots;

    juce::Array<juce::uint8> dumps (data + 1, static_cast<int> (size - 1));
    bank.importSysexBank (dumps);

    constexpr int dumpBytes = SysexProgramCodec::programDumpSize;
    const int count = dumps.size() / dumpBytes;
    if (count == 0)
    {
        vantorfuzz::check (bank.slots == before, "less than one dump changes nothing");
        return 0;
    }

    if (fixed)
        vantorfuzz::check (bank.slots.size() <= Bank_Program::bankBytes, "a synth bank never grows past 99 programs");

    // Dump i is in slot i, for every slot the bank keeps; the slots after the dumps are
    // as they were.
    const int kept = fixed ? juce::jmin (count, Bank_Program::numSlots) : count;
    vantorfuzz::check (bank.slots.size() >= kept * Bank_Program::slotBytes, "every dump has its slot");
    DSI_Program program;
    for (int i = 0; i < kept; ++i)
    {
        program.loadFromMessage (dumps.begin() + i * dumpBytes, dumpBytes);
        vantorfuzz::check (std::equal (program.data.begin(), program.data.end(), bank.slots.begin() + i * Bank_Program::slotBytes),
                           "dump i lands in slot i");
    }
    if (count != Bank_Program::numSlots)
        for (int i = kept * Bank_Program::slotBytes; i < before.size(); ++i)
            vantorfuzz::check (bank.slots[i] == before[i], "slots past the dumps keep their programs");

    for (int slot = 0; slot * Bank_Program::slotBytes < bank.slots.size(); ++slot)
        bank.getProgramName (slot);
    return 0;
}

static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    auto bankOf = [] (std::uint8_t kind, int count)
    {
        Bytes in { kind };
        for (int i = 0; i < count; ++i)
        {
            const auto program = patternProgram (i + 1);
            const auto dump = programDump (i / 99, i % 99, program.begin());
            in.insert (in.end(), dump.begin(), dump.end());
        }
        return in;
    };

    seeds.add (bankOf (0, 99));
    seeds.add (bankOf (1, 99));
    seeds.add (bankOf (0, 1));
    seeds.add (bankOf (1, 3));
    auto cut = bankOf (0, 2);
    cut.resize (cut.size() - 500);
    seeds.add (cut);
}

static const vantorfuzz::Registration registration ("sysex_bank", runInput, writeSeeds);
