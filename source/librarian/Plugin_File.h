#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ListScroll.h"
#include "PlugFileListener.h"

class VantorAudioProcessor;
class Bank_Program;

// The preset list: one row per slot of the plug-in's program bank, with the slot's
// number, name and category, a selected row and a scroll strip with a thumb. It draws
// the bank's current content at each paint, so the owner only repaints it when slots
// change. The scrolling and selection arithmetic is the librarian lists' shared helper.
class Plugin_File : public juce::Component,
                    public juce::Timer
{
public:
    explicit Plugin_File (VantorAudioProcessor* processor);
    ~Plugin_File() override;

    void addListener (PlugFileListener*);

    // Copies programs 0..count-1 of the source bank (zero bytes past its end) into the
    // same slots of the program bank; count is kept to 1..99. The caller repaints.
    void copyProgramsToBank (const Bank_Program* source, int count);

    // The picture of one row.
    juce::Image renderRow (int row, bool selected) const;

    // Makes the slot the selected row and scrolls it into view, unless it is already
    // selected or outside the list.
    void selectSlot (int slot);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override  { return false; }
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // The row count, kept to 1..99 whatever an owner sets.
    void setRowCount (int rows);

    VantorAudioProcessor* processor;
    ListScroll scroll;

    // The list's view, as its owners read and set it.
    int& rowCount     = scroll.rows;
    int& selectedRow  = scroll.selectedRow;
    int& topRow       = scroll.topRow;
    int& stripX       = scroll.stripX;
    int& rowHeight    = scroll.rowHeight;
    int selectedSlot = -1;

    int thumbY = 0;
    bool autoScrollUp = false;
    bool rowDrag = false;
    bool thumbDrag = false;
    int mouseX = 0;
    int mouseY = 0;

    int numberFontHeight = 14;
    int nameFontHeight = 15;
    int categoryFontHeight = 12;
    juce::Colour backgroundColour { 0xff373535 };
    juce::Colour numberColour { 0xffaaaaaa }, nameColour { 0xffcccccc }, categoryColour { 0xffbbbbbb };
    juce::Colour selectedNumberColour { 0xffeeeeee }, selectedNameColour { 0xffffffff }, selectedCategoryColour { 0xffffffff };
    juce::Image thumbImage;

private:
    template <typename Call>
    void tellListeners (Call&&);

    juce::CriticalSection listenerLock;
    juce::Array<PlugFileListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
