// The plug-in's state chunks. The bank chunk holds the 99 slots of the program bank,
// the current program and the current slot; the program chunk holds one program. The
// texts at their start are written but never compared when read; a chunk too short
// for what it must hold changes nothing.
//
//   bank chunk (102,425 bytes):    "Did2VantorBank" "Version100" | 99 x 1024 slots |
//                                  1024 edit buffer | 1 current slot
//   program chunk (1,052 bytes):   "Did2VantorSettings" "Version100" | 1024 program
#include "VantorAudioProcessor.h"
#include "core/model/ProgramBankAccess.h"

namespace
{
    constexpr int slots = Bank_Program::numSlots;
    constexpr int programBytes = ProgramBankAccess::programBytes;
    constexpr int bankHeaderBytes = 24;
    constexpr int programHeaderBytes = 28;
    constexpr int bankSlotsEnd = bankHeaderBytes + slots * programBytes;   // 101,400
    constexpr int bankIndexOffset = bankSlotsEnd + programBytes;           // 102,424

    // The current slot wherever it is used as one: none selected (negative) reads as
    // slot 0, and 0 is stored back.
    int currentSlot (MidiCntrState& model)
    {
        int slot = model.currentPreset.load();
        if (slot < 0)
        {
            slot = 0;
            model.currentPreset = 0;
        }
        return slot;
    }

    juce::uint8* appendSpace (juce::MemoryBlock& block, size_t bytes)
    {
        const auto start = block.getSize();
        block.setSize (start + bytes);
        return static_cast<juce::uint8*> (block.getData()) + start;
    }
}

juce::String VantorAudioProcessor::bankChunkHeader()     { return "Did2VantorBankVersion100"; }
juce::String VantorAudioProcessor::programChunkHeader()  { return "Did2VantorSettingsVersion100"; }

void VantorAudioProcessor::appendHeader (const juce::String& text, juce::MemoryBlock& block)
{
    auto* out = appendSpace (block, static_cast<size_t> (text.length()));
    for (const auto c : text)
        *out++ = static_cast<juce::uint8> (c & 0xFF);
}

//==============================================================================
void VantorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    appendHeader (bankChunkHeader(), destData);
    auto* out = appendSpace (destData, static_cast<size_t> (bankChunkSize - bankHeaderBytes));

    for (int slot = 0; slot < slots; ++slot, out += programBytes)
        ProgramBankAccess::copySlot (model, slot, out);

    // The current program is the edit buffer as the user left it, edits included, so a
    // session brings the sound back. With no slot selected yet, the edit buffer also
    // becomes slot 0 (the slot itself was written above as it stood before).
    int none = -1;
    int slot = 0;
    if (model.currentPreset.compare_exchange_strong (none, 0))
    {
        ProgramBankAccess::storeEditBuffer (model, 0, out);
    }
    else
    {
        slot = currentSlot (model);
        ProgramBankAccess::copyEditBuffer (model, out);
    }

    out[programBytes] = static_cast<juce::uint8> (slot);
}

void VantorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < bankSlotsEnd)
        return;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (int slot = 0; slot < slots; ++slot)
        ProgramBankAccess::writeSlot (model, slot, bytes + bankHeaderBytes + slot * programBytes);

    // A whole chunk also brings back the current slot and the edit buffer as they were
    // saved. The slot keeps what the chunk's slots gave it: the edits stay in the edit
    // buffer, as they were when the state was saved. Nothing goes to the synth, as with
    // a host program change.
    if (sizeInBytes < bankChunkSize)
        return;

    const int index = bytes[bankIndexOffset];
    if (index >= slots)
        return;

    model.currentPreset = index;
    ProgramBankAccess::writeEditBuffer (model, bytes + bankSlotsEnd);
    model.postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
}

//==============================================================================
void VantorAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    appendHeader (programChunkHeader(), destData);
    auto* out = appendSpace (destData, programBytes);
    ProgramBankAccess::storeEditBuffer (model, currentSlot (model), out);
}

void VantorAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < programChunkSize)
        return;

    const auto* program = static_cast<const juce::uint8*> (data) + programHeaderBytes;
    ProgramBankAccess::writeSlotAndEditBuffer (model, currentSlot (model), program);
    model.postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
}
