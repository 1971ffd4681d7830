/*
 * DSI_Program holds one program as the byte array `data`, starting as the embedded init program,
 * and converts it between raw 1024-byte form, packed sysex dumps and its 16-character name.
 * loadFromMessage picks the input form by its length alone, unpacks through SysexProgramCodec
 * where needed, then refreshes the cached `name` through getName. setName fits the text with
 * fitName and writes each byte by nameByteFor; toEditBufferDump packs bytes back into a message.
 */
#include "DSI_Program.h"

#include "SysexProgramCodec.h"

#include <VantorBinaryData.h>

#include <cstring>

const ProgramData& DSI_Program::initProgram()
{
    // Built once on first use; the copy is clamped to the smaller size so a binary of another
    // length never overruns p.
    static const ProgramData program = []
    {
        ProgramData p {};
        jassert (VantorData::InitProgram_binSize == ProgramLayout::size);
        std::memcpy (p.data(), VantorData::InitProgram_bin,
                     static_cast<size_t> (juce::jmin (VantorData::InitProgram_binSize, ProgramLayout::size)));
        return p;
    }();
    return program;
}

DSI_Program::DSI_Program()
{
    data.addArray (initProgram().data(), ProgramLayout::size);
}

DSI_Program::~DSI_Program() = default;

juce::String DSI_Program::getName()
{
    juce::juce_wchar chars[ProgramLayout::nameLength + 1] = {};
    for (int j = 0; j < ProgramLayout::nameLength; ++j)
    {
        const auto byte = ByteStore::read (data, ProgramLayout::nameByte + j);
        // Bytes 0..31 read as 'A', so the name always has 16 characters, unlike
        // Bank_Program::readName, which skips zero bytes.
        chars[j] = byte > 31 ? static_cast<juce::juce_wchar> (byte) : 'A';
    }
    name = juce::String (juce::CharPointer_UTF32 (chars));
    return name;
}

juce::String DSI_Program::fitName (const juce::String& newName)
{
    // Truncated to 16, then padded with spaces: "Bass" becomes "Bass" followed by 12 spaces.
    auto fitted = newName.substring (0, ProgramLayout::nameLength);
    while (fitted.length() < ProgramLayout::nameLength)
        fitted << ' ';
    return fitted;
}

juce::uint8 DSI_Program::nameByteFor (juce::juce_wchar character) noexcept
{
    // Anything outside 0x14..0x9F, such as 'é' (0xE9), is written as a space.
    return (character >= 0x14 && character <= 0x9F) ? static_cast<juce::uint8> (character) : 0x20;
}

void DSI_Program::setName (const juce::String& newName)
{
    name = fitName (newName);
    auto chars = name.getCharPointer();
    for (int j = 0; j < ProgramLayout::nameLength; ++j)
        ByteStore::write (data, ProgramLayout::nameByte + j, nameByteFor (chars.getAndAdvance()));
}

void DSI_Program::copyData (const juce::Array<juce::uint8>& source)
{
    const int count = juce::jmin (source.size(), ProgramLayout::size);
    data.clearQuick();
    data.addArray (source.begin(), count);
}

void DSI_Program::setData (const juce::MemoryBlock& block)
{
    // Any size but exactly 1024 leaves data unchanged.
    if (block.getSize() != static_cast<size_t> (ProgramLayout::size))
        return;
    data.clearQuick();
    data.addArray (static_cast<const juce::uint8*> (block.getData()), ProgramLayout::size);
}

void DSI_Program::unpackSysex (const juce::Array<juce::uint8>& packed)
{
    unpackSysex (packed.begin(), packed.size());
}

void DSI_Program::unpackSysex (const juce::uint8* packed, int numBytes)
{
    // Sized first so the codec has 1024 bytes to write into.
    data.resize (ProgramLayout::size);
    SysexProgramCodec::unpack (packed, numBytes, data.getRawDataPointer());
}

void DSI_Program::toEditBufferDump (juce::Array<juce::uint8>& message, const juce::Array<juce::uint8>& program)
{
    // When both are the same array, resizing message would alter the source before packing, so it
    // packs from a copy.
    if (&message == &program)
    {
        const auto copy = program;
        toEditBufferDump (message, copy);
        return;
    }

    message.resize (SysexProgramCodec::editBufferDumpSize);
    auto* out = message.getRawDataPointer();
    out[0] = 0xF0;
    out[1] = 0x01;
    out[2] = 0x2C;
    out[3] = 0x03;
    SysexProgramCodec::pack (program.begin(), program.size(), out + SysexProgramCodec::editBufferDumpBody);
    out[SysexProgramCodec::editBufferDumpSize - 1] = 0xF7;
}

bool DSI_Program::loadFromMessage (const juce::uint8* bytes, int numBytes)
{
    if (bytes == nullptr)
        return false;

    // Only the length decides; header bytes are not examined, and any other length returns false
    // with data untouched.
    switch (numBytes)
    {
        case SysexProgramCodec::programDumpSize:
            unpackSysex (bytes + SysexProgramCodec::programDumpBody, SysexProgramCodec::packedSize);
            break;
        case SysexProgramCodec::editBufferDumpSize:
            unpackSysex (bytes + SysexProgramCodec::editBufferDumpBody, SysexProgramCodec::packedSize);
            break;
        case ProgramLayout::size:
            data.clearQuick();
            data.addArray (bytes, ProgramLayout::size);
            break;
        default:
            return false;
    }

    getName();
    return true;
}
