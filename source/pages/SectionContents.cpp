/*
 * Lays out the voice editor's controls as one table of rows, and expands it on demand into
 * per-section control lists. It also gives section titles and the envelope display's x. controlsOf
 * walks the rows once, in table order, spreading each row over its parameter list so that the i-th
 * parameter takes the i-th x and y, or the only one given. The expanded map lives for the rest of
 * the process, so every call returns a reference into the same data. titleOf and envelopeXOf are
 * direct lookups by section type, with fixed results for types they do not know.
 */
#include "SectionContents.h"

#include <map>

namespace SectionContents
{
namespace
{
    // The style column's only four values, handed to each Control unchanged; no row uses any
    // other.
    enum Style { sel = 0, sw = 1, knob = 3, img = 101 };

    // The envelope sections' Attack, Decay, Sustain, Release rows share one layout.
    #define VANTOR_ENVELOPE_STAGES(t, delay, attack, decay, sustain, release) \
        { t, "Delay",   { delay },   { 140 }, { 108 }, 65, 65, 0, 127, knob, 0 }, \
        { t, "Attack",  { attack },  { 208 }, { 108 }, 65, 65, 0, 127, knob, 0 }, \
        { t, "Decay",   { decay },   { 276 }, { 108 }, 65, 65, 0, 127, knob, 0 }, \
        { t, "Sustain", { sustain }, { 344 }, { 108 }, 65, 65, 0, 127, knob, 0 }, \
        { t, "Release", { release }, { 412 }, { 108 }, 65, 65, 0, 127, knob, 0 }

