#include "core/model/MidiCntrState.h"

#include <array>

// The synth numbers its program parameters in its own order: the four oscillators are
// interleaved, the envelopes come in another order than the program bytes, several
// blocks are shifted, and most sequencer bytes from 512 on keep their own number.
// The maps are written block by block below; every parameter not named has no NRPN
// and reads 0 (a real number only for parameter 0).
namespace
{
    constexpr int mapSize = 1024;

    // A kind of parameter that exists once per oscillator, delay or LFO: its four
    // program bytes start at firstRow, and its NRPN number is the block's base plus
    // the unit's stride plus the offset.
    struct UnitKind
    {
        int firstRow, offset;
    };

    // Oscillator k (1..4): NRPN offset + 18 (k - 1). Offsets 14..17 are unused.
    const UnitKind oscillatorKinds[] =
    {
        {  0,  0 },   // Pitch
        {  4,  1 },   // Fine
        {  8,  2 },   // Level
        { 12,  3 },   // Shape
        { 28,  4 },   // Shape Mod
        { 16,  5 },   // Wave L
        { 24,  6 },   // Wave R
        { 32,  7 },   // FM
        { 36,  8 },   // AM
        { 44,  9 },   // Slop
        { 48, 10 },   // Glide
        { 52, 11 },   // Sync
        { 56, 12 },   // Key On/Off
        { 60, 13 },   // Note Reset
    };

    // Delay k (1..4): NRPN 206 + 10 (k - 1) + offset.
    const UnitKind delayKinds[] =
    {
        { 103, 0 },   // Time
        { 107, 1 },   // Tm Sync
        { 119, 2 },   // Sync
        { 111, 3 },   // Amt
        { 115, 4 },   // Feedbk
        { 123, 5 },   // LP Freq
        { 127, 6 },   // HP Freq
        { 135, 7 },   // Pan
    };

    // LFO k (1..4): NRPN 166 + 10 (k - 1) + offset.
    const UnitKind lfoKinds[] =
    {
        { 143, 0 },   // Freq
        { 147, 1 },   // Freq Sync
        { 163, 2 },   // Sync
        { 151, 3 },   // Shape
        { 155, 4 },   // Amount
        { 171, 5 },   // Slew
        { 175, 6 },   // Phase
        { 167, 7 },   // Note Rst
        { 159, 8 },   // Dest
    };

    // Envelopes: each kind has five program bytes in the order FLT1, FLT2, VCA, ENV4,
    // ENV5; the synth numbers the envelopes with a stride of 11 from these bases.
    constexpr int envelopeBase[] = { 122, 133, 111, 144, 155 };

    const UnitKind envelopeKinds[] =
    {
        { 179, 0 },   // Env Amt
        { 184, 1 },   // Vel Amt
        { 189, 2 },   // Delay
        { 194, 3 },   // Attack
        { 199, 4 },   // Decay
        { 204, 5 },   // Sustain
        { 209, 6 },   // Release
        { 216, 7 },   // Repeat
    };

    // Only ENV4 and ENV5 (envelopes 3 and 4 above) have a destination, at offset 8.
    struct EnvelopeDestination
    {
        int row, envelope;
    };

    const EnvelopeDestination envelopeDestinations[] = { { 214, 3 }, { 215, 4 } };

    // Runs of program bytes whose NRPN numbers count up from firstNrpn.
    struct Run
    {
        int firstRow, lastRow, firstNrpn;
    };

