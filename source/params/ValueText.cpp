/*
 * Turns a parameter's raw integer value into the text shown for it, chosen by a display type.
 * valueText switches on the type: some types print the number itself, shifted or with a suffix;
 * others index a small local word array; the rest read a slice of the shared valueNameTable that a
 * NameGroup describes. noteName and categoryName serve the note and category cases. Every lookup
 * checks its range first and gives an empty string for a value it cannot name. Everything here is
 * a constant table or a pure function, so calls share no state.
 */
#include "ValueText.h"

// The NameGroup constants below point into this array by position, so inserting or removing a name
// shifts every later group. The array length is fixed by valueNameCount.
const char* const ValueText::valueNameTable[ValueText::valueNameCount] =
{
    // 0..5: gate sources (type 24)
    "Keyboard", "Ext Audio", "CV 1", "CV 2", "CV 3", "CV 4",
    // 6..12: sequencer play sources (type 29)
    "Sequencer", "Key", "Ext In", "CV 1", "CV 2", "CV 3", "CV 4",
    // 13..23: clock divisions (type 5)
    "Half Note", "Quarter Note", "1/8", "1/8 Half Swing", "1/8 Full Swing", "1/8 Triplet", "1/16",
    "1/16 Half Swing", "1/16 Full Swing", "1/16 Triplet", "1/32",
    // 24..75: modulation sources (type 17)
    "Off", "Osc 1", "Osc 2", "Osc 3", "Osc 4", "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Flt 1 Env",
    "Flt 2 Env", "VCA Env", "Env 4", "Env 5", "Pitchbend", "Mod Wheel", "Slider 1 Pos.",
    "Slider 2 Pos.", "Slider 1 Press.", "Slider 2 Press.", "Aftertouch", "CC#2 Breath",
    "CC#2 Foot Pedal", "CC#2 Expression", "Velocity", "Note Number", "Random", "DC", "Audio Out",
    "Ext Audio In", "Env Follower", "Peak hold", "CV Input 1", "CV Input 2", "CV Input 3",
    "CV Input 4", "Seq Track 1", "Seq Track 2", "Seq Track 3", "Seq Track 4", "Seq Track 5",
    "Seq Track 6", "Seq Track 7", "Seq Track 8", "Seq Track 9", "Seq Track 10", "Seq Track 11",
    "Seq Track 12", "Seq Track 13", "Seq Track 14", "Seq Track 15", "Seq Track 16",
    // 76..225: modulation destinations (type 7)
    "Off", "Osc 1 Freq", "Osc 2 Freq", "Osc 3 Freq", "Osc 4 Freq", "Osc All Freq", "Osc 1 Level",
    "Osc 2 Level", "Osc 3 Level", "Osc 4 Level", "Osc 1 Shape Mod", "Osc 2 Shape Mod",
    "Osc 3 Shape Mod", "Osc 4 Shape Mod", "Osc All Shape Mod", "Sub Osc Level", "Osc 1 FM",
    "Osc 2 FM", "Osc 3 FM", "Osc 4 FM", "Osc All FM", "Osc 1 AM", "Osc 2 AM", "Osc 3 AM",
    "Osc 4 AM", "Osc All AM", "Osc 1 Slop", "Osc 2 Slop", "Osc 3 Slop", "Osc 4 Slop",
    "Osc All Slop", "Air", "Girth", "Hack", "Decimate", "Drive", "F1 Cutoff", "F1 Resonance",
    "F2 Cutoff", "F2 Resonance", "F2 LP-Notch-HP", "F2 Normal-BP", "Filter Out Mix",
    "Serial-Parallel", "VCA", "Pan", "Distortion", "Feedback Amount", "Feedback Tuning",
    "Delay 1 Amount", "Delay 2 Amount", "Delay 3 Amount", "Delay 4 Amount", "Delay 1 Time",
    "Delay 2 Time", "Delay 3 Time", "Delay 4 Time", "Delay All Time", "Delay 1 Feedback",
    "Delay 2 Feedback", "Delay 3 Feedback", "Delay 4 Feedback", "Delay 1 Pan", "Delay 2 Pan",
    "Delay 3 Pan", "Delay 4 Pan", "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO 4 Freq",
    "LFO 1 Amount", "LFO 2 Amount", "LFO 3 Amount", "LFO 4 Amount", "F1 Env Amount",
    "F2 Env Amount", "Amp Env Amount", "Env 4 Amount", "Env 5 Amount", "F1 Env Attack",
    "F2 Env Attack", "Amp Env Attack", "Env 4 Attack", "Env 5 Attack", "All Env Attack",
    "F1 Env Decay", "F2 Env Decay", "Amp Env Decay", "Env 4 Decay", "Env 5 Decay", "All Env Decay",
    "F1 Env Release", "F2 Env Release", "Amp Env Release", "Env 4 Release", "Env 5 Release",
    "All Env Release", "Mod 1 Amount", "Mod 2 Amount", "Mod 3 Amount", "Mod 4 Amount",
    "Mod 5 Amount", "Mod 6 Amount", "Mod 7 Amount", "Mod 8 Amount", "Mod 9 Amount",
    "Mod 10 Amount", "Mod 11 Amount", "Mod 12 Amount", "Mod 13 Amount", "Mod 14 Amount",
    "Mod 15 Amount", "Mod 16 Amount", "Ext CV Out 1", "Ext CV Out 2", "Ext CV Out 3",
    "Ext CV Out 4", "Seq 1 Ch Out 1", "Seq 1 Ch Out 2", "Seq 1 Ch Out 3", "Seq 1 Ch Out 4",
    "Seq 1 Ch Out 5", "Seq 1 Ch Out 6", "Seq 1 Ch Out 7", "Seq 1 Ch Out 8", "Seq 1 Ch Out 9",
    "Seq 1 Ch Out 10", "Seq 1 Ch Out 11", "Seq 1 Ch Out 12", "Seq 1 Ch Out 13", "Seq 1 Ch Out 14",
    "Seq 1 Ch Out 15", "Seq 1 Ch Out 16", "Seq 2 Ch Out 1", "Seq 2 Ch Out 2", "Seq 2 Ch Out 3",
    "Seq 2 Ch Out 4", "Seq 2 Ch Out 5", "Seq 2 Ch Out 6", "Seq 2 Ch Out 7", "Seq 2 Ch Out 8",
    "Seq 2 Ch Out 9", "Seq 2 Ch Out 10", "Seq 2 Ch Out 11", "Seq 2 Ch Out 12", "Seq 2 Ch Out 13",
    "Seq 2 Ch Out 14", "Seq 2 Ch Out 15", "Seq 2 Ch Out 16", "Sequencer Note",
    // 226..237: waves (type 15)
    "Tines", "Mellow", "Church", "Muted", "Nasal", "Boing", "Gothic", "Ahhh", "Shrill", "Ohhhh",
    "Buzzzz", "Meh",
    // 238..253: LFO frequency sync values (type 10)
    "32 Qrtr", "16 Qrtr", "8 Qrtr", "6 Qrtr", "4 Qrtr", "3 Qrtr", "1/2 Note", "Qrtr Dot", "1 Qrtr",
    "Qrtr Trip", "8th", "8th Trip", "16th", "16th Trip", "32nd", "32nd Trip",
    // 254..261: LFO shapes (type 11)
    "Triangle", "Rev. Sawtooth", "Sawtooth", "Square", "Pulse 1", "Pulse 2", "Pulse 3", "Random",
    // 262..273: delay time sync values (type 8)
    "64th", "32nd", "32nd.", "16th", "16th.", "8th", "8th.", "1/4", "Dotted 1/4.", "1/2", "1/2.",
    "Whole",
    // 274..306: oscillator shapes (type 14)
    "Off", "Sawtooth", "Super Saw", "Pulse", "Triangle", "Sine", "Tines", "Mellow", "Church",
    "Muted", "Nasal", "Boing", "Gothic", "Ahhh", "Shrill", "Ohhhh", "Buzzzz", "Meh", "Super Tines",
    "Super Mellow", "Super Church", "Super Muted", "Super Nasal", "Super Boing", "Super Gothic",
    "Super Ahhh", "Super Shrll", "Super Ohhh", "SuperBuzzz", "SuperMeh", "Red Noise",
    "White Noise", "Violet Noise",
    // 307..332: program categories
    "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead",
    "Sync", "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments",
    "Evolution", "Motion", "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion", "Noise",
    "Sound FX", "Pads", "Arpeggiator",
};

