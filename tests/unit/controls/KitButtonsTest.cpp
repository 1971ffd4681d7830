// Push button, label, check box and the small window buttons.
#include <gtest/gtest.h>

#include "controls/AppSetBarBut.h"
#include "controls/Check_But.h"
#include "controls/CorButton.h"
#include "controls/QorBut.h"
#include "controls/QorLabel.h"
#include "controls/SwitchLED.h"
#include "controls/WinMovCan.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // Each notification appends this log's id to a vector shared with other logs, so one vector
    // shows the order in which listeners ran; onCall then lets a test act from inside the
    // notification, for example by deleting the button.
    struct ButtonLog : qorbutChangeListener
    {
        ButtonLog (std::vector<int>& log, int id) : order (log), me (id) {}
        void qorButChanged (QorBut*) override { order.push_back (me); if (onCall) onCall(); }
        std::vector<int>& order;
        int me;
        // Empty by default, so a plain log only records.
        std::function<void()> onCall;
    };

    // A 60 x 18 "OK" button whose clicks are logged.
    struct LoggedButton
    {
        // The button is placed at the origin, 60 x 18, with an empty skin image, and the log is
        // registered once.
        LoggedButton()
        {
            button.setup (0, 0, 60, 18, {});
            button.addListener (&log);
        }

        QorBut button { "OK", 5 };
        std::vector<int> order;
        // Declared after order because it is initialised with a reference to that vector.
        ButtonLog log { order, 1 };
    };

    // Records every command code and the strip that sent it, in arrival order, then runs onCall if
    // one is set.
    struct ToolLog : winToolListener
    {
        void winToolCommand (WinMovCan* source, int code) override
        {
            codes.push_back (code);
            lastSource = source;
            if (onCall) onCall();
        }
        std::vector<int> codes;
        WinMovCan* lastSource = nullptr;
        std::function<void()> onCall;
    };

    // A skin whose regions have distinct colours: left cap red, stretched middle green,
    // the rest blue, right cap yellow; the unused lower half black.
    juce::Image regionSkin (int height)
    {
        // With height 16 the band is 8: columns 0-1 are red, 2-11 lime, 12-97 blue and 98-99
        // yellow in rows 0-7, and rows 8-15 are black. A wrong region therefore shows up as a
        // wrong colour.
        juce::Image skin (juce::Image::ARGB, 100, height, true);
        juce::Graphics g (skin);
        g.fillAll (juce::Colours::black);
        const int band = height / 2;
        g.setColour (juce::Colours::red);     g.fillRect (0, 0, 2, band);
        g.setColour (juce::Colours::lime);    g.fillRect (2, 0, 10, band);
        g.setColour (juce::Colours::blue);    g.fillRect (12, 0, 86, band);
        g.setColour (juce::Colours::yellow);  g.fillRect (98, 0, 2, band);
        return skin;
    }

    // Each channel, alpha included, may differ by up to the tolerance, which allows for blending
    // where the skin is scaled.
    bool near (juce::Colour a, juce::Colour b, int tolerance = 24)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }
}

TEST (QorBut, ReleaseInsideIncludingTheEdgesIsAClickAndAnyButtonCounts)
{
    // Each case gives the release point, the button held and whether a listener call is expected.
    struct Case { float x, y; juce::ModifierKeys mods; bool click; };
    // Edges are inclusive: (60, 18) on a 60 x 18 button still counts, while x 61 or y -1 does not.
    // A right-button release also counts.
    const Case cases[] =
    {
        { 10, 5, leftButton, true },
        { 60, 18, leftButton, true },     // exactly on the right and bottom edges
        { 0, 0, leftButton, true },
        { 61, 10, leftButton, false },
        { 10, -1, leftButton, false },
        { 30, 9, rightButton, true },
    };

    for (const auto& c : cases)
    {
        LoggedButton b;
        // The press is always well inside, so only the release point decides the outcome.
        press (b.button, 5, 5, c.mods);
        EXPECT_TRUE (b.button.isPressed());
        release (b.button, c.x, c.y, c.mods);

        EXPECT_EQ (b.order.size(), c.click ? 1u : 0u) << c.x << "," << c.y;
        // The pressed state ends on every release, whether or not it was a click.
        EXPECT_FALSE (b.button.isPressed());
    }
}

