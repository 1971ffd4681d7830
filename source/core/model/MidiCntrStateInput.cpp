// What the model makes of the synth's MIDI (the MIDI input thread): state codes for
// notes, the modulation wheel and pitch bend, NRPN parameter moves, program selection,
// and SysEx: identity replies, global parameter dumps, program and edit-buffer dumps and
// the program-by-program receive of whole banks. The input callback itself differs by
// build (MidiCntrStateInput_Instrument.cpp, control_variant/); both end here.
#include "MidiCntrState.h"
#include "core/files/SettingsBlock.h"
#include "core/programs/SysexProgramCodec.h"

#include <algorithm>

namespace
{
    constexpr int synthBanks = MidiCntrState::synthBanks;
    constexpr int programsPerBank = MidiCntrState::programsPerBank;
    constexpr int numGlobals = 100;
    constexpr int largestNrpnValue = 4094;   // what a queue entry can carry

    bool namesSlot (int bank, int program) noexcept
    {
        return juce::isPositiveAndBelow (bank, synthBanks) && juce::isPositiveAndBelow (program, programsPerBank);
    }

    bool isRealtime (juce::uint8 byte) noexcept   { return byte >= 0xF8; }
}

//==============================================================================
void MidiCntrState::handleSynthMessage (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (data == nullptr || size <= 0)
        return;

    const auto status = data[0];

    if (status == 0xF0)
    {
        // A new SysEx message: whatever was being assembled is abandoned.
        sysexBuffer.clearQuick();
        appendSysex (data, size);
        return;
    }

    if (status < 0x80 || status >= 0xF0)
    {
        // The rest of a SysEx message that came in pieces (or anything else outside the
        // channel messages).
        if (! sysexBuffer.isEmpty())
            appendSysex (data, size);
        return;
    }

    const int kind = status & 0xF0;
    const int channel = (status & 0x0F) + 1;
    const int data1 = size > 1 ? data[1] : 0;
    const int data2 = size > 2 ? data[2] : 0;

    switch (kind)
    {
        case 0x90:
            if (data2 > 0)
                postStateCode (static_cast<int> (StateCodes::noteOn (channel, data1, data2)));
            else
                postStateCode (static_cast<int> (StateCodes::noteOff (channel, data1)));
            break;

        case 0x80:
            postStateCode (static_cast<int> (StateCodes::noteOff (channel, data1)));
            break;

        case 0xB0:
            switch (data1)
            {
                case 1:  postStateCode (static_cast<int> (StateCodes::controller (channel, 1, data2))); break;
                case 6:  rxDataMsb = static_cast<juce::uint8> (data2); break;
                case 32: selectFromSynth (data2, currentProgram.load()); break;
                case 38: completeNrpn (data2); break;
                case 98: rxNrpnLsb = static_cast<juce::uint8> (data2); break;
                case 99: rxNrpnMsb = static_cast<juce::uint8> (data2); break;
                default: break;
            }
            break;

        case 0xE0:
            postStateCode (static_cast<int> (StateCodes::pitchBend (channel, data1, data2)));
            break;

        case 0xC0:
            followProgramChange (data1);
            break;

        default:
            // Aftertouch: the model has no use for it. Inside a SysEx message under
            // assembly it counts as more of the message.
            if (! sysexBuffer.isEmpty())
                appendSysex (data, size);
            break;
    }
}

void MidiCntrState::followProgramChange (int program)
{
    const auto current = currentSelection.load();
    if (program != current.program || ! juce::isPositiveAndBelow (current.bank, 256))
        selectFromSynth (current.bank & 0xFF, program);
}

void MidiCntrState::selectFromSynth (int bank, int program)
{
    const bool echo = programChangeToHost.load();

    if (namesSlot (bank, program))
    {
        selectProgram (bank * programsPerBank + program, false, echo);
        return;
    }

    // Numbers that name no slot (bank select 8 or more, program change 99 or more, no
    // program yet) are kept, and nothing is loaded. Folding them into one global number
    // would land on a slot of another bank.
    currentSelection.store (bank, program);
    selectProgram (synthBanks * programsPerBank, false, echo);   // the current slot, which is none
}

void MidiCntrState::completeNrpn (int dataLsb)
{
    const int number = rxNrpnMsb * 128 + rxNrpnLsb;
    const int value = rxDataMsb * 128 + dataLsb;

    if (value > largestNrpnValue)
        return;

    int param = -1;
    if (number < parameterOfNrpn.size() && number < 1024 && parameterOfNrpn.getUnchecked (number) != 0)
        param = parameterOfNrpn.getUnchecked (number);
    else if (number == 0)
        param = 0;

    if (param < 0)
        return;

    // The synth's value has moved away from what was last sent: the next edit of the
    // parameter must go out whole, or setting the old value back would send nothing.
    forgetRunningNrpn();
    queueNrpnEntry (StateCodes::nrpnEntry (param, value));
}

//==============================================================================
void MidiCntrState::appendSysex (const juce::uint8* data, int size)
{
    // Real-time bytes may be interleaved with a SysEx message on the wire; they are not
    // part of it.
    const bool hasRealtime = std::any_of (data, data + size, isRealtime);

    if (sysexBuffer.isEmpty() && ! hasRealtime && data[0] == 0xF0 && size >= 2 && data[size - 1] == 0xF7)
    {
        // The usual case: the whole message in one piece, handled where it lies.
        if (size <= maxSysexBytes)
            handleSysex (data, size);
        return;
    }

    for (int i = 0; i < size; ++i)
    {
        if (isRealtime (data[i]))
            continue;

        if (sysexBuffer.size() >= maxSysexBytes)
        {
            sysexBuffer.clearQuick();   // too long for anything the synth sends
            return;
        }
        sysexBuffer.add (data[i]);
    }

    if (sysexBuffer.size() >= 2 && sysexBuffer.getFirst() == 0xF0 && sysexBuffer.getLast() == 0xF7)
    {
        handleSysex (sysexBuffer.getRawDataPointer(), sysexBuffer.size());
        sysexBuffer.clearQuick();
    }
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    // A message is handled only once it is complete; this only flushes what an
    // unfinished assembly holds.
    if (sysexBuffer.isEmpty())
        return;

    handleSysex (sysexBuffer.getRawDataPointer(), sysexBuffer.size());
    sysexBuffer.clearQuick();
}

