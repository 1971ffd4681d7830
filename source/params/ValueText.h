#pragma once

#include <juce_core/juce_core.h>

// The words for parameter values: value text by display type (the host's parameter
// texts and the editor's control texts), note names and the shared table of the synth's
// value names (which also holds the 26 program categories). Pure tables: every
// operation is static, touches no shared state and may be called from any thread, so
// the processor's host texts and the control kit read the same rules.
struct ValueText
{
    // The display text of a value under the rule of a display type (0..31); empty for
    // any other type, for type 20, and for a value outside the type's word list.
    static juce::String valueText (int displayType, int value);

    // Note letters and octave: 0 is "C0", 61 "C#5", 120 "C10".
    static juce::String noteName (int note);

    // The synth's fixed value names, cut into consecutive groups that the display
    // rules read at (first entry of the group + value).
    static constexpr int valueNameCount = 333;
    static const char* const valueNameTable[valueNameCount];

    // Program category c (byte 377 of a program, 0..25) is entry firstCategoryEntry + c.
    static constexpr int firstCategoryEntry = 307;
    static constexpr int numCategories = 26;
    // The category's name; empty for a value outside 0..25.
    static juce::String categoryName (int category);
};
