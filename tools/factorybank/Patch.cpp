/*
 * Each setter maps musical arguments onto one or more parameter rows, adding the component's index
 * to the row base and a bias where a signed value is stored unsigned. Every byte is then written
 * through set, which checks the row against the shared range table. Setters return the patch, so
 * calls chain. A value outside its row's range throws std::runtime_error naming the patch. The
 * constructor starts from the initial program and resets the voice before any designer's calls
 * run.
 */
#include "Patch.h"

#include <stdexcept>
#include <vector>

namespace
{
    // The range table is built once, on first use, and shared by every patch.
    const auto& rowRanges()
    {
        static const auto ranges = buildRowRanges();
        return ranges;
    }

    // Bounds are inclusive: checkIndex ("oscillator", 5, 1, 4) throws, while 4 passes.
    void checkIndex (const char* what, int i, int first, int last)
    {
        if (i < first || i > last)
            throw std::runtime_error (std::string (what) + " index " + std::to_string (i) + " out of range");
    }
}

Patch::Patch() : bytes (makeInitProgram())
{
    // Blank rows other than the category and name carry nothing.
    const auto& ranges = rowRanges();
    // Unnamed rows are zeroed, except 377..397 (the category byte and the 20-byte name field),
    // which keep their initial-program bytes. Bytes 1014..1023 lie outside the loop and are left
    // as they were.
    for (int r = 0; r < Row::parameterBytes; ++r)
        if (! ranges[static_cast<size_t> (r)].named && (r < Row::category || r >= Row::name + Row::nameFieldLength))
            bytes[static_cast<size_t> (r)] = 0;

    // Every oscillator becomes Off and silent, with fine tune stored as 50, the value for 0 cents.
    for (int i = 1; i <= 4; ++i)
    {
        set (Row::shape + i - 1, Off);
        set (Row::level + i - 1, 0);
        set (Row::fine + i - 1, 50);
    }
    bend (2);
    keyMode (LastNote);

    // The filter envelope keeps its times but starts with no effect: a program that
    // wants it says how much.
    set (Row::envAmount + Flt1, 127);

    // LFO 1 runs with amount 0 and only acts through slot 1, where the mod wheel drives LFO 1's
    // amount.
    lfo (1, 100, Triangle, 0, Dst::OscAllFreq);
    mod (1, Src::ModWheel, 60, Dst::Lfo1Amount);
    mod (2, Src::Slider1, 113, Dst::Air);
    mod (3, Src::Slider2, 33, Dst::Hack);
    mod (4, Src::Aftertouch, 30, Dst::F1Cutoff);
    // Slots 5..16 are cleared: source and destination 0, and amount stored as 127, which is zero
    // after the 127 bias.
    for (int slot = 5; slot <= 16; ++slot)
        mod (slot, Src::Off, 0, Dst::Off);

    // The initial program puts 143 in this byte, above the row's 0..142 range; writing 0 brings
    // track 1's destination inside the table.
    set (Row::seqDest, 0);
}

Patch& Patch::set (int row, int value)
{
    checkIndex ("row", row, 0, Row::parameterBytes - 1);
    const auto& range = rowRanges()[static_cast<size_t> (row)];
    // Unnamed rows accept no value at all, so set can only write parameter bytes. The patch name
    // goes in the message to show which design failed.
    if (! range.named || value < range.min || value > range.max)
        throw std::runtime_error ("\"" + name + "\": value " + std::to_string (value) + " for row "
                                  + std::to_string (row) + " outside its range");
    bytes[static_cast<size_t> (row)] = static_cast<std::uint8_t> (value);
    return *this;
}

Patch& Patch::osc (int i, int shape, int semitones, int level, int cents)
{
    checkIndex ("oscillator", i, 1, 4);
    set (Row::shape + i - 1, shape);
    // Pitch is stored as 24 + semitones and fine as 50 + cents. With ranges 0..120 and 0..100,
    // semitones run -24..96 and cents -50..50; osc (1, Sine, -12) stores 12.
    set (Row::pitch + i - 1, 24 + semitones);
    set (Row::level + i - 1, level);
    return set (Row::fine + i - 1, 50 + cents);
}

