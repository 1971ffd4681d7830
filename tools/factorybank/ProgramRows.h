/*
 * Maps parameter names to byte offsets within a program and gives each byte an allowed range. Row
 * constants are bases: a component's row is the base plus its zero-based index, or 16 × (track −
 * 1) + (step − 1) for sequencer steps. buildRowRanges expands a table of inclusive runs into one
 * RowRange for each of the 1014 parameter bytes. Patch::set consults the result before every
 * write.
 */
#pragma once

// The program bytes the generator writes, by parameter row, with each row's range.
// Transcribed from the synth's program layout; the generator refuses to write a
// value outside a row's range, so every factory program stays inside it.

#include <array>
#include <cstddef>

namespace Row
{
    // Oscillators 1..4: add (osc - 1).
    constexpr int pitch = 0, fine = 4, level = 8, shape = 12, waveL = 16, waveR = 24, shapeMod = 28;
    // sub, inputLevel, inputGain and gateThreshold are single bytes at 40..43, between the
    // four-wide AM block and slop.
    constexpr int fm = 32, am = 36, sub = 40, inputLevel = 41, inputGain = 42, gateThreshold = 43;
    constexpr int slop = 44, glide = 48, sync = 52, keyOnOff = 56, noteReset = 60;
    constexpr int glideMode = 72, glideOn = 73, bendUp = 74, bendDown = 75;
    constexpr int air = 76, girth = 77, hack = 78, decimate = 79, drive = 80;
    constexpr int envFollowAttack = 83, envFollowRelease = 84, filterRoute = 85, serialParallel = 86;
    constexpr int boost = 90, cutoff1 = 91, resonance1 = 92, keyTrack1 = 93;
    constexpr int cutoff2 = 94, resonance2 = 95, keyTrack2 = 96, lpNotchHp = 97, normalBp = 98;
    constexpr int voiceVolume = 99, quadVelocity = 100, feedbackAmount = 101, feedbackTune = 102;
    // Delays 1..4: add (delay - 1).
    constexpr int delayTime = 103, delayTimeSync = 107, delayAmount = 111, delayFeedback = 115;
    // delayHighPass at 127 is followed by delayPan at 135. In the range table 127..130 is named
    // and 131..134 is not, so nothing can be written to 131..134.
    constexpr int delaySync = 119, delayLowPass = 123, delayHighPass = 127, delayPan = 135, bufferLength = 142;
    // LFOs 1..4: add (lfo - 1).
    constexpr int lfoFreq = 143, lfoFreqSync = 147, lfoShape = 151, lfoAmount = 155, lfoDest = 159;
    constexpr int lfoSync = 163, lfoNoteReset = 167, lfoSlew = 171, lfoPhase = 175;
    // Envelopes, in the order FLT1, FLT2, VCA, ENV4, ENV5: add the envelope's index.
    constexpr int envAmount = 179, envVelocity = 184, envDelay = 189, envAttack = 194, envDecay = 199;
    // env4Dest and env5Dest are single bytes, and the envelope repeat flags take 216..220.
    constexpr int envSustain = 204, envRelease = 209, env4Dest = 214, env5Dest = 215, envRepeat = 216;
    // Modulation slots 1..16: add (slot - 1).
    constexpr int modSource = 226, modAmount = 242, modDest = 258;
    // bpm is the only row with a non-zero minimum: 30..250.
    constexpr int distortion = 274, bpm = 276, keyMode = 277, retrigger = 278, gateSource = 279;
    constexpr int arpMode = 281, arpRange = 282, arpOn = 283, arpAutoLatch = 284, clockDivide = 285, arpRepeats = 286;
    constexpr int slider1Latch = 375, slider2Latch = 376;
    // The name field spans 378..397, ending right where seqDest begins at 398.
    constexpr int category = 377, name = 378, nameFieldLength = 20;
    // Sequencer: tracks 1..16.
    constexpr int seqDest = 398, seqLength = 414, seqPlayMode = 415, seqDirection = 416, seqOn = 417;
    constexpr int seqPlaySource = 418, seqEnvTrigger = 419, seqRestart = 421;
    constexpr int seqSlew = 422, seqReset = 454, seqResetFlagA = 470, seqResetFlagB = 486;
    // Steps take 16 × 16 = 256 bytes, from 502 to 757, and velocities follow from 758 to 1013, so
    // the parameter bytes end at 1014. Track 2, step 3 is 502 + 16 + 2 = 520.
    constexpr int seqStep = 502, seqVelocity = 758;   // + 16 * (track - 1) + (step - 1)
    constexpr int parameterBytes = 1014;
}

