#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

class MidiCntrState;

// The scrolling list of program slots in the bank view and the write dialog: one row
// per slot with its location (U1 P 1 .. F4 P 99), name, category and the arpeggiator
// and sequencer marks. It lists either the 99 slots of one bank (mode 0) or the
// programs of the four user banks that carry one category (mode 1). A plain click picks
// a row (code 91); a right or control click then asks for the context menu of the
// name part (90) or of the category part (88). Listeners read pickedBank,
// pickedProgram and changeCode. A scroll bar along the right edge scrolls by drag or
// mouse wheel.
//
// Sizes are pixels of its own bounds, no zoom. The owner configures the columns,
// heights and colours right after construction. The grid reads the model's banks and
// never writes them; a bank receive writes them on the MIDI input thread, so every
// read copies whole programs under the model's lock. Message thread only.
class QorGrid : public juce::Component,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster
{
public:
    enum ChangeCode { rowPicked = 91, nameMenu = 90, categoryMenu = 88 };

    explicit QorGrid (MidiCntrState* model);
    ~QorGrid() override;

    void setColumns (const juce::Array<int>& widths);

    // Rebuilds the list: mode 0 the 99 slots of bank `value`, mode 1 the user banks'
    // slots of category `value`, any other mode nothing. No selection, top row first.
    void setMode (int mode, int value);

    // "U1 P 1" .. "F4 P 99" for a list row.
    juce::String locationText (int listIndex) const;

    // What a row shows, read from a whole copy of its program.
    struct RowContent
    {
        juce::String location, name, category, arpeggiatorMark, sequencerMark;
    };
    RowContent rowContent (int listIndex) const;

    // The row texts of a program; `available` counts the bytes that exist (a slot that
    // ends early reads its missing bytes as absent).
    static RowContent contentOf (const juce::uint8* program, int available);

    // The code of a right or control click at x: 88 on the category part, else 90.
    int contextCodeAt (int x) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    juce::Array<int> rowPrograms;
    juce::Array<int> rowBanks;
    int rowCount = 0;
    int mode = 0, modeValue = 0;
    juce::Array<int> columnWidths;
    int columnCount = 0;
    int selectedRow = -1;
    int pickedProgram = 0, pickedBank = 0;
    int changeCode = 0;
    int firstRow = 0;
    int scrollPos = 0;
    float scrollRatio = 0.0f;
    int rowHeight = 46, fontHeight = 14;
    int scrollBarWidth = 18;
    int thumbHeight = 31;
    juce::uint32 normalFill = 0, selectedFill = 0;
    juce::uint32 normalLocationColour = 0xffd6d6d6, normalNameColour = 0xffd6d6d6, normalCategoryColour = 0xff35c5f4;
    juce::uint32 selectedLocationColour = 0xffffffff, selectedNameColour = 0xffffffff, selectedCategoryColour = 0xff76d8f8;
    int gridWidth = 0, gridHeight = 0;
    bool draggingRows = false, draggingScrollBar = false;

    int getLastScrollRequest() const noexcept   { return lastScrollRequest; }

private:
    static constexpr int noScrollRequest = std::numeric_limits<int>::min();

    int visibleSlots() const noexcept;
    void scrollTo (int position);
    // Copies each listed row's program from the model, under its lock, in one go.
    void copyPrograms (int firstIndex, int count, juce::HeapBlock<juce::uint8>& bytes,
                       juce::Array<int>& available) const;

    MidiCntrState* model;
    juce::Image rowImage;
    juce::Image thumbImage;
    int lastScrollRequest = noScrollRequest;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorGrid)
};
