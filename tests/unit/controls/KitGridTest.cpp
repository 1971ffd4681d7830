// The program list grid: its rows by bank and by category, what a row shows, the codes
// of clicks, scrolling, and reading slots while a bank arrives on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "controls/ParDes.h"
#include "controls/QorGrid.h"
#include "core/model/MidiCntrState.h"
#include "support/ProgramGridSetup.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // A program with a name, a category and the bytes behind the marks.
    std::array<juce::uint8, 1024> program (const juce::String& name, int category, int arpeggiator = 0,
                                           int sequencer = 0, int sequenceLength = 0)
    {
        std::array<juce::uint8, 1024> bytes {};
        for (int i = 0; i < 16; ++i)
            bytes[(size_t) (378 + i)] = (juce::uint8) (i < name.length() ? name[i] : ' ');
        bytes[377] = (juce::uint8) category;
        bytes[283] = (juce::uint8) arpeggiator;
        bytes[417] = (juce::uint8) sequencer;
        bytes[414] = (juce::uint8) sequenceLength;
        return bytes;
    }

    void store (MidiCntrState& model, int bank, int slot, const std::array<juce::uint8, 1024>& bytes)
    {
        const juce::ScopedLock sl (model.lock);
        auto& slots = model.banks[bank]->slots;
        for (int i = 0; i < 1024; ++i)
            slots.set (slot * 1024 + i, bytes[(size_t) i]);
    }

    struct Grid : ::testing::Test
    {
        TestHome home;
        MidiCntrState model;
        QorGrid grid { &model };

        void SetUp() override
        {
            for (int b = 0; b < 8; ++b)
                for (int s = 0; s < 99; ++s)
                    store (model, b, s, program ("B" + juce::String (b) + " S" + juce::String (s), 1));

            configureAsItsOwnersDo (grid);
            grid.setMode (0, 0);
            grid.setSize (350, 46 * 5);   // five rows show
        }

        // The codes a press delivers, as the listener sees them, with what it picked.
        struct Pick { int code, bank, program; bool operator== (const Pick& o) const { return code == o.code && bank == o.bank && program == o.program; } };

        std::vector<Pick> pressAt (int x, int y, juce::ModifierKeys mods = leftButton)
        {
            struct Listener : juce::ChangeListener
            {
                explicit Listener (QorGrid& g) : grid (g) {}
                void changeListenerCallback (juce::ChangeBroadcaster*) override
                {
                    picks.push_back ({ grid.changeCode, grid.pickedBank, grid.pickedProgram });
                }
                QorGrid& grid;
                std::vector<Pick> picks;
            } listener (grid);

            grid.addChangeListener (&listener);
            press (grid, (float) x, (float) y, mods);
            grid.dispatchPendingMessages();
            grid.removeChangeListener (&listener);
            return listener.picks;
        }
    };

    std::ostream& operator<< (std::ostream& os, const Grid::Pick& p)
    {
        return os << "{" << p.code << ", " << p.bank << ", " << p.program << "}";
    }
}

TEST_F (Grid, RowsShowLocationNameCategoryAndMarks)
{
    struct Case { int bank, slot; const char* location; };
    for (const auto& c : { Case { 0, 0, "U1 P 1" }, Case { 3, 41, "U4 P 42" }, Case { 4, 0, "F1 P 1" }, Case { 7, 98, "F4 P 99" } })
    {
        grid.setMode (0, c.bank);
        EXPECT_EQ (grid.locationText (c.slot), c.location);
        EXPECT_EQ (grid.rowContent (c.slot).location, c.location);
    }

    struct Content { std::array<juce::uint8, 1024> bytes; const char* name; juce::String category; const char* arp; const char* seq; };
    const Content contents[] =
    {
        { program ("Glass Bells", 18), "Glass Bells", "Bells", "", "" },
        { program ("Arp Thing", 25, 1), "Arp Thing", "Arpeggiator", "(A)", "" },
        { program ("Seq 16", 20, 0, 1, 0), "Seq 16", "Sequence", "", "S-16" },
        { program ("Seq 32", 20, 2, 1, 1), "Seq 32", "Sequence", "(A)", "S-32" },
        { program ("Seq odd", 20, 0, 1, 2), "Seq odd", "Sequence", "", "" },   // no such length
        { program ("Seq on 2", 20, 0, 2, 0), "Seq on 2", "Sequence", "", "" },  // only 1 means on
        { program ("Odd category", 26), "Odd category", "", "", "" },
    };

    for (const auto& c : contents)
    {
        const auto row = QorGrid::contentOf (c.bytes.data(), 1024);
        EXPECT_EQ (row.name, c.name);
        EXPECT_EQ (row.category, c.category) << c.name;
        EXPECT_EQ (row.arpeggiatorMark, c.arp) << c.name;
        EXPECT_EQ (row.sequencerMark, c.seq) << c.name;
    }

    // Bytes past the end of a bank's data are absent: no name, no marks, "- Not Assigned -".
    auto bytes = program ("Cut Short", 12, 1, 1, 0);
    EXPECT_EQ (QorGrid::contentOf (bytes.data(), 381).name, "Cut");
    const auto cut = QorGrid::contentOf (bytes.data(), 300);
    EXPECT_EQ (cut.name, "");
    EXPECT_EQ (cut.category, "- Not Assigned -");
    EXPECT_EQ (cut.arpeggiatorMark, "(A)");
    EXPECT_EQ (cut.sequencerMark, "");

    // A bank cut short in the model reads the same way.
    model.banks[2]->slots.removeRange (5 * 1024 + 300, 1 << 20);
    grid.setMode (0, 2);
    EXPECT_EQ (grid.rowContent (5).category, "- Not Assigned -");
    EXPECT_EQ (grid.rowContent (6).name, "");
    EXPECT_EQ (grid.rowContent (4).name, "B2 S4");
}

