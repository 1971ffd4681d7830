// Preset (".fxp") and preset bank (".fxb") files, loaded through the preset bank page of
// the librarian window: the input is the file, the page hands it to the processor.
//
// A file shorter than the processor's chunk is refused with a notice and changes
// nothing: the 99 slots, the edit buffer and the current slot stay byte for byte. A
// taken preset replaces the current slot and the edit buffer by its program, and
// nothing else; a taken bank replaces the 99 slots, and the current slot and edit
// buffer only when it holds them whole.
#include "FuzzSupport.h"

#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/Plugin_Bank.h"

#include <cstring>

namespace
{
    constexpr int programBytes = 1024, slots = 99;
    constexpr int bankHeader = 24, programHeader = 28;
    constexpr int editBufferAt = bankHeader + slots * programBytes;   // in the bank chunk
    constexpr int currentSlotAt = editBufferAt + programBytes;
    constexpr size_t shortestBank = static_cast<size_t> (editBufferAt);   // 101,400
    constexpr size_t shortestPreset = static_cast<size_t> (VantorAudioProcessor::programChunkSize);

    struct Page
    {
        VantorAudioProcessor processor;
        Plugin_Bank page { &processor };
    };

    Page& page()
    {
        static Page p;
        return p;
    }

    // Everything a file may change: the slots, the edit buffer, the current slot. The
    // bank chunk holds all of it; with a slot selected, writing it changes nothing.
    juce::MemoryBlock stateOf (VantorAudioProcessor& p)
    {
        juce::MemoryBlock state;
        p.getStateInformation (state);
        return state;
    }

    const juce::uint8* at (const juce::MemoryBlock& block, int offset)
    {
        return static_cast<const juce::uint8*> (block.getData()) + offset;
    }

    bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b, int from, int to)
    {
        return std::memcmp (at (a, from), at (b, from), static_cast<size_t> (to - from)) == 0;
    }

    // Loads the input as a file through the page; checks the refusal and returns the
    // state before and after.
    bool loadThroughPage (const std::uint8_t* data, size_t size, bool bank, juce::MemoryBlock& before, juce::MemoryBlock& after)
    {
        auto& p = page();
        // A slot is selected (as after any session load), so that reading the state
        // changes nothing; which one comes from the input.
        p.processor.model.currentPreset = size > 0 ? data[size - 1] % slots : 0;
        const auto file = vantorfuzz::settingsFolder().getChildFile (bank ? "fuzz.fxb" : "fuzz.fxp");
        vantorfuzz::settingsFolderHoldingOnly (file, data, size);

        before = stateOf (p.processor);
        const bool taken = bank ? p.page.loadPresetBankFile (file) : p.page.loadPresetFile (file);
        after = stateOf (p.processor);

        vantorfuzz::check (taken == (size >= (bank ? shortestBank : shortestPreset)), "a file is taken exactly when it is long enough");
        // (An empty input is no file at all: nothing was chosen, nothing to tell.)
        vantorfuzz::check (p.page.noticeShown() == (! taken && size > 0), "a refused file, and only a refused one, is told");
        if (! taken)
        {
            vantorfuzz::check (after == before, "a refused file changes nothing");
            p.page.textMsgAccepted (Plugin_Bank::noticeMode, 0);
        }

        p.processor.model.takeStateCodes();
        return taken;
    }
}

static int runPresetFile (const std::uint8_t* data, size_t size)
{
    juce::MemoryBlock before, after;
    if (! loadThroughPage (data, size, false, before, after))
        return 0;

    const int slot = at (before, currentSlotAt)[0];
    const auto* program = data + programHeader;
    vantorfuzz::check (at (after, currentSlotAt)[0] == slot, "the current slot stays");
    vantorfuzz::check (std::memcmp (at (after, bankHeader + slot * programBytes), program, programBytes) == 0,
                       "the current slot takes the preset's program");
    vantorfuzz::check (std::memcmp (at (after, editBufferAt), program, programBytes) == 0, "the edit buffer takes the preset's program");
    vantorfuzz::check (sameBytes (before, after, bankHeader, bankHeader + slot * programBytes)
                           && sameBytes (before, after, bankHeader + (slot + 1) * programBytes, editBufferAt),
                       "every other slot stays as it was");
    return 0;
}

static int runPresetBankFile (const std::uint8_t* data, size_t size)
{
    juce::MemoryBlock before, after;
    if (! loadThroughPage (data, size, true, before, after))
        return 0;

    vantorfuzz::check (std::memcmp (at (after, bankHeader), data + bankHeader, slots * programBytes) == 0,
                       "the 99 slots take the bank's programs");

    const bool holdsCurrent = size >= static_cast<size_t> (VantorAudioProcessor::bankChunkSize) && data[currentSlotAt] < slots;
    const auto& expected = holdsCurrent ? juce::MemoryBlock (data, size) : before;
    vantorfuzz::check (std::memcmp (at (after, editBufferAt), at (expected, editBufferAt), programBytes + 1) == 0,
                       holdsCurrent ? "a whole bank brings its edit buffer and current slot"
                                    : "a bank without them keeps the edit buffer and current slot");
    return 0;
}

//==============================================================================
static void writePresetSeeds (vantorfuzz::SeedWriter& seeds)
{
    auto& p = page().processor;
    juce::MemoryBlock preset;
    p.getCurrentProgramStateInformation (preset);
    seeds.add (preset);
    std::memcpy (static_cast<char*> (preset.getData()) + programHeader, vantorfuzz::patternProgram (13).begin(), programBytes);
    seeds.add (preset);
    seeds.add (preset.getData(), preset.getSize() - 1);
}

static void writeBankSeeds (vantorfuzz::SeedWriter& seeds)
{
    auto& p = page().processor;
    p.model.currentPreset = 5;
    juce::MemoryBlock bank;
    p.getStateInformation (bank);
    for (int slot = 0; slot < slots; ++slot)
        std::memcpy (static_cast<char*> (bank.getData()) + bankHeader + slot * programBytes,
                     vantorfuzz::patternProgram (slot + 3).begin(), programBytes);
    seeds.add (bank);
    // Without the current slot, without the edit buffer, one byte short of the slots.
    seeds.add (bank.getData(), bank.getSize() - 1);
    seeds.add (bank.getData(), shortestBank);
    seeds.add (bank.getData(), shortestBank - 1);
}

static const vantorfuzz::Registration presetRegistration ("preset_file", runPresetFile, writePresetSeeds);
static const vantorfuzz::Registration bankRegistration ("preset_bank_file", runPresetBankFile, writeBankSeeds);
