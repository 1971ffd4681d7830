/*
 * Turns a compact description of the program bytes into the model's per-parameter arrays of range,
 * display type, name, editor section and host index, and hands each MidiCntrState a copy.
 * makeTable walks programRows line by line, giving every byte of a line the line's range, type and
 * section, and a name from nameOfRow. It then appends the six special rows after byte 1013. A
 * second pass numbers the named rows as host parameters, and the NRPN maps are filled through
 * buildNrpnMaps. The result is built once per process in buildParameterTable's static, and each
 * model must call it while its arrays are still empty.
 */
#include "core/model/MidiCntrState.h"

namespace
{
    // One line of the program rows: the rows first..last share a range (min..max), a
    // display type (ty) and an editor section (sec). The names take one of three forms:
    //  - nullptr: the bytes are no parameter (blank rows);
    //  - a counted family: '#' stands for a number that starts at firstNumber (column
    //    "no.") and grows by one per row, so "Pitch #" from 1 gives "Pitch 1" ... "Pitch 4".
    //    A name that also holds '@' is a sequencer grid of 16 steps per track: '@' is the
    //    track and '#' the step, the step counting fastest;
    //  - one name per row, separated by ';'.
    struct RowLine
    {
        // Both inclusive: { 40, 40 } is the single row 40, while { 502, 757 } covers 256 rows, 16
        // tracks of 16 steps.
        int first, last;
        // For a ';' line the count of names must equal last - first + 1, which nameOfRow asserts.
        const char* names;
        // Read only by the '#' and '@' forms; every ';', single-name and blank line here carries
        // 0.
        int firstNumber;
        // Copied onto every row of the line. Blank lines give 0 for all four, so their rows still
        // get entries, with range 0..0 and section 0.
        int min, max, displayType, section;
    };

