#pragma once

#include <juce_core/juce_core.h>

// The order and pacing of sending banks to the synth: one program dump at a time, each
// to its own slot, and the next only once the previous one has left the MIDI output at
// DIN speed plus a pause in which the synth stores it. Pure arithmetic; MainComp's timer
// drives it. Kind 100 sends one user bank; kind 107 the four user banks (the synth's
// factory banks are never overwritten from here).
struct BankSendPlan
{
    static constexpr double dinBytesPerMs = 3.125;
    static constexpr double storePauseMs = 150.0;
    static constexpr int dumpBytes = 1178;
    static constexpr int programsPerBank = 99;
    static constexpr int userBanks = 4;

    BankSendPlan() = default;
    BankSendPlan (int kind, int bank)
        : firstBank (kind == 107 ? 0 : juce::jlimit (0, userBanks - 1, bank)),
          bankCount (kind == 107 ? userBanks : 1)
    {}

    int count() const noexcept          { return bankCount * programsPerBank; }
    int bankAt (int step) const noexcept     { return firstBank + step / programsPerBank; }
    int programAt (int step) const noexcept  { return step % programsPerBank; }

    // How long after one dump went out the next may follow.
    static double intervalMs() noexcept { return dumpBytes / dinBytesPerMs + storePauseMs; }
    // The whole send, from the first dump to the last one's pause.
    double totalMs() const noexcept     { return count() * intervalMs(); }

    int firstBank = 0;
    int bankCount = 0;
};
