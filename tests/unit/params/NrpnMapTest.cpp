/*
 * Checks the model's pair of 1024-entry tables between parameter numbers and NRPN numbers. The
 * checks cover: every entry is in range, the zero entries are exactly the listed gaps, the tables
 * invert each other apart from the name bytes 378..397, and chosen entries split into the CC 99
 * and CC 98 bytes sent for them. A fingerprint of each whole table catches a change anywhere else.
 * Zero means "none" in both tables except at index 0, where parameter 0 and NRPN 0 map to each
 * other.
 */
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "support/Fingerprint.h"
#include "support/SharedModelTest.h"

#include <set>

namespace
{
    // Both tables are indexed 0..1023, and every stored value must lie in that same span.
    constexpr int mapSize = 1024;

    class NrpnMap : public vantortest::SharedModelTest {};

    using vantortest::expand;
}

TEST_F (NrpnMap, BothTablesHoldEveryNumberAndTheirGapsAreTheKnownOnes)
{
    const auto& toNrpn = model->nrpnOfParameter;
    const auto& toParam = model->parameterOfNrpn;
    ASSERT_EQ (toNrpn.size(), mapSize);
    ASSERT_EQ (toParam.size(), mapSize);

    // Parameters with no NRPN, and NRPN numbers that lead to no parameter (0 aside,
    // which is parameter 0's own number in both directions).
    const auto parametersWithout = expand ({ { 20, 23 }, { 64, 71 }, { 81, 82 }, { 87, 89 }, { 131, 134 },
                                             { 139, 141 }, { 221, 225 }, { 275, 275 }, { 280, 280 },
                                             { 287, 377 }, { 398, 398 }, { 420, 420 }, { 422, 429 },
                                             { 510, 511 }, { 846, 847 } });
    // Left non-const because the step of four numbers below is added to it.
    auto numbersWithout = expand ({ { 14, 17 }, { 32, 35 }, { 50, 53 }, { 68, 71 }, { 77, 79 }, { 85, 89 },
                                    { 101, 104 }, { 108, 108 }, { 110, 110 }, { 119, 121 }, { 130, 132 },
                                    { 141, 143 }, { 153, 154 }, { 164, 165 }, { 175, 175 }, { 185, 185 },
                                    { 195, 195 }, { 205, 205 }, { 214, 215 }, { 224, 225 }, { 234, 235 },
                                    { 245, 245 }, { 319, 319 }, { 326, 326 }, { 334, 334 }, { 336, 340 },
                                    { 436, 511 }, { 846, 847 } });
    // Adds 249, 253, … 309, which is (309 − 249) / 4 + 1 = 16 numbers.
    for (int n = 249; n <= 309; n += 4)
        numbersWithout.insert (n);

    // Counting the expected sets first catches a mistyped range before the sets are compared with
    // the tables.
    EXPECT_EQ (parametersWithout.size(), 136u);
    EXPECT_EQ (numbersWithout.size(), 156u);

    std::set<int> zeroParams, zeroNumbers;
    // Starts at 1 because entry 0 holds 0 legitimately in both tables.
    for (int i = 1; i < mapSize; ++i)
    {
        if (toNrpn[i] == 0)  zeroParams.insert (i);
        if (toParam[i] == 0) zeroNumbers.insert (i);
    }
    EXPECT_EQ (zeroParams, parametersWithout);
    EXPECT_EQ (zeroNumbers, numbersWithout);
    // 1024 − 136 = 888 parameters that have an NRPN, and 1024 − 156 = 868 NRPNs that lead to a
    // parameter.
    EXPECT_EQ (mapSize - (int) zeroParams.size(), 888);
    EXPECT_EQ (mapSize - (int) zeroNumbers.size(), 868);

    // Keeps each stored value usable as an index into the other table, which the inverse test
    // below relies on.
    for (int i = 0; i < mapSize; ++i)
    {
        EXPECT_TRUE (toNrpn[i] >= 0 && toNrpn[i] < mapSize) << "parameter " << i;
        EXPECT_TRUE (toParam[i] >= 0 && toParam[i] < mapSize) << "NRPN " << i;
    }
}

