/*
 * Steps and thumb drags both end in apply, which clamps the position and moves topRow only when
 * the clamped position differs from lastScrollPos. dragRows moves topRow alone and leaves
 * scrollPos and lastScrollPos as they were, so the next step or thumb drag works from the old
 * scroll position. rowAt, thumbTop and zoneAt only read the state.
 */
#include "ListScroll.h"

#include <algorithm>

void ListScroll::reset() noexcept
{
    selectedRow = -1;
    scrollPos = 0;
    topRow = 0;
    lastScrollPos = 0;
}

bool ListScroll::apply (int target) noexcept
{
    // Clamped before it is compared, so a step past either end leaves the position at
    // that end: the thumb never leaves its track and the next step back moves at once.
    target = std::clamp (target, 0, std::max (0, maxTop()));
    scrollPos = target;

    if (target == lastScrollPos)
        return false;

    lastScrollPos = target;
    // With the target already clamped to maxTop, this is the target itself whenever the list
    // scrolls. Example: 40 rows, 15 fit, maxTop 25: a step from 25 asks for 26, is clamped to 25,
    // equals lastScrollPos and returns false.
    topRow = std::min ({ target, rows - 1, maxTop() });
    return true;
}

bool ListScroll::step (int delta) noexcept
{
    return scrolls() && apply (scrollPos + delta);
}

bool ListScroll::dragThumb (int y) noexcept
{
    if (! scrolls())
        return false;

    const int track = fit() * rowHeight - thumbHeight;

    if (track <= 0)
        return false;

    // Past the track's end the travel becomes track + 1, so the product below reaches or passes
    // maxTop and apply clamps it there. Example: 15 rows of 34 fit, track 510 − 43 = 467, maxTop
    // 25: travel 467 gives 25 × 467 / 467 = 25.
    int travel = std::max (y - thumbHeight + 20, 0);
    if (travel > track)
        travel = track + 1;

    // Rows per pixel of travel, as the thumb's own drawing divides it.
    return apply (static_cast<int> (static_cast<long long> (maxTop()) * travel / track));
}

bool ListScroll::dragRows (int y) noexcept
{
    if (! scrolls())
        return false;

    const int before = topRow;

    if (y > height)
        topRow = std::min ({ topRow + 1, rows - 1, maxTop() });
    else if (y < 0 && topRow > 0)
        topRow = std::min (std::min (topRow, rows) - 1, maxTop());

    return topRow != before;
}

int ListScroll::rowAt (int y) const noexcept
{
    if (rows <= 0 || rowHeight <= 0)
        return -1;

    // A y a little above 0 divides to 0 (integer division truncates toward zero), and the clamp
    // holds rows past either end to the first or last row.
    return std::clamp (y / rowHeight + topRow, 0, rows - 1);
}

int ListScroll::thumbTop() const noexcept
{
    const int overflow = rows - fit();
    const int track = height - thumbHeight;

    if (overflow <= 0 || track <= 0)
        return 0;

    // Example: scrollPos 25, track 510 − 43 = 467, 25 rows that do not fit: the thumb's top is
    // 467, the bottom of its track.
    return static_cast<int> (static_cast<long long> (scrollPos) * track / overflow);
}

ListScroll::Zone ListScroll::zoneAt (int x, int y) const noexcept
{
    // The strip's area starts 30 pixels left of stripX. Only presses strictly between 0 and that
    // edge land on the rows, and the strip is tested only while the list scrolls.
    const int stripLeft = stripX - 30;

    if (x > 0 && x < stripLeft)
        return Zone::rows;

    if (x > stripLeft && scrolls())
    {
        const int top = thumbTop();

        if (y > top && y < top + thumbHeight)
            return Zone::thumb;
        if (y < top)
            return Zone::aboveThumb;
        if (y > top + thumbHeight)
            return Zone::belowThumb;
    }

    return Zone::nothing;
}
