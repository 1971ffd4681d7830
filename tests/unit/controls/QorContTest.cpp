/*
 * Drives QorCont with synthetic mouse and wheel events and checks what it sends to a
 * RecordingProcessor. The cases cover drag steps for knobs and strips, click zones for switches,
 * wheel steps, when the selector menu opens and what its result sends, focus-only clicks that just
 * notify listeners, value clamping, knob frames, and placement under zoom. Each case builds a
 * control with the fixture's make, sends events, then drains processor.take(), so calls never
 * carry over between cases. The control's own value changes only through setValue, never through
 * its own sends.
 */
#include <gtest/gtest.h>

#include "controls/ParDes.h"
#include "controls/QorCont.h"
#include "support/RecordingProcessor.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // A control whose selector menu only records that it would open.
    struct TestCont : QorCont
    {
        using QorCont::QorCont;
        // Counts instead of opening a popup, so the tests never block on a modal menu and can
        // assert exactly when one would open.
        void showValueMenu() override { ++menusShown; }
        int menusShown = 0;
    };

    struct FocusListener : QorContListener
    {
        // Each listener appends its id to a shared log, which records the order of notification;
        // onCall lets a test act from inside the notification.
        FocusListener (std::vector<int>& log, int id) : order (log), me (id) {}
        void qorContChanged (int) override { order.push_back (me); if (onCall) onCall(); }
        std::vector<int>& order;
        int me;
        std::function<void()> onCall;
    };

    class QorContTest : public ::testing::Test
    {
    protected:
        // Every control is parameter 7, placed at 40,40. value is set to -1 before setValue so
        // that the requested value differs from the stored one; setValue with an unchanged value
        // keeps the old text.
        std::unique_ptr<TestCont> make (int style, int minimum, int maximum, int width = 65, int height = 65,
                                        int value = 0)
        {
            auto c = std::make_unique<TestCont> (&processor);
            c->setup (7, "Label", 40, 40, width, height, minimum, maximum, style, 0);
            c->value = -1;
            c->setValue (value, juce::String (value));
            return c;
        }

        TestHome home;
        // take() returns the calls recorded since the previous take, which is why each case starts
        // clean.
        RecordingProcessor processor;
    };
}

TEST_F (QorContTest, KnobDragMovesOneStepPerPixelOrPerFifteenForSmallRanges)
{
    struct Case { int maximum, start, dx, dy; std::optional<int> sent; };
    // With maximum 127 each pixel is one step, and both axes count: dx 10 and dy -10 give 50 + 20
    // = 70. With minimum 0, a maximum of 14 still needs 15 px per step, while 15 already moves one
    // step per pixel.
    const Case cases[] =
    {
        { 127, 50,  10, -10, 70 },     // right and up both raise: 20 steps
        { 127, 50, -10,   0, 40 },
        { 127, 50,   0,  10, 40 },
        { 127, 50, 200,   0, 127 },    // past the range sends the limit
        { 127, 127, 30,   0, {} },     // already at the limit: nothing
        {   3,  1,  14,   0, {} },     // 14 px is no step for a small range
        {   3,  1,  15,   0, 2 },
        {   3,  1,  29, -16, 3 },      // 1 + 1 + 1
        {   3,  1,  45,   0, 3 },
        {  14,  5,  14,   0, {} },     // below 15 steps: still 15 px per step
        {  15,  5,   1,   0, 6 },
    };

    for (const auto& c : cases)
    {
        auto knob = make (QorCont::knob, 0, c.maximum, 65, 65, c.start);
        press (*knob, 30, 30);
        // Drag positions are absolute, measured from the press point at 30,30.
        drag (*knob, 30.0f + (float) c.dx, 30.0f + (float) c.dy);
        release (*knob, 30.0f + (float) c.dx, 30.0f + (float) c.dy);

        const auto calls = processor.take();
        SCOPED_TRACE (testing::Message() << "max " << c.maximum << " start " << c.start << " drag " << c.dx << "," << c.dy);

        if (! c.sent)
        {
            EXPECT_TRUE (calls.empty());
            continue;
        }

        // The drag and the release together produce exactly one call, so the release itself sends
        // nothing.
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].param, 7);
        EXPECT_EQ (calls[0].value, *c.sent);
        EXPECT_FALSE (calls[0].endGesture);
        EXPECT_TRUE (calls[0].sendToSynth);
        EXPECT_TRUE (calls[0].tellInterface);
        EXPECT_EQ (knob->value, c.start);   // the control waits for the model's echo
    }
}

