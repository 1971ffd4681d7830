/*
 * Checks the model's parameter table column by column. There are 1020 rows: program rows 0..1013,
 * then six special rows. Blank rows hold zeros and host index 2000, named rows take host indices
 * in row order, and hostParameterList maps each host index back to its parameter. Per-section and
 * per-type totals, chosen rows and whole-table fingerprints pin the data. The processor's
 * host-facing names are checked against the table.
 */
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/Fingerprint.h"
#include "support/SharedModelTest.h"

#include <map>
#include <set>

namespace
{
    // 1014 program rows plus six special rows.
    constexpr int numRows = 1020;
    // 1020 rows less the 141 blank rows leaves 879 named rows, one per host index.
    constexpr int numHost = 879;

    // One model for the whole suite: the table is read-only after start-up.
    class ParameterTable : public vantortest::SharedModelTest
    {
    protected:
        static int rowOfParameter (int param)
        {
            // Parameter numbers from 1024 up name the special rows, so 1024 maps to row 1014 and
            // 1029 to row 1019; lower numbers are their own rows.
            return param < 1024 ? param : model->firstSpecialRow + (param - 1024);
        }
    };

    using vantortest::expand;
}

TEST_F (ParameterTable, ColumnsHoldAllRowsAndTheHostListItsEntries)
{
    const auto& m = *model;
    EXPECT_EQ (m.paramMin.size(), numRows);
    EXPECT_EQ (m.paramMax.size(), numRows);
    EXPECT_EQ (m.paramDisplayType.size(), numRows);
    EXPECT_EQ (m.paramName.size(), numRows);
    EXPECT_EQ (m.paramSection.size(), numRows);
    EXPECT_EQ (m.paramHostIndex.size(), numRows);
    EXPECT_EQ (m.hostParameterList.size(), numHost);
    EXPECT_EQ (m.firstSpecialRow, 1014);
    // The six special rows run from 1014 to 1019, the last row.
    EXPECT_EQ (m.firstSpecialRow + 5, numRows - 1);

    // Reads outside the rows give 0 and an empty name.
    for (int row : { -1, numRows })
    {
        // Indexing one before the first row and one past the last must give 0 and not fail.
        EXPECT_EQ (m.paramMax[row], 0);
        EXPECT_EQ (m.paramSection[row], 0);
        EXPECT_EQ (m.paramHostIndex[row], 0);
        EXPECT_TRUE (m.paramName[row].isEmpty());
    }
}

TEST_F (ParameterTable, RowsKeepTheirInvariants)
{
    const auto& m = *model;
    // These blank rows match the parameters without an NRPN up to 286. Rows 375 and 376 differ:
    // they are named (S1 Latch is 375) yet have no NRPN.
    const auto blankRows = expand ({ { 20, 23 }, { 64, 71 }, { 81, 82 }, { 87, 89 }, { 131, 134 },
                                     { 139, 141 }, { 221, 225 }, { 275, 275 }, { 280, 280 },
                                     { 287, 374 }, { 377, 397 }, { 420, 420 } });
    ASSERT_EQ (blankRows.size(), 141u);

    int nextHostIndex = 0;
    for (int row = 0; row < numRows; ++row)
    {
        SCOPED_TRACE ("row " + std::to_string (row));
        EXPECT_LE (m.paramMin[row], m.paramMax[row]);
        // Every other row has a minimum of 0.
        EXPECT_EQ (m.paramMin[row] != 0, row == 276);   // only BPM starts above 0

        if (blankRows.count (row) != 0)
        {
            EXPECT_TRUE (m.paramName[row].isEmpty());
            EXPECT_EQ (m.paramMax[row], 0);
            EXPECT_EQ (m.paramDisplayType[row], 0);
            EXPECT_EQ (m.paramSection[row], 0);
            // 2000 marks a row with no host index; it lies above every real index 0..878.
            EXPECT_EQ (m.paramHostIndex[row], 2000);
        }
        else
        {
            EXPECT_FALSE (m.paramName[row].isEmpty());
            EXPECT_GT (m.paramMax[row], 0);
            EXPECT_NE (m.paramSection[row], 0);
            // Named rows take consecutive host indices. Rows 0..19 take 0..19, rows 20..23 are
            // blank, so row 24 takes 20.
            EXPECT_EQ (m.paramHostIndex[row], nextHostIndex++);
        }
    }
    // Every host index 0..878 was handed out, with none left over.
    EXPECT_EQ (nextHostIndex, numHost);
}

