#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "controls/LCD_Comp.h"
#include "controls/QorBut.h"
#include "controls/QorGrid.h"
#include "controls/RenameCnt.h"
#include "controls/qorbutChangeListener.h"

class MidiCntrState;

// The write dialog: the user picks a slot of one of the four user banks, a name and a
// category for the program in the edit buffer, and confirms with WRITE. It is built
// from the model's state each time it opens (a current bank outside the eight banks
// counts as bank 0; a current program outside 0..98 as an empty slot) and lies over
// MainComp below the page bar. MainComp hears WRITE, CANCEL and the display's clicks;
// the dialog handles its bank buttons, its grid and the rename box. Message thread only.
class WriteSnd : public juce::Component,
                 public juce::ChangeListener,
                 public qorbutChangeListener
{
public:
    static constexpr int numBanks = 4;
    static constexpr int buttonId = 999;

    explicit WriteSnd (MidiCntrState* model);
    ~WriteSnd() override;

    // Places the children for the given size and the dialog at (0, top).
    void layout (int top, int width, int height);
    static int gridHeightFor (int height) noexcept   { return 46 * ((height - 80) / 46); }

    void paint (juce::Graphics&) override;
    void resized() override {}

    void qorButChanged (QorBut* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Opens the name box over the display's name line.
    void openRenameBox();
    void closeRenameBox();

    // Where WRITE stores, when that is a slot of a user bank; -1 otherwise.
    bool hasUserTarget() const noexcept;

    // The display's name cut or padded to the synth's 16 characters.
    juce::String nameToWrite() const;

    // Fills the display's category (index and text) from a category number.
    void showCategory (int category);

    MidiCntrState* model;
    std::array<std::unique_ptr<QorBut>, numBanks> bankButtons;
    std::unique_ptr<QorGrid> grid;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<QorBut> writeButton;
    std::unique_ptr<QorBut> cancelButton;
    bool renaming = false;
    std::unique_ptr<RenameCnt> renameBox;
    juce::String name;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteSnd)
};
