/*
 * Implements the preset list, drawing every visible row afresh from the processor's program bank,
 * under the model's lock, at each paint. Mouse input drives the shared ListScroll helper for
 * selecting, dragging, stepping and wheel scrolling. Listeners hear of a clicked row, a popup
 * click and a double-click as plugFileChanged codes or plugFileDoubleClicked. While a press on the
 * strip above or below the thumb is held, a timer repeats the step until mouseUp.
 * copyProgramsToBank writes another bank's programs into the processor's slots.
 */
#include "Plugin_File.h"

#include "controls/KitImages.h"
#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/programs/ProgramData.h"
#include "params/ValueText.h"

namespace
{
    // Codes passed to plugFileChanged: 65 after a row is selected, then 90 for a popup click left
    // of nameColumnEnd, or 88 for one elsewhere in the row.
    constexpr int selectionCode = 65;
    constexpr int popupOnNameCode = 90;
    constexpr int popupElsewhereCode = 88;
    constexpr int nameColumnEnd = 180;
    // Interval of the repeated step while the strip is held.
    constexpr int repeatMilliseconds = 200;
}

Plugin_File::Plugin_File (VantorAudioProcessor* p)
    : processor (p)
{
    scroll.rows = Bank_Program::numSlots;
    thumbImage = KitImages::get (KitImage::listThumb);
    setOpaque (true);
}

Plugin_File::~Plugin_File()
{
    stopTimer();
}

void Plugin_File::addListener (PlugFileListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

template <typename Call>
void Plugin_File::tellListeners (Call&& call)
{
    // Listeners are called from a copy taken under the lock, so a callback that adds a listener
    // does not change the array being walked; the walk runs from the last added to the first.
    juce::Array<PlugFileListener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }
    for (int i = copy.size(); --i >= 0;)
        call (*copy.getUnchecked (i));
}

void Plugin_File::setRowCount (int rows)
{
    // For example, 0 becomes 1 and 150 becomes 99.
    scroll.rows = juce::jlimit (1, Bank_Program::numSlots, rows);
}

void Plugin_File::copyProgramsToBank (const Bank_Program* source, int count)
{
    if (source == nullptr || processor == nullptr)
        return;

    auto& model = processor->model;
    // A count of 0 or less still copies slot 0.
    count = juce::jlimit (1, Bank_Program::numSlots, count);

    // A synth bank's slots are written by a bank receive on the MIDI input thread: each
    // program is read whole under the model's lock, one program at a time.
    for (int i = 0; i < count; ++i)
    {
        ProgramData program;
        const juce::ScopedLock sl (model.lock);
        ProgramBankAccess::readProgram (source->slots, ProgramBankAccess::slotStart (i), program.data());
        ProgramBankAccess::writeSlot (model, i, program.data());
    }
}

void Plugin_File::selectSlot (int slot)
{
    if (slot < 0 || slot >= scroll.rows || slot == scroll.selectedRow)
        return;

    scroll.selectedRow = selectedSlot = slot;
    // With maxTop() returning 90, slot 95 gives topRow 90 and slot 40 gives 40; either way the
    // slot lies in view.
    scroll.topRow = juce::jmax (0, juce::jmin (slot, scroll.maxTop()));
    scroll.scrollPos = scroll.lastScrollPos = scroll.topRow;
    repaint();
}

//==============================================================================
void Plugin_File::mouseDown (const juce::MouseEvent& e)
{
    // The flags are reset on each press, so only the zone pressed now decides what a following
    // drag moves.
    rowDrag = thumbDrag = false;
    // Focus is taken, but keyPressed returns false, so key presses still pass to the parent.
    grabKeyboardFocus();
    mouseX = e.x;
    mouseY = e.y;

    switch (scroll.zoneAt (e.x, e.y))
    {
        case ListScroll::Zone::rows:
        {
            rowDrag = true;
            // A press below the last row gives a negative row and leaves the selection as it was.
            if (const int row = scroll.rowAt (e.y); row >= 0)
            {
                scroll.selectedRow = selectedSlot = row;
                repaint();
                // Selection is reported before any popup code, so a right-click first selects the
                // row and then asks for its menu.
                tellListeners ([] (PlugFileListener& l) { l.plugFileChanged (selectionCode, 0); });
            }
            repaint();

            if (e.mods.isPopupMenu())
            {
                // The name column is x strictly between 0 and 180.
                const int code = (e.x > 0 && e.x < nameColumnEnd) ? popupOnNameCode : popupElsewhereCode;
                tellListeners ([code] (PlugFileListener& l) { l.plugFileChanged (code, 0); });
            }
            break;
        }

        case ListScroll::Zone::thumb:
            thumbDrag = true;
            break;

        case ListScroll::Zone::aboveThumb:
        case ListScroll::Zone::belowThumb:
            autoScrollUp = scroll.zoneAt (e.x, e.y) == ListScroll::Zone::aboveThumb;
            if (scroll.step (autoScrollUp ? -1 : 1))
                repaint();
            // The first step happens at once; the timer repeats it every 200 ms until mouseUp or
            // destruction stops it.
            startTimer (repeatMilliseconds);
            break;

        case ListScroll::Zone::nothing:
            break;
    }
}

