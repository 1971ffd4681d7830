/*
 * Takes apart and rebuilds the state blob that JUCE's VST3 hosting saves. One part of its XML is
 * decoded from base64 or re-encoded in place, and the plug-in's own chunk is located inside the
 * component part by reading JUCE's trailer back from the end. On top of that, the 99 preset slots
 * are read or overwritten at a fixed offset in that chunk, and can be reordered. When the state
 * lacks the expected shape, the reading and replacing functions return an empty block, or -1 for
 * the chunk size, instead of failing.
 */
#include "HostState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace hoststate
{
    juce::MemoryBlock statePart (const juce::MemoryBlock& state, const char* partName)
    {
        juce::MemoryBlock part;
        // State that is not JUCE's binary XML, or that lacks the named element, leaves `part`
        // empty.
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
            if (auto* child = xml->getChildByName (partName))
                part.fromBase64Encoding (child->getAllSubText());
        return part;
    }

    juce::MemoryBlock withStatePart (const juce::MemoryBlock& state, const char* partName, const juce::MemoryBlock& part)
    {
        juce::MemoryBlock out;
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        {
            if (auto* child = xml->getChildByName (partName))
            {
                // The old base64 text is removed first, so only the replacement remains in the
                // element.
                child->deleteAllTextElements();
                child->addTextElement (part.toBase64Encoding());
                // `out` stays empty when the element is missing, so callers can test `isEmpty()`.
                juce::AudioProcessor::copyXmlToBinary (*xml, out);
            }
        }
        return out;
    }

    juce::int64 pluginChunkSize (const juce::MemoryBlock& component)
    {
        static constexpr char marker[] = "JUCEPrivateData";
        // The marker is 15 bytes, so the block needs at least 31: the marker, the 8-byte size and
        // the 8-byte zero word.
        constexpr auto markerSize = sizeof (marker) - 1;
        const auto size = component.getSize();
        if (size < markerSize + 16)
            return -1;

        const auto* bytes = static_cast<const char*> (component.getData());
        if (std::memcmp (bytes + size - markerSize, marker, markerSize) != 0)
            return -1;

        juce::uint64 privateSize = 0;
        // The private data's size is the 8 bytes just before the marker, stored little-endian;
        // memcpy avoids an unaligned read.
        std::memcpy (&privateSize, bytes + size - markerSize - 8, 8);
        privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);
        const auto trailer = privateSize + markerSize + 16;
        // Example: a 1000-byte component with privateSize 100 has a 131-byte trailer and an
        // 869-byte chunk; a recorded size larger than the block gives -1.
        return trailer <= size ? (juce::int64) (size - trailer) : -1;
    }

    juce::MemoryBlock slotsOf (const juce::MemoryBlock& state)
    {
        const auto component = statePart (state, "IComponent");
        // The chunk must hold 24 + 99 × 1024 = 101400 bytes; the -1 for a missing trailer also
        // fails this test.
        if (pluginChunkSize (component) < slotsOffset + numSlots * slotBytes)
            return {};
        return { static_cast<const char*> (component.getData()) + slotsOffset, (size_t) (numSlots * slotBytes) };
    }

    juce::MemoryBlock withSlots (const juce::MemoryBlock& state, const juce::MemoryBlock& slots)
    {
        auto component = statePart (state, "IComponent");
        // The replacement must be exactly 101376 bytes (99 × 1024).
        if (pluginChunkSize (component) < slotsOffset + numSlots * slotBytes || slots.getSize() != (size_t) (numSlots * slotBytes))
            return {};
        // Only the slot bytes change, so the trailer and the chunk size stay as they were.
        std::memcpy (static_cast<char*> (component.getData()) + slotsOffset, slots.getData(), slots.getSize());
        return withStatePart (state, "IComponent", component);
    }

    juce::MemoryBlock reversedSlots (const juce::MemoryBlock& slots)
    {
        juce::MemoryBlock out (slots.getSize());
        // Slot i of the result takes slot count-1-i: with 99 slots, slot 0 gets the old slot 98.
        const int count = (int) (slots.getSize() / slotBytes);
        for (int i = 0; i < count; ++i)
            std::memcpy (static_cast<char*> (out.getData()) + i * slotBytes,
                         static_cast<const char*> (slots.getData()) + (count - 1 - i) * slotBytes, slotBytes);
        return out;
    }
}