TEST_F (QorContTest, KnobDragComputesFromThePressNotTheLastEvent)
{
    auto knob = make (QorCont::knob, 0, 127, 65, 65, 60);
    press (*knob, 30, 30);
    drag (*knob, 35, 30);
    drag (*knob, 40, 30);

    const auto calls = processor.take();
    // Because knob->value stays at 60 while the control waits for the echo, measuring from the
    // last event would send 65 twice. Measuring from the press gives 65, then 70.
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].value, 65);
    EXPECT_EQ (calls[1].value, 70);
}

TEST_F (QorContTest, KnobFramesSweepFromMinimumToMaximum)
{
    struct Case { int value, minimum, maximum, frame; };
    // The expected frames fit value minus minimum, scaled onto 0 to 54 and truncated: 64 of 127
    // gives 27.2, hence 27.
    const Case cases[] =
    {
        { 0, 0, 127, 0 },
        { 127, 0, 127, 54 },
        { 64, 0, 127, 27 },
        { 140, 30, 250, 27 },   // 145 / 5.35 = 27.1
        { 30, 30, 250, 0 },
        { 250, 30, 250, 54 },
        { 5, 5, 5, 0 },         // one-value range: no division by zero
    };

    for (const auto& c : cases)
        EXPECT_EQ (QorCont::knobFrameFor (c.value, c.minimum, c.maximum), c.frame)
            << c.value << " in " << c.minimum << ".." << c.maximum;

    // getKnobFrame on a live control agrees with knobFrameFor, and a one-value range such as 9 to
    // 9 shows frame 0.
    auto knob = make (QorCont::knob, 30, 250, 65, 65, 140);
    EXPECT_EQ (knob->getKnobFrame(), 27);

    auto flat = make (QorCont::knob, 9, 9, 65, 65, 9);
    EXPECT_EQ (flat->getKnobFrame(), 0);
}

TEST_F (QorContTest, SetValueLimitsToTheRangeAndIgnoresTheValueShown)
{
    auto knob = make (QorCont::knob, 0, 127, 65, 65, 10);
    // 300 is clamped to 127 and the frame follows the clamped value, while the text is stored
    // exactly as given.
    knob->setValue (300, "too high");
    EXPECT_EQ (knob->value, 127);
    EXPECT_EQ (knob->getValueText(), "too high");
    EXPECT_EQ (knob->getKnobFrame(), 54);

    // Setting the value it already holds leaves the control untouched, text included.
    knob->setValue (127, "same again");
    EXPECT_EQ (knob->getValueText(), "too high");

    knob->setValue (-4, "low");
    EXPECT_EQ (knob->value, 0);

    // A fresh control shows 0 with no text, and 0 does not replace that text.
    TestCont fresh (&processor);
    fresh.setup (1, "x", 0, 16, 65, 65, 0, 127, QorCont::knob, 0);
    fresh.setValue (0, "zero");
    EXPECT_EQ (fresh.getValueText(), "");
}

