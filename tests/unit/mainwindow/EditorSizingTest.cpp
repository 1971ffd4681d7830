// The window arithmetic: the size a new editor opens at, the zoom and the pages' height,
// and the width the keyboard strip is scaled against.
#include <gtest/gtest.h>

#include "core/files/SettingsBlock.h"
#include "core/plugin/EditorSizing.h"

namespace
{
    juce::MemoryBlock settingsWith (int width, int height, bool compact = false, int zoom = 0)
    {
        auto block = SettingsBlock::makeDefault();
        SettingsBlock::writeInt32 (block, SettingsBlock::editorWidth, width);
        SettingsBlock::writeInt32 (block, SettingsBlock::editorHeight, height);
        SettingsBlock::writeInt32 (block, SettingsBlock::zoom, zoom);
        SettingsBlock::setByte (block, SettingsBlock::layoutFlag, compact ? 1 : 0);
        return block;
    }

    const juce::Rectangle<int> wide { 0, 0, 2560, 1440 };
    const juce::Rectangle<int> hd { 0, 0, 1920, 1080 };
    const juce::Rectangle<int> small { 0, 0, 1024, 768 };
}

TEST (EditorSizing, StartupSizeFollowsStoredSizeScreenAndLayout)
{
    struct Case { int w, h; bool compact; juce::Rectangle<int> screen; int expectedW, expectedH; };
    const Case cases[] =
    {
        { 1200, 800, false, small, 1200, 800 },     // stored sizes stand as they are
        { 1200, 800, true,  small, 1200, 800 },
        { 0, 0, false, wide, 2426, 882 },           // the layout's maximum fits the screen
        { 0, 0, false, hd, 1000, 882 },             // 1920 is not wider than 2426
        { 0, 0, true, wide, 1190, 902 },
        { 0, 0, true, hd, 1190, 902 },
        { 0, 0, false, small, 1000, 700 },
        { 300, 50, false, hd, 1000, 882 },          // 300 is below 455
        { 2000, 50, false, wide, 2000, 882 },       // the width fits; the height falls back
        { 2000, 50, false, hd, 1000, 882 },         // 2000 is not below the screen width
        { 100, 100, false, hd, 454, 298 },          // both at least 100: the minimum at least
        { 392, 777, false, wide, 454, 777 },        // a host's size below the minimum, once kept
        { 50, 299, false, hd, 1000, 299 },
        { 50000, 60000, false, hd, 8192, 8192 },    // a damaged file can't ask for more
        { 50000, 50, false, wide, 2426, 882 },
    };

    for (const auto& c : cases)
    {
        const auto size = EditorSizing::startupSize (settingsWith (c.w, c.h, c.compact), c.screen);
        EXPECT_EQ (size, juce::Point<int> (c.expectedW, c.expectedH))
            << c.w << " x " << c.h << (c.compact ? " compact" : " full") << " on " << c.screen.toString();
    }
}

// The zoom is stored as chosen, in thousandths; the pages' height is worked out from it
// (rounded) and gives back the zoom it came from, so nothing drifts from one opening to
// the next.
TEST (EditorSizing, ZoomAndPagesHeightGiveEachOtherBack)
{
    struct Case { int zoomBytes; float zoom; int height; };
    const Case cases[] =
    {
        { 1000, 1.0f, 710 }, { 900, 0.9f, 646 }, { 899, 0.899f, 645 }, { 777, 0.777f, 567 },
        { 542, 0.542f, 416 },
        { 500, 0.542f, 416 }, { 100, 0.542f, 416 },     // below the pages' smallest
        { 0, 1.0f, 710 }, { 2000, 1.0f, 710 }, { 99, 1.0f, 710 }, { -500, 1.0f, 710 },   // unset or damaged
    };

    for (const auto& c : cases)
    {
        const float zoom = EditorSizing::storedZoom (settingsWith (0, 0, false, c.zoomBytes));
        EXPECT_FLOAT_EQ (zoom, c.zoom) << c.zoomBytes;
        EXPECT_EQ (EditorSizing::panelHeightForZoom (zoom), c.height) << c.zoomBytes;
        EXPECT_EQ (EditorSizing::zoomToStore (zoom), juce::roundToInt (c.zoom * 1000.0f)) << c.zoomBytes;
    }

    // Every height the zoom corner can choose gives a zoom that gives that height back,
    // and every stored thousandth survives being read and stored again.
    for (int height = EditorSizing::smallestPanelHeight; height <= EditorSizing::fullPanelHeight; ++height)
    {
        const float zoom = EditorSizing::zoomForPanelHeight (height);
        EXPECT_EQ (EditorSizing::panelHeightForZoom (zoom), height) << height;
        EXPECT_EQ (EditorSizing::zoomToStore (EditorSizing::storedZoom (settingsWith (0, 0, false, EditorSizing::zoomToStore (zoom)))),
                   EditorSizing::zoomToStore (zoom)) << height;
    }

    for (int stored = 542; stored <= 1000; ++stored)
        EXPECT_EQ (EditorSizing::zoomToStore (EditorSizing::storedZoom (settingsWith (0, 0, false, stored))), stored);

    // Heights beyond the corner's reach stop at the pages' smallest and full size.
    EXPECT_FLOAT_EQ (EditorSizing::zoomForPanelHeight (389), 0.542f);
    EXPECT_FLOAT_EQ (EditorSizing::zoomForPanelHeight (5000), 1.0f);
    EXPECT_FLOAT_EQ (EditorSizing::zoomForPanelHeight (500), 0.673f);
}

// The keyboard strip is measured against the layout's width for the screen, whatever
// width was stored.
TEST (EditorSizing, NominalWidthAndLimits)
{
    EXPECT_EQ (EditorSizing::nominalWidth (false, hd), 1000);
    EXPECT_EQ (EditorSizing::nominalWidth (true, hd), 1190);
    EXPECT_EQ (EditorSizing::nominalWidth (false, wide), 2426);
    EXPECT_EQ (EditorSizing::nominalWidth (true, wide), 1190);
    EXPECT_EQ (EditorSizing::nominalWidth (false, { 0, 0, 2426, 1400 }), 1000);

    EXPECT_EQ (EditorSizing::maximumSize (false), juce::Point<int> (2426, 882));
    EXPECT_EQ (EditorSizing::maximumSize (true), juce::Point<int> (1190, 902));
    EXPECT_EQ (EditorSizing::barHeight (false), 54);
    EXPECT_EQ (EditorSizing::barHeight (true), 24);
}
