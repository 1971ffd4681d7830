#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ProgramData.h"

// One Pro 2 program with its name, and the conversions between the program bytes
// and the synth's SysEx forms (program dump, edit-buffer dump, raw 1024 bytes).
// A new instance holds the initial program ("Basic Program").
//
// `name` is refreshed only by getName, setName and a successful loadFromMessage;
// it does not follow the bytes on its own. `dumpCount` is kept for the program
// bank file reader, which also uses `data` as a plain buffer for the dumps it
// collects; nothing here reads or changes it.
//
// No lock: each instance belongs to one thread at a time.
class DSI_Program : public juce::Component
{
public:
    DSI_Program();
    ~DSI_Program() override;

    // The name from bytes 378..393, always 16 characters: a byte above 31 is the
    // ISO 8859-1 character of that code, a byte of 31 or below (or missing) reads "A".
    juce::String getName();

    // Cuts or pads the name to 16 characters and stores it in `name`; writes codes
    // 0x14..0x9F as they are and every other character as a space into bytes
    // 378..393. Bytes 394..397, the rest of the synth's name field, stay as they are.
    void setName (const juce::String& newName);

    // data = the first min(size, 1024) bytes of the source.
    void copyData (const juce::Array<juce::uint8>& source);

    // data = the block, when it holds exactly 1024 bytes; otherwise nothing changes.
    void setData (const juce::MemoryBlock& block);

    // data = the 1024 bytes decoded from a packed body (1171 bytes from a dump).
    void unpackSysex (const juce::Array<juce::uint8>& packed);
    void unpackSysex (const juce::uint8* packed, int numBytes);

    // Replaces message with the 1176-byte edit-buffer dump of the program (a shorter
    // program counts as padded with zeros, bytes past 1024 are not sent).
    static void toEditBufferDump (juce::Array<juce::uint8>& message, const juce::Array<juce::uint8>& program);

    // Takes a program dump (1178 bytes), an edit-buffer dump (1176) or a raw program
    // (1024), told apart by size alone: no header byte is examined, so a dump with
    // device byte 0x2D loads like one with 0x2C. Refreshes `name` and returns true;
    // any other size returns false and changes nothing.
    bool loadFromMessage (const juce::uint8* bytes, int numBytes);

    // The initial program every new instance starts from.
    static const ProgramData& initProgram();

    juce::String name;
    juce::Array<juce::uint8> data;
    int dumpCount = 0;

    // The name rules, shared with the bank model, which writes names into its slots
    // by the same rule: the 16-character string that goes into `name`, and the byte
    // stored for a character.
    static juce::String fitName (const juce::String& newName);
    static juce::uint8 nameByteFor (juce::juce_wchar character) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DSI_Program)
};