// A release needs an earlier press on the same button to count as a click.
TEST (QorBut, AReleaseWithoutAPressIsNoClick)
{
    LoggedButton b;
    release (b.button, 5, 5);
    EXPECT_TRUE (b.order.empty());
}

TEST (QorBut, ListenersRunLastAddedFirstOnceEachAndMayDeleteTheButton)
{
    auto button = std::make_unique<QorBut> ("Close", 7);
    button->setup (10, 20, 60, 18, {});
    EXPECT_EQ (button->getCommandId(), 7);
    EXPECT_EQ (button->getText(), "Close");

    std::vector<int> order;
    ButtonLog first (order, 1), second (order, 2);
    button->addListener (&first);
    // The second registration of the same listener adds no second call, so one click yields {2,
    // 1}.
    button->addListener (&second);
    button->addListener (&second);

    click (*button, 5, 5);
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));

    // The message box closes itself (and its buttons) from the click.
    order.clear();
    // The first-called listener destroys the button during the click. The later listener is then
    // never reached, and the click returns with the pointer already null.
    second.onCall = [&] { button.reset(); };
    click (*button, 5, 5);
    EXPECT_EQ (button, nullptr);
    EXPECT_EQ (order, (std::vector<int> { 2 }));
}

TEST (QorBut, SkinCropsNarrowButtonsAndStretchesWideOnes)
{
    // Height 16, so the coloured regions span rows 0-7 of the skin.
    const auto skin = regionSkin (16);

    {
        // A 79-wide tab: the skin's first 79 columns, unstretched, then the right cap.
        QorBut tab ("Tab", 1);
        // At x 40 the pixel comes from skin column 40, which is blue. Column 78 shows the right
        // cap. Row 14 also shows blue, because the 8-row upper half is stretched over all 16 rows
        // and the black lower half never appears.
        tab.setup (0, 0, 79, 16, skin);
        const auto image = render (tab);
        EXPECT_TRUE (near (image.getPixelAt (0, 8), juce::Colours::red));
        EXPECT_TRUE (near (image.getPixelAt (6, 8), juce::Colours::lime));
        EXPECT_TRUE (near (image.getPixelAt (40, 3), juce::Colours::blue));
        EXPECT_TRUE (near (image.getPixelAt (40, 14), juce::Colours::blue));   // the upper half, stretched
        EXPECT_TRUE (near (image.getPixelAt (78, 8), juce::Colours::yellow));
    }
    {
        // 120 wide: the stretched middle between both caps.
        QorBut wide ("", 1);
        // Wider than the 100-column skin: the caps stay at columns 0-1 and 118-119, and the lime
        // region is stretched across the middle, so column 60 is lime.
        wide.setup (0, 0, 120, 16, skin);
        const auto image = render (wide);
        EXPECT_TRUE (near (image.getPixelAt (0, 8), juce::Colours::red));
        EXPECT_TRUE (near (image.getPixelAt (60, 8), juce::Colours::lime));
        EXPECT_TRUE (near (image.getPixelAt (119, 8), juce::Colours::yellow));
    }
    {
        // Drawn 2 px lower than its design height, the skin starts 1 px above the top,
        // so its bottom row stays uncovered.
        QorBut low ("", 1);
        low.setup (0, 0, 120, 16, skin);
        // The skin stays at its 16 px design height on a 14 px component. Rows 0 and 12 show lime,
        // and row 13 stays fully transparent.
        low.setSize (120, 14);
        const auto image = render (low);
        EXPECT_TRUE (near (image.getPixelAt (60, 0), juce::Colours::lime));
        EXPECT_TRUE (near (image.getPixelAt (60, 12), juce::Colours::lime));
        EXPECT_EQ (image.getPixelAt (60, 13).getAlpha(), 0);
    }
}

