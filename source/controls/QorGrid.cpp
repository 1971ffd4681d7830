/*
 * Shows program slots of the model's banks as a scrolling list of rows, and reports clicks to its
 * listeners through changeCode and ChangeBroadcaster. setMode fills the parallel rowPrograms and
 * rowBanks arrays, one entry per list row, and resets selection and scroll. Painting and
 * rowContent never read the banks directly: copyPrograms takes whole programs under the model's
 * lock, and contentOf turns each copy into row texts. Scrolling goes through scrollTo, which keeps
 * scrollPos and firstRow inside the list, while paint draws the thumb from scrollPos.
 */
#include "QorGrid.h"

#include <cstring>

#include "KitImages.h"
#include "LCD_Comp.h"
#include "ParDes.h"
#include "core/model/MidiCntrState.h"

namespace
{
    // Byte offsets inside one program slot, read by contentOf and setMode; each program starts at
    // its slot number times programBytes in the bank's bytes.
    constexpr int programBytes = Bank_Program::slotBytes;
    constexpr int slotsPerBank = Bank_Program::numSlots;
    constexpr int arpeggiatorByte = 283;
    constexpr int categoryByte = 377;
    constexpr int nameByte = 378;
    constexpr int nameLength = 16;
    constexpr int sequenceLengthByte = 414;
    constexpr int sequencerByte = 417;

    // Bold marks the selected row.
    juce::Font arial (int height, bool bold)
    {
        return juce::Font ("Arial", (float) height, bold ? juce::Font::bold : juce::Font::plain);
    }
}

QorGrid::QorGrid (MidiCntrState* m)
    : model (m)
{
    rowImage = KitImages::get (KitImage::gridRow);
    thumbImage = KitImages::get (KitImage::gridThumb);

    // Until setMode runs, the list shows the slots of bank 0.
    for (int k = 0; k < slotsPerBank; ++k)
    {
        rowPrograms.add (k);
        rowBanks.add (0);
    }

    rowCount = rowPrograms.size();
}

QorGrid::~QorGrid() = default;

void QorGrid::setColumns (const juce::Array<int>& widths)
{
    columnWidths = widths;
    columnCount = widths.size();
    // New columns start with no selection, scrolled to the top.
    selectedRow = -1;
    firstRow = 0;
    scrollPos = 0;
    lastScrollRequest = noScrollRequest;
}

void QorGrid::setMode (int newMode, int value)
{
    mode = newMode;
    modeValue = value;
    selectedRow = -1;
    firstRow = 0;
    scrollPos = 0;
    // A fresh list scrolls from the top whatever was asked of the previous one.
    lastScrollRequest = noScrollRequest;
    rowPrograms.clearQuick();
    rowBanks.clearQuick();

    // Any mode other than 0 and 1 leaves the list empty.
    if (mode == 0)
    {
        for (int k = 0; k < slotsPerBank; ++k)
        {
            rowPrograms.add (k);
            rowBanks.add (value);
        }
    }
    else if (mode == 1 && model != nullptr)
    {
        const juce::ScopedLock sl (model->lock);

        // Only the first four banks are searched, bank by bank, so rows are ordered by bank and
        // then by slot.
        for (int b = 0; b < juce::jmin (4, model->banks.size()); ++b)
        {
            const auto& slots = model->banks.getUnchecked (b)->slots;

            for (int k = 0; k < slotsPerBank; ++k)
            {
                const int index = k * programBytes + categoryByte;
                // A slot beyond the bank's data reads as category 0, so only a search for category
                // 0 lists it.
                const int category = index < slots.size() ? slots.getUnchecked (index) : 0;

                if (category == value)
                {
                    rowPrograms.add (k);
                    rowBanks.add (b);
                }
            }
        }
    }

    rowCount = rowPrograms.size();
    repaint();
}

juce::String QorGrid::locationText (int listIndex) const
{
    // Array indexing returns 0 beyond its end, so an index outside the list reads as bank 0,
    // program 0.
    return LCD_Comp::locationTextFor (rowBanks[listIndex], rowPrograms[listIndex]);
}

QorGrid::RowContent QorGrid::contentOf (const juce::uint8* program, int available)
{
    // Bytes past `available` read as -1, so each test below treats them as absent.
    const auto byteAt = [&] (int n) { return n < available ? (int) program[n] : -1; };
    RowContent row;

    juce::juce_wchar chars[nameLength + 1] = {};
    int count = 0;

    // Zero and absent bytes are skipped, not treated as the end, so gaps inside a name close up.
    for (int j = 0; j < nameLength; ++j)
        if (const int b = byteAt (nameByte + j); b > 0)
            chars[count++] = (juce::juce_wchar) b;

    // chars keeps one zero entry after the last possible character as the terminator; trailing
    // spaces are trimmed.
    row.name = juce::String (juce::CharPointer_UTF32 (chars)).trimEnd();

    const int category = byteAt (categoryByte);
    row.category = category < 0 ? ParDes::categoryName (0) : ParDes::categoryName (category);

    if (byteAt (arpeggiatorByte) > 0)
        row.arpeggiatorMark = "(A)";

    if (byteAt (sequencerByte) == 1)
    {
        const int length = byteAt (sequenceLengthByte);
        // With the sequencer byte set to 1, length 0 marks S-16, 1 marks S-32, and any other
        // length leaves no mark.
        row.sequencerMark = length == 0 ? "S-16" : length == 1 ? "S-32" : "";
    }

    return row;
}

