// The voice editor panel headless: pages, layout, the program display, the controls'
// refresh and edits, the channel menu's handler, zoom and focus.
#include <gtest/gtest.h>

#include "controls/Envel.h"
#include "controls/HorScrollClass.h"
#include "controls/LCD_Comp.h"
#include "controls/QorBut.h"
#include "controls/QorCont.h"
#include "controls/QorLabel.h"
#include "controls/QorResor.h"
#include "controls/ShapeClass.h"
#include "controls/WinMovCan.h"
#include "core/files/SettingsBlock.h"
#include "pages/AppBar.h"
#include "pages/EditorLayout.h"
#include "pages/EditorPanel.h"
#include "pages/GroupClass.h"
#include "pages/GroupImg.h"
#include "support/MessagePump.h"
#include "support/RecordingProcessor.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // Builds each panel against a RecordingProcessor whose model the tests shape first. The panel
    // reads the model's settings and edit buffer, and processor.take hands over the calls recorded
    // so far.
    class EditorPanelTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A wide, tall screen area, so the start-up size is not cut short unless a test sets a
            // smaller screen.
            processor.model.screenArea = { 0, 0, 2560, 1400 };
            QorResor::of (processor.model).loadEditorImages();
        }

        std::unique_ptr<EditorPanel> makePanel (bool compact = false)
        {
            // Written before the panel is made, so the new panel picks its layout from this byte.
            SettingsBlock::setByte (processor.model.settings, SettingsBlock::layoutFlag, compact ? 1 : 0);
            return std::make_unique<EditorPanel> (&processor);
        }

        void setEditBuffer (std::initializer_list<std::pair<int, int>> bytes, int length = 1024)
        {
            auto& e = processor.model.programBank->editBuffer;
            e.clearQuick();
            // Zero-fills length bytes, then sets only the listed bytes that fall inside that
            // length.
            e.insertMultiple (0, 0, length);
            for (auto [at, v] : bytes)
                if (at < length)
                    e.set (at, (juce::uint8) v);
        }

        TestHome home;
        RecordingProcessor processor;
    };
}

TEST_F (EditorPanelTest, EachPageShowsItsSectionsAtTheirPlaceAndParksTheRest)
{
    auto panel = makePanel();
    // 28 sections exist regardless of page.
    ASSERT_EQ (panel->sections.size(), 28);

    for (int page = 1; page <= 12; ++page)
    {
        panel->showPage (page);
        // Page start in design coordinates: a shown section's x is its design x minus this start.
        const int start = EditorLayout::pageStart (page);

        for (auto* s : panel->sections)
        {
            const auto r = EditorLayout::sectionRect (s->type);
            const bool expected = EditorLayout::isShownOnPage (s->type, page);
            EXPECT_EQ (s->shown, expected) << page << "/" << s->type;
            EXPECT_EQ (s->isVisible(), expected) << page << "/" << s->type;

            if (expected)
            {
                EXPECT_EQ (s->designX, r.getX() - start);
                // Shown sections sit at their design rectangle, shifted left by the page start and
                // down by the 54-pixel bar of the full layout.
                EXPECT_EQ (s->getBounds(), juce::Rectangle<int> (r.getX() - start, r.getY() + 54, r.getWidth(), r.getHeight()))
                    << page << "/" << s->type;
            }
            else
            {
                // Sections not on the page are both hidden and parked at x −20000.
                EXPECT_EQ (s->getX(), -20000) << page << "/" << s->type;
            }
        }
    }

    // Page 5: the oscillators reach in from the left; the amplifier ends at the start.
    panel->showPage (5);
    // A section can be shown with a negative design x: section 1 starts 700 before page 5's start.
    EXPECT_EQ (panel->sections[1]->designX, -700);
    EXPECT_EQ (panel->sections[3]->designX, 0);
    EXPECT_FALSE (panel->sections[2]->shown);
}