void Plugin_File::mouseDrag (const juce::MouseEvent& e)
{
    if (thumbDrag && scroll.dragThumb (e.y))
        repaint();

    if (rowDrag && scroll.dragRows (e.y))
        repaint();
}

void Plugin_File::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void Plugin_File::timerCallback()
{
    if (scroll.step (autoScrollUp ? -1 : 1))
        repaint();
}

void Plugin_File::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Only the sign counts: each wheel event moves one row, and a negative deltaY moves down.
    const int delta = wheel.deltaY < 0 ? 1 : (wheel.deltaY > 0 ? -1 : 0);
    if (scroll.step (delta))
        repaint();
}

void Plugin_File::mouseDoubleClick (const juce::MouseEvent&)
{
    // No row is passed; listeners rely on the selection made by the mouseDown that came before.
    tellListeners ([] (PlugFileListener& l) { l.plugFileDoubleClicked (0, 0); });
}

void Plugin_File::resized()
{
    // ListScroll needs the size to work out how many rows fit and where the thumb goes.
    scroll.width = getWidth();
    scroll.height = getHeight();
}

//==============================================================================
juce::Image Plugin_File::renderRow (int row, bool selected) const
{
    // The row image stops 4 px left of the strip and is kept at least 1 px wide and high, even
    // before layout.
    const int width = juce::jmax (1, stripX - 4);
    const int height = juce::jmax (1, rowHeight);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    g.fillAll (backgroundColour);
    const juce::Rectangle<float> box (0.0f, 4.0f, (float) width, (float) (height - 8));
    g.setColour (juce::Colour (selected ? 0xff7b7f95 : 0xff3b3b43));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (box, 4.0f, 2.0f);

    const int style = selected ? juce::Font::bold : juce::Font::plain;

    juce::String name, category;
    if (processor != nullptr)
    {
        auto& model = processor->model;
        // Name and category byte are read under the same lock the MIDI thread writes under.
        const juce::ScopedLock sl (model.lock);
        const auto& bank = *model.programBank;
        name = bank.getProgramName (row);
        const auto at = ProgramBankAccess::slotStart (row) + ProgramLayout::categoryByte;
        // When the slot's category byte lies past the end of the bank, category 0's name is shown.
        category = at < bank.slots.size() ? ValueText::categoryName (bank.slots[(int) at])
                                          : ValueText::categoryName (0);
    }

    g.setColour (selected ? selectedNumberColour : numberColour);
    g.setFont (juce::Font ("Arial", (float) numberFontHeight, style));
    // Slots are numbered from 1: row 0 shows "1".
    g.drawSingleLineText (juce::String (row + 1), 7, numberFontHeight + 4);

    g.setColour (selected ? selectedNameColour : nameColour);
    g.setFont (juce::Font ("Arial", (float) nameFontHeight, style));
    g.drawSingleLineText (name, 44, numberFontHeight + 8);

    g.setColour (selected ? selectedCategoryColour : categoryColour);
    g.setFont (juce::Font ("Arial", (float) categoryFontHeight, style));
    g.drawText (category, 0, numberFontHeight - 8, stripX - 20, 20, juce::Justification::bottomRight, true);

    return image;
}

void Plugin_File::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    const int visible = juce::jmin (scroll.fit(), scroll.rows);
    for (int i = 0; i < visible; ++i)
    {
        const int row = scroll.topRow + i;
        // Near the end of the list fewer rows than fit remain, so rows past the last are skipped.
        if (row < scroll.rows)
            g.drawImageAt (renderRow (row, row == scroll.selectedRow), 0, i * rowHeight);
    }

    // No strip or thumb is drawn when every row fits.
    if (! scroll.scrolls())
        return;

    const juce::Rectangle<float> strip ((float) (stripX + 3), 0.0f, (float) (scroll.thumbWidth - 12), (float) getHeight());
    g.setColour (juce::Colour (0x50323030));
    g.fillRoundedRectangle (strip, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (strip, 3.0f, 2.1f);

    thumbY = scroll.thumbTop();
    g.setOpacity (1.0f);
    g.drawImageAt (thumbImage, stripX + scroll.thumbWidth / 18, thumbY);
}