void QorGrid::copyPrograms (int firstIndex, int count, juce::HeapBlock<juce::uint8>& bytes,
                            juce::Array<int>& available) const
{
    // At least one program is allocated, so the pointer is valid even for zero rows; calloc
    // zero-fills rows that get fewer bytes.
    bytes.calloc ((size_t) juce::jmax (1, count) * programBytes);
    available.clearQuick();

    if (model == nullptr)
    {
        // Without a model every row counts zero available bytes.
        available.insertMultiple (0, 0, count);
        return;
    }

    const juce::ScopedLock sl (model->lock);

    for (int i = 0; i < count; ++i)
    {
        const int r = firstIndex + i;
        const int bank = rowBanks[r];
        int have = 0;

        if (juce::isPositiveAndBelow (bank, model->banks.size()))
        {
            const auto& slots = model->banks.getUnchecked (bank)->slots;
            const int start = rowPrograms[r] * programBytes;
            // A bank whose data ends partway into a slot gives that row only the bytes that exist,
            // and a slot wholly past the end gives 0.
            have = juce::jlimit (0, programBytes, slots.size() - start);

            if (have > 0)
                std::memcpy (bytes + (size_t) i * programBytes, slots.begin() + start, (size_t) have);
        }

        available.add (have);
    }
}

QorGrid::RowContent QorGrid::rowContent (int listIndex) const
{
    juce::HeapBlock<juce::uint8> bytes;
    juce::Array<int> available;
    copyPrograms (listIndex, 1, bytes, available);

    auto row = contentOf (bytes, available[0]);
    row.location = locationText (listIndex);
    return row;
}

int QorGrid::contextCodeAt (int x) const
{
    // Each test uses the width of the next column while `before` advances by this column's width.
    // With widths 100, 60, 80, 50, x = 180 fails the tests at k = 0 and k = 1, passes at k = 2,
    // and gives the category code.
    const auto width = [this] (int k) { return columnWidths[k]; };   // 0 beyond the array
    int k = 0, before = 0;

    for (; k < columnCount; ++k)
    {
        if (before < x && x < before + width (k + 1))
            break;

        before += width (k);
    }

    return k == 2 ? categoryMenu : nameMenu;
}

int QorGrid::visibleSlots() const noexcept
{
    // Only whole rows count: a height of 230 with rows of 46 gives 5.
    return rowHeight > 0 ? gridHeight / rowHeight : 0;
}

void QorGrid::resized()
{
    gridWidth = getWidth();
    gridHeight = getHeight();
}

//==============================================================================
void QorGrid::mouseDown (const juce::MouseEvent& e)
{
    draggingRows = draggingScrollBar = false;
    // Takes keyboard focus on every press, including presses on the scroll bar.
    grabKeyboardFocus();

    const int x = e.x, y = e.y;
    const int B = scrollBarWidth;

    if (0 < x && x < gridWidth - B)
    {
        draggingRows = true;

        // The row under the pointer is offset by the scroll and limited to the last row; an empty
        // list gives row -1, which selects nothing and sends no pick.
        int row = juce::jmax (0, (rowHeight > 0 ? y / rowHeight : 0) + firstRow);

        if (row >= rowCount)
            row = rowCount - 1;

        selectedRow = row;

        if (rowCount > 0)
        {
            pickedProgram = rowPrograms[row];
            pickedBank = rowBanks[row];
            changeCode = rowPicked;
            // sendChangeMessage delivers asynchronously, so listeners read pickedBank,
            // pickedProgram and changeCode as they stand when their callback runs.
            sendChangeMessage();
        }

        repaint();

        if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
        {
            // A context click first picks the row, then sets the menu code for the column under
            // the pointer.
            changeCode = contextCodeAt (x);
            sendChangeMessage();
        }
    }
    else if (x > gridWidth - B)
    {
        draggingScrollBar = true;
    }
}

void QorGrid::scrollTo (int p)
{
    // A repeated request returns at once; setMode and setColumns clear the stored request so the
    // first request after them always acts.
    if (p == lastScrollRequest)
        return;

    lastScrollRequest = p;
    const int diff = rowCount - visibleSlots();
    // With 99 rows and 5 visible slots, diff is 94, so a request for 120 gives scrollPos 94 and
    // firstRow 94.
    scrollPos = juce::jlimit (0, juce::jmax (0, diff), p);
    firstRow = juce::jmax (0, juce::jmin (scrollPos, rowCount - 1, diff));
    repaint();
}

void QorGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Wheel up moves one row toward the top, wheel down one row toward the end.
    scrollTo (wheel.deltaY > 0.0f ? scrollPos - 1 : wheel.deltaY < 0.0f ? scrollPos + 1 : scrollPos);
}