TEST_F (QorContTest, ClickZonesOfTheSwitches)
{
    struct Case { int style, width, value, x; std::optional<int> sent; };
    // Each row gives a style, width, current value, click x and the value sent, if any. A switch
    // LED toggles for x up to 24, left of the label. The three-state's left zone toggles between 0
    // and 1; its right zone from x 36 sends 2 from 0 and 0 from 1; x 28 to 35 does nothing.
    const Case cases[] =
    {
        { QorCont::switchLed,   95, 0, 10, 1 },
        { QorCont::switchLed,   95, 1, 10, 0 },
        { QorCont::switchLed,   95, 0, 24, 1 },
        { QorCont::switchLed,   95, 0, 25, {} },     // on the label
        { QorCont::switchLed,   95, 0, 30, {} },
        { QorCont::threeState,  65, 0, 10, 1 },
        { QorCont::threeState,  65, 1, 10, 0 },
        { QorCont::threeState,  65, 1, 40, 0 },      // right zone from 1 gives 0...
        { QorCont::threeState,  65, 0, 40, 2 },      // ...and from 0 gives 2
        { QorCont::threeState,  65, 0, 28, {} },     // between the zones
        { QorCont::threeState,  65, 0, 35, {} },
        { QorCont::threeState,  65, 0, 36, 2 },
        { QorCont::imageSwitch, 40, 0, 10, {} },     // zone is 10 < x < 30
        { QorCont::imageSwitch, 40, 0, 11, 1 },
        { QorCont::imageSwitch, 40, 1, 29, 0 },
        { QorCont::imageSwitch, 40, 0, 30, {} },
        { QorCont::imageSwitch, 65, 0, 23, 1 },      // c = 22 for a 65-unit control
        { QorCont::imageSwitch, 65, 0, 22, {} },
        { QorCont::toggle,      40, 0, 39, 1 },
    };

    for (const auto& c : cases)
    {
        // Three-state switches need values up to 2; the other styles are given 0 to 1. Each
        // control is 20 high and clicked at y 5.
        const int maximum = c.style == QorCont::threeState ? 2 : 1;
        auto control = make (c.style, 0, maximum, c.width, 20, c.value);
        click (*control, (float) c.x, 5);

        const auto calls = processor.take();
        SCOPED_TRACE (testing::Message() << "style " << c.style << " value " << c.value << " x " << c.x);

        if (! c.sent)
        {
            EXPECT_TRUE (calls.empty());
            continue;
        }

        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].value, *c.sent);
        EXPECT_FALSE (calls[0].endGesture);
    }
}

TEST_F (QorContTest, RightControlAndSmallZoomClicksOnlyAskForFocus)
{
    struct Case { const char* name; float scale; juce::ModifierKeys mods; };
    const Case cases[] =
    {
        { "right button", 1.0f, rightButton },
        { "control click", 1.0f, ctrlLeftButton },
        { "left click at zoom 0.5", 0.5f, leftButton },
    };

    for (const auto& c : cases)
        for (int style : std::initializer_list<int> { QorCont::knob, QorCont::switchLed, QorCont::selector, QorCont::imageSwitch, 77 })
        {
            SCOPED_TRACE (testing::Message() << c.name << ", style " << style);
            auto control = make (style, 0, 127, 65, 65, 0);
            control->setScale (c.scale);

            std::vector<int> order;
            FocusListener first (order, 1), second (order, 2);
            control->addListener (&first);
            control->addListener (&second);
            control->addListener (&first);   // once only

            press (*control, 5, 5, c.mods);
            // The drag during a focus-only press must send nothing and open no menu.
            drag (*control, 60, 0, c.mods);
            release (*control, 5, 5, c.mods);

            // The log 2,1 shows that the most recently added listener is notified first and that
            // first's second registration is ignored.
            EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
            EXPECT_TRUE (processor.take().empty());
            EXPECT_EQ (control->menusShown, 0);
        }
}

TEST_F (QorContTest, ZoomAtTheThresholdStillEditsAndTheWheelEditsAtAnyZoom)
{
    auto knob = make (QorCont::knob, 0, 127, 65, 65, 50);
    // A knob at zoom 0.6 still edits: the 5 px drag sends one value. At 0.5 the wheel still edits,
    // giving 50 + 1 = 51.
    knob->setScale (0.6f);
    press (*knob, 10, 10);
    drag (*knob, 15, 10);
    ASSERT_EQ (processor.take().size(), 1u);

    knob->setScale (0.5f);
    wheel (*knob, 1.0f);
    auto calls = processor.take();
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].value, 51);
}

TEST_F (QorContTest, WheelStepsByOneInsideTheRange)
{
    struct Case { int value; float delta; std::optional<int> sent; };
    // Any positive delta steps up one and any negative delta steps down one, so even -0.2 steps. A
    // zero delta sends nothing, and neither does a step that would leave 0 to 127.
    const Case cases[] =
    {
        { 10, 1.0f, 11 }, { 10, -0.2f, 9 }, { 127, 1.0f, {} }, { 0, -1.0f, {} }, { 10, 0.0f, {} },
    };

    for (const auto& c : cases)
    {
        auto control = make (QorCont::selector, 0, 127, 72, 36, c.value);
        wheel (*control, c.delta);
        const auto calls = processor.take();

        if (c.sent)
        {
            ASSERT_EQ (calls.size(), 1u);
            EXPECT_EQ (calls[0].value, *c.sent);
            EXPECT_FALSE (calls[0].endGesture);
        }
        else
        {
            EXPECT_TRUE (calls.empty()) << c.value << " " << c.delta;
        }
    }
}