TEST_F (ParameterTable, HostListNamesEachHostIndexsParameter)
{
    const auto& m = *model;
    EXPECT_EQ (m.hostParameterList[0], 0);
    EXPECT_EQ (m.hostParameterList[872], 1013);

    for (int h = 0; h < numHost; ++h)
    {
        const int param = m.hostParameterList[h];
        SCOPED_TRACE ("host index " + std::to_string (h));
        // Host indices 0..872 name program parameters. Indices 873..878 name 1024..1029, so 875
        // gives 1026, which is row 1016 (Slider 2).
        if (h < 873)
            EXPECT_TRUE (param >= 0 && param < 1014);
        else
            EXPECT_EQ (param, 1024 + (h - 873));
        // Going from host index to parameter to row and back must give the same host index.
        EXPECT_EQ (m.paramHostIndex[rowOfParameter (param)], h);
    }
}

// Section 0 is absent, so every named row has a section. The section totals add to 879, the
// named-row count.
TEST_F (ParameterTable, NamedRowsCountPerSectionAndDisplayType)
{
    // Independent of the row data: the per-section and per-type totals of the table.
    const std::map<int, int> perSection { { 1, 61 }, { 2, 10 }, { 3, 5 }, { 4, 3 }, { 5, 12 }, { 6, 12 },
                                          { 7, 2 }, { 8, 33 }, { 9, 36 }, { 10, 9 }, { 11, 9 }, { 12, 24 },
                                          { 13, 24 }, { 14, 1 }, { 15, 5 }, { 16, 7 }, { 17, 5 }, { 18, 3 },
                                          { 19, 599 }, { 21, 2 }, { 22, 16 }, { 29, 1 } };
    const std::map<int, int> perType { { 0, 717 }, { 1, 2 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { 6, 1 },
                                       { 7, 38 }, { 8, 4 }, { 9, 1 }, { 10, 4 }, { 11, 4 }, { 12, 36 },
                                       { 13, 4 }, { 14, 4 }, { 15, 8 }, { 16, 2 }, { 17, 16 }, { 19, 1 },
                                       { 21, 20 }, { 22, 4 }, { 23, 4 }, { 24, 1 }, { 28, 1 }, { 29, 1 },
                                       { 30, 1 }, { 31, 1 } };
    std::map<int, int> sections, types;
    for (int row = 0; row < numRows; ++row)
    {
        // Blank rows have no name and are left out, so their type 0 and section 0 add nothing.
        if (model->paramName[row].isNotEmpty())
        {
            ++sections[model->paramSection[row]];
            ++types[model->paramDisplayType[row]];
        }
    }
    EXPECT_EQ (sections, perSection);
    EXPECT_EQ (types, perType);
}

TEST_F (ParameterTable, RowsThatStandOut)
{
    struct Row { int row; const char* name; int min, max, type, section, host; };
    const Row cases[] =
    {
        {    0, "Pitch 1",          0, 120, 13,  1,    0 },
        {    3, "Pitch 4",          0, 120, 13,  1,    3 },
        {   20, "",                 0,   0,  0,  0, 2000 },
        {   24, "Wave R 1",         0,  11, 15,  1,   20 },
        {   41, "Input Level",      0, 127,  0, 17,   37 },
        {   43, "Gate Thresh.",     0, 127,  0, 17,   39 },
        {   92, "Resonance",        0, 127,  0,  5,   75 },
        {   95, "Resonance",        0, 127,  0,  6,   78 },
        {   96, "Key > Freq",       0, 127,  0,  6,   79 },
        {  179, "FLT1 Env Amt 1",   0, 254, 21,  5,  155 },
        {  181, "VCA Env Amt 2",    0, 254,  0,  2,  157 },
        {  182, "ENV3 Env Amt 3",   0, 254, 21, 10,  158 },
        {  214, "ENV4 Destination", 0, 142,  7, 10,  190 },
        {  234, "Mod 9 Src",        0,  51, 17, 13,  205 },
        {  273, "Mod 16 Dest",      0,  98,  7, 13,  244 },
        {  276, "BPM",             30, 250,  6, 21,  246 },
        {  286, "Repeats",          0,   3,  4, 15,  255 },
        {  375, "S1 Latch",         0,   1,  1, 16,  256 },
        {  398, "Seq Dest 1",       0, 142,  7, 22,  258 },
        {  421, "Seq Restart",      0,   1, 12, 19,  280 },
        {  453, "Seq 1 Slew 32",    0, 255,  0, 19,  312 },
        {  470, "Seq Rst Flag 1",   0, 255,  0, 19,  329 },
        {  486, "Seq Rst Flag 1",   0, 255,  0, 19,  345 },
        {  502, "Seq 1 Step 1",     0, 255,  0, 19,  361 },
        {  517, "Seq 1 Step 16",    0, 255,  0, 19,  376 },
        {  518, "Seq 2 Step 1",     0, 255,  0, 19,  377 },
        {  758, "Seq 1 Vel 1",      0, 255,  0, 19,  617 },
        { 1013, "Seq 16 Vel 16",    0, 255,  0, 19,  872 },
        { 1014, "Program No.",      0, 791,  0, 29,  873 },
        { 1015, "Slider 1",         0, 127,  0, 16,  874 },
        { 1016, "Slider 2",         0, 127,  0, 16,  875 },
        { 1017, "Slider Press",     0, 127,  0, 16,  876 },
        { 1018, "SlidLatch 1",      0,   1,  0, 16,  877 },
        { 1019, "SlidLatch 2",      0,   1,  0, 16,  878 },
    };

    // Each listed row is checked in every column, including host index 2000 for the blank row 20.
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("row " + std::to_string (c.row));
        EXPECT_EQ (model->paramName[c.row], juce::String (c.name));
        EXPECT_EQ (model->paramMin[c.row], c.min);
        EXPECT_EQ (model->paramMax[c.row], c.max);
        EXPECT_EQ (model->paramDisplayType[c.row], c.type);
        EXPECT_EQ (model->paramSection[c.row], c.section);
        EXPECT_EQ (model->paramHostIndex[c.row], c.host);
    }
}