TEST_F (Grid, CategoryListsTakeTheUserBanksInOrder)
{
    store (model, 0, 7, program ("a", 18));
    store (model, 2, 0, program ("b", 18));
    store (model, 3, 98, program ("c", 18));
    store (model, 5, 3, program ("factory", 18));   // factory banks are not listed

    grid.selectedRow = 3;
    grid.setMode (1, 18);
    EXPECT_EQ (grid.rowCount, 3);
    EXPECT_EQ (grid.rowBanks, (juce::Array<int> { 0, 2, 3 }));
    EXPECT_EQ (grid.rowPrograms, (juce::Array<int> { 7, 0, 98 }));
    EXPECT_EQ (grid.selectedRow, -1);
    EXPECT_EQ (grid.firstRow, 0);
    EXPECT_EQ (grid.locationText (2), "U4 P 99");

    grid.setMode (1, 1);
    EXPECT_EQ (grid.rowCount, 4 * 99 - 3);

    for (int value : { 26, 5 })
    {
        grid.setMode (1, value);
        EXPECT_EQ (grid.rowCount, 0) << value;
    }

    grid.setMode (2, 0);
    EXPECT_EQ (grid.rowCount, 0);
}

TEST_F (Grid, ClicksPickRowsAndRightClicksAskForTheirMenu)
{
    grid.setMode (0, 3);
    grid.firstRow = 10;

    EXPECT_EQ (pressAt (100, 50), (std::vector<Pick> { { 91, 3, 11 } }));
    EXPECT_EQ (grid.selectedRow, 11);
    EXPECT_TRUE (grid.draggingRows);

    // Right or control click: the row is picked, but the listener sees only the menu's code.
    EXPECT_EQ (pressAt (100, 100, rightButton), (std::vector<Pick> { { 90, 3, 12 } }));
    EXPECT_EQ (pressAt (149, 0, ctrlLeftButton), (std::vector<Pick> { { 90, 3, 10 } }));
    EXPECT_EQ (pressAt (150, 0, rightButton), (std::vector<Pick> { { 88, 3, 10 } }));
    EXPECT_EQ (pressAt (170, 150, rightButton), (std::vector<Pick> { { 88, 3, 13 } }));
    EXPECT_EQ (grid.selectedRow, 13);

    // Not on a row: x at 0 or on the edge of the scroll bar does nothing but clear the drags.
    for (int x : { 0, -3, 350 - 32 })
    {
        EXPECT_TRUE (pressAt (x, 50).empty()) << x;
        EXPECT_FALSE (grid.draggingRows || grid.draggingScrollBar) << x;
    }

    EXPECT_TRUE (pressAt (340, 50).empty());
    EXPECT_TRUE (grid.draggingScrollBar);

    // Below the last row of a short list: the last row.
    store (model, 1, 4, program ("x", 7));
    store (model, 2, 9, program ("y", 7));
    grid.setMode (1, 7);
    EXPECT_EQ (pressAt (10, 200), (std::vector<Pick> { { 91, 2, 9 } }));

    // An empty list: a click clears the selection and sends nothing; a right click still
    // asks for a menu, with the last pick.
    grid.setMode (1, 19);
    grid.selectedRow = 0;
    EXPECT_TRUE (pressAt (10, 10).empty());
    EXPECT_EQ (grid.selectedRow, -1);
    EXPECT_EQ (pressAt (200, 10, rightButton), (std::vector<Pick> { { 88, 2, 9 } }));

    // With no columns to walk every context click is 90.
    grid.columnCount = 0;
    EXPECT_EQ (grid.contextCodeAt (200), 90);
}

