#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "VirtualPro2.h"

namespace vantortest
{
    // A buffer holding these messages at these sample positions.
    inline juce::MidiBuffer bufferOf (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
    {
        juce::MidiBuffer b;
        for (auto& [m, pos] : events)
            b.addEvent (m, pos);
        return b;
    }

    // The bytes of every message in a buffer, in order.
    inline std::vector<MidiBytes> messagesIn (const juce::MidiBuffer& buffer)
    {
        std::vector<MidiBytes> messages;
        for (const auto meta : buffer)
            messages.emplace_back (meta.data, meta.data + meta.numBytes);
        return messages;
    }
}