    // Each entry is a Row: section type, label, parameter list, x list, y list, then width,
    // height, minimum, maximum, style and display type. The oscillator Pitch row, for example,
    // makes four knobs for parameters 0..3, each ranging 0..120. They share x 0, since one x
    // serves all four, and sit at y 40, 108, 176 and 244. VANTOR_ENVELOPE_STAGES expands to five
    // knob rows at y 108 and x 140, 208, 276, 344 and 412. Section types run 1..22 with 20 absent.
    // The sequencer-mods row uses all 15 slots a List holds, and List drops any entry past that.
    const std::vector<Row> table =
    {
        //  sec  label              parameters                      x                        y                        w    h   min max  style dt
        // OSCILLATORS
        { 1, "Pitch",          { 0, 1, 2, 3 },          { 0 },                    { 40, 108, 176, 244 },   65, 65, 0, 120, knob, 13 },
        { 1, "Fine",           { 4, 5, 6, 7 },          { 68 },                   { 40, 108, 176, 244 },   65, 65, 0, 100, knob, 22 },
        { 1, "Level",          { 8, 9, 10, 11 },        { 138 },                  { 40, 108, 176, 244 },   61, 65, 0, 127, knob, 0 },
        { 1, "Shape",          { 12, 13, 14, 15 },      { 200 },                  { 71, 139, 207, 275 },   72, 36, 0, 32, sel, 14 },
        { 1, "Shape Mod",      { 28, 29, 30, 31 },      { 274 },                  { 40, 108, 176, 244 },   65, 65, 0, 127, knob, 23 },
        { 1, "Wave L",         { 16, 17, 18, 19 },      { 344 },                  { 71, 137, 207, 275 },   64, 34, 0, 11, sel, 15 },
        { 1, "Wave R",         { 24, 25, 26, 27 },      { 412 },                  { 71, 137, 207, 275 },   64, 34, 0, 11, sel, 15 },
        { 1, "FM",             { 32, 33, 34, 35 },      { 480 },                  { 40, 108, 176, 244 },   65, 65, 0, 255, knob, 0 },
        { 1, "AM",             { 36, 37, 38, 39 },      { 548 },                  { 40, 108, 176, 244 },   65, 65, 0, 255, knob, 0 },
        { 1, "Slop",           { 44, 45, 46, 47 },      { 616 },                  { 40, 108, 176, 244 },   65, 65, 0, 127, knob, 0 },
        { 1, "Glide",          { 48, 49, 50, 51 },      { 684 },                  { 40, 108, 176, 244 },   65, 65, 0, 127, knob, 0 },
        { 1, "Sync",           { 52, 53, 54, 55 },      { 752 },                  { 43, 111, 179, 247 },   95, 20, 0, 1, sw, 12 },
        { 1, "Key On/Off",     { 56, 57, 58, 59 },      { 752 },                  { 66, 134, 202, 270 },   95, 20, 0, 1, sw, 12 },
        { 1, "Note Reset",     { 60, 61, 62, 63 },      { 752 },                  { 89, 157, 229, 293 },   95, 20, 0, 1, sw, 12 },
        { 1, "Osc 1 Sub",      { 40 },                  { 868 },                  { 40 },                  65, 65, 0, 127, knob, 0 },
        { 1, "Glide Mode",     { 72 },                  { 852 },                  { 139 },                 90, 34, 0, 3, sel, 9 },
        { 1, "Glide On/Off",   { 73 },                  { 848 },                  { 111 },                 95, 20, 0, 1, sw, 12 },
        { 1, "P. B. Range Up", { 74 },                  { 852 },                  { 229 },                 90, 34, 0, 24, sel, 16 },
        { 1, "P. B. Range Dn", { 75 },                  { 852 },                  { 275 },                 90, 34, 0, 24, sel, 16 },

        // VOLTAGE CONTROLLED AMPLIFIER
        { 2, "Env. Amount",    { 181 }, { 276 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Velocity Amt",   { 186 }, { 344 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Delay",          { 191 }, { 72 },  { 108 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Attack",         { 196 }, { 140 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Decay",          { 201 }, { 208 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Sustain",        { 206 }, { 276 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Release",        { 211 }, { 344 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Repeat",         { 218 }, { 4 },   { 118 }, 65, 32, 0, 1, img, 12 },
        { 2, "Quad Velocity",  { 100 }, { 174 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        { 2, "Voice Volume",   { 99 },  { 72 },  { 40 }, 65, 65, 0, 127, knob, 0 },

        // CHARACTER
        { 3, "Air",            { 76 }, { 125 }, { 40 },  65, 65, 0, 127, knob, 0 },
        { 3, "Girth",          { 77 }, { 57 },  { 40 },  65, 65, 0, 127, knob, 0 },
        { 3, "Hack",           { 78 }, { 159 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 3, "Decimate",       { 79 }, { 23 },  { 108 }, 65, 65, 0, 127, knob, 0 },
        { 3, "Drive",          { 80 }, { 91 },  { 108 }, 65, 65, 0, 127, knob, 0 },

        // FILTER ROUTE
        { 4, "Ser/Par Mix",    { 86 }, { 56 },  { 40 },  65, 65, 0, 127, knob, 25 },
        { 4, "Filter Route",   { 85 }, { 124 }, { 40 },  65, 65, 0, 3, knob, 26 },
        { 4, "Norm BP",        { 98 }, { 90 },  { 108 }, 65, 65, 0, 127, knob, 0 },

        // FILTER 1 : LOW PASS. The envelope amounts of both filters are signed around 127,
        // as the parameter and envelopes 4 and 5 have them: the whole range, with its sign.
        { 5, "Env. Amount",    { 179 }, { 344 }, { 40 }, 65, 65, 0, 254, knob, 21 },
        { 5, "Velocity Amt",   { 184 }, { 412 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        VANTOR_ENVELOPE_STAGES (5, 189, 194, 199, 204, 209),
        { 5, "Cutoff",         { 91 },  { 4 },   { 108 }, 65, 65, 0, 164, knob, 0 },
        { 5, "Resonance",      { 92 },  { 72 },  { 108 }, 65, 65, 0, 127, knob, 0 },
        { 5, "Repeat",         { 216 }, { 4 },   { 68 },  65, 32, 0, 1, img, 12 },
        { 5, "Boost",          { 90 },  { 72 },  { 40 },  65, 65, 0, 127, knob, 0 },
        { 5, "Key > Freq",     { 93 },  { 140 }, { 40 },  65, 65, 0, 127, knob, 0 },

        // FILTER 2 : STATE VARIABLE
        { 6, "Env. Amount",    { 180 }, { 344 }, { 40 }, 65, 65, 0, 254, knob, 21 },
        { 6, "Velocity Amt",   { 185 }, { 412 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        VANTOR_ENVELOPE_STAGES (6, 190, 195, 200, 205, 210),
        { 6, "Cutoff Q",       { 94 },  { 4 },   { 108 }, 65, 65, 0, 164, knob, 0 },
        { 6, "Resonance",      { 95 },  { 72 },  { 108 }, 65, 65, 0, 127, knob, 0 },
        { 6, "Repeat",         { 217 }, { 4 },   { 68 },  65, 32, 0, 1, img, 12 },
        { 6, "LP Notch HP",    { 97 },  { 72 },  { 40 },  65, 65, 0, 127, knob, 0 },
        { 6, "Key > Freq",     { 96 },  { 140 }, { 40 },  65, 65, 0, 127, knob, 0 },

        // FEEDBACK
        { 7, "Amount",         { 101 }, { 28 }, { 40 },  65, 65, 0, 254, knob, 21 },
        { 7, "Tune",           { 102 }, { 28 }, { 108 }, 65, 65, 0, 48, knob, 0 },

        // DELAY
        { 8, "Time",           { 103, 104, 105, 106 }, { 8, 213, 418, 623 },   { 40 },  65, 65, 0, 255, knob, 0 },
        { 8, "Time Sync",      { 107, 108, 109, 110 }, { 68, 273, 478, 683 },  { 180 }, 80, 36, 0, 11, sel, 8 },
        { 8, "Amount",         { 111, 112, 113, 114 }, { 76, 281, 486, 691 },  { 40 },  65, 65, 0, 127, knob, 0 },
        { 8, "Feedback",       { 115, 116, 117, 118 }, { 42, 247, 452, 657 },  { 108 }, 65, 65, 0, 127, knob, 0 },
        { 8, "Sync",           { 119, 120, 121, 122 }, { 20, 225, 430, 635 },  { 180 }, 30, 20, 0, 1, sw, 12 },
        { 8, "LP Freq",        { 123, 124, 125, 126 }, { 8, 213, 418, 623 },   { 220 }, 65, 65, 0, 127, knob, 0 },
        { 8, "HP Freq",        { 127, 128, 129, 130 }, { 76, 281, 486, 691 },  { 220 }, 65, 65, 0, 127, knob, 0 },
        { 8, "Pan",            { 135, 136, 137, 138 }, { 112, 317, 522, 727 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 8, "Buffer Length",  { 142 },                { 657 },                { 294 }, 80, 36, 0, 1, sel, 27 },

        // LOW FREQUENCY OSCILLATORS
        { 9, "Frequency",      { 143, 144, 145, 146 }, { 14, 219, 424, 629 }, { 86 },  65, 65, 0, 255, knob, 0 },
        { 9, "Frequency Sync", { 147, 148, 149, 150 }, { 22, 227, 432, 637 }, { 218 }, 118, 34, 0, 15, sel, 10 },
        { 9, "Shape",          { 151, 152, 153, 154 }, { 22, 227, 432, 637 }, { 257 }, 118, 34, 0, 7, sel, 11 },
        { 9, "Amount",         { 155, 156, 157, 158 }, { 82, 287, 492, 697 }, { 86 },  65, 65, 0, 127, knob, 0 },
        { 9, "Destination",    { 159, 160, 161, 162 }, { 22, 227, 432, 637 }, { 296 }, 118, 34, 0, 142, sel, 7 },
        { 9, "Sync",           { 163, 164, 165, 166 }, { 38, 243, 448, 653 }, { 40 },  120, 20, 0, 1, sw, 12 },
        { 9, "Note Reset",     { 167, 168, 169, 170 }, { 38, 243, 448, 653 }, { 60 },  120, 20, 0, 1, sw, 12 },
        { 9, "Slew",           { 171, 172, 173, 174 }, { 14, 219, 424, 629 }, { 154 }, 65, 65, 0, 127, knob, 0 },
        { 9, "Phase",          { 175, 176, 177, 178 }, { 82, 287, 492, 697 }, { 154 }, 65, 65, 0, 127, knob, 0 },

        // ENVELOPE 4
        { 10, "Env. Amount",   { 182 }, { 344 }, { 40 }, 65, 65, 0, 254, knob, 21 },
        { 10, "Velocity Amt",  { 187 }, { 412 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        VANTOR_ENVELOPE_STAGES (10, 192, 197, 202, 207, 212),
        { 10, "Destination",   { 214 }, { 10 },  { 116 }, 120, 32, 0, 98, sel, 7 },
        { 10, "Repeat",        { 219 }, { 4 },   { 68 },  65, 32, 0, 1, img, 12 },

        // ENVELOPE 5
        { 11, "Env. Amount",   { 183 }, { 344 }, { 40 }, 65, 65, 0, 254, knob, 21 },
        { 11, "Velocity Amt",  { 188 }, { 412 }, { 40 }, 65, 65, 0, 127, knob, 0 },
        VANTOR_ENVELOPE_STAGES (11, 193, 198, 203, 208, 213),
        { 11, "Destination",   { 215 }, { 10 },  { 114 }, 120, 32, 0, 98, sel, 7 },
        { 11, "Repeat",        { 220 }, { 4 },   { 68 },  65, 32, 0, 1, img, 12 },

        // MODULATION 1 - 8
        { 12, "Source",      { 226, 227, 228, 229, 230, 231, 232, 233 }, { 36, 179, 322, 465, 36, 179, 322, 465 },
                             { 40, 40, 40, 40, 192, 192, 192, 192 },     108, 34, 0, 51, sel, 17 },
        { 12, "Amount",      { 242, 243, 244, 245, 246, 247, 248, 249 }, { 60, 203, 346, 489, 60, 203, 346, 489 },
                             { 120, 120, 120, 120, 272, 272, 272, 272 }, 63, 65, 0, 254, knob, 21 },
        { 12, "Destination", { 258, 259, 260, 261, 262, 263, 264, 265 }, { 36, 179, 322, 465, 36, 179, 322, 465 },
                             { 80, 80, 80, 80, 232, 232, 232, 232 },     108, 34, 0, 142, sel, 7 },

        // MODULATION 9 - 16
        { 13, "Source",      { 234, 235, 236, 237, 238, 239, 240, 241 }, { 36, 179, 322, 465, 36, 179, 322, 465 },
                             { 40, 40, 40, 40, 192, 192, 192, 192 },     108, 34, 0, 51, sel, 17 },
        { 13, "Amount",      { 250, 251, 252, 253, 254, 255, 256, 257 }, { 60, 203, 346, 489, 60, 203, 346, 489 },
                             { 120, 120, 120, 120, 272, 272, 272, 272 }, 63, 65, 0, 254, knob, 21 },
        { 13, "Destination", { 266, 267, 268, 269, 270, 271, 272, 273 }, { 36, 179, 322, 465, 36, 179, 322, 465 },
                             { 80, 80, 80, 80, 232, 232, 232, 232 },     108, 34, 0, 142, sel, 7 },

        // DISTORTION
        { 14, "Amount",        { 274 }, { 28 }, { 72 }, 65, 65, 0, 127, knob, 0 },

        // ARPEGGIATOR
        { 15, "Mode",          { 281 }, { 160 }, { 40 },  100, 34, 0, 4, sel, 2 },
        { 15, "Range",         { 282 }, { 160 }, { 86 },  100, 34, 0, 2, sel, 3 },
        { 15, "On/Off",        { 283 }, { 28 },  { 40 },  100, 20, 0, 1, sw, 12 },
        { 15, "Auto Latch",    { 284 }, { 28 },  { 62 },  100, 20, 0, 1, sw, 12 },
        { 15, "Repeats",       { 286 }, { 160 }, { 132 }, 100, 34, 0, 3, sel, 4 },

        // SLIDERS: the two latches are the processor's slider-latch specials
        { 16, "Latch",         { 1028, 1029 }, { 14, 70 }, { 38 }, 40, 32, 0, 1, img, 0 },

        // EXTERNAL IN
        { 17, "Env FOL Rel",   { 84 }, { 125 }, { 108 }, 65, 65, 0, 127, knob, 0 },
        { 17, "Env FOL Atk",   { 83 }, { 57 },  { 108 }, 65, 65, 0, 164, knob, 0 },
        { 17, "Gate Thresh.",  { 43 }, { 159 }, { 40 },  65, 65, 0, 127, knob, 0 },
        { 17, "Input Level",   { 41 }, { 23 },  { 40 },  65, 65, 0, 127, knob, 0 },
        { 17, "Input Gain",    { 42 }, { 91 },  { 40 },  65, 65, 0, 127, knob, 0 },

        // MISCELLANEOUS
        { 18, "Key Mode",      { 277 }, { 74 }, { 40 },  100, 32, 0, 3, sel, 19 },
        { 18, "Retrigger",     { 278 }, { 90 }, { 86 },  64, 32, 0, 1, img, 12 },
        { 18, "Gate Source",   { 279 }, { 74 }, { 132 }, 100, 32, 0, 5, sel, 24 },

        // STEP SEQUENCER
        { 19, "On/Off",        { 417 }, { 28 },  { 40 },  100, 20, 0, 1, sw, 12 },
        { 19, "Seq Restart",   { 421 }, { 160 }, { 40 },  100, 20, 0, 1, sw, 12 },
        { 19, "Seq Length",    { 414 }, { 28 },  { 86 },  100, 34, 0, 1, sel, 31 },
        { 19, "Direction",     { 416 }, { 160 }, { 86 },  100, 34, 0, 3, sel, 30 },
        { 19, "Play Mode",     { 415 }, { 28 },  { 132 }, 100, 34, 0, 2, sel, 28 },
        { 19, "Play Source",   { 418 }, { 160 }, { 132 }, 100, 34, 0, 6, sel, 29 },
        { 19, "Env Trig/Step", { 419 }, { 28 },  { 62 },  110, 20, 0, 1, sw, 12 },

        // TEMPO
        { 21, "BPM",           { 276 }, { 28 }, { 60 },  65, 65, 30, 250, knob, 6 },
        { 21, "Clock Divide",  { 285 }, { 12 }, { 132 }, 94, 34, 0, 10, sel, 5 },

        // SEQUENCER MODS: the destinations of tracks 2..16, named by the section itself
        { 22, "", { 399, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413 }, { 70 },
                  { 40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 440, 480, 520, 560, 600 }, 108, 34, 0, 142, sel, 7 },
    };

    #undef VANTOR_ENVELOPE_STAGES

    // Indexed by section type minus one: type 1 is OSCILLATORS and type 22 SEQUENCER MODS. Type 20
    // has an empty title, and so does every type past 22, which titleOf rejects by range.
    const char* const titles[] =
    {
        "OSCILLATORS", "VOLTAGE CONTROLLED AMPLIFIER", "CHARACTER", "FILTER ROUTE", "FILTER 1 : LOW PASS",
        "FILTER 2 : STATE VARIABLE", "FEEDBACK", "DELAY", "LOW FREQUENCY OSCILLATORS", "ENVELOPE 4", "ENVELOPE 5",
        "MODULATION 1 - 8", "MODULATION 9 - 16", "DISTORTION", "ARPEGGIATOR", "SLIDERS", "EXTERNAL IN",
        "MISCELLANEOUS", "STEP SEQUENCER", "", "TEMPO", "SEQUENCER MODS"
    };

}

// Exposes the raw rows, before any expansion into controls; the reference stays valid for the
// whole process.
const std::vector<Row>& rows()
{
    return table;
}

// Expands the table into a map from section type to controls the first time any section asks, then
// only looks the type up. C++ runs the static initializer once, even when first calls come from
// two threads at the same time.
const std::vector<Control>& controlsOf (int sectionType)
{
    // Spelled out once per process: every editor builds all its sections from them.
    static const auto bySection = []
    {
        // An ordered map keyed by section type; the rows of one section append to one vector, in
        // the order they appear in the table.
        std::map<int, std::vector<Control>> out;

        // Table order is creation order: moving a row within its section shifts the index of every
        // later control of that section, including the envelope stage positions.
        for (const auto& row : table)
        {
            // operator[] creates a section's vector on its first row, so only types that have rows
            // get an entry.
            auto& list = out[row.section];
            // Converted once per row and copied into each of that row's controls.
            const juce::String label (row.label);

            // List's indexing repeats a one-entry x or y list for every parameter. The Delay Time
            // row gives parameters 103..106 the x values 8, 213, 418 and 623 and the single y 40,
            // so its four knobs sit side by side. A list of two or more entries that is shorter
            // than the parameter list yields 0 for the missing positions, since List's values
            // start zeroed.
            for (int i = 0; i < row.parameters.count; ++i)
                list.push_back ({ row.parameters.values[i], label, row.xs[i], row.ys[i],
                                  row.width, row.height, row.minimum, row.maximum, row.style, row.displayType });
        }

        // The lambda's result initializes the static once, and nothing modifies it afterwards.
        return out;
    }();

    // Static, so the reference returned for an unknown type stays valid after this call returns.
    static const std::vector<Control> none;
    // find does not insert: types with no rows, such as 0, 20 or 23..28, all get the shared empty
    // list.
    const auto found = bySection.find (sectionType);
    return found != bySection.end() ? found->second : none;
}

// Looks the title up by position. Type 20 gets its empty title from the array itself, not from the
// range check.
juce::String titleOf (int sectionType)
{
    // Accepts 1..22 only, the size of titles; 0, negatives and 23 upward would read outside the
    // array.
    if (sectionType < 1 || sectionType > (int) std::size (titles))
        return {};

    // Type 5 reads titles[4], FILTER 1 : LOW PASS.
    return titles[sectionType - 1];
}

// Does not check hasEnvelope: any type other than 2 gets 500, and the amplifier gets 446.
int envelopeXOf (int sectionType)
{
    return sectionType == 2 ? 446 : 500;
}
}