TEST (QorBut, ShadesWhileHoveredAndPressed)
{
    // An all-white skin makes any shading show as a drop from 255 in the red channel.
    juce::Image white (juce::Image::ARGB, 100, 16, true);
    white.clear (white.getBounds(), juce::Colours::white);

    QorBut button ("", 1);
    button.setup (0, 0, 60, 16, white);

    const auto level = [&] { return render (button).getPixelAt (30, 8).getRed(); };
    const int normal = level();
    button.mouseEnter (mouseEvent (button, 5, 5));
    const int hovered = level();
    press (button, 5, 5);
    // The press follows the hover, so the expected order is normal 255 > hovered > held.
    const int held = level();

    EXPECT_EQ (normal, 255);
    EXPECT_LT (hovered, normal);
    EXPECT_LT (held, hovered);
}

TEST (QorLabel, PressAwayFromTheTopRowAndLeftColumnSendsAChange)
{
    // The label is 80 x 20. Column 0, row 0 and x 80 (one past the last column) send nothing; (1,
    // 1) is the first point that does.
    QorLabel label;
    label.setSize (80, 20);
    ChangeCounter changes (label);

    press (label, 0, 5);
    press (label, 5, 0);
    press (label, 80, 5);
    EXPECT_EQ (changes.deliver(), 0);

    press (label, 1, 1);
    EXPECT_EQ (changes.deliver(), 1);
}

TEST (QorLabel, FrameDecidesFillAndBorder)
{
    // Frame 0 draws nothing, so the blue render background shows. Frame 1 fills the whole label,
    // edge included. Frame 2 fills it and draws the red border on the edge column.
    for (int frame = 0; frame <= 2; ++frame)
    {
        QorLabel label;
        label.setSize (40, 20);
        label.frame = frame;
        label.backgroundColour = juce::Colour (0xff282828);
        label.borderColour = juce::Colour (0xffff0000);
        label.text = "";

        const auto image = render (label, juce::Colour (0xff0000ff));
        const auto inside = image.getPixelAt (20, 10);
        const auto edge = image.getPixelAt (0, 10);

        EXPECT_EQ (inside, frame == 0 ? juce::Colour (0xff0000ff) : juce::Colour (0xff282828)) << frame;
        EXPECT_EQ (edge, frame == 0 ? juce::Colour (0xff0000ff)
                       : frame == 1 ? juce::Colour (0xff282828) : juce::Colour (0xffff0000)) << frame;
    }
}

TEST (Check_But, EachPressTogglesAndQuickPressesMayArriveAsOneChange)
{
    // The box is 30 wide by default.
    Check_But box;
    EXPECT_EQ (box.getWidth(), 30);
    ChangeCounter changes (box);

    press (box, 5, 5);
    EXPECT_TRUE (box.ticked);
    EXPECT_TRUE (box.pressed);
    release (box, 5, 5);
    EXPECT_FALSE (box.pressed);

    // x 200 is far outside the 30 px width, yet it still toggles. The two toggles in this test are
    // reported as a single change.
    click (box, 200, 5);    // anywhere counts
    EXPECT_FALSE (box.ticked);
    EXPECT_EQ (changes.deliver(), 1);
}

TEST (Check_But, ShowsThePressedImageWhileHeldWhateverItsState)
{
    Check_But box;
    const auto pressedLook = [&] { return render (box).getPixelAt (12, 7); };

    press (box, 5, 5);
    const auto heldOn = pressedLook();
    release (box, 5, 5);
    const auto on = pressedLook();
    press (box, 5, 5);
    const auto heldOff = pressedLook();

    // While held, the box shows the same image whether it started ticked or not, and that image
    // differs from the released ticked look.
    EXPECT_EQ (heldOn, heldOff);
    EXPECT_NE (heldOn, on);
}