    // Program bytes 0..1013, in row order, with no gaps.
    const RowLine programRows[] =
    {
        //  first last  names                                        no.  min  max  ty sec
        {    0,    3, "Pitch #",                                     1,   0, 120, 13,  1 },
        {    4,    7, "Fine #",                                      1,   0, 100, 22,  1 },
        {    8,   11, "Level #",                                     1,   0, 127,  0,  1 },
        {   12,   15, "Shape #",                                     1,   0,  32, 14,  1 },
        {   16,   19, "Wave L #",                                    1,   0,  11, 15,  1 },
        {   20,   23, nullptr,                                       0,   0,   0,  0,  0 },
        {   24,   27, "Wave R #",                                    1,   0,  11, 15,  1 },
        {   28,   31, "Shape Mod #",                                 1,   0, 127, 23,  1 },
        {   32,   35, "FM #",                                        1,   0, 255,  0,  1 },
        {   36,   39, "AM #",                                        1,   0, 255,  0,  1 },
        {   40,   40, "Osc 1 Sub",                                   0,   0, 127,  0,  1 },
        {   41,   43, "Input Level;Input Gain;Gate Thresh.",         0,   0, 127,  0, 17 },
        {   44,   47, "Slop #",                                      1,   0, 127,  0,  1 },
        {   48,   51, "Glide #",                                     1,   0, 127,  0,  1 },
        {   52,   55, "Sync #",                                      1,   0,   1, 12,  1 },
        {   56,   59, "Key On/Off #",                                1,   0,   1, 12,  1 },
        {   60,   63, "Note Reset #",                                1,   0,   1, 12,  1 },
        {   64,   71, nullptr,                                       0,   0,   0,  0,  0 },
        {   72,   72, "Glide Mode",                                  0,   0,   3,  9,  1 },
        {   73,   73, "Glide On/Off",                                0,   0,   1, 12,  1 },
        {   74,   75, "P.B. Range Up;P.B. Range Dn",                 0,   0,  24, 16,  1 },
        {   76,   80, "Air;Girth;Hack;Decimate;Drive",               0,   0, 127,  0,  3 },
        {   81,   82, nullptr,                                       0,   0,   0,  0,  0 },
        {   83,   83, "Env FOL Atk",                                 0,   0, 164,  0, 17 },
        {   84,   84, "Env FOL Rel",                                 0,   0, 127,  0, 17 },
        {   85,   85, "Filter Route",                                0,   0,   3,  0,  4 },
        {   86,   86, "Ser/Par Mix",                                 0,   0, 127,  0,  4 },
        {   87,   89, nullptr,                                       0,   0,   0,  0,  0 },
        {   90,   90, "Boost",                                       0,   0, 127,  0,  5 },
        {   91,   91, "Cutoff",                                      0,   0, 164,  0,  5 },
        {   92,   93, "Resonance;Key > Freq",                        0,   0, 127,  0,  5 },
        {   94,   94, "Cutoff Q",                                    0,   0, 164,  0,  6 },
        {   95,   97, "Resonance;Key > Freq;LP Notch HP",            0,   0, 127,  0,  6 },
        {   98,   98, "Norm BP",                                     0,   0, 127,  0,  4 },
        {   99,  100, "Voice Volume;Quad Velocity",                  0,   0, 127,  0,  2 },
        {  101,  101, "Amount",                                      0,   0, 254,  0,  7 },
        {  102,  102, "Tune",                                        0,   0,  48,  0,  7 },
        {  103,  106, "Dly # Time",                                  1,   0, 255,  0,  8 },
        {  107,  110, "Dly # Tm Sync",                               1,   0,  11,  8,  8 },
        {  111,  114, "Dly # Amt",                                   1,   0, 127,  0,  8 },
        {  115,  118, "Dly # Feedbk",                                1,   0, 127,  0,  8 },
        {  119,  122, "Dly # Sync",                                  1,   0,   1, 12,  8 },
        {  123,  126, "Dly # LP Freq",                               1,   0, 127,  0,  8 },
        {  127,  130, "Dly # HP Freq",                               1,   0, 127,  0,  8 },
        {  131,  134, nullptr,                                       0,   0,   0,  0,  0 },
        {  135,  138, "Dly # Pan",                                   1,   0, 127,  0,  8 },
        {  139,  141, nullptr,                                       0,   0,   0,  0,  0 },
        {  142,  142, "Buffer Length",                               0,   0,   1,  0,  8 },
        {  143,  146, "LFO # Freq",                                  1,   0, 255,  0,  9 },
        {  147,  150, "LFO # Freq Sync",                             1,   0,  15, 10,  9 },
        {  151,  154, "LFO # Shape",                                 1,   0,   7, 11,  9 },
        {  155,  158, "LFO # Amount",                                1,   0, 127,  0,  9 },
        {  159,  162, "LFO # Dest",                                  1,   0,  98,  7,  9 },
        {  163,  166, "LFO # Sync",                                  1,   0,   1, 12,  9 },
        {  167,  170, "LFO # Note Rst",                              1,   0,   1, 12,  9 },
        {  171,  174, "LFO # Slew",                                  1,   0, 127,  0,  9 },
        {  175,  178, "LFO # Phase",                                 1,   0, 127,  0,  9 },
        {  179,  179, "FLT1 Env Amt 1",                              0,   0, 254, 21,  5 },
        {  180,  180, "FLT2 Env Amt 1",                              0,   0, 254, 21,  6 },
        {  181,  181, "VCA Env Amt 2",                               0,   0, 254,  0,  2 },
        {  182,  182, "ENV3 Env Amt 3",                              0,   0, 254, 21, 10 },
        {  183,  183, "ENV5 Env Amt 4",                              0,   0, 254, 21, 11 },
        {  184,  184, "FLT1 Vel Amt 1",                              0,   0, 127,  0,  5 },
        {  185,  185, "FLT2 Vel Amt 1",                              0,   0, 127,  0,  6 },
        {  186,  186, "VCA Vel Amt 2",                               0,   0, 127,  0,  2 },
        {  187,  187, "ENV4 Vel Amt 3",                              0,   0, 127,  0, 10 },
        {  188,  188, "ENV5 Vel Amt 4",                              0,   0, 127,  0, 11 },
        {  189,  189, "FLT1 Delay",                                  0,   0, 127,  0,  5 },
        {  190,  190, "FLT2 Delay",                                  0,   0, 127,  0,  6 },
        {  191,  191, "VCA Delay",                                   0,   0, 127,  0,  2 },
        {  192,  192, "ENV4 Delay",                                  0,   0, 127,  0, 10 },
        {  193,  193, "ENV5 Delay",                                  0,   0, 127,  0, 11 },
        {  194,  194, "FLT1 Attack",                                 0,   0, 127,  0,  5 },
        {  195,  195, "FLT2 Attack",                                 0,   0, 127,  0,  6 },
        {  196,  196, "VCA Attack",                                  0,   0, 127,  0,  2 },
        {  197,  197, "ENV4 Attack",                                 0,   0, 127,  0, 10 },
        {  198,  198, "ENV5 Attack",                                 0,   0, 127,  0, 11 },
        {  199,  199, "FLT1 Decay",                                  0,   0, 127,  0,  5 },
        {  200,  200, "FLT2 Decay",                                  0,   0, 127,  0,  6 },
        {  201,  201, "VCA Decay",                                   0,   0, 127,  0,  2 },
        {  202,  202, "ENV4 Decay",                                  0,   0, 127,  0, 10 },
        {  203,  203, "ENV5 Decay",                                  0,   0, 127,  0, 11 },
        {  204,  204, "FLT1 Sustain",                                0,   0, 127,  0,  5 },
        {  205,  205, "FLT2 Sustain",                                0,   0, 127,  0,  6 },
        {  206,  206, "VCA Sustain",                                 0,   0, 127,  0,  2 },
        {  207,  207, "ENV4 Sustain",                                0,   0, 127,  0, 10 },
        {  208,  208, "ENV5 Sustain",                                0,   0, 127,  0, 11 },
        {  209,  209, "FLT1 Release",                                0,   0, 127,  0,  5 },
        {  210,  210, "FLT2 Release",                                0,   0, 127,  0,  6 },
        {  211,  211, "VCA Release",                                 0,   0, 127,  0,  2 },
        {  212,  212, "ENV4 Release",                                0,   0, 127,  0, 10 },
        {  213,  213, "ENV5 Release",                                0,   0, 127,  0, 11 },
        {  214,  214, "ENV4 Destination",                            0,   0, 142,  7, 10 },
        {  215,  215, "ENV5 Destination",                            0,   0, 142,  7, 11 },
        {  216,  216, "FLT1 Repeat",                                 0,   0,   1, 12,  5 },
        {  217,  217, "FLT2 Repeat",                                 0,   0,   1, 12,  6 },
        {  218,  218, "VCA Repeat",                                  0,   0,   1, 12,  2 },
        {  219,  219, "ENV4 Repeat",                                 0,   0,   1, 12, 10 },
        {  220,  220, "ENV5 Repeat",                                 0,   0,   1, 12, 11 },
        {  221,  225, nullptr,                                       0,   0,   0,  0,  0 },
        {  226,  233, "Mod # Src",                                   1,   0,  51, 17, 12 },
        {  234,  241, "Mod # Src",                                   9,   0,  51, 17, 13 },
        {  242,  249, "Mod # Amt",                                   1,   0, 254, 21, 12 },
        {  250,  257, "Mod # Amt",                                   9,   0, 254, 21, 13 },
        {  258,  265, "Mod # Dest",                                  1,   0,  98,  7, 12 },
        {  266,  273, "Mod # Dest",                                  9,   0,  98,  7, 13 },
        {  274,  274, "Distor Amt",                                  0,   0, 127,  0, 14 },
        {  275,  275, nullptr,                                       0,   0,   0,  0,  0 },
        {  276,  276, "BPM",                                         0,  30, 250,  6, 21 },
        {  277,  277, "Key Mode",                                    0,   0,   3, 19, 18 },
        {  278,  278, "Retrigger",                                   0,   0,   1, 12, 18 },
        {  279,  279, "Gate Source",                                 0,   0,   5, 24, 18 },
        {  280,  280, nullptr,                                       0,   0,   0,  0,  0 },
        {  281,  281, "Mode",                                        0,   0,   4,  2, 15 },
        {  282,  282, "Range",                                       0,   0,   2,  3, 15 },
        {  283,  284, "On/Off;Auto Latch",                           0,   0,   1, 12, 15 },
        {  285,  285, "Clock Divide",                                0,   0,  10,  5, 21 },
        {  286,  286, "Repeats",                                     0,   0,   3,  4, 15 },
        {  287,  374, nullptr,                                       0,   0,   0,  0,  0 },
        {  375,  376, "S1 Latch;S2 Latch",                           0,   0,   1,  1, 16 },
        {  377,  397, nullptr,                                       0,   0,   0,  0,  0 },
        {  398,  413, "Seq Dest #",                                  1,   0, 142,  7, 22 },
        {  414,  414, "Seq Length",                                  0,   0,   1, 31, 19 },
        {  415,  415, "Seq Play Mode",                               0,   0,   2, 28, 19 },
        {  416,  416, "Seq Direction",                               0,   0,   3, 30, 19 },
        {  417,  417, "Seq On/Off",                                  0,   0,   1, 12, 19 },
        {  418,  418, "Seq Play Src",                                0,   0,   6, 29, 19 },
        {  419,  419, "Seq Env T/S",                                 0,   0,   1, 12, 19 },
        {  420,  420, nullptr,                                       0,   0,   0,  0,  0 },
        {  421,  421, "Seq Restart",                                 0,   0,   1, 12, 19 },
        {  422,  453, "Seq 1 Slew #",                                1,   0, 255,  0, 19 },
        {  454,  469, "Seq Reset #",                                 1,   0, 255,  0, 19 },
        {  470,  485, "Seq Rst Flag #",                              1,   0, 255,  0, 19 },
        {  486,  501, "Seq Rst Flag #",                              1,   0, 255,  0, 19 },
        {  502,  757, "Seq @ Step #",                                1,   0, 255,  0, 19 },
        {  758, 1013, "Seq @ Vel #",                                 1,   0, 255,  0, 19 },
    };