void QorGrid::mouseDrag (const juce::MouseEvent& e)
{
    const int slots = visibleSlots();
    const int diff = rowCount - slots;

    if (draggingScrollBar)
    {
        // The pointer holds the thumb by its bottom edge.
        const int travel = rowHeight * slots - thumbHeight;

        if (travel > 0)
        {
            // Rows per pixel of thumb travel: rows of 46 in 5 slots give 230 - 31 = 199 pixels,
            // and 94 hidden rows give about 0.47, so pointer y 131 puts the thumb top at 100 and
            // asks for row 47.
            scrollRatio = (float) diff / (float) travel;
            int t = juce::jmax (0, e.y - thumbHeight);

            if (t > travel)
                t = travel + 1;

            scrollTo ((int) ((float) t * scrollRatio));
        }
    }

    if (draggingRows)
    {
        // Each drag event past an edge moves the list by one row.
        const int before = firstRow;

        if (e.y > gridHeight)
            firstRow = juce::jmax (0, juce::jmin (firstRow + 1, rowCount - 1, diff));
        else if (e.y < 0 && firstRow > 0)
            firstRow = juce::jmax (0, juce::jmin (juce::jmin (firstRow, rowCount) - 1, diff));

        if (firstRow != before)
            repaint();
    }
}

//==============================================================================
void QorGrid::paint (juce::Graphics& g)
{
    const int W = gridWidth, H = gridHeight, B = scrollBarWidth;
    const int slots = visibleSlots();

    // No rows can be laid out without a positive row height.
    if (rowHeight <= 0)
        return;

    // Backdrops at a quarter opacity, in every row slot.
    g.setColour (juce::Colour (0x40000000));

    // Backdrops fill every slot, even those below the last row.
    for (int i = 0; i < slots; ++i)
        g.drawImage (rowImage, 0, i * rowHeight, W - B - 15, rowHeight, 0, 0, rowImage.getWidth(), rowImage.getHeight());

    const int visible = juce::jmax (0, juce::jmin (slots, rowCount - firstRow, rowPrograms.size() - firstRow));
    juce::HeapBlock<juce::uint8> programs;
    juce::Array<int> available;
    // All visible rows are copied in one locked pass, so the rows painted together come from one
    // state of the model.
    copyPrograms (firstRow, visible, programs, available);

    for (int i = 0; i < visible; ++i)
    {
        const int r = firstRow + i;
        const int y = i * rowHeight;
        auto row = contentOf (programs + (size_t) i * programBytes, available[i]);
        const bool selected = r == selectedRow;

        // Two baselines per row: location and marks on the first, name and category on the second.
        const int line1 = y + fontHeight + 4, line2 = y + fontHeight + 22;

        // A fill colour of 0 means no fill; the selected row spans the whole row area, other rows
        // only the first three columns.
        if (const auto fill = selected ? selectedFill : normalFill; fill != 0)
        {
            g.setColour (juce::Colour (fill));

            if (selected)
                g.fillRect (0, y, W - B - 15, rowHeight + 3);
            else
                g.fillRect (0, y, columnWidths[0] + columnWidths[1] + columnWidths[2] + 4, rowHeight - 1);
        }

        g.setFont (arial (fontHeight, selected));
        g.setColour (juce::Colour (selected ? selectedLocationColour : normalLocationColour));
        g.drawSingleLineText (locationText (r), 7, line1);
        g.setColour (juce::Colour (selected ? selectedNameColour : normalNameColour));
        g.drawSingleLineText (row.name, 7, line2);

        g.setFont (arial (fontHeight - 2, false));
        g.setColour (juce::Colour (selected ? selectedCategoryColour : normalCategoryColour));
        g.drawSingleLineText (row.category, 170, line2);
        g.setColour (juce::Colour (0xffffc2a6));
        // The marks shift left on the selected row, onto its wider fill.
        g.drawSingleLineText (row.sequencerMark, selected ? 170 : 230, line1);
        g.setColour (juce::Colour (0xffff5e5e));
        g.drawSingleLineText (row.arpeggiatorMark, selected ? 216 : 258, line1);
    }

    // The scroll bar.
    scrollRatio = H > thumbHeight ? (float) (rowCount - slots) / (float) (H - thumbHeight) : 0.0f;
    const juce::Rectangle<int> bar (W - B, 0, B - 2, slots * rowHeight);

    if (normalFill != 0)
    {
        g.setColour (juce::Colour (normalFill));
        g.fillRect (bar);
    }

    // The thumb appears only when the list holds more rows than slots; its position follows
    // scrollPos.
    if (rowCount > slots)
    {
        g.setColour (juce::Colour (0xff1f2224));
        g.fillRoundedRectangle (bar.toFloat(), 2.0f);
        g.setColour (juce::Colour (0x55808040));
        g.drawRoundedRectangle (bar.toFloat(), 2.0f, 1.0f);

        const int thumbY = scrollRatio > 0.0f ? (int) ((float) scrollPos / scrollRatio) : 0;
        g.setColour (juce::Colour (0xcc000000));
        g.drawImage (thumbImage, W - B + B / 18, thumbY, B, thumbHeight, 0, 0, 18, 31);
    }
}
