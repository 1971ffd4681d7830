// The editor's section table against the parameter table: each control sits in the
// section its parameter names, and the page layout shows what each page should.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "pages/EditorLayout.h"
#include "pages/SectionContents.h"
#include "support/SharedModelTest.h"

using namespace vantortest;

namespace
{
    // Every test here reads the one model that SharedModelTest provides through `model`.
    struct SectionContentsTest : SharedModelTest {};
}

TEST_F (SectionContentsTest, EveryControlSitsInItsParametersSectionOnceWithTheCountsOfEachSection)
{
    std::map<int, int> counts;
    std::set<int> controlled;

    // Counts each section type's controls and gathers every parameter that has a control in any
    // type.
    for (int t = 0; t < SectionContents::numSectionTypes; ++t)
    {
        std::set<int> seen;

        for (const auto& c : SectionContents::controlsOf (t))
        {
            // The row must be found first, since a negative row would be used to index
            // paramSection.
            const int row = model->rowOfParameter (c.parameter);
            ASSERT_GE (row, 0) << c.parameter;
            EXPECT_EQ (model->paramSection[row], t) << "parameter " << c.parameter;
            // insert's second is false for a parameter already seen in this type; a parameter in
            // two types cannot pass either, because its one row can match only one t.
            EXPECT_TRUE (seen.insert (c.parameter).second) << "parameter " << c.parameter << " twice in " << t;
            EXPECT_LE (c.minimum, c.maximum);
            ++counts[t];
            controlled.insert (c.parameter);
        }
    }

    // Types 0 and 20 are absent, so they must have no controls. The counts add to 280, the same as
    // the controlled set, which shows that no parameter has a control in two types.
    const std::map<int, int> expected { { 1, 61 }, { 2, 10 }, { 3, 5 }, { 4, 3 }, { 5, 12 }, { 6, 12 }, { 7, 2 }, { 8, 33 },
                                        { 9, 36 }, { 10, 9 }, { 11, 9 }, { 12, 24 }, { 13, 24 }, { 14, 1 }, { 15, 5 },
                                        { 16, 2 }, { 17, 5 }, { 18, 3 }, { 19, 7 }, { 21, 2 }, { 22, 15 } };
    EXPECT_EQ (counts, expected);
    EXPECT_EQ (controlled.size(), 280u);

    // Program parameters with a section but no control stay uncontrolled; every other
    // program parameter with a section has its control.
    const auto uncontrolled = expand ({ { 375, 376 }, { 398, 398 }, { 422, 1013 } });
    // Only the program parameters 0..1013 are checked. A parameter with a nonzero section has a
    // control exactly when it is outside 375–376, 398 and 422–1013.
    for (int p = 0; p < 1014; ++p)
        if (model->paramSection[p] != 0)
            EXPECT_EQ (controlled.count (p) == 1, uncontrolled.count (p) == 0) << p;
}

