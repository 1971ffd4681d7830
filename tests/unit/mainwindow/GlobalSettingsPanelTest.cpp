// The global settings panel: what each cell shows, and that every edit reaches the
// synth as NRPN 1024 + index and changes the synth's own global.
#include <gtest/gtest.h>

#include "mainwindow/Global_Container.h"
#include "support/SetupPageRig.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    struct GlobalPanel : ::testing::Test
    {
        GlobalPanel()
        {
            panel.buildCells();
            panel.setBounds (0, 0, 750, 350);
        }

        GlbCont& cell (int index)        { return *panel.cellFor (index); }

        void setHeld (int index, int value)
        {
            static_cast<juce::uint8*> (setup.model->globalParams.getData())[index] = (juce::uint8) value;
        }

        std::vector<std::pair<int, int>> nrpnsAtSynth()
        {
            setup.settle();
            std::vector<std::pair<int, int>> list;
            for (const auto& n : setup.synth().receivedNrpns())
                list.emplace_back (n.number, n.value);
            return list;
        }

        SetupPageRig setup;
        Global_Container panel { *setup.model };
    };

    using Sent = std::vector<std::pair<int, int>>;
}

TEST (GlobalValueText, FollowsEachRowsTable)
{
    struct Case { int index, value; const char* text; };
    const Case cases[] = {
        { 0, 0, "-12" }, { 0, 12, "0" }, { 0, 24, "12" },
        { 1, 0, "-50" }, { 1, 100, "50" },
        { 2, 0, "ALL CHANNELS" }, { 2, 16, "CHANNEL 16" }, { 2, 17, "" }, { 2, -3, "CHANNEL -3" },
        { 4, 3, "MIDI port 1+2" }, { 5, 0, "NRPN" }, { 6, 0, "All" }, { 6, 4, "4" },
        { 7, 1, "1" }, { 16, 5, "Filter 1+2 Half" }, { 19, -2, "-2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GlbCont::valueText (c.index, c.value), c.text) << c.index << " " << c.value;
}

TEST_F (GlobalPanel, ChannelMenuOffersAllChannelsAndSixteenWithIdsOneUp)
{
    const auto menu = cell (2).buildMenu();
    juce::StringArray texts;
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        texts.add (it.getItem().text);
        ids.add (it.getItem().itemID);
        EXPECT_FALSE (it.getItem().isTicked);
    }
    ASSERT_EQ (texts.size(), 17);
    EXPECT_EQ (texts[0], "ALL CHANNELS");
    EXPECT_EQ (texts[16], "CHANNEL 16");
    EXPECT_EQ (ids.getFirst(), 1);
    EXPECT_EQ (ids.getLast(), 17);

    // The clock cable's fourth text lies above the row's range: the menu leaves it out.
    int cableItems = 0;
    const auto cableMenu = cell (4).buildMenu();
    for (juce::PopupMenu::MenuItemIterator it (cableMenu); it.next();)
        ++cableItems;
    EXPECT_EQ (cableItems, 3);

    cell (2).handleMenuResult (6);
    EXPECT_EQ (cell (2).currentValue(), 5);
    cell (2).handleMenuResult (0);
    EXPECT_EQ (cell (2).currentValue(), 5);
    EXPECT_EQ (nrpnsAtSynth(), (Sent { { 1026, 5 } }));
}

TEST_F (GlobalPanel, KnobDragsSendTheNewValueAndTheSynthTakesIt)
{
    setHeld (0, 12);
    setup.synth().setGlobal (0, 12);
    press (cell (0), 20, 20);
    drag (cell (0), 35, 20);           // 15 px right: one step
    drag (cell (0), 35, 20);           // no change, nothing more sent
    release (cell (0), 35, 20);

    setHeld (1, 50);
    press (cell (1), 20, 20);
    drag (cell (1), 30, 24);           // 10 px right, 4 down: +5 - 2
    release (cell (1), 30, 24);

    press (cell (0), 20, 40);
    drag (cell (0), 20, 10);           // 30 px up from 13: +2
    release (cell (0), 20, 10);

    EXPECT_EQ (nrpnsAtSynth(), (Sent { { 1024, 13 }, { 1025, 53 }, { 1024, 15 } }));
    EXPECT_EQ (setup.synth().global (0), 15);
    EXPECT_EQ (setup.synth().global (1), 53);

    // On the wire: CC 99 = 8, CC 98 = 0, CC 6 = 0, CC 38 = 13 for the first edit.
    const auto messages = setup.synth().receivedMessages();
    const std::vector<MidiBytes> first (messages.begin(), messages.begin() + 4);
    EXPECT_EQ (hex (first), "B0 63 08, B0 62 00, B0 06 00, B0 26 0D");
}

TEST_F (GlobalPanel, ClampsAtTheRangeAndTheWheelAtTheEndSendsNothing)
{
    setHeld (12, 1);                   // "Audio Output" at its maximum
    wheel (cell (12), 1.0f);
    setHeld (0, 23);
    press (cell (0), 20, 20);
    drag (cell (0), 80, 20);           // four steps asked, one possible
    release (cell (0), 80, 20);
    wheel (cell (3), -1.0f);           // at 0 already

    EXPECT_EQ (nrpnsAtSynth(), (Sent { { 1024, 24 } }));
}

TEST_F (GlobalPanel, ToggleGoesToZeroThenBackToOne)
{
    setHeld (7, 1);
    press (cell (7), 10, 10);
    release (cell (7), 10, 10);
    EXPECT_EQ (cell (7).currentValue(), 0);
    press (cell (7), 10, 10);
    EXPECT_EQ (nrpnsAtSynth(), (Sent { { 1031, 0 }, { 1031, 1 } }));
    EXPECT_EQ (setup.synth().global (7), 1);
}

TEST_F (GlobalPanel, LocalControlIsNeverOnThePanelAndTheCloseBoxTellsItsListeners)
{
    EXPECT_FALSE (panel.getLocalBounds().intersects (cell (11).getBounds()));

    struct Listener : Global_Listener
    {
        void globalEvent (int code) override { codes.push_back (code); }
        std::vector<int> codes;
    } listener;
    panel.addListener (&listener);
    panel.addListener (&listener);

    press (panel, 30, 30);             // beside the box
    press (panel, 9, 24);
    EXPECT_EQ (listener.codes, std::vector<int> { Global_Listener::closeBoxCode });
}

TEST_F (GlobalPanel, KnobFramesRunFromZeroToFiftySixAndAKnobPastTheStripStaysDrawn)
{
    struct Case { int value, maximum, frame; };
    const Case cases[] = {
        { 0, 24, 0 }, { 12, 24, 27 }, { 24, 24, 54 }, { -10, 24, 0 },
        { 101, 100, 55 }, { 127, 100, 56 }, { 127, 24, 56 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GlbCont::knobFrameFor (c.value, 0, c.maximum), c.frame) << c.value << " " << c.maximum;

    // The knob is drawn whole over its shadow, also for a value from the synth beyond
    // the strip's last frame.
    for (const int held : { 12, 127 })
    {
        setHeld (0, held);
        const auto image = render (cell (0));
        EXPECT_EQ (cell (0).knobFrame, GlbCont::knobFrameFor (held, 0, 24));
        int solid = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 17; x < image.getWidth(); ++x)
                solid += image.getPixelAt (x, y).getAlpha() > 0xc0 ? 1 : 0;
        EXPECT_GT (solid, 400) << held;
    }
}

TEST_F (GlobalPanel, TitleSitsAtTheTopLeftOfThePanel)
{
    // "Global Settings:" in (14, 4, 200, 30), aligned to its top left: its capitals
    // start within the first rows of that area, above the close box.
    const auto& image = panel.background;
    int bright = 0, left = image.getWidth();
    for (int y = 4; y < 10; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.8f)
            {
                ++bright;
                left = juce::jmin (left, x);
            }
    EXPECT_GT (bright, 10);
    EXPECT_GE (left, 14);
    EXPECT_LE (left, 17);
}