TEST_F (EditorPanelTest, TabsShowTheirPagesAndTheScrollBarShowsItsPosition)
{
    auto panel = makePanel();
    auto& tabs = panel->pageBar->tabs;
    ASSERT_EQ (tabs.size(), 6);

    // Tabs are 79 wide from x 30, so x = 30 + 79 × i. Each command id is the page the tab opens,
    // with SLIDERS last although it opens page 1.
    const struct { const char* caption; int page; int x; } expected[] =
    {
        { "OSCILLATORS", 2, 30 }, { "FILTERS", 6, 109 }, { "DELAY / LFO", 9, 188 }, { "MODULATION", 10, 267 },
        { "SEQUENCER", 11, 346 }, { "SLIDERS", 1, 425 },
    };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (tabs[i]->getText(), expected[i].caption);
        EXPECT_EQ (tabs[i]->getCommandId(), expected[i].page);
        // y 32 is the 54-pixel bar less 22.
        EXPECT_EQ (tabs[i]->getBounds(), juce::Rectangle<int> (expected[i].x, 32, 79, 16));
    }

    release (*tabs[0], 0, 0);   // a click without a press does nothing
    press (*tabs[0], 5, 5);
    release (*tabs[0], 5, 5);
    EXPECT_FALSE (panel->sections[16]->shown);       // ends at the page start
    // Tab 0 opens page 2, where section 1 begins at the page start.
    EXPECT_EQ (panel->sections[1]->designX, 0);

    panel->scrollBar->position = 8;
    // Calls the panel's listener directly, as the scroll bar would, so the panel shows the page
    // for position 8.
    panel->changeListenerCallback (panel->scrollBar.get());
    EXPECT_TRUE (panel->sections[20]->shown);
    // Section 22's design x is its layout x of 3472 less 2062, the start of the page that position
    // 8 selects.
    EXPECT_EQ (panel->sections[22]->designX, 3472 - 2062);

    // Tab 5 opens page 1 through the panel's button callback.
    panel->qorButChanged (tabs[5]);
    EXPECT_TRUE (panel->sections[16]->shown);
    EXPECT_EQ (panel->scrollBar->position, 8);       // a tab leaves the scroll bar alone
}

TEST_F (EditorPanelTest, BarsAndSectionTopsInBothLayouts)
{
    for (bool compact : { false, true })
    {
        auto panel = makePanel (compact);
        const int bar = compact ? 24 : 54;
        EXPECT_EQ (panel->barHeight(), bar);
        // The page bar starts at x 247 and reaches 1190 in the compact layout or 2426 in the full
        // one, at the layout's bar height.
        EXPECT_EQ (panel->pageBar->getBounds(), juce::Rectangle<int> (247, 0, (compact ? 1190 : 2426) - 247, bar));
        EXPECT_EQ (panel->pageBar->tabs[0]->getY(), bar - 22);
        EXPECT_EQ (panel->pageBar->tools[0]->getY(), 3);
        // At scale 1, section 2 sits 318 below the bar.
        EXPECT_EQ (panel->sections[2]->getY(), bar + 318);

        panel->setScale (0.5f);
        // Halving the scale halves the offset under the bar, 318 to 159, but leaves the bar itself
        // unchanged.
        EXPECT_EQ (panel->sections[2]->getY(), bar + 159);
        EXPECT_EQ (panel->sections[2]->envelope->getBounds(), juce::Rectangle<int> (223, 23, 107, 40));
        // Children inside a section scale too; these bounds are the same in both layouts.
        EXPECT_EQ (panel->sections[2]->controls[0]->getBounds().toString(), "138 12 32 32");
    }

    auto panel = makePanel();
    const auto& tools = panel->pageBar->tools;
    ASSERT_EQ (tools.size(), 8);
    EXPECT_EQ (tools[panel->pageBar->fileToolIndex]->getText(), "FILE");
    EXPECT_EQ (panel->pageBar->sendToolIndex, 5);
    EXPECT_EQ (tools[7]->getBounds(), juce::Rectangle<int> (352, 3, 46, 16));
    // The channel label follows the last tool: 352 + 46 = 398, then a gap of 8 to 406.
    EXPECT_EQ (panel->pageBar->channelLabel->getBounds(), juce::Rectangle<int> (406, 3, 70, 16));
}