namespace
{
    // A consecutive group of valueNameTable read by one display rule.
    struct NameGroup
    {
        // first is the table index of the group's value 0. count is how many values it accepts, so
        // the valid values run from 0 to count - 1.
        int first, count;
    };

    // Each group starts where the previous one ends; for example, modSources covers 24 + 52 = 76,
    // which is modDestinations.first. Only the end of the last group is checked at compile time.
    constexpr NameGroup gateSources          {   0,   6 };
    constexpr NameGroup seqPlaySources       {   6,   7 };
    constexpr NameGroup clockDivisions       {  13,  11 };
    constexpr NameGroup modSources           {  24,  52 };
    constexpr NameGroup modDestinations      {  76, 150 };
    constexpr NameGroup waves                { 226,  12 };
    constexpr NameGroup lfoFrequencySyncs    { 238,  16 };
    constexpr NameGroup lfoShapes            { 254,   8 };
    constexpr NameGroup delayTimeSyncs       { 262,  12 };
    constexpr NameGroup oscillatorShapes     { 274,  33 };

    // Oscillator shapes must end exactly where the categories begin (274 + 33 = 307), and the
    // categories must fill the table to its end (307 + 26 = 333).
    static_assert (oscillatorShapes.first + oscillatorShapes.count == ValueText::firstCategoryEntry);
    static_assert (ValueText::firstCategoryEntry + ValueText::numCategories == ValueText::valueNameCount);