TEST_F (NrpnMap, TablesAreInverseExceptTheNameBytes)
{
    const auto& toNrpn = model->nrpnOfParameter;
    const auto& toParam = model->parameterOfNrpn;

    for (int p = 0; p < mapSize; ++p)
    {
        const int n = toNrpn[p];
        // A parameter with no NRPN is skipped; parameter 0 is kept because 0 is its real number.
        if (p != 0 && n == 0)
            continue;
        // For example, parameter 380 sends NRPN 860, and NRPN 860 leads back to parameter 860, not
        // 380.
        if (p >= 378 && p <= 397)
        {
            // The name bytes share their numbers with sequencer rows, which win.
            EXPECT_EQ (n, 858 + (p - 378));
            EXPECT_EQ (toParam[n], n) << "parameter " << p;
        }
        else
        {
            EXPECT_EQ (toParam[n], p) << "parameter " << p;
        }
    }

    // The reverse direction: each NRPN that leads to a parameter must be that parameter's own
    // NRPN. NRPNs 858..877 lead to themselves, so they hold here.
    for (int n = 0; n < mapSize; ++n)
        if (n == 0 || toParam[n] != 0)
            EXPECT_EQ (toNrpn[toParam[n]], n) << "NRPN " << n;
}

TEST_F (NrpnMap, KnownEntries)
{
    // cc99 and cc98 are the two 7-bit halves of the NRPN. For example, 310 gives 310 >> 7 = 2 and
    // 310 & 127 = 54.
    struct Send { int param, nrpn, cc99, cc98; };
    const Send sends[] =
    {
        {    0,    0, 0,   0 },   // Pitch 1
        {    1,   18, 0,  18 },   // Pitch 2
        {   28,    4, 0,   4 },   // Shape Mod 1
        {   40,   72, 0,  72 },   // Osc 1 Sub
        {  100,  310, 2,  54 },   // Quad Velocity
        {  106,  236, 1, 108 },   // Dly 4 Time
        {  138,  243, 1, 115 },   // Dly 4 Pan
        {  142,  244, 1, 116 },   // Buffer Length
        {  162,  204, 1,  76 },   // LFO 4 Dest
        {  179,  122, 0, 122 },   // FLT1 Env Amt 1
        {  181,  111, 0, 111 },   // VCA Env Amt 2
        {  214,  152, 1,  24 },   // ENV4 Destination
        {  215,  163, 1,  35 },   // ENV5 Destination
        {  220,  162, 1,  34 },   // ENV5 Repeat
        {  241,  306, 2,  50 },   // Mod 16 Src
        {  273,  308, 2,  52 },   // Mod 16 Dest
        {  276,  327, 2,  71 },   // BPM
        {  380,  860, 6,  92 },   // a name byte
        {  398,    0, 0,   0 },   // Seq Dest 1: none
        {  399,  341, 2,  85 },   // Seq Dest 2
        {  430,  372, 2, 116 },   // Seq 1 Slew 9
        {  509,  435, 3,  51 },   // Seq 1 Step 8
        {  845,  845, 6,  77 },
        {  846,    0, 0,   0 },
        {  847,    0, 0,   0 },
        {  848,  848, 6,  80 },
        { 1013, 1013, 7, 117 },
        { 1023, 1023, 7, 127 },
    };
    for (const auto& s : sends)
    {
        const int n = model->nrpnOfParameter[s.param];
        EXPECT_EQ (n, s.nrpn) << "parameter " << s.param;
        EXPECT_EQ ((n >> 7) & 0x7F, s.cc99) << "parameter " << s.param;
        EXPECT_EQ (n & 0x7F, s.cc98) << "parameter " << s.param;
    }

    struct Receive { int nrpn, param; };
    const Receive receives[] =
    {
        { 0, 0 }, { 18, 1 }, { 341, 399 }, { 860, 860 }, { 858, 858 }, { 877, 877 }, { 1023, 1023 },
        { 14, 0 }, { 340, 0 }, { 436, 0 }, { 511, 0 }, { 846, 0 },
    };
    // Entries of 0 here, such as NRPN 14 or 846, are gaps that lead to no parameter.
    for (const auto& r : receives)
        EXPECT_EQ (model->parameterOfNrpn[r.nrpn], r.param) << "NRPN " << r.nrpn;

    // Numbers beyond the table (the synth's globals) read as no parameter.
    EXPECT_EQ (model->parameterOfNrpn[1024], 0);
}

TEST_F (NrpnMap, FingerprintsCoverBothWholeTables)
{
    // One value per line, so any value changed or shifted by one position alters the string and so
    // its fingerprint.
    juce::String toNrpn, toParam;
    for (int i = 0; i < mapSize; ++i)
    {
        toNrpn << model->nrpnOfParameter[i] << '\n';
        toParam << model->parameterOfNrpn[i] << '\n';
    }
    EXPECT_EQ (vantortest::fingerprint (toNrpn), 0x5f521e262df12d02ull);
    EXPECT_EQ (vantortest::fingerprint (toParam), 0x1a492de713497f9bull);
}
