#pragma once

#include <juce_core/juce_core.h>

// Reading the state JUCE's VST3 hosting saves of a plug-in: an XML document whose
// "IComponent" and "IEditController" elements hold each part in base64.
namespace hoststate
{
    // One part of the saved state, decoded; empty when the state has no such part.
    juce::MemoryBlock statePart (const juce::MemoryBlock& state, const char* partName);

    // The same state with one part replaced; empty when the state has no such part.
    juce::MemoryBlock withStatePart (const juce::MemoryBlock& state, const char* partName, const juce::MemoryBlock& part);

    // A JUCE plug-in ends its component state with a trailer of its own (a zero word,
    // the wrapper's private data, its size and a marker); what precedes it is the chunk
    // the plug-in itself wrote. Returns -1 when there is no such trailer.
    juce::int64 pluginChunkSize (const juce::MemoryBlock& component);

    // The plug-ins' bank chunk begins with a 24-byte header, then 99 programs of 1024
    // bytes: the preset slots.
    constexpr int slotsOffset = 24, slotBytes = 1024, numSlots = 99;

    // The 99 slots of the bank chunk in a saved state; empty when it holds none.
    juce::MemoryBlock slotsOf (const juce::MemoryBlock& state);

    // The saved state with its slots replaced (as many bytes as the slots take).
    juce::MemoryBlock withSlots (const juce::MemoryBlock& state, const juce::MemoryBlock& slots);

    // The slots in reverse order: programs a fresh instance does not hold where it holds
    // them, for a project to restore.
    juce::MemoryBlock reversedSlots (const juce::MemoryBlock& slots);
}
