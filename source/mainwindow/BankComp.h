#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "controls/QorBut.h"
#include "controls/QorGrid.h"
#include "controls/SwitchLED.h"
#include "controls/qorbutChangeListener.h"

class MidiCntrState;

// What the bank view tells MainComp after its change broadcast.
enum BankViewCode
{
    bankPicked = 200,
    presetsMenu = 201,
    localLoadToggled = 206,
    bankFileMenu = 890,
    bankMidiMenu = 891
};

// The bank view: in place of the voice pages, the programs of one of the eight banks
// (or of one category across the user banks) as a grid, with bank buttons, category
// buttons, the FILE, MIDI and PRESETS menus' buttons and the "Use Loaded Data" switch.
// Owned by MainComp, which lays it out (arrange), listens to its broadcasts and to its
// grid, and runs the menus. Message thread only.
class BankComp : public juce::Component,
                 public juce::ChangeListener,
                 public qorbutChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int numBanks = 8;
    static constexpr int numCategoryButtons = 28;
    static constexpr int shownCategories = 26;
    static constexpr int rowHeight = 46;

    explicit BankComp (MidiCntrState* model);
    ~BankComp() override;

    // Places the children for a view of this height (the window's layout decides the
    // view's own bounds); returns the number of grid rows that fit.
    int arrange (int height);
    static int gridRowsFor (int height) noexcept   { return (height - 60) / rowHeight; }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override   { return false; }
    void resized() override {}

    void qorButChanged (QorBut* sender) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // The look the bank view and the write dialog give their program grid.
    static void configureGrid (QorGrid&);
    // The look of every text button of both panels.
    static void styleButton (QorBut&, int x, int y);

    MidiCntrState* model;
    std::unique_ptr<QorBut> okButton;
    std::array<std::unique_ptr<QorBut>, numBanks> bankButtons;
    std::unique_ptr<QorBut> fileButton;
    std::unique_ptr<QorBut> midiButton;
    std::unique_ptr<QorBut> presetsButton;
    std::unique_ptr<QorGrid> grid;
    std::unique_ptr<SwitchLED> led;
    int resultCode = 0;
    juce::Image panelImage;
    std::array<std::unique_ptr<QorBut>, numCategoryButtons> categoryButtons;

    // The button that sent the last code, for the menu to open at.
    QorBut* lastSender = nullptr;

private:
    void broadcast (int code, QorBut* sender);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankComp)
};
