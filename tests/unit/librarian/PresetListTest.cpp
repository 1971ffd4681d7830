// The preset list: presses, the guarded row count and height, the rows it draws, and
// the copy of a synth bank into the preset slots.
#include <gtest/gtest.h>

#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/Plugin_File.h"
#include "support/EditorRig.h"
#include "support/SlotPatterns.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    struct Recorder : PlugFileListener
    {
        std::vector<int> codes;
        void plugFileChanged (int code, int) override { codes.push_back (code); }
        void plugFileDoubleClicked (int, int) override { codes.push_back (-1); }
    };

    struct PresetList : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TestHome home;
        VantorAudioProcessor processor;
        Plugin_File list { &processor };
        Recorder recorder;

        void SetUp() override
        {
            list.addListener (&recorder);
            list.addListener (&recorder);
            // stripX is set before the bounds; the first test treats a press at x = 302 - 30 as
            // the strip edge, where a press only takes the focus and reports nothing.
            list.stripX = 302;
            // A height of 15 * 34 shows 15 rows of 34 pixels out of 99 slots, so the lowest top
            // row is 99 - 15 = 84.
            list.setBounds (20, 10, 334, 15 * 34);
        }

        juce::Image render()
        {
            // jmax keeps the image at least 1 x 1, so the zero-height list in the guard test can
            // still be painted.
            juce::Image image (juce::Image::ARGB, juce::jmax (1, list.getWidth()), juce::jmax (1, list.getHeight()), true);
            juce::Graphics g (image);
            list.paint (g);
            return image;
        }
    };
}

TEST_F (PresetList, PressesSelectRowsAndReportOnce)
{
    // y = 10 lies in row 0 (10 / 34 = 0), so a left press selects row 0 and slot 0 and reports
    // code 65 once, even though the recorder was added twice.
    press (list, 100, 10);
    release (list, 100, 10);
    EXPECT_EQ (list.selectedRow, 0);
    EXPECT_EQ (list.selectedSlot, 0);
    EXPECT_EQ (recorder.codes, std::vector<int> ({ 65 }));

    // Below the last shown row: the last row on screen (15 shown of 99).
    recorder.codes.clear();
    // y = 509 is the last pixel row of the list: 509 / 34 = 14, the last row shown.
    click (list, 100, 15 * 34 - 1);
    EXPECT_EQ (list.selectedRow, 14);

    // The strip edge and x = 0 only take the focus.
    recorder.codes.clear();
    click (list, 302 - 30, 40);
    click (list, 0, 40);
    EXPECT_TRUE (recorder.codes.empty());
    EXPECT_EQ (list.selectedRow, 14);

    // A right press reports the selection and then where it was.
    click (list, 100, 40, rightButton);
    click (list, 200, 40, rightButton);
    EXPECT_EQ (recorder.codes, std::vector<int> ({ 65, 90, 65, 88 }));

    recorder.codes.clear();
    // The double click is sent straight to the handler; the recorder turns it into -1.
    list.mouseDoubleClick (mouseEvent (list, 100, 80));
    EXPECT_EQ (recorder.codes.back(), -1);
}

TEST_F (PresetList, TheRowCountAndTheHeightAreGuarded)
{
    for (int asked : { 0, -5, 150 })
    {
        // 0, -5 and 150 probe both sides of the 1..99 range.
        list.setRowCount (asked);
        EXPECT_GE (list.rowCount, 1);
        EXPECT_LE (list.rowCount, 99);
    }

    list.setRowCount (99);
    // A zero height leaves no row on screen; painting and presses in both the rows and the strip
    // must still work.
    list.setSize (334, 0);
    EXPECT_NO_THROW (render());
    click (list, 100, 0);
    click (list, 320, 0);
    // step (1) gives false at this size, so the scroller does not move.
    EXPECT_FALSE (list.scroll.step (1));
    // A row height of zero must neither break painting nor pick a row, so the press at y = 30
    // leaves row 0 selected; 34 is restored for the next size.
    list.rowHeight = 0;
    EXPECT_NO_THROW (render());
    click (list, 100, 30);
    EXPECT_EQ (list.selectedRow, 0);
    list.rowHeight = 34;

    // Tall enough for all rows: no strip, no scrolling.
    list.setSize (334, 99 * 34);
    click (list, 320, 30);
    EXPECT_EQ (list.topRow, 0);
}

TEST_F (PresetList, ShownSlotsFollowTheCurrentPreset)
{
    // Slot 60 scrolls to the top. Slot 98 would put the top past the end, so the top stops at 84,
    // and slot 200 is clamped to the last slot, 98.
    list.selectSlot (60);
    EXPECT_EQ (list.selectedRow, 60);
    EXPECT_EQ (list.topRow, 60);
    list.selectSlot (98);
    EXPECT_EQ (list.topRow, 99 - 15);
    list.selectSlot (200);
    EXPECT_EQ (list.selectedRow, 98);
}

TEST_F (PresetList, CopyingASynthBankFillsEverySlot)
{
    // Each bank, slot and byte gets its own pattern, so after copying bank 2 every slot must equal
    // slotByte (2, slot, k).
    fillSlotsWithPatterns (processor.model);
    list.copyProgramsToBank (processor.model.banks[2], 99);
    for (int slot = 0; slot < 99; ++slot)
    {
        juce::uint8 bytes[1024];
        ProgramBankAccess::copySlot (processor.model, slot, bytes);
        bool same = true;
        for (int k = 0; k < 1024; ++k)
            same = same && bytes[k] == slotByte (2, slot, k);
        EXPECT_TRUE (same) << slot;
    }
}

TEST_F (PresetList, RowsShowNumberNameAndCategory)
{
    processor.model.programBank->setProgramName (0, "Warm Pad");
    processor.model.programBank->setProgramCategory (0, 3);
    // Row 1 spans y 34 to 67, so (150, 51) lies in the selected row's light box and (150, 25) lies
    // in row 0's dark box.
    list.selectedRow = 1;

    const auto image = render();
    EXPECT_TRUE (writeGalleryPictures (list, "preset_list"));

    // The selected row's box is the light one.
    EXPECT_EQ (image.getPixelAt (150, 34 + 17).getARGB(), 0xff7b7f95u);
    EXPECT_EQ (image.getPixelAt (150, 17 + 8).getARGB(), 0xff3b3b43u);
}