TEST_F (EditorPanelTest, StartUpSizeFollowsTheStoredHeightWithinTheScreen)
{
    struct Case { int stored; int screenHeight; bool compact; int height; };
    // Width is always 1216. A stored 600 gives 618 on a 1400-high screen, and 298 gives 920
    // compact or 900 full. An 800-high screen gives the full layout 718, and a stored 1500 gives
    // 900.
    const Case cases[] =
    {
        { 600, 1400, false, 618 }, { 298, 1400, true, 920 }, { 298, 1400, false, 900 }, { 298, 800, false, 718 },
        { 1500, 1400, false, 900 },
    };
    for (const auto& c : cases)
    {
        // Stored in the settings before each panel is built, together with the screen height the
        // case names.
        SettingsBlock::writeInt32 (processor.model.settings, SettingsBlock::editorHeight, c.stored);
        processor.model.screenArea = { 0, 0, 2560, c.screenHeight };
        auto panel = makePanel (c.compact);
        EXPECT_EQ (panel->getWidth(), 1216);
        EXPECT_EQ (panel->getHeight(), c.height) << c.stored << " " << c.screenHeight;
    }
}

TEST_F (EditorPanelTest, RefreshShowsTheProgramAndEveryControl)
{
    auto panel = makePanel();
    auto& lcd = *panel->programDisplay;

    // Buffer bytes 377, 417, 414 and 283 feed the category, sequencer flag, sequencer length and
    // arpeggiator texts.
    struct Case { int category, seqOn, seqLength, arp; int length; const char* categoryText; const char* seq; const char* arpText; };
    // Length 0 shows S-16 and length 1 shows S-32; a sequencer that is off, or length 2, shows
    // nothing. Arp values 1 and 2 both show (A). In the 300-byte case only byte 283 is inside the
    // buffer, so its (A) still shows.
    const Case cases[] =
    {
        { 1, 1, 0, 1, 1024, "Keys", "S-16", "(A)" },
        { 25, 1, 1, 0, 1024, "Arpeggiator", "S-32", "" },
        { 30, 1, 2, 0, 1024, "", "", "" },               // no such category, no such length
        { 4, 0, 1, 2, 1024, "Soft Lead", "", "(A)" },
        { 4, 1, 0, 1, 300, "- Not Assigned -", "", "(A)" },   // a short buffer reads 0 past its end
    };
    for (const auto& c : cases)
    {
        setEditBuffer ({ { 377, c.category }, { 417, c.seqOn }, { 414, c.seqLength }, { 283, c.arp } }, c.length);
        panel->refreshLcd();
        EXPECT_EQ (lcd.categoryText, c.categoryText) << c.category;
        EXPECT_EQ (lcd.sequencerText, c.seq) << c.category;
        EXPECT_EQ (lcd.arpeggiatorText, c.arpText) << c.category;
    }

    processor.model.currentBank = 5;
    processor.model.currentProgram = 7;
    setEditBuffer ({ { 0, 60 }, { 214, 120 }, { 276, 120 }, { 101, 200 }, { 413, 142 }, { 511, 9 } });
    panel->refreshLcd();
    // Bank index 5 shows as F2 and program index 7 as P 8.
    EXPECT_EQ (lcd.locationText, "F2 P 8");
    EXPECT_EQ (panel->controlFor (0)->value, 60);
    EXPECT_EQ (panel->controlFor (214)->value, 98);         // held to the control's own maximum
    EXPECT_EQ (panel->controlFor (276)->getValueText(), "120 bpm");
    EXPECT_EQ (panel->controlFor (101)->value, 200);
    EXPECT_EQ (panel->controlFor (413)->value, 142);
    EXPECT_EQ (panel->controlFor (1)->value, 0);
    // Indexes without a control, up to far past the buffer, give nullptr rather than failing.
    EXPECT_EQ (panel->controlFor (398), nullptr);
    EXPECT_EQ (panel->controlFor (1014), nullptr);
    EXPECT_EQ (panel->controlFor (5000), nullptr);

    // Every control took the buffer's value, even one it already showed.
    int refreshed = 0;
    for (auto* s : panel->sections)
        for (auto* c : s->controls)
            if (c->parameterIndex < 512)
            {
                // Only controls on indexes below 512 are checked; each shows its buffer byte held
                // to its own minimum and maximum.
                EXPECT_EQ (c->value, juce::jlimit (c->minimum, c->maximum, (int) processor.model.programBank->editBuffer[c->parameterIndex]));
                ++refreshed;
            }
    // Counts the checked controls, so adding or removing one changes this number.
    EXPECT_EQ (refreshed, 278);
}