TEST_F (Grid, WheelAndScrollBarMoveTheListWithinItsRange)
{
    // 99 rows, 5 shown: the list scrolls over 0..94.
    wheel (grid, -1.0f);
    EXPECT_EQ (grid.scrollPos, 1);
    EXPECT_EQ (grid.firstRow, 1);
    wheel (grid, 1.0f);
    wheel (grid, 1.0f);
    EXPECT_EQ (grid.firstRow, 0);
    wheel (grid, 0.0f);
    EXPECT_EQ (grid.firstRow, 0);

    // A new list starts at the top, and the wheel scrolls it from there.
    wheel (grid, -1.0f);
    grid.setMode (0, 1);
    EXPECT_EQ (grid.firstRow, 0);
    wheel (grid, -1.0f);
    EXPECT_EQ (grid.firstRow, 1);

    // The thumb is held by its bottom edge: travel 5 x 46 - 31 = 199 pixels over 94 rows.
    press (grid, 340, 10);
    drag (grid, 340, 31 + 100);
    EXPECT_EQ (grid.scrollPos, (int) (100.0f * 94.0f / 199.0f));
    EXPECT_EQ (grid.firstRow, grid.scrollPos);
    drag (grid, 340, 5000);
    EXPECT_EQ (grid.scrollPos, 94);
    EXPECT_EQ (grid.firstRow, 94);
    wheel (grid, -1.0f);
    wheel (grid, -1.0f);
    EXPECT_EQ (grid.scrollPos, 94);
    EXPECT_EQ (grid.firstRow, 94);
    drag (grid, 340, -40);
    EXPECT_EQ (grid.firstRow, 0);

    // Dragging rows past an edge moves the list a row per event; the thumb stays.
    press (grid, 100, 10);
    drag (grid, 100, 300);
    drag (grid, 100, 300);
    EXPECT_EQ (grid.firstRow, 2);
    drag (grid, 100, -5);
    EXPECT_EQ (grid.firstRow, 1);
    drag (grid, 100, 100);
    EXPECT_EQ (grid.firstRow, 1);
    EXPECT_EQ (grid.scrollPos, 0);

    // A list that fits never scrolls.
    store (model, 0, 4, program ("x", 9));
    grid.setMode (1, 9);
    wheel (grid, -1.0f);
    press (grid, 340, 10);
    drag (grid, 340, 200);
    EXPECT_EQ (grid.firstRow, 0);
    EXPECT_EQ (grid.scrollPos, 0);
}

TEST_F (Grid, PaintShowsTheThumbOnlyForListsLongerThanTheGrid)
{
    const auto thumbColumn = [&]
    {
        const auto image = render (grid);
        int dark = 0;
        for (int y = 0; y < grid.getHeight(); ++y)
            if (image.getPixelAt (350 - 32 + 8, y).getAlpha() > 0)
                ++dark;
        return dark;
    };

    EXPECT_GT (thumbColumn(), 200);    // the bar's track
    grid.setMode (1, 23);
    EXPECT_EQ (thumbColumn(), 0);
}

TEST_F (Grid, RowsAreReadAsWholeProgramsWhileABankArrives)
{
    // A receive on another thread rewrites slot 0 of bank 0 whole, under the model's
    // lock, alternating between two programs; every row read is one of them.
    const auto first = program ("AAAAAAAAAAAAAAAA", 3, 1, 1, 0);
    const auto second = program ("BBBBBBBBBBBBBBBB", 4, 0, 1, 1);
    std::atomic<bool> stop { false };
    store (model, 0, 0, first);

    std::thread receiver ([&]
    {
        for (int i = 0; ! stop; ++i)
        {
            const auto& bytes = (i & 1) ? second : first;
            const juce::ScopedLock sl (model.lock);
            auto& slots = model.banks[0]->slots;
            for (int k = 0; k < 1024; ++k)
            {
                slots.set (k, bytes[(size_t) k]);
                if ((k & 127) == 0)
                    std::this_thread::yield();
            }
        }
    });

    int mixed = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const auto row = grid.rowContent (0);
        const bool isFirst = row.name == "AAAAAAAAAAAAAAAA" && row.category == ParDes::categoryName (3)
                              && row.arpeggiatorMark == "(A)" && row.sequencerMark == "S-16";
        const bool isSecond = row.name == "BBBBBBBBBBBBBBBB" && row.category == ParDes::categoryName (4)
                               && row.arpeggiatorMark == "" && row.sequencerMark == "S-32";
        if (! isFirst && ! isSecond)
            ++mixed;

        if ((i & 63) == 0)
            render (grid);
    }

    stop = true;
    receiver.join();
    EXPECT_EQ (mixed, 0);
}