// named is false for a byte with no parameter; Patch::set rejects any value for such a byte.
struct RowRange { bool named; int min, max; };

// Range of every program byte 0..1013; blank rows (no parameter) are not named.
inline std::array<RowRange, Row::parameterBytes> buildRowRanges()
{
    // Value-initialised, so every byte not listed in a run stays {false, 0, 0}.
    std::array<RowRange, Row::parameterBytes> rows {};
    struct Run { int first, last, min, max; };
    // Each run covers first..last inclusive and applies min..max to each of those bytes. The last
    // run gives every sequencer slew, reset, step and velocity byte the range 0..255.
    static constexpr Run named[] = {
        { 0, 3, 0, 120 },   { 4, 7, 0, 100 },   { 8, 11, 0, 127 },  { 12, 15, 0, 32 },
        { 16, 19, 0, 11 },  { 24, 27, 0, 11 },  { 28, 31, 0, 127 }, { 32, 35, 0, 255 },
        { 36, 39, 0, 255 }, { 40, 40, 0, 127 }, { 41, 43, 0, 127 }, { 44, 47, 0, 127 },
        { 48, 51, 0, 127 }, { 52, 55, 0, 1 },   { 56, 59, 0, 1 },   { 60, 63, 0, 1 },
        { 72, 72, 0, 3 },   { 73, 73, 0, 1 },   { 74, 75, 0, 24 },  { 76, 80, 0, 127 },
        { 83, 83, 0, 164 }, { 84, 84, 0, 127 }, { 85, 85, 0, 3 },   { 86, 86, 0, 127 },
        { 90, 90, 0, 127 }, { 91, 91, 0, 164 }, { 92, 93, 0, 127 }, { 94, 94, 0, 164 },
        { 95, 97, 0, 127 }, { 98, 98, 0, 127 }, { 99, 100, 0, 127 }, { 101, 101, 0, 254 },
        { 102, 102, 0, 48 }, { 103, 106, 0, 255 }, { 107, 110, 0, 11 }, { 111, 114, 0, 127 },
        { 115, 118, 0, 127 }, { 119, 122, 0, 1 }, { 123, 126, 0, 127 }, { 127, 130, 0, 127 },
        { 135, 138, 0, 127 }, { 142, 142, 0, 1 }, { 143, 146, 0, 255 }, { 147, 150, 0, 15 },
        { 151, 154, 0, 7 }, { 155, 158, 0, 127 }, { 159, 162, 0, 98 }, { 163, 166, 0, 1 },
        { 167, 170, 0, 1 }, { 171, 174, 0, 127 }, { 175, 178, 0, 127 }, { 179, 183, 0, 254 },
        { 184, 188, 0, 127 }, { 189, 193, 0, 127 }, { 194, 198, 0, 127 }, { 199, 203, 0, 127 },
        { 204, 208, 0, 127 }, { 209, 213, 0, 127 }, { 214, 215, 0, 142 }, { 216, 220, 0, 1 },
        { 226, 241, 0, 51 }, { 242, 257, 0, 254 }, { 258, 273, 0, 98 }, { 274, 274, 0, 127 },
        { 276, 276, 30, 250 }, { 277, 277, 0, 3 }, { 278, 278, 0, 1 }, { 279, 279, 0, 5 },
        { 281, 281, 0, 4 }, { 282, 282, 0, 2 }, { 283, 284, 0, 1 }, { 285, 285, 0, 10 },
        { 286, 286, 0, 3 }, { 375, 376, 0, 1 }, { 398, 413, 0, 142 }, { 414, 414, 0, 1 },
        { 415, 415, 0, 2 }, { 416, 416, 0, 3 }, { 417, 417, 0, 1 }, { 418, 418, 0, 6 },
        { 419, 419, 0, 1 }, { 421, 421, 0, 1 }, { 422, 1013, 0, 255 },
    };
    for (const auto& run : named)
        for (int r = run.first; r <= run.last; ++r)
            rows[static_cast<size_t> (r)] = { true, run.min, run.max };
    return rows;
}