    // Compared unsigned, so a negative value is out of range too.
    juce::String entryOf (const NameGroup& group, int value)
    {
        // Casting to unsigned turns -1 into a huge number, so one comparison rejects values on
        // both sides. In modSources, value 51 reads entry 75 ("Seq Track 16"), while 52 or -1
        // gives an empty string.
        if ((unsigned int) value >= (unsigned int) group.count)
            return {};
        return ValueText::valueNameTable[group.first + value];
    }

    // N is deduced from the array itself, so adding a word to one of the arrays below widens its
    // accepted range with no other change.
    template <size_t N>
    juce::String wordOf (const char* const (&words)[N], int value)
    {
        // For switches, N is 2: value 0 gives "OFF", 1 gives "ON", and 2 or any negative value
        // gives empty.
        if ((unsigned int) value >= (unsigned int) N)
            return {};
        return words[value];
    }

    juce::String decimal (int value)
    {
        return juce::String (value);
    }

    // In each of these arrays, a word's position is the raw value it names; for example,
    // glideModes value 2 is "FixTime".
    const char* const splitModes[]     = { "Normal", "Split A|B", "Stack A+B" };
    const char* const arpModes[]       = { "Up", "Down", "Up + Down", "Assign", "Random" };
    const char* const arpRanges[]      = { "1 Octave", "2 Octaves", "3 Octaves" };
    const char* const glideModes[]     = { "FixRate", "FixRate A", "FixTime", "FixTime A" };
    const char* const switches[]       = { "OFF", "ON" };
    const char* const keyModes[]       = { "Low Note", "High Note", "Last Note", "Paraphonic" };
    const char* const filterRoutes[]   = { "Flt 1", "Filt 2", " F1 + F2", "Osc Split" };
    const char* const bufferLengths[]  = { "Long", "Short" };
    const char* const seqPlayModes[]   = { "Normal", "Step", "Play Once" };
    const char* const seqDirections[]  = { "Forward", "Reverse", "PingPong", "Random" };
    const char* const seqLengths[]     = { "16 x 16", "32 x 8" };

