/*
 * Shows the program library as a list of rendered row images with a scroll strip, and turns mouse
 * and wheel input into selection and scrolling on the ListScroll view. Each store operation is
 * wrapped so that the view is rebuilt through filterByCategory, which resets scroll and selection
 * and tells listeners. A row number becomes a library entry through store.visibleIndex. The timer
 * only repeats one-row steps while a press above or below the thumb is held; mouseUp or
 * destruction stops it.
 */
#include "QorFile.h"

#include "controls/KitImages.h"
#include "params/ValueText.h"

namespace
{
    const juce::Colour background     { 0xff373535 };
    const juce::Colour rowBox         { 0xff3b3b43 };
    const juce::Colour rowBoxSelected { 0xff7b7f95 };
    const juce::Colour stripFill      { 0x50323030 };
    const juce::Colour stripEdge      { 0x5a4b4f57 };
}

QorFile::QorFile()
{
    // The whole area is filled with the background in paint, so the component can be opaque.
    thumbImage = KitImages::get (KitImage::listThumb);
    setOpaque (true);
}

QorFile::~QorFile()
{
    // Stops a held auto-repeat so no step runs while the component is being torn down.
    stopTimer();
}

void QorFile::addListener (QorFileListener* listener)     { listeners.add (listener); }
void QorFile::removeListener (QorFileListener* listener)  { listeners.remove (listener); }

void QorFile::notify (int code, int value)
{
    listeners.callLastFirst (*this, [=] (QorFileListener& l) { l.qorFileChanged (code, value); });
}

//==============================================================================
void QorFile::commitPending (bool append)
{
    // The store reports whether anything was staged; only then is the list rebuilt, showing every
    // program (mode 0).
    if (store.commitPending (append))
        filterByCategory (0);
}

void QorFile::addProgram (const juce::String& name, const juce::MemoryBlock& program)
{
    const int category = store.addProgram (name, program);
    // Relisting with the current filter lets view.rows include the new program before a row is
    // selected.
    filterByCategory (store.filterMode);

    // In mode 0 every program is listed; in mode 1 only a program of the current category is, so a
    // program of another category leaves nothing selected.
    if ((store.filterMode == 0 || category == store.currentCategory) && view.rows > 0)
    {
        selectRow (view.rows - 1);
        notify (QorFileListener::rowSelected, selectedEntry);
    }
}

void QorFile::filterByCategory (int mode)
{
    store.filterByCategory (mode);
    // The old scroll position and selection refer to the old row set, so the view is reset before
    // the new count is taken.
    view.reset();
    view.rows = static_cast<int> (store.visibleIndex.size());
    selectedEntry = -1;
    repaint();
    notify (QorFileListener::rowsRebuilt, 100);
}

void QorFile::loadDefaultLibrary (const juce::File& file)
{
    store.loadDefaultLibrary (file);
    filterByCategory (0);
}

void QorFile::selectRow (int row)
{
    // Any row outside the list, including -1, clears both the view's row and the library entry;
    // with 5 rows, selectRow (5) clears.
    if (row < 0 || row >= view.rows)
    {
        view.selectedRow = -1;
        selectedEntry = -1;
    }
    else
    {
        view.selectedRow = row;
        // The selection is kept as a library index, not a row: with visibleIndex {3, 7, 12}, row 1
        // selects entry 7.
        selectedEntry = store.visibleIndex[static_cast<size_t> (row)];
    }

    repaint();
}

//==============================================================================
void QorFile::scrollStep (int delta)
{
    // Repaints only when the view reports that the step changed something.
    if (view.step (delta))
        repaint();
}

void QorFile::timerCallback()
{
    // Each tick repeats the direction chosen by the press that started the timer.
    scrollStep (autoScrollUp ? -1 : +1);
}

void QorFile::mouseDown (const juce::MouseEvent& event)
{
    // Both drag flags are cleared so a drag follows only what this press hit.
    rowDrag = false;
    thumbDrag = false;
    grabKeyboardFocus();
    mouseX = event.x;
    mouseY = event.y;

    switch (view.zoneAt (event.x, event.y))
    {
        case ListScroll::Zone::rows:
        {
            rowDrag = true;
            const int row = view.rowAt (event.y);

            // A negative row, such as a press below the last row, selects nothing but still starts
            // a row drag.
            if (row >= 0)
            {
                selectRow (row);
                notify (QorFileListener::rowSelected, selectedEntry);
            }

            repaint();
            break;
        }

        case ListScroll::Zone::thumb:
            thumbDrag = true;
            break;

        case ListScroll::Zone::aboveThumb:
            autoScrollUp = true;
            scrollStep (-1);
            // After the immediate step, the timer repeats it every 200 ms until the button is
            // released.
            startTimer (200);
            break;

        case ListScroll::Zone::belowThumb:
            autoScrollUp = false;
            scrollStep (+1);
            startTimer (200);
            break;

        case ListScroll::Zone::nothing:
            break;
    }
}

