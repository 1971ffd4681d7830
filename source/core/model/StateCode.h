#pragma once

#include <cstdint>
#include <optional>

// A StateCode is a 32-bit event word for the interface: the kind in the top byte,
// its fields below. NrpnQueueEntry words carry parameter * 4095 + value.
using StateCode = std::uint32_t;
using NrpnQueueEntry = std::int32_t;

namespace StateCodes
{
    enum Kind : std::uint32_t
    {
        kindNoteOff            = 0x08,
        kindNoteOn             = 0x09,
        kindController         = 0x0B,
        kindPitchBend          = 0x0E,
        kindParameter          = 0x10,
        kindEditBufferReplaced = 0x11,
        kindSynthAnswered      = 0x12,
        kindIdentitySent       = 0x13,
        kindTransferFinished   = 0x16,
        kindProgramReceived    = 0x17,
        kindBankChanged        = 0x19,
        kindSliderChanged      = 0x1A,
        kindSliderLatch        = 0x1B,
        kindCommand            = 0x21,
        kindFileNotice         = 0x22
    };

    constexpr StateCode editBufferReplaced = 0x11000000u;
    constexpr StateCode synthAnswered      = 0x12000000u;
    constexpr StateCode identitySent       = 0x13000000u;
    constexpr StateCode transferFinished   = 0x16000000u;
    constexpr StateCode bankChanged        = 0x19000000u;
    constexpr StateCode sliderChanged      = 0x1A000000u;
    constexpr StateCode sliderLatch1       = 0x1B000000u;
    constexpr StateCode sliderLatch2       = 0x1B100000u;
    // A notice about the stored files waits in the model (MidiCntrState::takeFileNotices).
    constexpr StateCode fileNotice         = 0x22000000u;

    constexpr std::uint32_t kindOf (StateCode code) noexcept { return code >> 24; }

    // The channel field holds 4 bits: channels 1..15 as themselves, 16 as 0, so a
    // channel can never spill into the kind byte.
    constexpr StateCode channelBits (int channel) noexcept
    {
        return (static_cast<StateCode> (channel) & 0x0Fu) << 20;
    }

    constexpr StateCode noteOff (int channel, int note) noexcept
    {
        return (kindNoteOff << 24) | channelBits (channel) | (static_cast<StateCode> (note) & 0x7Fu);
    }

    constexpr StateCode noteOn (int channel, int note, int velocity) noexcept
    {
        return (kindNoteOn << 24) | channelBits (channel)
             | ((static_cast<StateCode> (note) & 0x7Fu) << 7) | (static_cast<StateCode> (velocity) & 0x7Fu);
    }

    constexpr StateCode controller (int channel, int number, int value) noexcept
    {
        return (kindController << 24) | channelBits (channel)
             | ((static_cast<StateCode> (number) & 0x7Fu) << 7) | (static_cast<StateCode> (value) & 0x7Fu);
    }

    // data1 is the message's first data byte (low 7 bits of the bend), data2 its second.
    constexpr StateCode pitchBend (int channel, int data1, int data2) noexcept
    {
        return (kindPitchBend << 24) | channelBits (channel)
             | ((static_cast<StateCode> (data2) & 0x7Fu) << 7) | (static_cast<StateCode> (data1) & 0x7Fu);
    }

    // Parameter codes carry an 11-bit parameter and an 8-bit value. A value that does
    // not fit (the program-number special reaches 791) would decode as another
    // parameter, so no code is made for it.
    inline std::optional<StateCode> parameter (int param, int value) noexcept
    {
        if (param < 0 || param > 0x7FF || value < 0 || value > 0xFF)
            return std::nullopt;
        return (kindParameter << 24) | (static_cast<StateCode> (param) << 8) | static_cast<StateCode> (value);
    }

    constexpr StateCode programReceived (int bank, int program) noexcept
    {
        return (kindProgramReceived << 24) | ((static_cast<StateCode> (bank) & 0xFFu) << 8)
             | (static_cast<StateCode> (program) & 0xFFu);
    }

    constexpr StateCode command (int number) noexcept
    {
        return (kindCommand << 24) | (static_cast<StateCode> (number) & 0xFFFFFFu);
    }

    constexpr NrpnQueueEntry nrpnEntry (int param, int value) noexcept { return param * 4095 + value; }
    constexpr int nrpnEntryParameter (NrpnQueueEntry e) noexcept { return e / 4095; }
    constexpr int nrpnEntryValue (NrpnQueueEntry e) noexcept { return e % 4095; }
}
