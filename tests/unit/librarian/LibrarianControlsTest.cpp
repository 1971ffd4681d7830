// The librarian's small components: the text button and its listeners, the category
// chooser, the question box's layout and answers, and the library list's presses,
// scrolling and additions.
#include <gtest/gtest.h>

#include "librarian/CatContainer.h"
#include "librarian/LibBut.h"
#include "librarian/QorFile.h"
#include "librarian/TextInputCont.h"
#include "support/LibraryPrograms.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // Records every call it gets as "name id" or "name mode,value".
    struct Recorder : LibButListener, textmsgListener, CatListener, QorFileListener
    {
        // Several recorders share one log; the name prefix tells which listener wrote a line. The
        // default empty name gives bare lines such as "201 2", as the List tests expect.
        explicit Recorder (std::vector<juce::String>& sharedLog, juce::String nameToUse = {})
            : log (sharedLog), name (std::move (nameToUse)) {}

        void libButClicked (LibBut*, int id) override       { log.push_back (name + "clicked " + juce::String (id)); }
        void libButEntered (LibBut*, int id) override       { log.push_back (name + "entered " + juce::String (id)); }
        void libButExited (LibBut*, int id) override        { log.push_back (name + "exited " + juce::String (id)); }
        void textMsgAccepted (int m, int v) override        { log.push_back (name + "ok " + juce::String (m) + "," + juce::String (v)); }
        void textMsgDeclined (int m, int v) override        { log.push_back (name + "no " + juce::String (m) + "," + juce::String (v)); }
        void textMsgCancelled (int m, int v) override       { log.push_back (name + "cancel " + juce::String (m) + "," + juce::String (v)); }
        void categorySelected (int c) override              { log.push_back (name + "category " + juce::String (c)); }
        // With no word in front, a line such as "202 100" is code 202 with value 100.
        void qorFileChanged (int code, int value) override  { log.push_back (name + juce::String (code) + " " + juce::String (value)); }
        // Both arguments are dropped, so a double click logs only "double".
        void qorFileDoubleClicked (int, int) override       { log.push_back (name + "double"); }

        // This is a reference, so a Recorder must not outlive the vector it was given.
        std::vector<juce::String>& log;
        juce::String name;
    };

    using Log = std::vector<juce::String>;
}

TEST (LibBut, ActsOnThePressAndCallsEachListenerOnceLastFirst)
{
    LibBut button ("LOAD", 1319);
    Log log;
    Recorder first (log, "a "), second (log, "b ");
    button.addListener (&first);
    button.addListener (&second);
    // Adding first a second time gives no second call: the log below holds one line per recorder.
    button.addListener (&first);

    // The click is reported on the press, without waiting for a release. b, added last, is called
    // before a.
    press (button, 5, 5);
    EXPECT_EQ (log, (Log { "b clicked 1319", "a clicked 1319" }));
    log.clear();

    release (button, 500, 500);                       // a release elsewhere undoes nothing
    // Enter and exit each reach both listeners once, in the same last-first order as the click.
    button.mouseEnter (mouseEvent (button, 5, 5));
    button.mouseExit (mouseEvent (button, 5, 5));
    EXPECT_EQ (log, (Log { "b entered 1319", "a entered 1319", "b exited 1319", "a exited 1319" }));
}

TEST (CatContainer, AReleaseOverAButtonReportsItsCategory)
{
    CatContainer chooser;
    Log log;
    Recorder first (log, "a "), second (log, "b ");
    chooser.addListener (&first);
    chooser.addListener (&second);
    // As with LibBut, the repeated add of second still gives one line per choice.
    chooser.addListener (&second);

    // Each choice presses at (50, 9), checks the pressed flag through press and release, and then
    // dispatches pending messages. Any report the release posted reaches the log before the next
    // choice, so the log follows the order of the choices.
    auto choose = [&] (int index, float releaseX)
    {
        auto& button = *chooser.buttons[index];
        press (button, 50, 9);
        EXPECT_TRUE (button.pressed);
        release (button, releaseX, 9);
        EXPECT_FALSE (button.pressed);
        button.dispatchPendingMessages();
    };

    choose (1, 100);                                  // the right edge counts as inside
    choose (0, 50);
    choose (26, 50);
    choose (3, 101);                                  // released outside: nothing
    EXPECT_EQ (log, (Log { "b category 1", "a category 1", "b category 0", "a category 0",
                           "b category 26", "a category 26" }));

    // There are 27 buttons, indexes 0 to 26, with LIST ALL last.
    EXPECT_EQ (chooser.buttons[0]->caption, "-----");
    EXPECT_EQ (chooser.buttons[1]->caption, "Keys");
    EXPECT_EQ (chooser.buttons[25]->caption, "Arpeggiator");
    EXPECT_EQ (chooser.buttons[26]->caption, "LIST ALL");
    EXPECT_EQ (chooser.buttons[26]->getPosition(), juce::Point<int> (330, 276));
    EXPECT_EQ (chooser.buttons[13]->getPosition(), juce::Point<int> (110, 138));
    // The count label sits 18 pixels under its button's top: 156 = 138 + 18.
    EXPECT_EQ (chooser.countLabels[13]->getBounds(), juce::Rectangle<int> (110, 156, 100, 18));

    chooser.setBounds (0, 0, 440, 380);
    chooser.setVisible (true);
    EXPECT_EQ (chooser.getComponentAt (250, 280), &chooser);   // the grid's one empty place
}