Patch& Patch::shapeMod (int i, int amount)  { checkIndex ("oscillator", i, 1, 4); return set (Row::shapeMod + i - 1, 64 + amount); }
Patch& Patch::fm (int i, int amount)        { checkIndex ("oscillator", i, 1, 4); return set (Row::fm + i - 1, amount); }
Patch& Patch::am (int i, int amount)        { checkIndex ("oscillator", i, 1, 4); return set (Row::am + i - 1, amount); }
Patch& Patch::modulator (int i, int shape, int semitones, int cents)
{
    checkIndex ("oscillator", i, 1, 4);
    // Neighbours wrap: i = 1 gives 4 and 2, and i = 4 gives 3 and 1. Only neighbours whose shape
    // is Off are overwritten, so call osc first for any neighbour meant to sound.
    for (int neighbour : { i == 1 ? 4 : i - 1, i == 4 ? 1 : i + 1 })
        if (get (Row::shape + neighbour - 1) == Off)
            osc (neighbour, shape, semitones, 0, cents);
    return *this;
}

Patch& Patch::sync (int i)                  { checkIndex ("oscillator", i, 1, 4); return set (Row::sync + i - 1, 1); }
Patch& Patch::sub (int level)               { return set (Row::sub, level); }

Patch& Patch::waves (int i, int left, int right)
{
    checkIndex ("oscillator", i, 1, 4);
    set (Row::waveL + i - 1, left);
    return set (Row::waveR + i - 1, right);
}

Patch& Patch::slop (int amount)
{
    for (int i = 0; i < 4; ++i)
        set (Row::slop + i, amount);
    return *this;
}

Patch& Patch::glide (int time, int mode)
{
    // The glide time goes to all four oscillators' rows 48..51, and glide is switched on.
    for (int i = 0; i < 4; ++i)
        set (Row::glide + i, time);
    set (Row::glideMode, mode);
    return set (Row::glideOn, 1);
}

Patch& Patch::bend (int semitones)
{
    set (Row::bendUp, semitones);
    return set (Row::bendDown, semitones);
}

Patch& Patch::character (int air, int girth, int hack, int decimate, int drive)
{
    set (Row::air, air);
    set (Row::girth, girth);
    set (Row::hack, hack);
    set (Row::decimate, decimate);
    return set (Row::drive, drive);
}

Patch& Patch::lp (int cutoff, int resonance, int keyTrack)
{
    set (Row::cutoff1, cutoff);
    set (Row::resonance1, resonance);
    return set (Row::keyTrack1, keyTrack);
}

Patch& Patch::svf (int cutoff, int resonance, int lpNotchHp, int normalBp, int keyTrack)
{
    set (Row::cutoff2, cutoff);
    set (Row::resonance2, resonance);
    set (Row::keyTrack2, keyTrack);
    set (Row::lpNotchHp, lpNotchHp);
    return set (Row::normalBp, normalBp);
}

Patch& Patch::route (int r, int serialParallel)
{
    set (Row::filterRoute, r);
    return set (Row::serialParallel, serialParallel);
}

Patch& Patch::env (int e, int attack, int decay, int sustain, int release)
{
    // e is an Env index 0..4 (Flt1..Env5) added to each envelope row base.
    checkIndex ("envelope", e, 0, 4);
    set (Row::envAttack + e, attack);
    set (Row::envDecay + e, decay);
    set (Row::envSustain + e, sustain);
    return set (Row::envRelease + e, release);
}

Patch& Patch::fenv (int amount, int attack, int decay, int sustain, int release)
{
    // Amounts are biased by 127 into 0..254: fenv (-20, ...) stores 107, and fenv (0, ...) stores
    // 127, no effect.
    set (Row::envAmount + Flt1, 127 + amount);
    return env (Flt1, attack, decay, sustain, release);
}

Patch& Patch::env4 (int dest, int amount, int attack, int decay, int sustain, int release)
{
    set (Row::env4Dest, dest);
    set (Row::envAmount + Env4, 127 + amount);
    return env (Env4, attack, decay, sustain, release);
}

