/*
 * Checks ParDes's lookups against fixed expectations: the value text for each display type and
 * value, note names, category names, and a fingerprint of the whole shared name table. It also
 * checks that valueText returns identical strings when called from several threads, and that the
 * menu look sets five popup colours while leaving the rest at their defaults. Every lookup is a
 * static call with no setup, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "controls/ParDes.h"
#include "support/Fingerprint.h"

#include <thread>
#include <vector>

TEST (ParDes, ValueTextFollowsEachDisplayTypesRule)
{
    struct Case { int type, value; const char* text; };
    // Each row gives a display type, a raw value and the exact expected text. Most types are
    // probed at their first and last value, one past the end and -1, which pins each table's
    // bounds. Offset types show this; for example, type 25 with 200 gives S: 127 − 200 = −73. Type
    // 26's leading space is compared as stored.
    const Case cases[] =
    {
        {  0,    0, "0" },              {  0,  255, "255" },          {  0,   -5, "-5" },
        {  1,    0, "Normal" },         {  1,    2, "Stack A+B" },    {  1,    3, "" },    {  1, -1, "" },
        {  2,    0, "Up" },             {  2,    4, "Random" },       {  2,    5, "" },    {  2, -1, "" },
        {  3,    0, "1 Octave" },       {  3,    1, "2 Octaves" },    {  3,    2, "3 Octaves" },
        {  3,    3, "" },               {  3,   -1, "" },
        {  4,    0, "0" },              {  4,    3, "3" },            {  4,    4, "" },    {  4, -1, "-1" },
        {  5,    0, "Half Note" },      {  5,   10, "1/32" },         {  5,   11, "" },    {  5, -1, "" },
        {  6,   30, "30 bpm" },         {  6,  250, "250 bpm" },      {  6,   -1, "-1 bpm" },
        {  7,    0, "Off" },            {  7,   57, "Delay All Time" },
        {  7,  149, "Sequencer Note" }, {  7,  150, "" },             {  7,   -1, "" },
        {  8,    0, "64th" },           {  8,   11, "Whole" },        {  8,   12, "" },    {  8, -1, "" },
        {  9,    0, "FixRate" },        {  9,    3, "FixTime A" },    {  9,    4, "" },    {  9, -1, "" },
        { 10,    0, "32 Qrtr" },        { 10,   15, "32nd Trip" },    { 10,   16, "" },    { 10, -1, "" },
        { 11,    0, "Triangle" },       { 11,    7, "Random" },       { 11,    8, "" },    { 11, -1, "" },
        { 12,    0, "OFF" },            { 12,    1, "ON" },           { 12,    2, "" },    { 12, -1, "" },
        { 13,    0, "C0" },             { 13,  120, "C10" },          { 13,  -12, "C-1" },
        { 14,    0, "Off" },            { 14,   32, "Violet Noise" }, { 14,   33, "" },    { 14, -1, "" },
        { 15,    0, "Tines" },          { 15,   11, "Meh" },          { 15,   12, "" },    { 15, -1, "" },
        { 16,    0, "OFF" },            { 16,    1, "1 Semitones" },  { 16,   11, "11 Semitones" },
        { 16,   12, "1 Octave" },       { 16,   13, "13 Semitones" }, { 16,   23, "23 Semitones" },
        { 16,   24, "2 Octaves" },      { 16,   25, "" },             { 16,   -1, "" },
        { 17,    0, "Off" },            { 17,   51, "Seq Track 16" }, { 17,   52, "" },    { 17, -1, "" },
        { 18,   61, "C#5" },
        { 19,    0, "Low Note" },       { 19,    3, "Paraphonic" },   { 19,    4, "" },    { 19, -1, "" },
        { 20,    0, "" },               { 20,   12, "" },
        { 21,    0, "-127" },           { 21,  127, "0" },            { 21,  254, "127" }, { 21, -1, "-128" },
        { 22,    0, "-50" },            { 22,  100, "50" },           { 22,   -1, "-51" },
        { 23,    0, "-64" },            { 23,  127, "63" },           { 23,   -1, "-65" },
        { 24,    0, "Keyboard" },       { 24,    5, "CV 4" },         { 24,    6, "" },    { 24, -1, "" },
        { 25,    0, "S: 127 P: 0" },    { 25,  127, "S: 0 P: 127" },  { 25,  200, "S: -73 P: 200" },
        { 25,   -1, "S: 128 P: -1" },
        { 26,    0, "Flt 1" },          { 26,    2, " F1 + F2" },     { 26,    3, "Osc Split" },
        { 26,    4, "" },               { 26,   -1, "" },
        { 27,    0, "Long" },           { 27,    1, "Short" },        { 27,    2, "" },    { 27, -1, "" },
        { 28,    0, "Normal" },         { 28,    2, "Play Once" },    { 28,    3, "" },    { 28, -1, "" },
        { 29,    0, "Sequencer" },      { 29,    6, "CV 4" },         { 29,    7, "" },    { 29, -1, "" },
        { 30,    0, "Forward" },        { 30,    3, "Random" },       { 30,    4, "" },    { 30, -1, "" },
        { 31,    0, "16 x 16" },        { 31,    1, "32 x 8" },       { 31,    2, "" },    { 31, -1, "" },
        { 32,    0, "" },               { -1,    0, "" },
    };

    // The streamed type and value name the failing row, since a single loop checks every case.
    for (const auto& c : cases)
        EXPECT_EQ (ParDes::valueText (c.type, c.value), juce::String (c.text))
            << "type " << c.type << ", value " << c.value;
}

TEST (ParDes, NoteNamesCountOctavesFromC0)
{
    struct Case { int note; const char* name; };
    // The expected names fit octave = note / 12 and name = note % 12: 61 = 5·12 + 1 gives C#5.
    // Negative notes give only the octave number, truncated toward zero, so -1 gives 0 and -13
    // gives -1.
    const Case cases[] = { { 0, "C0" }, { 1, "C#0" }, { 11, "B0" }, { 12, "C1" }, { 61, "C#5" },
                           { 119, "B9" }, { 120, "C10" }, { -1, "0" }, { -13, "-1" } };
    for (const auto& c : cases)
        EXPECT_EQ (ParDes::noteName (c.note), juce::String (c.name)) << "note " << c.note;
}

TEST (ParDes, CategoryNamesAreTheTablesLastTwentySix)
{
    const char* const categories[] =
    {
        "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead", "Sync",
        "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments", "Evolution", "Motion",
        "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion", "Noise", "Sound FX", "Pads", "Arpeggiator",
    };
    // Ties the local list's length to numCategories at compile time, so a changed count fails the
    // build instead of reading past the array.
    static_assert (std::size (categories) == ParDes::numCategories);

    for (int c = 0; c < ParDes::numCategories; ++c)
    {
        EXPECT_EQ (ParDes::categoryName (c), juce::String (categories[c])) << "category " << c;
        // Shows the category names live inside valueNameTable itself, starting at
        // firstCategoryEntry, and agree with categoryName.
        EXPECT_STREQ (ParDes::valueNameTable[ParDes::firstCategoryEntry + c], categories[c]);
    }
    // Indices just outside 0 to 25 give empty strings rather than neighbouring table entries.
    EXPECT_TRUE (ParDes::categoryName (-1).isEmpty());
    EXPECT_TRUE (ParDes::categoryName (26).isEmpty());

    // The whole shared name table, so a changed word anywhere fails.
    juce::String all;
    for (auto* name : ParDes::valueNameTable)
        all << name << '\n';
    // The fingerprint covers every name in table order, each followed by a newline, so a changed,
    // added or reordered entry changes it.
    EXPECT_EQ (vantortest::fingerprint (all), 0x13e6209bc5c93db6ull);
}

TEST (ParDes, ValueTextIsTheSameFromConcurrentThreads)
{
    std::vector<juce::String> expected;
    // The expected strings are computed on one thread first and stored at type*256+value; for
    // example, type 3 with value 1 sits at index 769.
    for (int type = 0; type < 32; ++type)
        for (int value = 0; value < 256; ++value)
            expected.push_back (ParDes::valueText (type, value));

    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> threads;
    // Four threads each make 20 passes over all 32 × 256 pairs. mismatches is atomic because every
    // thread increments it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&]
        {
            for (int round = 0; round < 20; ++round)
                for (int type = 0; type < 32; ++type)
                    for (int value = 0; value < 256; ++value)
                        if (ParDes::valueText (type, value) != expected[(size_t) (type * 256 + value)])
                            ++mismatches;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ (mismatches.load(), 0);
}

TEST (ParDes, MenuLookSetsTheFiveMenuColours)
{
    // The assertion stops the test before the pointer is dereferenced if no look is returned.
    const auto look = ParDes::menuLookAndFeel();
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (look->findColour (juce::PopupMenu::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (look->findColour (juce::PopupMenu::headerTextColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff808080));
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xffffffff));

    // Every other colour stays at the plain look's default.
    const juce::LookAndFeel_V2 plain;
    // Compares one colour the look does not set against a plain LookAndFeel_V2, showing that the
    // look keeps the V2 defaults for the rest.
    EXPECT_EQ (look->findColour (juce::TextButton::buttonColourId), plain.findColour (juce::TextButton::buttonColourId));
}