TEST (Check_But, ParentDrawsTheLabelUnlessTheBoxDoesItself)
{
    Check_But box;
    box.setBounds (10, 10, 100, 15);
    box.label = "MIDI Thru";
    box.labelColour = juce::Colours::white;

    // Reports whether paintLabel marked any pixel of a 200 x 40 transparent image.
    const auto drawn = [&]
    {
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        juce::Graphics g (image);
        box.paintLabel (g);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return true;
        return false;
    };

    EXPECT_TRUE (drawn());
    box.labelInside = true;
    // With labelInside set, paintLabel draws nothing, leaving the label to the box.
    EXPECT_FALSE (drawn());
}

TEST (SwitchLED, ClickOnTheLedTogglesButDirectWritesDoNotNotify)
{
    SwitchLED led;
    led.setBounds (54, 21, 100, 15);
    ChangeCounter changes (led);

    // The LED's click area ends before x 20: a press at 20 changes nothing, while one at 19
    // toggles and sends a change.
    press (led, 20, 7);
    EXPECT_FALSE (led.state);
    EXPECT_EQ (changes.deliver(), 0);

    press (led, 19, 7);
    EXPECT_TRUE (led.state);
    EXPECT_EQ (changes.deliver(), 1);

    // Writing state directly sends no change.
    led.state = false;
    EXPECT_EQ (changes.deliver(), 0);
}

TEST (CorButton, GripReportsTheSizesTheDragImplies)
{
    // The corner is 52 wide and starts at 100 % zoom. The grip starts at x 39.
    CorButton corner;
    EXPECT_EQ (corner.getBounds().getWidth(), 52);
    EXPECT_EQ (corner.zoomPercent, 100);
    corner.baseWidth = 1200;
    corner.baseHeight = 700;
    ChangeCounter changes (corner);

    // Left of the grip: nothing, and the drag and release that follow are ignored.
    press (corner, 38, 7);
    drag (corner, 38, 50);
    release (corner, 38, 50);
    EXPECT_EQ (changes.deliver(), 0);

    press (corner, 39, 7);
    EXPECT_EQ (changes.deliver(), 1);
    EXPECT_EQ (corner.changeCode, CorButton::pressCode);
    EXPECT_EQ (corner.reportedHeight, 700);

    // A purely sideways drag sends no change.
    drag (corner, 20, 7);    // sideways only
    EXPECT_EQ (changes.deliver(), 0);

    // Dragging 100 px down reports 700 + 100 = 800, while the width stays at its base of 1200.
    drag (corner, 39, 107);  // 100 px down
    EXPECT_EQ (changes.deliver(), 1);
    EXPECT_EQ (corner.changeCode, CorButton::dragCode);
    EXPECT_EQ (corner.reportedHeight, 800);
    EXPECT_EQ (corner.reportedWidth, 1200);

    // The release reports the last dragged size together with releaseCode.
    release (corner, 39, 107);
    EXPECT_EQ (changes.deliver(), 1);
    EXPECT_EQ (corner.changeCode, CorButton::releaseCode);
    EXPECT_EQ (corner.reportedHeight, 800);
}

TEST (CorButton, ReleaseWithoutADragReportsTheSizeItStartedFrom)
{
    CorButton corner;
    corner.baseWidth = 1000;
    corner.baseHeight = 600;
    ChangeCounter changes (corner);

    // An earlier gesture leaves offsets behind...
    press (corner, 45, 7);
    drag (corner, 45, 57);
    release (corner, 45, 57);
    corner.baseHeight = 650;
    changes.deliver();

    // ...which a click on the grip must not replay.
    press (corner, 45, 7);
    // The press and release happen at the same point. The report must be the new base of 650, not
    // 650 + 50 from the earlier gesture.
    release (corner, 45, 7);
    EXPECT_EQ (changes.deliver(), 1);
    EXPECT_EQ (corner.changeCode, CorButton::releaseCode);
    EXPECT_EQ (corner.reportedHeight, 650);
    EXPECT_EQ (corner.reportedWidth, 1000);
}

TEST (AppSetBarBut, EveryReleaseSendsItsCode)
{
    AppSetBarBut bars;
    ChangeCounter changes (bars);
    press (bars, 10, 10);
    // Even a release far outside the bars, with no change in between, sends code 128.
    release (bars, 500, -40);
    EXPECT_EQ (changes.deliver(), 1);
    EXPECT_EQ (bars.changeCode, 128);
}