    // Only 0, 12 and 24 get words. Other values from 1 to 23 are counted in semitones, so 7 gives
    // "7 Semitones". Negative values and values above 24 give empty.
    juce::String bendRange (int value)
    {
        if (value == 0)  return "OFF";
        if (value == 12) return "1 Octave";
        if (value == 24) return "2 Octaves";
        if (value > 0 && value < 24)
            return decimal (value) + " Semitones";
        return {};
    }
}

// Types that read a NameGroup or a word array return empty for values outside their list. Numeric
// types format any value.
juce::String ValueText::valueText (int displayType, int value)
{
    switch (displayType)
    {
        case 0:  return decimal (value);
        case 1:  return wordOf (splitModes, value);
        case 2:  return wordOf (arpModes, value);
        case 3:  return wordOf (arpRanges, value);
        // Values above 3 give empty.
        case 4:  return value <= 3 ? decimal (value) : juce::String();
        case 5:  return entryOf (clockDivisions, value);
        // 120 gives "120 bpm".
        case 6:  return decimal (value) + " bpm";
        case 7:  return entryOf (modDestinations, value);
        case 8:  return entryOf (delayTimeSyncs, value);
        case 9:  return wordOf (glideModes, value);
        case 10: return entryOf (lfoFrequencySyncs, value);
        case 11: return entryOf (lfoShapes, value);
        case 12: return wordOf (switches, value);
        // Types 13 and 18 share the same note naming.
        case 13: return noteName (value);
        case 14: return entryOf (oscillatorShapes, value);
        case 15: return entryOf (waves, value);
        case 16: return bendRange (value);
        case 17: return entryOf (modSources, value);
        case 18: return noteName (value);
        case 19: return wordOf (keyModes, value);
        // Type 20 never has text.
        case 20: return {};
        // The raw value is shifted down, so 127 shows as 0 and 0 shows as -127.
        case 21: return decimal (value - 127);
        // 50 shows as 0, and 0 shows as -50.
        case 22: return decimal (value - 50);
        // 64 shows as 0, so the range 0..127 reads as -64..63.
        case 23: return decimal (value - 64);
        case 24: return entryOf (gateSources, value);
        // One value is split into two complementary parts: 100 gives "S: 27 P: 100", and 127 gives
        // "S: 0 P: 127".
        case 25: return "S: " + decimal (127 - value) + " P: " + decimal (value);
        case 26: return wordOf (filterRoutes, value);
        case 27: return wordOf (bufferLengths, value);
        case 28: return wordOf (seqPlayModes, value);
        case 29: return entryOf (seqPlaySources, value);
        case 30: return wordOf (seqDirections, value);
        case 31: return wordOf (seqLengths, value);
        // Any type outside 0..31 lands here.
        default: return {};
    }
}

juce::String ValueText::noteName (int note)
{
    static const char* const letters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // 61 gives octave 5 and degree 1, which prints "C#5". 120 gives octave 10 and degree 0, which
    // prints "C10".
    const int octave = note / 12;             // truncates toward zero
    // -13 gives octave -1 and degree -1, so the text is just "-1".
    const int degree = note - 12 * octave;    // negative below C0: no letters

    // For any non-negative note, degree is note % 12, which is always a valid index into letters.
    return (degree >= 0 ? juce::String (letters[degree]) : juce::String()) + decimal (octave);
}

juce::String ValueText::categoryName (int category)
{
    // A temporary group spanning the category section: 3 reads entry 310 ("Strings"), and 26 or -1
    // gives empty.
    return entryOf ({ firstCategoryEntry, numCategories }, category);
}
