// The state chunks a host hands back: the bank chunk (setStateInformation) and the
// program chunk (setCurrentProgramStateInformation).
//
// Input: [selector] [current slot] then the chunk.
//   selector bit 0: the program chunk instead of the bank chunk.
//   current slot: (byte % 100) - 1, so "none selected yet" (-1) comes up as well.
// Then everything a host or the interface reads of the restored programs is read, and
// what was restored must come back unchanged in the next saved chunk.
#include "FuzzSupport.h"

#include "core/plugin/VantorAudioProcessor.h"

#include <cstring>

namespace
{
    constexpr int bankHeader = 24, programHeader = 28, programBytes = 1024, slots = 99;

    VantorAudioProcessor& processor()
    {
        static VantorAudioProcessor p;
        return p;
    }

    void readEverything (VantorAudioProcessor& p)
    {
        for (int i = 0; i < p.getNumPrograms(); ++i)
            p.getProgramName (i);
        for (int i = 0; i < p.getNumParameters(); ++i)
        {
            p.getParameter (i);
            p.getParameterText (i);
        }
        const juce::ScopedLock sl (p.model.lock);
        p.model.programBank->getEditBufferName();
    }
}

static int runInput (const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    auto& p = processor();
    const bool programChunk = (data[0] & 1) != 0;
    p.model.currentPreset = data[1] % 100 - 1;
    const auto* chunk = data + 2;
    const int chunkSize = static_cast<int> (size - 2);

    if (programChunk)
    {
        p.setCurrentProgramStateInformation (chunk, chunkSize);
        juce::MemoryBlock saved;
        p.getCurrentProgramStateInformation (saved);
        vantorfuzz::check (saved.getSize() == static_cast<size_t> (VantorAudioProcessor::programChunkSize), "program chunk size");
        if (chunkSize >= VantorAudioProcessor::programChunkSize)
            vantorfuzz::check (std::memcmp (static_cast<const char*> (saved.getData()) + programHeader,
                                            chunk + programHeader, programBytes) == 0,
                               "a restored program comes back in the next program chunk");
    }
    else
    {
        p.setStateInformation (chunk, chunkSize);
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        vantorfuzz::check (saved.getSize() == static_cast<size_t> (VantorAudioProcessor::bankChunkSize), "bank chunk size");
        if (chunkSize >= bankHeader + slots * programBytes)
            vantorfuzz::check (std::memcmp (static_cast<const char*> (saved.getData()) + bankHeader,
                                            chunk + bankHeader, slots * programBytes) == 0,
                               "restored slots come back in the next bank chunk");
    }

    readEverything (p);
    vantorfuzz::pumpMessages();
    p.model.takeStateCodes();
    return 0;
}

//==============================================================================
static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    auto& p = processor();

    auto withPrefix = [] (std::uint8_t selector, std::uint8_t slot, const juce::MemoryBlock& chunk)
    {
        juce::MemoryBlock in;
        in.append (&selector, 1);
        in.append (&slot, 1);
        in.append (chunk.getData(), chunk.getSize());
        return in;
    };

    // A fresh instance's chunks, then chunks holding other programs.
    juce::MemoryBlock bank, program;
    p.getStateInformation (bank);
    p.getCurrentProgramStateInformation (program);
    seeds.add (withPrefix (0, 0, bank));
    seeds.add (withPrefix (1, 6, program));

    for (int slot = 0; slot < slots; ++slot)
        std::memcpy (static_cast<char*> (bank.getData()) + bankHeader + slot * programBytes,
                     patternProgram (slot + 3).begin(), programBytes);
    seeds.add (withPrefix (0, 51, bank));
    std::memcpy (static_cast<char*> (program.getData()) + programHeader, patternProgram (11).begin(), programBytes);
    seeds.add (withPrefix (1, 0, program));
}

static const vantorfuzz::Registration registration ("state_chunks", runInput, writeSeeds);