TEST_F (EditorPanelTest, ThumbnailsPairShapeWithShapeModAndEnvelopesFollowTheirStages)
{
    auto panel = makePanel();
    auto& osc = *panel->sections[1];

    // Shape byte 12 with modulation byte 28 drives thumbnail 0, and 13 with 29 drives thumbnail 1;
    // the two pairs are set in opposite orders, so either order must land.
    osc.applyValue (osc.controlFor (28), 64);
    osc.applyValue (osc.controlFor (12), 5);
    EXPECT_EQ (osc.shapes[0]->shape, 5);
    EXPECT_EQ (osc.shapes[0]->amount, 64);

    osc.applyValue (osc.controlFor (13), 3);
    osc.applyValue (osc.controlFor (29), 100);
    EXPECT_EQ (osc.shapes[1]->shape, 3);
    EXPECT_EQ (osc.shapes[1]->amount, 100);
    // Thumbnail 2 received nothing and keeps 0.
    EXPECT_EQ (osc.shapes[2]->shape, 0);

    // A state code's value reaches the filter 2 envelope through the lookup.
    panel->showParameterValue (205, 77);
    // Parameter 205 updates section 6's envelope and its control, while section 5's envelope keeps
    // its sustain of 30.
    EXPECT_EQ (panel->sections[6]->envelope->sustain, 77.0f);
    EXPECT_EQ (panel->sections[6]->controlFor (205)->value, 77);
    EXPECT_EQ (panel->sections[5]->envelope->sustain, 30.0f);
}

TEST_F (EditorPanelTest, AnEnvelopeDragSendsTheTruncatedStageOnceAndLeavesTheControl)
{
    auto panel = makePanel();
    // Loads bytes so that section 5's control for 204 starts at 30.
    setEditBuffer ({ { 194, 10 }, { 199, 20 }, { 204, 30 }, { 209, 40 } });
    panel->refreshLcd();

    auto& filter1 = *panel->sections[5];
    auto& env = *filter1.envelope;
    env.sustain = 64.9f;
    env.changeCode = Envel::stageMoved;
    // Drains earlier recorded calls, so only the drag's call is counted.
    processor.take();
    // Delivers the envelope's change directly, as its broadcast would.
    filter1.changeListenerCallback (&env);

    const auto calls = processor.take();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].param, 204);
    // Sustain 64.9 is truncated to 64, not rounded to 65.
    EXPECT_EQ (calls[0].value, 64);
    // Sent as a change within a gesture, both to the synth and to the interface.
    EXPECT_FALSE (calls[0].endGesture);
    EXPECT_TRUE (calls[0].sendToSynth);
    EXPECT_TRUE (calls[0].tellInterface);
    EXPECT_EQ (filter1.controlFor (204)->value, 30);
    // The control still shows the buffer's 30 and holds 64 as pending.
    EXPECT_EQ (filter1.controlFor (204)->pendingValue, 64);

    // Past the range it is held to the control's maximum; other codes send nothing.
    env.release = 300.0f;
    filter1.changeListenerCallback (&env);
    // Release 300 is held at 127; with stageMoved still set, the last recorded call carries it.
    EXPECT_EQ (processor.take().back().value, 127);
    env.changeCode = Envel::editFinished;
    filter1.changeListenerCallback (&env);
    EXPECT_TRUE (processor.take().empty());
}

TEST_F (EditorPanelTest, TheChannelMenuSetsTheChannelAndItsLabel)
{
    auto panel = makePanel();
    auto& label = *panel->pageBar->channelLabel;
    EXPECT_EQ (label.text, "Channel: 1");

    // A result of 16 sets the label, the model's channel and settings byte 6 together.
    panel->handleChannelMenuResult (16);
    EXPECT_EQ (label.text, "Channel: 16");
    EXPECT_EQ (processor.model.synthChannel.load(), 16);
    EXPECT_EQ (SettingsBlock::byteAt (processor.model.settings, 6), 16);

    processor.model.synthChannel = 3;                 // changed elsewhere: shown again on the next menu
    // A result of 0 writes nothing to the settings but re-reads the model's channel for the label.
    panel->handleChannelMenuResult (0);
    EXPECT_EQ (label.text, "Channel: 3");
    EXPECT_EQ (SettingsBlock::byteAt (processor.model.settings, 6), 16);
}

