#pragma once

// The scroll and selection arithmetic of the librarian's two lists (the program library
// and the preset list): rows of equal height in a fixed-height view, a scroll strip at
// the right with a thumb, the mouse wheel, auto-repeat and dragging past the edges.
// Pure state and integer arithmetic, no component: the lists keep one of these, feed it
// their size and row count, ask it what a press hit and repaint when a call says the
// view changed. Message thread only (it belongs to its list).
struct ListScroll
{
    // Geometry, set by the owner.
    int rowHeight   = 34;
    int stripX      = 242;   // left edge of the scroll-strip area
    int thumbWidth  = 36;
    int thumbHeight = 43;
    int width  = 0;          // the list's size, copied from its bounds
    int height = 0;

    // Content and view.
    int rows          = 0;   // listed rows
    int topRow        = 0;   // first visible row
    int scrollPos     = 0;   // scroll position in rows; drives the thumb
    int lastScrollPos = 0;   // the position last applied
    int selectedRow   = -1;  // -1: none

    // Rows that fit whole in the view (0 with no row height).
    int fit() const noexcept                  { return rowHeight > 0 ? height / rowHeight : 0; }
    int maxTop() const noexcept               { return rows - fit(); }
    // A view with no whole row in it shows nothing to scroll.
    bool scrolls() const noexcept             { return fit() > 0 && rows > fit(); }

    // Back to the top with nothing selected. The last applied position goes back to 0
    // too, so the first step after a new row set always moves one row.
    void reset() noexcept;

    // One row down (+1) or up (-1), as the strip, the auto-repeat and the wheel do;
    // true when the view changed. Does nothing unless the rows overflow the view.
    bool step (int delta) noexcept;

    // Drag of the thumb to y (in list pixels); true when the view changed.
    bool dragThumb (int y) noexcept;

    // Drag of a pressed row to y: below the list moves the rows down one, above it up
    // one; the scroll position and the thumb stay. True when the top row changed.
    bool dragRows (int y) noexcept;

    // The row under y, limited to the listed rows; -1 when there are none.
    int rowAt (int y) const noexcept;

    // The thumb's top for the current scroll position: the track (view height less
    // the thumb) divided in proportion to the rows that do not fit.
    int thumbTop() const noexcept;

    // What a press at (x, y) hits.
    enum class Zone { nothing, rows, thumb, aboveThumb, belowThumb };
    Zone zoneAt (int x, int y) const noexcept;

private:
    bool apply (int target) noexcept;
};