TEST (TextInputCont, LaysOutByCategoryAndCaptions)
{
    TextInputCont box;
    box.setSize (1000, 528);

    // The title, text and cancel, ok and no captions are followed by category -1, mode 256 and
    // value 5. Category -1 turns the category off.
    box.setup ("Append Programs?", {}, "CANCEL", "YES", "NO", -1, 256, 5);
    EXPECT_FALSE (box.showCategory);
    // Three 100-wide buttons with 20-pixel gaps span 340 pixels, so the row is centred in the
    // 1000-wide box: (1000 - 340) / 2 = 330.
    EXPECT_EQ (box.okButton.getBounds(), juce::Rectangle<int> (330, 116, 100, 34));
    EXPECT_EQ (box.noButton.getBounds(), juce::Rectangle<int> (450, 116, 100, 34));
    EXPECT_EQ (box.cancelButton.getBounds(), juce::Rectangle<int> (570, 116, 100, 34));
    EXPECT_EQ (box.okButton.caption, "YES");

    box.setup ("Program name:", "Pad", "CANCEL", "OK", {}, 0, 1536, 0);
    EXPECT_TRUE (box.showCategory);
    // Category 0 is named "- Not Assigned -", while category 40 below gets an empty name.
    EXPECT_EQ (box.categoryName, "- Not Assigned -");
    EXPECT_FALSE (box.noButton.isVisible());
    EXPECT_EQ (box.noButton.caption, "NO");           // hidden, old caption kept
    // With two buttons the span is 220, so the row starts at (1000 - 220) / 2 = 390. With the
    // category shown it sits 20 pixels lower, at 136 instead of 116.
    EXPECT_EQ (box.okButton.getBounds(), juce::Rectangle<int> (390, 136, 100, 34));
    EXPECT_EQ (box.cancelButton.getBounds(), juce::Rectangle<int> (510, 136, 100, 34));
    EXPECT_EQ (box.editor.getText(), "Pad");

    box.setup ("Rename", "x", "CANCEL", "OK", {}, 40, 1280, 0);
    EXPECT_EQ (box.categoryName, "");
    box.handleCategoryMenuResult (0);                 // dismissed
    EXPECT_EQ (box.category, 40);
    // A menu result is one above the category it picks: result 10 gives category 9.
    box.handleCategoryMenuResult (10);
    EXPECT_EQ (box.category, 9);
    EXPECT_EQ (box.categoryName, "Bright Bass");
}

TEST (TextInputCont, HandsBackModeAndValueWithTheButtonPressed)
{
    TextInputCont box;
    Log log;
    Recorder first (log, "a "), second (log, "b ");
    box.addListener (&first);
    box.addListener (&second);
    box.addListener (&first);
    box.setup ("Append Programs?", {}, "CANCEL", "YES", "NO", -1, 256, 5);

    // Each button is pressed once. Every press hands back mode 256 and value 5, first to the
    // last-added listener.
    for (auto* button : { &box.okButton, &box.noButton, &box.cancelButton })
        press (*button, 5, 5);

    EXPECT_EQ (log, (Log { "b ok 256,5", "a ok 256,5", "b no 256,5", "a no 256,5", "b cancel 256,5", "a cancel 256,5" }));

    log.clear();
    // A click with a null sender and an id that is none of the box's buttons sends nothing.
    box.libButClicked (nullptr, 1319);
    EXPECT_TRUE (log.empty());
}

namespace
{
    struct List : ::testing::Test
    {
        QorFile list;
        Log log;
        // The recorder has no name, so its lines read "code value".
        Recorder recorder { log };

