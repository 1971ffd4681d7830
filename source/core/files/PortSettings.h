#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The saved port names and SysEx chunk mode as they lie in "did2vantorports.dat":
// four fields, each followed by its own end byte (0x0F, 0x10, 0x11, 0x12), with no
// header or line end. The strings are the input name, the output name, a reserved
// third name and the chunk mode as decimal text.
//
// Only the text format and the saved-port lookup live here; the model owns the
// strings and the file (MidiCntrStateFiles.cpp, MidiCntrStateStartup.cpp).
struct PortSettings
{
    static constexpr int numStrings = 4;
    // Larger files are no ports file at all (and are not read).
    static constexpr juce::int64 maxFileBytes = 64 * 1024;
    // Files shorter than this hold nothing usable and are written anew.
    static constexpr std::size_t minUsableFileBytes = 3;

    // "NONE", "NONE", "NONE", "0".
    static juce::StringArray initialStrings();

    // The file's bytes for four strings (names stored as UTF-8).
    static juce::MemoryBlock build (const juce::StringArray& strings);

    struct Fields
    {
        juce::StringArray strings;        // always four entries
        std::optional<int> chunkMode;     // set when field 3 holds a non-zero mode
        bool whole = false;               // the last field's end byte was found
    };

    // Takes the fields of a file of at least three bytes, starting from the current
    // strings: each field is delimited by the last occurrence of its end byte, a field
    // whose end byte is missing (or found only at the very start) keeps its string, and
    // so does a field whose end byte comes before its start. String 3 becomes "0"
    // unless field 3 starts with a chunk mode in range, which it then gives as decimal
    // text; a mode other than 0 is also handed back for the port manager.
    static Fields parse (const juce::MemoryBlock& data, const juce::StringArray& current);

    // Field 3's value, read as C's atoi reads a number: leading white space, an optional
    // sign, then the digits up to the first other character; 0 when no digit follows.
    // Nothing when the digits don't fit the mode's 32 bits. 0 means 6000-byte chunks,
    // any other mode 256-byte ones.
    static std::optional<int> parseChunkMode (const char* bytes, std::size_t numBytes);

    // A field's bytes as text: UTF-8 when they are valid UTF-8, otherwise one Latin-1
    // character per byte (files written by older versions stored names that way).
    static juce::String decodeName (const char* bytes, std::size_t numBytes);

    // The index of the device a saved port name reopens: the first in the list whose
    // name equals it exactly (case counts), or -1 when the name is shorter than three
    // characters or no device bears it.
    static int findSavedPort (const juce::StringArray& deviceNames, const juce::String& savedName);
};
