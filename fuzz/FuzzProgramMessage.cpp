// DSI_Program::loadFromMessage: a program dump, an edit-buffer dump or a raw program,
// told apart by size, with any content. A program that loaded must survive a trip
// through the synth's SysEx form unchanged, and its name must read.
#include "FuzzSupport.h"

#include "core/programs/DSI_Program.h"
#include "core/programs/SysexProgramCodec.h"

static int runInput (const std::uint8_t* data, size_t size)
{
    DSI_Program program;
    const auto before = program.data;
    if (! program.loadFromMessage (data, static_cast<int> (size)))
    {
        vantorfuzz::check (program.data == before, "a message of another size changes nothing");
        return 0;
    }

    vantorfuzz::check (program.data.size() == ProgramLayout::size, "a loaded program holds 1024 bytes");
    vantorfuzz::check (program.name.length() == 16, "a program's name has 16 characters");

    juce::Array<juce::uint8> dump;
    DSI_Program::toEditBufferDump (dump, program.data);
    vantorfuzz::check (dump.size() == SysexProgramCodec::editBufferDumpSize, "an edit-buffer dump of 1176 bytes");
    for (int i = 1; i < dump.size() - 1; ++i)
        vantorfuzz::check (dump[i] < 0x80, "a dump carries only data bytes between F0 and F7");

    DSI_Program again;
    vantorfuzz::check (again.loadFromMessage (dump.begin(), dump.size()), "the dump loads");
    vantorfuzz::check (again.data == program.data, "a program survives its SysEx form");

    program.setName (program.getName());
    return 0;
}

static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    const auto program = patternProgram (29);
    seeds.add (programDump (3, 98, program.begin()));
    seeds.add (editBufferDump (program));
    seeds.add (program.begin(), static_cast<size_t> (program.size()));
    seeds.add (DSI_Program::initProgram().data(), DSI_Program::initProgram().size());
}

static const vantorfuzz::Registration registration ("program_message", runInput, writeSeeds);