        void SetUp() override
        {
            list.addListener (&recorder);
            // Presses at x 310 fall on the strip, which starts at x 302.
            list.view.stripX = 302;
            list.setBounds (20, 10, 334, 510);
        }

        // Program i + 1 gets category i % categoryEvery, so the default of 1 puts every program in
        // category 0.
        void fill (int count, int categoryEvery = 1)
        {
            list.store.entries.reset();
            for (int i = 0; i < count; ++i)
            {
                const auto p = libraryProgram (i + 1, i % categoryEvery);
                list.store.entries.append (p.data(), p.size());
            }
            // Everything is listed, and the log is cleared so that each test sees only its own
            // reports.
            list.filterByCategory (0);
            log.clear();
        }
    };
}

TEST_F (List, PressesSelectRowsWithinTheListedOnes)
{
    press (list, 50, 10);                             // empty: nothing selected, nothing sent
    EXPECT_EQ (list.selectedEntry, -1);
    EXPECT_TRUE (log.empty());

    fill (3);
    press (list, 50, 400);                            // below the last row: the last row
    EXPECT_EQ (list.selectedRow(), 2);
    // Code 201 carries the selected row, here 2, the last of the three.
    EXPECT_EQ (log, (Log { "201 2" }));

    list.mouseDoubleClick (mouseEvent (list, 50, 400));
    EXPECT_EQ (log.back(), "double");
}

TEST_F (List, FortyRowsScrollByStripWheelAndThumb)
{
    fill (40);
    const auto before = render (list);

    press (list, 310, 300);                           // below the thumb: one row at once
    release (list, 310, 300);
    EXPECT_EQ (list.view.topRow, 1);
    // A wheel step of -1 moves the list down one row, and +1 moves it back.
    wheel (list, -1.0f);
    EXPECT_EQ (list.view.topRow, 2);
    wheel (list, +1.0f);
    EXPECT_EQ (list.view.topRow, 1);

    // The press grabs the thumb 20 pixels below its top. The drag to y 900, far past the end,
    // stops at row 25: 40 - 25 leaves 15 rows, the count that fits without a strip.
    press (list, 310, list.view.thumbTop() + 20);    // grab the thumb and pull it down
    list.mouseDrag (mouseEvent (list, 310, 900));
    EXPECT_EQ (list.view.topRow, 25);
    // Scrolling changes the picture.
    EXPECT_FALSE (samePixels (before, render (list)));

    // A new row set starts at the top and the first step moves one row.
    list.filterByCategory (0);
    EXPECT_EQ (list.view.topRow, 0);
    press (list, 310, 300);
    EXPECT_EQ (list.view.topRow, 1);
}

TEST_F (List, AFewRowsShowNoStrip)
{
    fill (15);
    const auto image = render (list);
    // At (316, 250) the background colour shows, where the strip would be with more rows.
    EXPECT_EQ (image.getPixelAt (316, 250), juce::Colour (0xff373535));   // no strip, no thumb

    // With nothing to scroll, neither a press on the strip's place nor the wheel moves the list.
    press (list, 310, 300);
    wheel (list, -1.0f);
    EXPECT_EQ (list.view.topRow, 0);
}

TEST_F (List, AnAddedProgramIsSelectedOnlyWhenItsCategoryIsListed)
{
    fill (6, 4);                                      // categories 0 1 2 3 0 1
    list.store.currentCategory = 3;
    list.filterByCategory (1);
    log.clear();

    // The program gets category 5, which is not among the listed rows, so it is stored but not
    // selected. Only the 202 report is sent.
    const auto p = libraryProgram (50, 5);
    list.addProgram ("New", juce::MemoryBlock (p.data(), p.size()));
    EXPECT_EQ (list.rows(), 1);
    EXPECT_EQ (list.selectedEntry, -1);
    EXPECT_EQ (log, (Log { "202 100" }));

    // With everything listed, even a copy that adds nothing selects the last row.
    list.filterByCategory (0);
    log.clear();
    list.addProgram ("New", juce::MemoryBlock (p.data(), p.size()));
    // The 6 filled programs plus the first added one make 7. The second, identical add leaves the
    // count at 7.
    EXPECT_EQ (list.store.size(), 7);
    EXPECT_EQ (list.selectedRow(), 6);
    // The 202 report comes first, then code 201 selects row 6, the last of the seven.
    EXPECT_EQ (log, (Log { "202 100", "201 6" }));
}