TEST_F (ParameterTable, FingerprintsCoverEveryColumnAndTheHostList)
{
    // Expected values come from a separate transcription of the rows, so a changed
    // name, range, type, section or host index anywhere fails here.
    juce::String rows, hostList;
    // Tab-separated columns, one row per line, so a value moved between columns or rows changes
    // the fingerprint.
    for (int row = 0; row < numRows; ++row)
        rows << model->paramName[row] << '\t' << model->paramMin[row] << '\t' << model->paramMax[row] << '\t'
             << model->paramDisplayType[row] << '\t' << model->paramSection[row] << '\t'
             << model->paramHostIndex[row] << '\n';
    for (int h = 0; h < numHost; ++h)
        hostList << model->hostParameterList[h] << '\n';

    EXPECT_EQ (vantortest::fingerprint (rows), 0x67ccac68ed61cde6ull);
    EXPECT_EQ (vantortest::fingerprint (hostList), 0x92b471704b4fd66cull);
}

TEST (HostParameterNames, ProcessorListsTheTablesNamesInHostOrder)
{
    vantortest::TestHome home;
    VantorAudioProcessor p;

    // getNumParameters and getParameterName are deprecated in JUCE, so their warnings are silenced
    // around these calls.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    ASSERT_EQ (p.getNumParameters(), numHost);
    for (int h = 0; h < numHost; ++h)
    {
        const int param = p.model.hostParameterList[h];
        // The same parameter-to-row mapping as the fixture's rowOfParameter, written out because
        // this test is not part of that fixture.
        const int row = param < 1024 ? param : p.model.firstSpecialRow + (param - 1024);
        EXPECT_EQ (p.getParameterName (h), p.model.paramName[row]) << "host index " << h;
    }
    EXPECT_EQ (p.getParameterName (0), "Pitch 1");
    EXPECT_EQ (p.getParameterName (872), "Seq 16 Vel 16");
    EXPECT_EQ (p.getParameterName (873), "Program No.");
    EXPECT_EQ (p.getParameterName (878), "SlidLatch 2");
    // Host indices outside 0..878 give an empty name.
    EXPECT_TRUE (p.getParameterName (-1).isEmpty());
    EXPECT_TRUE (p.getParameterName (numHost).isEmpty());
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
