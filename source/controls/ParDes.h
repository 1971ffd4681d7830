#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The words for parameter values: value text by display type (the host's parameter
// texts and the editor's control texts), note names, the shared table of the synth's
// value names (which also holds the 26 program categories), and the look of every
// pop-up menu. Stateless: every operation is static; valueText and noteName touch no
// shared state and may be called from any thread.
class ParDes : public juce::Component
{
public:
    ParDes() = default;
    ~ParDes() override = default;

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

    // A new look for one pop-up menu: black background, white text, grey highlight.
    // A menu only holds a weak reference to it, so the caller keeps it alive while the
    // menu can be shown and deletes it after the menu has closed.
    static std::unique_ptr<juce::LookAndFeel_V2> menuLookAndFeel();

    // Shows a menu asynchronously with its own menuLookAndFeel, hands the chosen item
    // id (0 when dismissed) to the handler on the message thread, and releases the look
    // once the menu has gone.
    static void showMenuAsync (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                               std::function<void (int)> handler);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParDes)
};