Patch& Patch::env5 (int dest, int amount, int attack, int decay, int sustain, int release)
{
    set (Row::env5Dest, dest);
    set (Row::envAmount + Env5, 127 + amount);
    return env (Env5, attack, decay, sustain, release);
}

Patch& Patch::envVelocity (int e, int amount)  { checkIndex ("envelope", e, 0, 4); return set (Row::envVelocity + e, amount); }
Patch& Patch::envRepeat (int e)                { checkIndex ("envelope", e, 0, 4); return set (Row::envRepeat + e, 1); }

Patch& Patch::lfo (int i, int rate, int shape, int amount, int dest)
{
    checkIndex ("LFO", i, 1, 4);
    set (Row::lfoFreq + i - 1, rate);
    set (Row::lfoShape + i - 1, shape);
    set (Row::lfoAmount + i - 1, amount);
    return set (Row::lfoDest + i - 1, dest);
}

Patch& Patch::lfoSync (int i, int division)
{
    checkIndex ("LFO", i, 1, 4);
    set (Row::lfoSync + i - 1, 1);
    return set (Row::lfoFreqSync + i - 1, division);
}

Patch& Patch::lfoRestart (int i)  { checkIndex ("LFO", i, 1, 4); return set (Row::lfoNoteReset + i - 1, 1); }

Patch& Patch::mod (int slot, int source, int amount, int dest)
{
    checkIndex ("modulation slot", slot, 1, 16);
    set (Row::modSource + slot - 1, source);
    set (Row::modAmount + slot - 1, 127 + amount);
    return set (Row::modDest + slot - 1, dest);
}

Patch& Patch::delay (int i, int time, int amount, int feedbackAmount, int lowPass, int pan)
{
    checkIndex ("delay", i, 1, 4);
    set (Row::delayTime + i - 1, time);
    set (Row::delayAmount + i - 1, amount);
    set (Row::delayFeedback + i - 1, feedbackAmount);
    set (Row::delayLowPass + i - 1, lowPass);
    return set (Row::delayPan + i - 1, 64 + pan);
}

Patch& Patch::delaySync (int i, int division)
{
    checkIndex ("delay", i, 1, 4);
    set (Row::delaySync + i - 1, 1);
    return set (Row::delayTimeSync + i - 1, division);
}

Patch& Patch::distortion (int amount)  { return set (Row::distortion, amount); }
Patch& Patch::keyMode (int mode)       { return set (Row::keyMode, mode); }

Patch& Patch::arp (int mode, int octaves, int division, int repeats, bool autoLatch)
{
    set (Row::arpOn, 1);
    set (Row::arpMode, mode);
    // The row holds 0..2, so octaves runs 1..3.
    set (Row::arpRange, octaves - 1);
    // arp and seq both write clockDivide; whichever is called last sets the shared division.
    set (Row::clockDivide, division);
    set (Row::arpRepeats, repeats);
    return set (Row::arpAutoLatch, autoLatch ? 1 : 0);
}

Patch& Patch::seqTrack (int track, int dest, std::initializer_list<int> steps)
{
    checkIndex ("sequencer track", track, 1, 16);
    set (Row::seqDest + track - 1, dest);
    if (steps.size() == 0 || steps.size() > 16)
        throw std::runtime_error ("a track takes 1 to 16 steps");

    // A shorter pattern repeats, so no step keeps a value the program never chose.
    const std::vector<int> pattern (steps);
    // Steps cycle through the pattern: three values a, b, c give a b c a b c ..., and step 16 (s =
    // 15) gets a. Each value must fit 0..255.
    for (size_t s = 0; s < 16; ++s)
        set (Row::seqStep + 16 * (track - 1) + static_cast<int> (s), pattern[s % pattern.size()]);
    return *this;
}

Patch& Patch::seq (int division, int direction, int playMode)
{
    set (Row::seqOn, 1);
    set (Row::clockDivide, division);
    set (Row::seqDirection, direction);
    return set (Row::seqPlayMode, playMode);
}