TEST_F (EditorPanelTest, ZoomIsStoredAsThousandthsAndReadBackWithinItsRange)
{
    auto panel = makePanel();
    // Renders settings bytes 60 to 63 as two-digit hex, most significant first.
    const auto bytes = [&] { juce::String s; for (int i = 60; i < 64; ++i) s << juce::String::toHexString (SettingsBlock::byteAt (processor.model.settings, (size_t) i)).paddedLeft ('0', 2) << " "; return s.trim(); };

    panel->setScale (0.5f);
    // 0.5 × 1000 = 500 = 0x1F4, stored big-endian.
    EXPECT_EQ (bytes(), "00 00 01 f4");
    EXPECT_EQ (panel->sections[1]->scale, 0.5f);
    panel->setScale (0.1f);
    // 0.1 stores 100 = 0x64.
    EXPECT_EQ (bytes(), "00 00 00 64");

    for (int stored : { 1001, 99 })
    {
        // Stored values 1001 and 99 both read back as the factor 1.0.
        SettingsBlock::writeInt32 (processor.model.settings, SettingsBlock::zoom, stored);
        EXPECT_EQ (SettingsBlock::zoomFactor (processor.model.settings), 1.0f);
    }
}

TEST_F (EditorPanelTest, FocusFliesTheSectionToTheCentreOverDimmedSurroundings)
{
    auto panel = makePanel();
    panel->setSize (1216, 900);
    auto& osc = *panel->sections[1];

    panel->setScale (0.99f);
    // At scale 0.99 a right-click leaves focus off; at 0.98 below it takes focus.
    press (osc, 10, 10, rightButton);
    dispatchPendingMessages();
    EXPECT_FALSE (panel->focusActive);

    // The section's request and the dim's click below are delivered on their own, so no
    // tick of the flight's timer comes between them: the flight, timed by the clock,
    // lasts however slowly the test runs.
    panel->setScale (0.98f);
    press (osc, 10, 10, rightButton);
    osc.dispatchPendingMessages();
    ASSERT_TRUE (panel->focusActive);
    EXPECT_TRUE (osc.focused);
    // The snapshot starts where the section sat at scale 0.98: 130 × 0.98 ≈ 127, 950 × 0.98 ≈ 931
    // and 317 × 0.98 ≈ 310, below the 54-pixel bar.
    EXPECT_EQ (panel->snapshotOverlay->getBounds(), juce::Rectangle<int> (127, 54, 931, 310));

    // Clicking the dim within the flight keeps the focus.
    ASSERT_TRUE (panel->isAnimating());
    press (*panel->dimOverlays[0], 5, 5);
    panel->dimOverlays[0]->dispatchPendingMessages();
    EXPECT_TRUE (panel->focusActive);

    ASSERT_TRUE (pumpUntil ([&] { return ! panel->isAnimating(); }));
    // The section is centred at full size in the 1216 × 900 panel: (1216 − 950) / 2 = 133 and (900
    // − 317) / 2 = 291.5, cut to 291.
    EXPECT_EQ (osc.getBounds(), juce::Rectangle<int> (133, 291, 950, 317));
    // Four dims cover the rest: side strips 133 wide, a top strip 291 high, and a bottom strip
    // from 291 + 317 = 608 to 900.
    EXPECT_EQ (panel->dimOverlays[0]->getBounds(), juce::Rectangle<int> (0, 0, 133, 900));
    EXPECT_EQ (panel->dimOverlays[1]->getBounds(), juce::Rectangle<int> (1083, 0, 133, 900));
    EXPECT_EQ (panel->dimOverlays[2]->getBounds(), juce::Rectangle<int> (133, 0, 950, 291));
    EXPECT_EQ (panel->dimOverlays[3]->getBounds(), juce::Rectangle<int> (133, 608, 950, 292));

    // A second request while focused changes nothing.
    panel->changeListenerCallback (panel->sections[2]);
    // While one section has focus, requests from another section are ignored.
    EXPECT_FALSE (panel->sections[2]->focused);

    press (*panel->dimOverlays[0], 5, 5);
    dispatchPendingMessages();
    // A dim click after the flight ends focus and puts the section back at its placed bounds for
    // the current scale.
    EXPECT_FALSE (panel->focusActive);
    EXPECT_FALSE (osc.focused);
    EXPECT_EQ (osc.getBounds(), EditorLayout::placed ({ 130, 0, 950, 317 }, 0.98f, 54));
    for (auto& dim : panel->dimOverlays)
        EXPECT_FALSE (dim->isVisible());
    EXPECT_FALSE (panel->snapshotOverlay->isVisible());
}