TEST_F (QorContTest, SelectorOpensItsMenuOnlyWhenPressedAndReleasedOnTheTopBand)
{
    struct Case { float pressY, releaseX, releaseY; bool opens; };
    // Releases at y 5, 10 or -20 open the menu while a release at 18 does not, so the band's lower
    // edge lies between 10 and 18. A press at 20 never arms the menu.
    const Case cases[] =
    {
        { 5, 10, 5, true },
        { 5, 300, 10, true },     // sideways off the control still opens
        { 5, 10, -20, true },     // above the control too
        { 20, 10, 5, false },     // pressed below the band
        { 5, 10, 18, false },     // released below it
    };

    for (const auto& c : cases)
    {
        auto selector = make (QorCont::selector, 0, 11, 72, 36, 3);
        press (*selector, 10, c.pressY);
        release (*selector, c.releaseX, c.releaseY);
        EXPECT_EQ (selector->menusShown, c.opens ? 1 : 0) << c.pressY << " -> " << c.releaseY;
        EXPECT_FALSE (selector->isMenuArmed());
    }

    EXPECT_TRUE (processor.take().empty());
}

TEST_F (QorContTest, SelectorMenuListsEveryValueFromZeroAndSendsTheChoice)
{
    auto selector = make (QorCont::selector, 2, 11, 72, 36, 3);
    // displayType picks which ParDes table names the menu items, here type 15.
    selector->displayType = 15;

    const auto menu = selector->buildValueMenu();
    juce::PopupMenu::MenuItemIterator it (menu);
    int v = 0;

    while (it.next())
    {
        const auto& item = it.getItem();
        // Item IDs are value + 1 because a result of 0 means the menu was dismissed.
        EXPECT_EQ (item.itemID, v + 1);
        EXPECT_EQ (item.text, ParDes::valueText (15, v));
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        ++v;
    }

    EXPECT_EQ (v, 12);   // 0..11, from 0 although the minimum is 2

    // Result 4 is value 3, which the control already shows, so it sends nothing.
    selector->handleValueMenuResult (0);   // dismissed
    selector->handleValueMenuResult (4);   // the value shown
    EXPECT_TRUE (processor.take().empty());

    // Result 8 sends 7 and ends the gesture. Result 1 would be 0, which is raised to the minimum
    // 2.
    selector->handleValueMenuResult (8);
    selector->handleValueMenuResult (1);   // 0 lies below the minimum
    const auto calls = processor.take();
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].value, 7);
    EXPECT_TRUE (calls[0].endGesture);
    EXPECT_EQ (calls[1].value, 2);
}

TEST_F (QorContTest, SetupPlacesTheControlAboveItsCaptionLineAndScales)
{
    auto control = make (QorCont::knob, 0, 127, 65, 65);
    // make places the control at 40,40, yet its top edge ends up at 24. At zoom 0.5 every figure
    // halves and truncates, so 65 becomes 32.
    EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (40, 24, 65, 65));

    control->setScale (0.5f);
    EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (20, 12, 32, 32));
}

TEST_F (QorContTest, ListenerThatDeletesTheControlIsSafe)
{
    auto owned = make (QorCont::knob, 0, 127);
    std::vector<int> order;
    FocusListener first (order, 1), second (order, 2);
    owned->addListener (&first);
    owned->addListener (&second);
    // The second listener, notified first, deletes the control. The log holding only 2 shows
    // notification stops once the control is gone.
    second.onCall = [&] { owned.reset(); };

    press (*owned, 5, 5, rightButton);

    EXPECT_EQ (owned, nullptr);
    EXPECT_EQ (order, (std::vector<int> { 2 }));
}

TEST_F (QorContTest, StripValueFollowsTheMouseHeight)
{
    auto strip = make (QorCont::strip, 0, 127, 20, 140, 0);
    press (*strip, 5, 5);
    drag (*strip, 5, 10);    // above the zero band's middle
    // The value follows the mouse height, not the distance from the press: the first drag sends
    // the top value 127, and the second, lower drag sends 127 − 10·2 = 107.
    drag (*strip, 5, 25);    // 10 px lower: 10 steps of 2

    const auto calls = processor.take();
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].value, 127);
    EXPECT_EQ (calls[1].value, 107);
}