void QorFile::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void QorFile::mouseDrag (const juce::MouseEvent& event)
{
    if (thumbDrag)
    {
        if (view.dragThumb (event.y))
            repaint();
    }
    else if (rowDrag)
    {
        if (view.dragRows (event.y))
            repaint();
    }
}

void QorFile::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A positive deltaY scrolls up one row; a zero deltaY, as from a purely sideways wheel, does
    // nothing.
    if (wheel.deltaY > 0.0f)
        scrollStep (-1);
    else if (wheel.deltaY < 0.0f)
        scrollStep (+1);
}

void QorFile::mouseDoubleClick (const juce::MouseEvent&)
{
    // No position or row is passed: listeners always get 0, 0.
    listeners.callLastFirst (*this, [] (QorFileListener& l) { l.qorFileDoubleClicked (0, 0); });
}

void QorFile::resized()
{
    // The view's hit tests and row fitting use these sizes, so they follow every resize.
    view.width = getWidth();
    view.height = getHeight();
}

//==============================================================================
void QorFile::paint (juce::Graphics& g)
{
    g.fillAll (background);

    // Draws only rows that exist and fit: 3 rows in a view that fits 10 draws 3.
    const int shown = juce::jmin (view.rows, view.fit());

    for (int i = 0; i < shown; ++i)
    {
        const int row = view.topRow + i;

        if (row < view.rows)
            g.drawImageAt (renderRow (row, row == view.selectedRow), 0, i * view.rowHeight);
    }

    if (view.scrolls())
    {
        // The strip is inset by thumbWidth / 18 + 1 and is 12 px narrower than the thumb; a
        // thumbWidth of 36 gives x = stripX + 3 and width 24.
        const auto strip = juce::Rectangle<float> ((float) (view.stripX + view.thumbWidth / 18 + 1), 0.0f,
                                                   (float) (view.thumbWidth - 12), (float) view.height);
        g.setColour (stripFill);
        g.fillRoundedRectangle (strip, 3.0f);
        g.setColour (stripEdge);
        g.drawRoundedRectangle (strip, 3.0f, 2.1f);

        g.drawImageAt (thumbImage, view.stripX + 2, view.thumbTop());
    }
}

juce::Image QorFile::renderRow (int row, bool selected) const
{
    // Rows end 4 px before the strip; jmax keeps the image at least 1 × 1 before the view has a
    // size.
    const int w = juce::jmax (1, view.stripX - 4);
    const int h = juce::jmax (1, view.rowHeight);
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);

    g.fillAll (background);

    const auto box = juce::Rectangle<float> (0.0f, 4.0f, (float) w, (float) (h - 8));
    g.setColour (selected ? rowBoxSelected : rowBox);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (box, 4.0f, 2.0f);

    // A row outside the list still gets its empty box.
    if (row < 0 || row >= static_cast<int> (store.visibleIndex.size()))
        return image;

    const int entry = store.visibleIndex[static_cast<size_t> (row)];
    const int style = selected ? juce::Font::bold : juce::Font::plain;

    g.setColour (juce::Colour (selected ? 0xffeeeeee : 0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 14.0f, style));
    // Rows are numbered from 1 on screen, so row 0 shows "1".
    g.drawSingleLineText (juce::String (row + 1), 7, 18);

    g.setColour (selected ? juce::Colours::white : juce::Colour (0xffcccccc));
    g.setFont (juce::Font ("Arial", 15.0f, style));
    g.drawSingleLineText (programNameAt (store.entries, entry), 44, 22);

    g.setColour (selected ? juce::Colours::white : juce::Colour (0xffbbbbbb));
    g.setFont (juce::Font ("Arial", 12.0f, style));
    // The category name is right-aligned, ending 20 px before the strip.
    g.drawText (ValueText::categoryName (store.categoryOf (entry)), 0, 6, view.stripX - 20, 20,
                juce::Justification::bottomRight, true);

    return image;
}
