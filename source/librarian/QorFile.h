#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibraryStore.h"
#include "LibListeners.h"
#include "ListScroll.h"

// Told of the library list's selections, rebuilds and double clicks.
struct QorFileListener
{
    static constexpr int rowSelected = 201;    // value: the selected program's library index
    static constexpr int rowsRebuilt = 202;    // value: 100, every category

    virtual ~QorFileListener() = default;
    virtual void qorFileChanged (int code, int value) = 0;
    virtual void qorFileDoubleClicked (int, int) = 0;
};

// The program library as a scrolling list on the library page: one row per listed
// program (number, name, category), a selected row, a scroll strip with a thumb, the
// wheel and auto-repeat. It owns the library itself (`store`) and adds to the store's
// operations what the list must do: reset the view on a new row set, select what was
// added, and tell its listeners (last registered first). Message thread only.
class QorFile : public juce::Component,
                private juce::Timer
{
public:
    QorFile();
    ~QorFile() override;

    void addListener (QorFileListener* listener);
    void removeListener (QorFileListener* listener);

    //==============================================================================
    // The library, with the list kept in step.

    // Moves the staged programs into the library and lists them all; nothing happens
    // when nothing is staged.
    void commitPending (bool append);

    // Adds one program under a name (a copy of a library program adds nothing), lists
    // again with the current filter and, when the program's category is listed,
    // selects the last listed row and reports it.
    void addProgram (const juce::String& name, const juce::MemoryBlock& program);

    // Lists every program (0) or those of the current category (1), resets the view
    // and the selection, recounts and reports the rebuild.
    void filterByCategory (int mode);

    // Reads the default library (at least one whole program replaces the library,
    // copies kept) and lists everything.
    void loadDefaultLibrary (const juce::File& file);

    //==============================================================================
    int rows() const noexcept                  { return view.rows; }
    int selectedRow() const noexcept           { return view.selectedRow; }

    // Selects a listed row (selectedEntry follows) and repaints; -1 clears.
    void selectRow (int row);

    juce::Image renderRow (int row, bool selected) const;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override   { return false; }
    void resized() override;

    LibraryStore store;
    ListScroll view;
    int selectedEntry = -1;
    bool autoScrollUp = false;
    bool rowDrag = false;
    bool thumbDrag = false;
    int mouseX = 0;
    int mouseY = 0;
    juce::Image thumbImage;

private:
    void timerCallback() override;
    void scrollStep (int delta);
    void notify (int code, int value);

    LibListeners<QorFileListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorFile)
};
