#include "PortSettings.h"

#include <cstdint>
#include <limits>

namespace
{
    constexpr char endBytes[PortSettings::numStrings] = { 0x0F, 0x10, 0x11, 0x12 };

    // Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing
    // past U+10FFFF. JUCE's own check lets overlong forms through, and a string made
    // from them keeps those bytes inside while counting its characters' shorter form.
    bool isWellFormedUtf8 (const char* text, std::size_t numBytes) noexcept
    {
        const auto* s = reinterpret_cast<const unsigned char*> (text);
        const auto* end = s + numBytes;
        auto continuation = [&end] (const unsigned char* p, unsigned char low, unsigned char high)
        {
            return p < end && *p >= low && *p <= high;
        };

        while (s < end)
        {
            const auto lead = *s;
            int length = 1;
            bool ok = true;

            if (lead < 0x80)                   length = 1;
            else if (lead >= 0xC2 && lead <= 0xDF) { length = 2; ok = continuation (s + 1, 0x80, 0xBF); }
            else if (lead == 0xE0)             { length = 3; ok = continuation (s + 1, 0xA0, 0xBF); }
            else if (lead == 0xED)             { length = 3; ok = continuation (s + 1, 0x80, 0x9F); }
            else if (lead >= 0xE1 && lead <= 0xEF) { length = 3; ok = continuation (s + 1, 0x80, 0xBF); }
            else if (lead == 0xF0)             { length = 4; ok = continuation (s + 1, 0x90, 0xBF); }
            else if (lead >= 0xF1 && lead <= 0xF3) { length = 4; ok = continuation (s + 1, 0x80, 0xBF); }
            else if (lead == 0xF4)             { length = 4; ok = continuation (s + 1, 0x80, 0x8F); }
            else                               return false;

            for (int k = 2; ok && k < length; ++k)
                ok = continuation (s + k, 0x80, 0xBF);
            if (! ok)
                return false;
            s += length;
        }
        return true;
    }

    // Position of the last occurrence of the byte; 0 when it does not occur (a byte
    // found only at position 0 counts as absent as well).
    std::size_t lastPosition (const char* data, std::size_t size, char byte) noexcept
    {
        for (auto i = size; i-- > 1;)
            if (data[i] == byte)
                return i;
        return 0;
    }
}

juce::StringArray PortSettings::initialStrings()
{
    return { "NONE", "NONE", "NONE", "0" };
}

juce::MemoryBlock PortSettings::build (const juce::StringArray& strings)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < numStrings; ++i)
    {
        // Encoded anew, character by character: a string made from overlong UTF-8 keeps
        // those bytes inside while counting its characters' shorter form, so neither its
        // own bytes nor JUCE's conversions (which size their buffers by that count) can
        // be trusted to write it whole.
        for (auto p = strings[i].getCharPointer(); ! p.isEmpty();)
        {
            char utf8[8] = {};
            juce::CharPointer_UTF8 writer (utf8);
            writer.write (p.getAndAdvance());
            out.write (utf8, static_cast<size_t> (writer.getAddress() - utf8));
        }
        out.writeByte (endBytes[i]);
    }
    return out.getMemoryBlock();
}

juce::String PortSettings::decodeName (const char* bytes, std::size_t numBytes)
{
    if (numBytes == 0)
        return {};

    if (isWellFormedUtf8 (bytes, numBytes))
        return juce::String::fromUTF8 (bytes, static_cast<int> (numBytes));

    juce::String text;
    text.preallocateBytes (numBytes * 2);
    for (std::size_t i = 0; i < numBytes; ++i)
        text += juce::String::charToString (static_cast<juce::juce_wchar> (static_cast<juce::uint8> (bytes[i])));
    return text;
}

std::optional<int> PortSettings::parseChunkMode (const char* bytes, std::size_t numBytes)
{
    auto isBlank = [] (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };

    std::size_t i = 0;
    while (i < numBytes && isBlank (bytes[i]))
        ++i;

    const bool negative = i < numBytes && bytes[i] == '-';
    if (i < numBytes && (bytes[i] == '-' || bytes[i] == '+'))
        ++i;

    // Accumulated as a magnitude, so every 32-bit value (the lowest included) is taken
    // and anything longer is refused instead of overflowing.
    constexpr std::int64_t limit = std::int64_t (std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < numBytes && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
    {
        magnitude = magnitude * 10 + (bytes[i] - '0');
        if (magnitude > limit)
            return std::nullopt;
    }

    if (! negative && magnitude == limit)
        return std::nullopt;
    return static_cast<int> (negative ? -magnitude : magnitude);
}

PortSettings::Fields PortSettings::parse (const juce::MemoryBlock& data, const juce::StringArray& current)
{
    Fields fields;
    fields.strings = current;
    while (fields.strings.size() < numStrings)
        fields.strings.add (initialStrings()[fields.strings.size()]);

    const auto* bytes = static_cast<const char*> (data.getData());
    const auto size = data.getSize();

    std::size_t end[numStrings];
    for (int i = 0; i < numStrings; ++i)
        end[i] = lastPosition (bytes, size, endBytes[i]);

    // The field between the end byte at `from` (or the file's start) and `to`; nothing
    // when its end comes before its start.
    auto field = [&] (int index, std::size_t start, std::size_t stop)
    {
        if (stop >= start)
            fields.strings.set (index, decodeName (bytes + start, stop - start));
    };

    if (end[0] != 0)
        field (0, 0, end[0]);

    if (end[2] != 0)
    {
        field (1, end[0] + 1, end[1]);
        field (2, end[1] + 1, end[2]);
    }

    fields.strings.set (3, "0");
    fields.whole = end[3] != 0;

    if (end[3] != 0 && end[3] >= end[2] + 1)
    {
        const auto start = end[2] + 1;
        if (auto mode = parseChunkMode (bytes + start, end[3] - start))
        {
            fields.strings.set (3, juce::String (*mode));
            if (*mode != 0)
                fields.chunkMode = *mode;
        }
    }

    return fields;
}

int PortSettings::findSavedPort (const juce::StringArray& deviceNames, const juce::String& savedName)
{
    if (savedName.length() < 3)
        return -1;
    return deviceNames.indexOf (savedName, false);
}
