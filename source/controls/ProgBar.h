#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "QorBut.h"

// The progress veil of a bank transfer: it covers its owner with a translucent dark
// veil and holds, in a 400 x 40 box centred in the owner, a progress track, a label
// naming the program that arrived (U1:1 .. F4:99) and a "CANCEL" button (id 999) whose
// click goes to the owner's qorbutChangeListener. The owner makes it modal.
class ProgBar : public juce::Component
{
public:
    static constexpr int cancelCommandId = 999;

    ProgBar (int ownerWidth, int ownerHeight);
    ~ProgBar() override;

    // Shows that this program of this bank has arrived.
    void setProgress (int bank, int program);

    // "U1:1" for bank 0, program 0; banks 4..7 are F1..F4.
    static juce::String progressTextFor (int bank, int program);

    QorBut& getCancelButton() noexcept            { return *cancelButton; }
    const juce::Label& getLabel() const noexcept  { return *label; }
    juce::Rectangle<int> getFillBounds() const    { return fill->getBounds(); }
    juce::Rectangle<int> getTrackBounds() const   { return track->getBounds(); }

    void paint (juce::Graphics&) override;
    void resized() override;

    int value = 0;
    int minimum = 0;
    int maximum = 100;
    juce::String text;

private:
    void placeBox (int ownerWidth, int ownerHeight);

    std::unique_ptr<QorBut> cancelButton;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextButton> track;
    std::unique_ptr<juce::TextButton> fill;
    int boxX = 0;
    int boxHeight = 40;
    int boxY = 0;
    int boxWidth = 400;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