    // Describes the rows after the program bytes. makeTable gives every one a minimum and a
    // display type of 0, so only the name, maximum and section vary.
    struct SpecialRow
    {
        const char* name;
        // Program No. takes 791, the highest of 8 × 99 = 792 numbers counted from 0; the sliders
        // reach 127 and the latches 1.
        int max, section;
    };

    // Parameter numbers 1024..1029: the global program number (8 banks of 99 programs),
    // the two sliders with their shared pressure, and the two slider latches.
    const SpecialRow specialRows[] =
    {
        { "Program No.",  791, 29 },
        { "Slider 1",     127, 16 },
        { "Slider 2",     127, 16 },
        { "Slider Press", 127, 16 },
        { "SlidLatch 1",    1, 16 },
        { "SlidLatch 2",    1, 16 },
    };

    // Rows 0..1013: the count makeTable asserts after the last program line, and the row where the
    // specials begin.
    constexpr int numProgramRows = 1014;
    // Marks a row with no host position; with at most 1020 rows, every real position lies below
    // it.
    constexpr int noHostIndex = 2000;

    // Names one row from its line by the row's offset i within the line. The '@' test comes first
    // because grid names hold '#' as well.
    juce::String nameOfRow (const RowLine& line, int row)
    {
        const juce::String names (line.names);
        const int i = row - line.first;

        // Grid: track = firstNumber + i / 16, step = firstNumber + i % 16. For "Seq @ Step #" at
        // row 519, i = 17 gives "Seq 2 Step 2"; at row 757, i = 255 gives "Seq 16 Step 16".
        if (names.containsChar ('@'))
            return names.replace ("@", juce::String (line.firstNumber + i / 16))
                        .replace ("#", juce::String (line.firstNumber + i % 16));

        // Counted family: "Mod # Src" from 9 at row 236 has i = 2 and becomes "Mod 11 Src"; every
        // '#' in the name is replaced.
        if (names.containsChar ('#'))
            return names.replace ("#", juce::String (line.firstNumber + i));

        // Split on ';' with no quote characters, so other punctuation, as in "P.B. Range Up",
        // stays part of a name.
        const auto list = juce::StringArray::fromTokens (names, ";", {});
        jassert (list.size() == line.last - line.first + 1);
        // Row 78 of "Air;Girth;Hack;Decimate;Drive", which starts at 76, has i = 2 and takes
        // "Hack". If the list were shorter than the rows, StringArray returns an empty string for
        // the missing index, and that row would get no host position.
        return list[i];
    }
}