TEST_F (SectionContentsTest, ControlsFollowTheirRowsInOrderWithTheirOwnRangesAndTexts)
{
    const auto osc = SectionContents::controlsOf (1);
    ASSERT_EQ (osc.size(), 61u);
    // Shape selectors come before the Shape Mod knobs, which come before Wave L.
    EXPECT_EQ (osc[12].parameter, 12);
    // Parameter 28 (Shape Mod 1) sits after the shape selectors, at index 16, ahead of parameter
    // 16 at index 20.
    EXPECT_EQ (osc[16].parameter, 28);
    EXPECT_EQ (osc[20].parameter, 16);
    EXPECT_EQ (osc[21].y, 137);          // Wave L 2 sits two units above Shape 2
    EXPECT_EQ (osc[58].label, "Glide On/Off");

    const auto mods = SectionContents::controlsOf (22);
    ASSERT_EQ (mods.size(), 15u);
    // The modulation section's fifteen controls are parameters 399..413 in one column at x 70,
    // stepping down 40 units each. For example, index 14 sits at y = 40 + 560 = 600.
    for (int i = 0; i < 15; ++i)
    {
        EXPECT_EQ (mods[(size_t) i].parameter, 399 + i);
        EXPECT_EQ (mods[(size_t) i].x, 70);
        EXPECT_EQ (mods[(size_t) i].y, 40 + 40 * i);
        EXPECT_EQ (mods[(size_t) i].label, "");
    }

    // A control's range can be narrower than its row's. Row 181 reaches 254 in the table, but its
    // control stops at 127. Row 214 reaches 142, but its control stops at 98.
    struct Own { int section, parameter, minimum, maximum, displayType; };
    const Own own[] =
    {
        { 2, 181, 0, 127, 0 }, { 5, 179, 0, 254, 21 }, { 6, 180, 0, 254, 21 }, { 4, 85, 0, 3, 26 }, { 4, 86, 0, 127, 25 },
        { 7, 101, 0, 254, 21 }, { 8, 142, 0, 1, 27 }, { 9, 159, 0, 142, 7 }, { 12, 258, 0, 142, 7 }, { 13, 273, 0, 142, 7 },
        { 10, 214, 0, 98, 7 }, { 11, 215, 0, 98, 7 }, { 21, 276, 30, 250, 6 },
    };
    // found catches a parameter missing from the section it is looked up in; a match sets it and
    // checks that control's own range and display type.
    for (const auto& o : own)
    {
        bool found = false;
        for (const auto& c : SectionContents::controlsOf (o.section))
            if (c.parameter == o.parameter)
            {
                found = true;
                EXPECT_EQ (c.minimum, o.minimum) << o.parameter;
                EXPECT_EQ (c.maximum, o.maximum) << o.parameter;
                EXPECT_EQ (c.displayType, o.displayType) << o.parameter;
            }
        EXPECT_TRUE (found) << o.parameter;
    }

    // The envelope sections' stage controls sit at positions 3..6.
    for (int t : { 2, 5, 6, 10, 11 })
    {
        // Sections 2, 5, 6, 10 and 11 each put Attack, Decay, Sustain and Release at indices 3 to
        // 6.
        const auto list = SectionContents::controlsOf (t);
        const char* stages[] = { "Attack", "Decay", "Sustain", "Release" };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (list[(size_t) (3 + i)].label, stages[i]) << t;
    }
}

TEST (EditorLayoutTest, EachPageShowsItsSections)
{
    const std::map<int, std::set<int>> shown =
    {
        { 1, expand ({ { 0, 7 }, { 10, 11 }, { 14, 19 }, { 21, 21 }, { 23, 27 } }) },
        { 2, expand ({ { 1, 11 }, { 14, 15 }, { 17, 19 }, { 21, 21 } }) },
        { 3, expand ({ { 1, 11 }, { 14, 15 }, { 17, 18 }, { 21, 21 } }) },
        { 4, expand ({ { 1, 11 }, { 14, 15 }, { 17, 18 } }) },
        { 5, expand ({ { 1, 1 }, { 3, 11 }, { 14, 14 }, { 17, 18 } }) },
        { 6, expand ({ { 4, 14 }, { 17, 17 } }) },
        { 7, expand ({ { 4, 13 }, { 17, 17 } }) },
        { 8, expand ({ { 5, 6 }, { 8, 13 } }) },
        { 9, expand ({ { 8, 9 }, { 12, 13 }, { 20, 20 }, { 22, 22 } }) },
        { 10, expand ({ { 12, 13 }, { 20, 20 }, { 22, 22 } }) },
        { 11, expand ({ { 20, 20 }, { 22, 22 } }) },
        { 12, expand ({ { 20, 20 } }) },
    };
    // starts[p - 1] is the start of page p, so page 1 starts at 0 and page 2 at 130. All thirteen
    // pages are checked, though only pages 1..12 have section sets below.
    const int starts[] = { 0, 130, 420, 540, 830, 1080, 1201, 1322, 2062, 2862, 3472, 3682, 4632 };

    for (int page = 1; page <= 13; ++page)
        EXPECT_EQ (EditorLayout::pageStart (page), starts[page - 1]);

    for (const auto& [page, expected] : shown)
    {
        std::set<int> got;
        // Scans the section types 0..27 and keeps those the layout shows on this page, so a
        // section shown in excess fails as well as one missing.
        for (int t = 0; t < 28; ++t)
            if (EditorLayout::isShownOnPage (t, page))
                got.insert (t);
        EXPECT_EQ (got, expected) << "page " << page;
    }
}
