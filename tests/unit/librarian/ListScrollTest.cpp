// The scroll and selection arithmetic the librarian's lists share.
#include <gtest/gtest.h>

#include "librarian/ListScroll.h"

namespace
{
    // The library page's list: 15 rows of 34 px in a 510-px view, strip at 302.
    ListScroll pageList (int rows)
    {
        ListScroll s;
        s.stripX = 302;
        s.width = 334;
        s.height = 510;
        s.rows = rows;
        return s;
    }
}

TEST (ListScroll, FortyRowsScrollTwentyFiveRowsAndTheThumbTravelsTheTrack)
{
    auto s = pageList (40);
    ASSERT_EQ (s.fit(), 15);
    ASSERT_TRUE (s.scrolls());

    for (int i = 0; i < 30; ++i)
        s.step (+1);

    EXPECT_EQ (s.scrollPos, 25);
    EXPECT_EQ (s.topRow, 25);                      // the row numbered 26 at the top
    EXPECT_EQ (s.thumbTop(), 510 - 43);            // 467 px for 25 rows

    s.step (-1);
    EXPECT_EQ (s.topRow, 24);

    for (int i = 0; i < 30; ++i)
        s.step (-1);

    EXPECT_EQ (s.topRow, 0);
    EXPECT_EQ (s.thumbTop(), 0);
}

TEST (ListScroll, AShortListNeitherScrollsNorShowsAStrip)
{
    auto s = pageList (15);

    EXPECT_FALSE (s.scrolls());
    EXPECT_FALSE (s.step (+1));
    EXPECT_FALSE (s.dragThumb (400));
    EXPECT_FALSE (s.dragRows (600));
    EXPECT_EQ (s.zoneAt (290, 100), ListScroll::Zone::nothing);
    EXPECT_EQ (s.topRow, 0);
}

TEST (ListScroll, FirstStepAfterAResetMovesOneRow)
{
    auto s = pageList (40);
    s.step (+1);
    ASSERT_EQ (s.topRow, 1);

    s.reset();                                     // a new filter
    EXPECT_EQ (s.selectedRow, -1);
    EXPECT_EQ (s.topRow, 0);

    EXPECT_TRUE (s.step (+1));
    EXPECT_EQ (s.topRow, 1);
}

TEST (ListScroll, PressesFindRowsAndStripZones)
{
    auto s = pageList (40);

    EXPECT_EQ (s.rowAt (0), 0);
    EXPECT_EQ (s.rowAt (35), 1);
    s.step (+1);
    EXPECT_EQ (s.rowAt (35), 2);                   // rows count from the top row

    auto shortList = pageList (3);
    EXPECT_EQ (shortList.rowAt (400), 2);          // below the last row: the last row
    EXPECT_EQ (pageList (0).rowAt (10), -1);       // nothing to select

    const int thumb = s.thumbTop();                // 18 px down for one row
    EXPECT_EQ (thumb, 467 / 25);
    EXPECT_EQ (s.zoneAt (100, 10), ListScroll::Zone::rows);
    EXPECT_EQ (s.zoneAt (0, 10), ListScroll::Zone::nothing);
    EXPECT_EQ (s.zoneAt (272, 10), ListScroll::Zone::nothing);   // exactly on the strip's edge
    EXPECT_EQ (s.zoneAt (310, thumb + 10), ListScroll::Zone::thumb);
    EXPECT_EQ (s.zoneAt (310, thumb - 5), ListScroll::Zone::aboveThumb);
    EXPECT_EQ (s.zoneAt (310, thumb + 60), ListScroll::Zone::belowThumb);
}

TEST (ListScroll, DraggingTheThumbAndRowsPastTheEdges)
{
    auto s = pageList (40);

    EXPECT_TRUE (s.dragThumb (2000));
    EXPECT_EQ (s.topRow, 25);
    EXPECT_FALSE (s.dragThumb (3000));             // already there
    EXPECT_TRUE (s.dragThumb (0));
    EXPECT_EQ (s.topRow, 0);

    // Rows dragged past the edges move one row per event; the thumb stays.
    EXPECT_TRUE (s.dragRows (600));
    EXPECT_TRUE (s.dragRows (600));
    EXPECT_EQ (s.topRow, 2);
    EXPECT_EQ (s.scrollPos, 0);
    EXPECT_FALSE (s.dragRows (200));
    EXPECT_TRUE (s.dragRows (-5));
    EXPECT_EQ (s.topRow, 1);

    for (int i = 0; i < 40; ++i)
        s.dragRows (600);
    EXPECT_EQ (s.topRow, 25);
}

TEST (ListScroll, NoDivisionByZeroWithoutSize)
{
    ListScroll s;
    s.rows = 10;
    s.rowHeight = 0;

    EXPECT_EQ (s.fit(), 0);
    EXPECT_EQ (s.rowAt (50), -1);
    EXPECT_EQ (s.thumbTop(), 0);
    EXPECT_FALSE (s.dragThumb (10));

    // Rows but no height: nothing shown, nothing to scroll.
    s.rowHeight = 34;
    s.height = 0;
    EXPECT_FALSE (s.scrolls());
    EXPECT_FALSE (s.step (1));
    EXPECT_EQ (s.zoneAt (s.stripX, 5), ListScroll::Zone::nothing);
}