    const Run otherRuns[] =
    {
        {  40,   40,  72 },   // Osc 1 Sub
        {  41,   43, 311 },   // Input Level, Input Gain, Gate Thresh.
        {  72,   75,  73 },   // Glide Mode, Glide On/Off, P.B. Range Up, P.B. Range Dn
        {  76,   80,  80 },   // Air, Girth, Hack, Decimate, Drive
        {  83,   84, 314 },   // Env FOL Atk, Env FOL Rel
        {  85,   86,  99 },   // Filter Route, Ser/Par Mix
        {  90,   90,  93 },   // Boost
        {  91,   93,  90 },   // Cutoff, Resonance, Key > Freq
        {  94,   98,  94 },   // Cutoff Q, Resonance, Key > Freq, LP Notch HP, Norm BP
        {  99,   99, 107 },   // Voice Volume
        { 100,  100, 310 },   // Quad Velocity
        { 101,  102, 105 },   // Amount, Tune
        { 142,  142, 244 },   // Buffer Length
        { 274,  274, 109 },   // Distor Amt
        { 276,  276, 327 },   // BPM
        { 277,  277, 318 },   // Key Mode
        { 278,  278, 317 },   // Retrigger
        { 279,  279, 316 },   // Gate Source
        { 281,  282, 321 },   // Mode, Range
        { 283,  283, 320 },   // On/Off
        { 284,  284, 325 },   // Auto Latch
        { 285,  286, 323 },   // Clock Divide, Repeats
        { 378,  397, 858 },   // the program's name bytes
        { 399,  413, 341 },   // Seq Dest 2 .. Seq Dest 16
        { 414,  419, 328 },   // Seq Length .. Seq Env T/S
        { 421,  421, 335 },   // Seq Restart
        { 430,  461, 372 },   // Seq 1 Slew 9 .. Seq Reset 8
        { 462,  477, 356 },   // Seq Reset 9 .. Seq Rst Flag 8
        { 478,  509, 404 },   // Seq Rst Flag 9 .. Seq 1 Step 8
        { 512,  845, 512 },   // sequencer steps and velocities keep their byte number
        { 848, 1023, 848 },
    };

    void addUnits (std::array<int, mapSize>& nrpnOf, const UnitKind* kinds, std::size_t numKinds,
                   int base, int stride)
    {
        for (std::size_t i = 0; i < numKinds; ++i)
            for (int unit = 0; unit < 4; ++unit)
                nrpnOf[(size_t) (kinds[i].firstRow + unit)] = base + stride * unit + kinds[i].offset;
    }
}

void MidiCntrState::buildNrpnMaps (juce::Array<juce::int16>& nrpnOfParameter, juce::Array<juce::int16>& parameterOfNrpn)
{
    jassert (nrpnOfParameter.isEmpty() && parameterOfNrpn.isEmpty());

    std::array<int, mapSize> nrpnOf {};

    addUnits (nrpnOf, oscillatorKinds, std::size (oscillatorKinds), 0, 18);
    addUnits (nrpnOf, delayKinds, std::size (delayKinds), 206, 10);
    addUnits (nrpnOf, lfoKinds, std::size (lfoKinds), 166, 10);

    for (const auto& kind : envelopeKinds)
        for (int env = 0; env < 5; ++env)
            nrpnOf[(size_t) (kind.firstRow + env)] = envelopeBase[env] + kind.offset;

    for (const auto& destination : envelopeDestinations)
        nrpnOf[(size_t) destination.row] = envelopeBase[destination.envelope] + 8;

    for (int slot = 0; slot < 16; ++slot)
    {
        nrpnOf[(size_t) (226 + slot)] = 246 + 4 * slot;   // Mod Src
        nrpnOf[(size_t) (242 + slot)] = 247 + 4 * slot;   // Mod Amt
        nrpnOf[(size_t) (258 + slot)] = 248 + 4 * slot;   // Mod Dest
    }

    for (const auto& run : otherRuns)
        for (int row = run.firstRow; row <= run.lastRow; ++row)
            nrpnOf[(size_t) row] = run.firstNrpn + (row - run.firstRow);

    // The reverse map: where two parameters carry one number (the name bytes share
    // 858..877 with sequencer rows), the higher parameter wins, so a received number
    // always lands on the sequencer row.
    std::array<int, mapSize> paramOf {};

    for (int p = 1; p < mapSize; ++p)
        if (nrpnOf[(size_t) p] != 0)
            paramOf[(size_t) nrpnOf[(size_t) p]] = p;

    nrpnOfParameter.ensureStorageAllocated (mapSize);
    parameterOfNrpn.ensureStorageAllocated (mapSize);

    for (int i = 0; i < mapSize; ++i)
    {
        nrpnOfParameter.add ((juce::int16) nrpnOf[(size_t) i]);
        parameterOfNrpn.add ((juce::int16) paramOf[(size_t) i]);
    }
}
