#pragma once

#include <atomic>
#include <cstdint>

// The current bank and program as one atomic word: selections made at once on
// different threads (the interface, the MIDI input, the host's audio thread) each
// write their pair whole, so no reader ever finds one's bank with the other's
// program. Each half holds -32768..32767; -1 means none.
class ProgramSelection
{
public:
    struct Value
    {
        int bank;
        int program;
    };

    Value load() const noexcept                 { return unpack (word.load()); }
    void store (int bank, int program) noexcept { word.store (pack (bank, program)); }

    // Changes one half, keeping the other as it stands; answers the pair now held.
    Value storeBank (int bank) noexcept         { return update (bank, true); }
    Value storeProgram (int program) noexcept   { return update (program, false); }

    // One half seen on its own, read and written like an atomic int.
    class Half
    {
    public:
        Half (ProgramSelection& s, bool isBank) noexcept : selection (s), bankHalf (isBank) {}

        int load() const noexcept
        {
            const auto v = selection.load();
            return bankHalf ? v.bank : v.program;
        }
        operator int() const noexcept    { return load(); }
        void store (int value) noexcept  { selection.update (value, bankHalf); }
        Half& operator= (int value) noexcept
        {
            store (value);
            return *this;
        }

        Half (const Half&) = delete;
        Half& operator= (const Half&) = delete;

    private:
        ProgramSelection& selection;
        const bool bankHalf;
    };

private:
    static std::uint32_t pack (int bank, int program) noexcept
    {
        return (static_cast<std::uint32_t> (static_cast<std::uint16_t> (bank)) << 16)
             | static_cast<std::uint16_t> (program);
    }

    static Value unpack (std::uint32_t w) noexcept
    {
        return { static_cast<std::int16_t> (w >> 16), static_cast<std::int16_t> (w & 0xFFFFu) };
    }

    Value update (int value, bool bankHalf) noexcept
    {
        auto expected = word.load();
        for (;;)
        {
            auto v = unpack (expected);
            (bankHalf ? v.bank : v.program) = value;
            if (word.compare_exchange_weak (expected, pack (v.bank, v.program)))
                return v;
        }
    }

    std::atomic<std::uint32_t> word { 0 };
};
