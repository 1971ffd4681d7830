// Program display, progress veil, name box and page scroll bar.
#include <gtest/gtest.h>

#include "controls/HorScrollClass.h"
#include "controls/LCD_Comp.h"
#include "controls/ProgBar.h"
#include "controls/RenameCnt.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

// Banks 0-3 are shown as user U1-U4 and banks 4-7 as factory F1-F4. Programs are shown one-based,
// so bank 5, program 98 gives "F2 P 99". Any bank or program outside 0-7 and 0-98 gives empty
// text.
TEST (LCD_Comp, LocationTextsNameUserAndFactoryBanks)
{
    struct Case { int bank, program; const char* text; };
    const Case cases[] =
    {
        { 0, 0, "U1 P 1" }, { 3, 0, "U4 P 1" }, { 4, 0, "F1 P 1" }, { 5, 98, "F2 P 99" }, { 7, 98, "F4 P 99" },
        // Outside the eight banks of 99 programs: blank.
        { 8, 0, "" }, { -1, 0, "" }, { 0, 99, "" }, { 0, -1, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LCD_Comp::locationTextFor (c.bank, c.program), c.text);

    LCD_Comp display;
    EXPECT_EQ (display.getBounds().getWidth(), 216);
    // The arguments are bank, program, category number, name, category, sequencer text and
    // arpeggiator text.
    display.setProgramInfo (3, 0, 5, "Fat Brass", "Bright Lead", "S-16", "(A)");
    EXPECT_EQ (display.locationText, "U4 P 1");
    EXPECT_EQ (display.categoryNumber, 5);

    // setLocation changes only the location text: bank 6, program 41 gives "F3 P 42", and the
    // other texts stay.
    display.setLocation (6, 41);
    EXPECT_EQ (display.locationText, "F3 P 42");
    EXPECT_EQ (display.nameText, "Fat Brass");
    EXPECT_EQ (display.categoryText, "Bright Lead");
    EXPECT_EQ (display.sequencerText, "S-16");
    EXPECT_EQ (display.arpeggiatorText, "(A)");
}

TEST (LCD_Comp, ClickZonesReportTheirCode)
{
    struct Case { int x, y; float scale; int zone; };
    // At scale 0.5, (30, 18) lands in the name zone, like (60, 36) does at full scale.
    const Case cases[] =
    {
        { 100, 10, 1.0f, LCD_Comp::categoryZone },   // where category and location overlap
        { 60, 10, 1.0f, LCD_Comp::locationZone },
        { 60, 37, 1.0f, LCD_Comp::nameZone },
        { 178, 27, 1.0f, LCD_Comp::nameZone },
        { 183, 17, 1.0f, LCD_Comp::categoryZone },
        { 60, 38, 1.0f, LCD_Comp::noZone },
        { 9, 10, 1.0f, LCD_Comp::noZone },
        { 200, 10, 1.0f, LCD_Comp::noZone },
        { 60, 26, 1.0f, LCD_Comp::noZone },
        { 30, 18, 0.5f, LCD_Comp::nameZone },
    };

    for (const auto& c : cases)
    {
        LCD_Comp display;
        display.scale = c.scale;
        // -1 makes it visible when a press outside every zone leaves zoneCode alone.
        display.zoneCode = -1;
        ChangeCounter changes (display);

        press (display, (float) c.x, (float) c.y);

        SCOPED_TRACE (testing::Message() << c.x << "," << c.y << " at " << c.scale);
        EXPECT_EQ (LCD_Comp::zoneAt (c.x, c.y, c.scale), c.zone);
        EXPECT_EQ (changes.deliver(), c.zone == LCD_Comp::noZone ? 0 : 1);
        EXPECT_EQ (display.zoneCode, c.zone == LCD_Comp::noZone ? -1 : c.zone);
    }
}

TEST (ProgBar, LaysOutItsBoxAndFillsWithTheProgram)
{
    ProgBar bar (800, 600);
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    // The 800 x 600 bar places the track, 384 x 24, at (200, 280).
    EXPECT_EQ (bar.getTrackBounds(), juce::Rectangle<int> (200, 280, 384, 24));
    EXPECT_EQ (bar.getLabel().getBounds(), juce::Rectangle<int> (200, 320, 88, 24));
    EXPECT_EQ (bar.getCancelButton().getBounds(), juce::Rectangle<int> (519, 320, 60, 24));
    EXPECT_EQ (bar.getCancelButton().getCommandId(), 999);
    EXPECT_EQ (bar.getCancelButton().getText(), "CANCEL");
    EXPECT_EQ (bar.getFillBounds().getWidth(), 0);

    // text is the bank letter and number followed by the one-based program. value is the program
    // clamped to 100. In the tabled cases the fill width is value * 390 / 100 with the fraction
    // dropped, so 49 gives 191.
    struct Case { int bank, program; const char* text; int value, fill; };
    const Case cases[] =
    {
        { 0, 0, "U1:1", 0, 0 },
        { 2, 49, "U3:50", 49, 191 },
        { 7, 98, "F4:99", 98, 382 },
        { 0, 120, "U1:121", 100, 390 },   // the value stops at 100, the text does not
    };

    for (const auto& c : cases)
    {
        bar.setProgress (c.bank, c.program);
        EXPECT_EQ (bar.text, c.text);
        EXPECT_EQ (bar.getLabel().getText(), c.text);
        EXPECT_EQ (bar.value, c.value);
        EXPECT_EQ (bar.getFillBounds(), juce::Rectangle<int> (200, 280, c.fill, 24));
    }
}

TEST (RenameCnt, NameBoxTakesAtMostSixteenCharacters)
{
    RenameCnt box;
    box.buildChildren ("Init Program");
    box.setSize (180, 50);

    EXPECT_EQ (box.okButton->getCommandId(), 1111);
    EXPECT_EQ (box.okButton->getBounds(), juce::Rectangle<int> (130, 26, 50, 18));
    EXPECT_EQ (box.cancelButton->getCommandId(), 1113);
    EXPECT_EQ (box.cancelButton->getBounds(), juce::Rectangle<int> (0, 26, 50, 18));
    EXPECT_EQ (box.editor->getText(), "Init Program");

    box.editor->setText ({}, false);
    // Seventeen letters are inserted, and only the first sixteen are kept, so the Q is dropped.
    box.editor->insertTextAtCaret ("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ (box.editor->getText(), "ABCDEFGHIJKLMNOP");
}

TEST (HorScrollClass, PressesStepByOneAtTheEndsAndPageBesideTheThumb)
{
    // 300 wide: unit (300 - 60 - 28) / 11 = 19; the thumb starts at 14 + 19 * position.
    struct Case { int position; int x; int expected; };
    // At position 5 the thumb covers 109-169. The left end (x below 14) steps back one and the
    // right end steps forward one. Pressing beside the thumb pages by two: x 108 gives 3 and x 170
    // gives 7. Results are clamped to 0-11, so x 20 at position 1 gives 0, and x 270 at position
    // 10 gives 11.
    const Case cases[] =
    {
        { 0, 5, 0 },       // left end at 0
        { 11, 295, 11 },   // right end at the range
        { 5, 5, 4 },
        { 5, 290, 6 },
        { 10, 270, 11 },   // right of the thumb (204..264) at 10 of 11
        { 1, 20, 0 },      // left of the thumb at 1
        { 5, 120, 5 },     // on the thumb (109..169)
        { 5, 108, 3 },
        { 5, 170, 7 },
    };

    for (const auto& c : cases)
    {
        HorScrollClass bar;
        bar.setSize (300, 14);
        bar.position = c.position;
        ChangeCounter changes (bar);

        press (bar, (float) c.x, 7);

        SCOPED_TRACE (testing::Message() << "position " << c.position << " press " << c.x);
        EXPECT_EQ (bar.position, c.expected);
        EXPECT_EQ (changes.deliver(), c.expected == c.position ? 0 : 1);
    }
}

TEST (HorScrollClass, DragCentresTheThumbOnThePointerWithinTheRange)
{
    HorScrollClass bar;
    bar.setSize (300, 14);
    ChangeCounter changes (bar);

    // The thumb covers 14-74 at position 0, so x 40 grabs it without moving it.
    press (bar, 40, 7);                  // on the thumb
    EXPECT_EQ (changes.deliver(), 0);

    drag (bar, 14 + 30 + 19 * 5, 7);     // thumb centre over position 5
    EXPECT_EQ (bar.position, 5);
    EXPECT_EQ (changes.deliver(), 1);

    // Five more pixels stay within the 19 px unit, so the position stays 5 and no change is sent.
    drag (bar, 14 + 30 + 19 * 5 + 5, 7);
    EXPECT_EQ (changes.deliver(), 0);

    drag (bar, -500, 7);
    EXPECT_EQ (bar.position, 0);
    drag (bar, 5000, 7);
    EXPECT_EQ (bar.position, 11);

    // A wheel step of -1 at the top of the range leaves the position at 11.
    wheel (bar, -1.0f);
    EXPECT_EQ (bar.position, 11);
}

TEST (HorScrollClass, NarrowBarsNeverDivideByZero)
{
    // For width 98 the unit is (98 - 60 - 28) / 11 = 0 with integer division, so a drag must leave
    // the position alone. Narrower bars make that numerator negative.
    for (int width : { 98, 60, 40, 20, 1 })
    {
        HorScrollClass bar;
        bar.setSize (width, 14);
        bar.position = 3;

        drag (bar, 10, 7);
        EXPECT_EQ (bar.position, 3) << width;

        // Pressing the left end still steps the position from 3 to 2, and rendering still yields
        // an image as wide as the bar.
        press (bar, 0, 7);                          // the left end still steps
        EXPECT_EQ (bar.position, 2) << width;

        const auto image = render (bar);
        EXPECT_EQ (image.getWidth(), width);
    }
}