TEST_F (EditorPanelTest, AZoomChangeDuringTheFlightEndsTheFocusWithNoOverlayLeft)
{
    auto panel = makePanel();
    panel->setSize (900, 700);
    // At half scale on page 12, section 20 is still wider than the 900-wide panel.
    panel->setScale (0.5f);
    panel->showPage (12);
    auto& wide = *panel->sections[20];

    panel->changeListenerCallback (&wide);
    ASSERT_TRUE (panel->focusActive);
    EXPECT_TRUE (panel->isAnimating());
    // With the section placed at x 0, the side dims get no width.
    EXPECT_EQ (panel->dimOverlays[0]->getWidth(), 0);     // wider than the panel: placed at x 0
    EXPECT_EQ (panel->dimOverlays[1]->getWidth(), 0);

    // A scale change during the flight ends focus at once, rescales the section and hides every
    // overlay, leaving no animation running.
    panel->setScale (0.4f);
    EXPECT_FALSE (panel->focusActive);
    EXPECT_FALSE (panel->isAnimating());
    EXPECT_FALSE (wide.focused);
    EXPECT_EQ (wide.scale, 0.4f);
    EXPECT_FALSE (panel->snapshotOverlay->isVisible());
    EXPECT_FALSE (panel->arrivalVeil->isVisible());
    for (auto& dim : panel->dimOverlays)
        EXPECT_FALSE (dim->isVisible());
}

TEST_F (EditorPanelTest, SectionsAskForFocusOnRightClicksOrWhenSmall)
{
    auto panel = makePanel();
    auto& s = *panel->sections[3];
    int requests = 0;
    struct Counter : juce::ChangeListener { int& n; explicit Counter (int& c) : n (c) {} void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; } } counter (requests);
    s.addChangeListener (&counter);

    press (s, 5, 30);
    dispatchPendingMessages();
    // At full scale a left press asks for nothing; a right press asks, whether it lands on the
    // section or on one of its controls.
    EXPECT_EQ (requests, 0);
    press (s, 5, 30, rightButton);
    dispatchPendingMessages();
    EXPECT_EQ (requests, 1);
    press (*s.controls[0], 5, 5, rightButton);   // a control's focus request goes the same way
    dispatchPendingMessages();
    EXPECT_EQ (requests, 2);
    s.setScale (0.55f);
    press (s, 5, 30);
    dispatchPendingMessages();
    // At scale 0.55 even a left press asks for focus.
    EXPECT_EQ (requests, 3);
    // Removed before the stack counter goes out of scope.
    s.removeChangeListener (&counter);
}

TEST_F (EditorPanelTest, ADragOnTheBarsBackgroundOnlyReportsItsPoints)
{
    auto panel = makePanel();
    auto& bar = *panel->pageBar;
    int heard = 0;
    struct Counter : juce::ChangeListener { int& n; explicit Counter (int& c) : n (c) {} void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; } } counter (heard);
    bar.addChangeListener (&counter);
    // The panel's deferred layout first, however long a loaded machine takes to run it.
    ASSERT_TRUE (pumpUntil ([&] { return ! panel->isTimerRunning(); }));
    const auto before = bar.getBounds();

    press (bar, 600, 10);
    drag (bar, 640, 20);
    dispatchPendingMessages();
    // The drag is broadcast once, carrying both the press point and the drag point.
    EXPECT_EQ (heard, 1);
    EXPECT_EQ (bar.changeCode, AppBar::dragCode);
    EXPECT_EQ (bar.pressPoint, juce::Point<int> (600, 10));
    EXPECT_EQ (bar.dragPoint, juce::Point<int> (640, 20));
    // The bar itself stays put, and its window strip stays hidden.
    EXPECT_EQ (bar.getBounds(), before);
    EXPECT_FALSE (bar.windowStrip->isVisible());
    bar.removeChangeListener (&counter);
}