//==============================================================================
void MidiCntrState::handleSysex (const juce::uint8* data, int length)
{
    if (data == nullptr || length < 4)
        return;

    // An identity reply (06 02). Our own request (06 01) coming back through a MIDI loop
    // is no answer.
    if (length >= 5 && data[1] == 0x7E && data[3] == 0x06 && data[4] == 0x02)
    {
        synthHasAnswered();
        return;
    }

    if ((data[2] & 0xFE) != 0x2C)
        return;

    switch (data[3])
    {
        case 0x0F:
        {
            auto* globals = static_cast<juce::uint8*> (globalParams.getData());
            const int count = juce::jmin (length - 5, numGlobals, static_cast<int> (globalParams.getSize()));
            for (int i = 0; i < count; ++i)
                globals[i] = data[4 + i];
            ++globalDumpsReceived;
            synthHasAnswered();
            break;
        }

        case 0x02:
        case 0x03:
            receiveProgramDump (data, length);
            break;

        default:
            break;
    }
}

void MidiCntrState::synthHasAnswered()
{
    synthAnswered = true;

    if (scanPanelOpen.load())
    {
        // The ports that reached the synth are stored, but this thread writes no file:
        // the message thread saves them.
        scannedPorts = ((scanInputIndex.load() & 0xFF) << 8) | (scanOutputIndex.load() & 0xFF);
        scannedPortsSave.trigger();
    }

    postStateCode (static_cast<int> (StateCodes::synthAnswered));
}

bool MidiCntrState::takeScannedPorts()
{
    const int pair = scannedPorts.exchange (-1);
    if (pair < 0)
        return false;

    const juce::ScopedLock sl (settingsLock);
    SettingsBlock::setByte (settings, SettingsBlock::scanInputIndex, pair >> 8);
    SettingsBlock::setByte (settings, SettingsBlock::scanOutputIndex, pair & 0xFF);
    return true;
}

//==============================================================================
void MidiCntrState::receiveProgramDump (const juce::uint8* data, int length)
{
    if (data == nullptr || length < 4)
        return;

    const bool isProgramDump = data[3] == 0x02;
    const bool receiving = transferReceiving.load();
    const juce::uint8* packed = nullptr;
    int bank = -1, program = -1;

    if (isProgramDump)
    {
        if (length < SysexProgramCodec::programDumpSize)
            return;
        bank = data[4];
        program = data[5];
        packed = data + SysexProgramCodec::programDumpBody;

        if (! receiving && namesSlot (bank, program))
            currentSelection.store (bank, program);
    }
    else if (data[3] == 0x03)
    {
        if (length < SysexProgramCodec::editBufferDumpSize)
            return;
        packed = data + SysexProgramCodec::editBufferDumpBody;
    }
    else
    {
        return;
    }

    // Decoded here, outside the lock; only the copy into the model is guarded, so no
    // reader on another thread ever sees half a program.
    SysexProgramCodec::unpack (packed, SysexProgramCodec::packedSize, receivedProgram.getRawDataPointer());

    auto writeSlot = [&]
    {
        if (auto* target = banks[bank])
        {
            const juce::ScopedLock sl (lock);
            target->setSlot (program, receivedProgram);
        }
    };

    if (isProgramDump && receiving)
    {
        if (namesSlot (bank, program))
            writeSlot();

        if (transferRunning.load())
        {
            postStateCode (static_cast<int> (StateCodes::programReceived (bank, program)));

            if (program < programsPerBank - 1)
            {
                sendDumpRequest (5, bank, program + 1);
            }
            else if (transferKind.load() == 7 && bank != 3)
            {
                transferBank = bank + 1;
                transferStep = 0;
                sendDumpRequest (5, bank + 1, 0);
            }
            else
            {
                postStateCode (static_cast<int> (StateCodes::bankChanged));
                postStateCode (static_cast<int> (StateCodes::transferFinished));
            }
        }
        return;
    }

    if (isProgramDump && namesSlot (bank, program))
    {
        writeSlot();
        postStateCode (static_cast<int> (StateCodes::bankChanged));
    }

    if (programBank != nullptr)
    {
        const juce::ScopedLock sl (lock);
        programBank->setEditBuffer (receivedProgram);
        lastSentParam = -1;   // a new program: nothing sent before holds on the synth
    }
    postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
}

//==============================================================================
void MidiCntrState::storeProgram (bool toBank, int bank, int program, const juce::uint8* data, int length)
{
    juce::Array<juce::uint8> bytes;
    if (data != nullptr && length > 0)
        bytes.addArray (data, length);

    if (toBank)
    {
        if (auto* target = juce::isPositiveAndBelow (bank, synthBanks) ? banks[bank] : nullptr)
        {
            const juce::ScopedLock sl (lock);
            target->setSlot (program, bytes);
        }
        postStateCode (static_cast<int> (StateCodes::bankChanged));
    }
    else if (programBank != nullptr)
    {
        const juce::ScopedLock sl (lock);
        programBank->setEditBuffer (bytes);
        lastSentParam = -1;
    }

    postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
}
