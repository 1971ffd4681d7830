// The window arithmetic: the size a new editor opens at, the pages' height from the
// stored zoom, and the width the keyboard strip is scaled against.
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
        { 100, 100, false, hd, 100, 100 },          // both at least 100: no further check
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

TEST (EditorSizing, PanelHeightFollowsStoredZoom)
{
    struct Case { int zoomBytes, height; };
    const Case cases[] = { { 500, 389 }, { 1000, 710 }, { 100, 132 }, { 0, 710 }, { 2000, 710 }, { 99, 710 }, { -500, 710 } };

    for (const auto& c : cases)
        EXPECT_EQ (EditorSizing::panelHeightForZoom (settingsWith (0, 0, false, c.zoomBytes)), c.height) << c.zoomBytes;
}

TEST (EditorSizing, NominalWidthAndLimits)
{
    EXPECT_EQ (EditorSizing::nominalWidth (settingsWith (1216, 900), hd), 1216);
    EXPECT_EQ (EditorSizing::nominalWidth (settingsWith (454, 900), hd), 1000);
    EXPECT_EQ (EditorSizing::nominalWidth (settingsWith (1920, 900), hd), 1000);
    EXPECT_EQ (EditorSizing::nominalWidth (settingsWith (0, 0), wide), 2426);
    EXPECT_EQ (EditorSizing::nominalWidth (settingsWith (0, 0, true), wide), 1190);

    EXPECT_EQ (EditorSizing::maximumSize (false), juce::Point<int> (2426, 882));
    EXPECT_EQ (EditorSizing::maximumSize (true), juce::Point<int> (1190, 902));
    EXPECT_EQ (EditorSizing::barHeight (false), 54);
    EXPECT_EQ (EditorSizing::barHeight (true), 24);
}