namespace
{
    // What every model holds of the table: the same for every instance.
    struct Table
    {
        // Parallel arrays indexed by row: program bytes 0..1013, then the specials from 1014 to
        // 1019.
        juce::Array<juce::int16> paramMin, paramMax, paramDisplayType, paramSection;
        // Empty for a blank row; emptiness alone decides whether the row becomes a host parameter.
        juce::StringArray paramName;
        // Row of the first special, 1014 once makeTable has run.
        int firstSpecialRow = 0;
        // paramHostIndex maps a row to its host position or to noHostIndex. hostParameterList maps
        // a host position back to a model parameter number, which for a special row is not its
        // row.
        juce::Array<int> paramHostIndex, hostParameterList;
        // Each holds 1024 entries from buildNrpnMaps: the first is indexed by parameter, the
        // second by NRPN number.
        juce::Array<juce::int16> nrpnOfParameter, parameterOfNrpn;
    };

    // Builds the table in order: program lines, specials, host numbering, NRPN maps. Host
    // numbering must come after both name passes, since it reads the finished name list.
    Table makeTable()
    {
        Table t;
        // 1014 program rows plus 6 specials: 1020 rows.
        constexpr int numRows = numProgramRows + (int) std::size (specialRows);
        // Reserved once, so the 1020 appends never regrow. hostParameterList gets no reservation,
        // since its final length is known only after numbering.
        t.paramMin.ensureStorageAllocated (numRows);
        t.paramMax.ensureStorageAllocated (numRows);
        t.paramDisplayType.ensureStorageAllocated (numRows);
        t.paramName.ensureStorageAllocated (numRows);
        t.paramSection.ensureStorageAllocated (numRows);
        t.paramHostIndex.ensureStorageAllocated (numRows);

        // Each line adds last - first + 1 rows, all with its range, display type and section.
        for (const auto& line : programRows)
        {
            // Holds only for lines in row order with no gap or overlap: after 0..3 and 4..7 there
            // are 8 names, so the next line must start at 8.
            jassert (line.first == t.paramName.size());

            for (int row = line.first; row <= line.last; ++row)
            {
                t.paramMin.add ((juce::int16) line.min);
                t.paramMax.add ((juce::int16) line.max);
                t.paramDisplayType.add ((juce::int16) line.displayType);
                // A blank line adds an empty name, which later keeps the row out of the host list.
                t.paramName.add (line.names != nullptr ? nameOfRow (line, row) : juce::String());
                t.paramSection.add ((juce::int16) line.section);
            }
        }

        // The last line ends at 1013, so exactly 1014 rows exist at this point.
        jassert (t.paramName.size() == numProgramRows);
        t.firstSpecialRow = t.paramName.size();

        // Specials keep specialRows order: Program No. at row 1014 through SlidLatch 2 at row
        // 1019.
        for (const auto& special : specialRows)
        {
            // Every special ranges from 0; a SpecialRow has no minimum of its own.
            t.paramMin.add (0);
            t.paramMax.add ((juce::int16) special.max);
            t.paramDisplayType.add (0);
            t.paramName.add (special.name);
            t.paramSection.add ((juce::int16) special.section);
        }

        // A row is a host parameter exactly when it has a name; host indices follow row order.
        for (int row = 0; row < t.paramName.size(); ++row)
        {
            // Blank program rows, such as 20..23 or 287..374, take this branch; every special has
            // a name and never does.
            if (t.paramName[row].isEmpty())
            {
                // The row takes no host position, so the positions of later rows stay consecutive.
                t.paramHostIndex.add (noHostIndex);
                continue;
            }

            // The next position is the list's current size: rows 0..19 are all named, so row 24,
            // Wave R 1, gets position 20.
            t.paramHostIndex.add (t.hostParameterList.size());
            // A program row is its own parameter number. A special row is renumbered from
            // firstSpecialParameter by its offset from row 1014, so row 1015, Slider 1, becomes
            // firstSpecialParameter + 1.
            t.hostParameterList.add (row < t.firstSpecialRow ? row
                                                             : MidiCntrState::firstSpecialParameter + (row - t.firstSpecialRow));
        }

        // The fresh Table's arrays are empty, as buildNrpnMaps asserts of its outputs. Built here,
        // the NRPN maps are also made once per process.
        MidiCntrState::buildNrpnMaps (t.nrpnOfParameter, t.parameterOfNrpn);
        return t;
    }
}

// Gives this model its parameter arrays by copying the per-process table into its members.
void MidiCntrState::buildParameterTable()
{
    // Built once per model: a second build would append a second copy of every row.
    jassert (paramName.isEmpty() && hostParameterList.isEmpty());

    // Every instance holds the same table, and a host makes several (a scan, then the
    // one it uses), so the table is made once per process and each model takes a copy:
    // the names are shared, not copied.
    static const Table table = makeTable();

    // Each assignment replaces the model's array with the table's contents, so after the call the
    // model holds the 1020 rows in the same order as the table.
    paramMin = table.paramMin;
    paramMax = table.paramMax;
    paramDisplayType = table.paramDisplayType;
    paramName = table.paramName;
    paramSection = table.paramSection;
    firstSpecialRow = table.firstSpecialRow;
    // paramHostIndex and hostParameterList are each other's inverse over the named rows, so they
    // must come from the same table.
    paramHostIndex = table.paramHostIndex;
    hostParameterList = table.hostParameterList;
    // These two arrays hold 1024 entries each, the NRPN map size, unlike the 1020-row arrays
    // above.
    nrpnOfParameter = table.nrpnOfParameter;
    parameterOfNrpn = table.parameterOfNrpn;
}