TEST (WinMovCan, ThreeButtonZonesCallOnlyWhenPressAndReleaseMatch)
{
    // An empty code means no listener call is expected.
    struct Case { float pressX, releaseX, releaseY; std::optional<int> code; };
    // For a strip of this form the zones are: close up to x 17, minimise 18-34, full screen 35-70.
    // Rows count up to y 22 inclusive. Press and release must land in the same zone.
    const Case cases[] =
    {
        { 17, 17, 10, WinMovCan::closeCode },
        { 18, 18, 10, WinMovCan::minimiseCode },
        { 34, 34, 10, WinMovCan::minimiseCode },
        { 35, 35, 10, WinMovCan::fullScreenCode },
        { 69, 70, 22, WinMovCan::fullScreenCode },    // edges count as inside
        { 5, 25, 10, {} },                             // close, released on minimise
        { 5, 5, 23, {} },                              // released outside
        { 5, -1, 10, {} },
    };

    for (const auto& c : cases)
    {
        // Both flags true give the three-button form.
        WinMovCan strip (true, true);
        ToolLog log;
        strip.addListener (&log);
        // The same log is added twice, yet each expected case has exactly one code.
        strip.addListener (&log);

        press (strip, c.pressX, 10);
        release (strip, c.releaseX, c.releaseY);

        SCOPED_TRACE (testing::Message() << c.pressX << " -> " << c.releaseX << "," << c.releaseY);
        if (c.code)
        {
            EXPECT_EQ (log.codes, (std::vector<int> { *c.code }));
            EXPECT_EQ (log.lastSource, &strip);
        }
        else
        {
            EXPECT_TRUE (log.codes.empty());
        }
    }
}

TEST (WinMovCan, SingleCloseAndInertForms)
{
    // The form with both flags false is a single close button. Its release at (300, 300), far
    // outside, still sends closeCode.
    WinMovCan single (false, false);
    ToolLog log;
    single.addListener (&log);
    press (single, 60, 10);
    release (single, 300, 300);
    EXPECT_EQ (log.codes, (std::vector<int> { WinMovCan::closeCode }));

    // Strips with only one flag set send no codes and leave row 10 transparent across x 0-69.
    for (auto flags : { std::pair (true, false), std::pair (false, true) })
    {
        WinMovCan mixed (flags.first, flags.second);
        ToolLog none;
        mixed.addListener (&none);
        click (mixed, 5, 10);
        move (mixed, 5, 10);
        EXPECT_TRUE (none.codes.empty());

        const auto image = render (mixed);
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ (image.getPixelAt (x, 10).getAlpha(), 0);
    }
}

TEST (WinMovCan, HoverFollowsThePointer)
{
    WinMovCan strip (true, true);
    move (strip, 20, 10);
    // Hover moves from zone to zone with the pointer, and a mouse exit clears it.
    EXPECT_TRUE (strip.isHovering (WinMovCan::minimiseCode));
    move (strip, 40, 10);
    EXPECT_TRUE (strip.isHovering (WinMovCan::fullScreenCode));
    EXPECT_FALSE (strip.isHovering (WinMovCan::minimiseCode));
    strip.mouseExit (mouseEvent (strip, 80, 10));
    EXPECT_FALSE (strip.isHovering (WinMovCan::fullScreenCode));
}

TEST (WinMovCan, ListenerThatDeletesTheStripIsSafe)
{
    auto strip = std::make_unique<WinMovCan> (false, false);
    ToolLog first, second;
    strip->addListener (&first);
    strip->addListener (&second);
    // Here second runs before first. An empty first.codes shows that no listener is called after
    // second has destroyed the strip.
    second.onCall = [&] { strip.reset(); };

    click (*strip, 5, 5);
    EXPECT_EQ (strip, nullptr);
    EXPECT_TRUE (first.codes.empty());
}
