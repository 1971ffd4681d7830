// The bank view and the write dialog as components: arrangement, what their buttons and
// grids report, the rename box, and pictures of both.
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "core/programs/DSI_Program.h"
#include "mainwindow/BankComp.h"
#include "mainwindow/WriteSnd.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    juce::File pictureFolder()
    {
        // Pictures go to a gallery folder beside the test executable, which is created when it is
        // missing.
        auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getParentDirectory().getChildFile ("gallery");
        folder.createDirectory();
        return folder;
    }

    void writePicture (juce::Component& c, const juce::String& name, float zoom)
    {
        // The snapshot includes the children; a zoom of 0.5 gives a picture of half the size.
        auto image = c.createComponentSnapshot (c.getLocalBounds(), true, zoom);
        const auto file = pictureFolder().getChildFile (name);
        // JUCE's FileOutputStream appends to an existing file, so the old picture is deleted
        // first; otherwise it would leave its bytes behind the new one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // ASSERT_TRUE in a void helper ends only the helper, not the test that called it.
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    void clickButton (QorBut& b)   { click (b, 5.0f, 5.0f); }

    // Each pair is an offset within a slot's 1024-byte block and a value. For example, slot 57 at
    // offset 377 is index 57 * 1024 + 377 = 58745. The writes are made under the model's lock.
    void setSlotBytes (MidiCntrState& model, int bank, int slot, std::initializer_list<std::pair<int, int>> bytes)
    {
        const juce::ScopedLock sl (model.lock);
        for (auto [at, value] : bytes)
            model.banks[bank]->slots.set (slot * 1024 + at, (juce::uint8) value);
    }
}

TEST (BankView, ArrangesItsChildrenForTheHeightItGets)
{
    TestHome home;
    MidiCntrState model;
    BankComp view (&model);

    for (int height : { 500, 700, 106, 40 })
    {
        // Rows of 46 pixels fill what is left after 60: height 500 gives (440) / 46 = 9 rows, 106
        // gives 1, and 40 gives a negative count clamped to 0, with OK at y = 38.
        const int rows = juce::jmax (0, (height - 60) / 46);
        EXPECT_EQ (view.arrange (height), rows) << height;
        EXPECT_EQ (view.grid->getBounds(), juce::Rectangle<int> (202, 50, 350, 46 * rows)) << height;
        EXPECT_EQ (view.okButton->getPosition(), juce::Point<int> (816, 46 * rows + 38)) << height;
    }

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (view.bankButtons[(size_t) i]->getBounds(), juce::Rectangle<int> (102, 50 + 36 * i, 70, 18));
    EXPECT_EQ (view.fileButton->getPosition(), juce::Point<int> (202, 20));
    EXPECT_EQ (view.midiButton->getPosition(), juce::Point<int> (280, 20));
    EXPECT_EQ (view.presetsButton->getPosition(), juce::Point<int> (358, 20));
    EXPECT_EQ (view.led->getPosition(), juce::Point<int> (446, 26));

    // The index runs c + 4 * k: four columns 78 apart and seven rows 36 apart, so button 5 sits at
    // (660, 86).
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ (view.categoryButtons[(size_t) (c + 4 * k)]->getPosition(), juce::Point<int> (582 + 78 * c, 50 + 36 * k));

    // Of the 28 category buttons, only indices 0 to 25 carry names and are shown; 26 and 27 stay
    // hidden.
    EXPECT_EQ (view.categoryButtons[0]->getText(), "-----");
    EXPECT_EQ (view.categoryButtons[1]->getText(), "Keys");
    EXPECT_EQ (view.categoryButtons[25]->getText(), "Arpeggiator");
    EXPECT_TRUE (view.categoryButtons[25]->isVisible());
    EXPECT_FALSE (view.categoryButtons[26]->isVisible());
    EXPECT_FALSE (view.categoryButtons[27]->isVisible());
    EXPECT_EQ (view.bankButtons[4]->getText(), "BANK F1");
    EXPECT_EQ (view.presetsButton->getCommandId(), 6);
}

TEST (BankView, ButtonsReportTheirCodesAndCategoriesSwitchTheGrid)
{
    TestHome home;
    MidiCntrState model;
    BankComp view (&model);
    view.arrange (600);
    // The counter counts the view's change broadcasts; deliver returns how many arrived since the
    // last call.
    ChangeCounter heard (view);

    // A category button switches the grid to mode 1 with that category and broadcasts nothing.
    clickButton (*view.categoryButtons[5]);
    EXPECT_EQ (heard.deliver(), 0);
    EXPECT_EQ (view.grid->mode, 1);
    EXPECT_EQ (view.grid->modeValue, 5);

    // A bank button switches the grid to mode 0 on that bank, reports bankPicked, and records
    // itself as lastSender.
    clickButton (*view.bankButtons[6]);
    EXPECT_EQ (heard.deliver(), 1);
    EXPECT_EQ (view.resultCode, bankPicked);
    EXPECT_EQ (view.grid->mode, 0);
    EXPECT_EQ (view.grid->modeValue, 6);
    EXPECT_EQ (view.lastSender, view.bankButtons[6].get());

    const std::pair<QorBut*, int> buttons[] = { { view.fileButton.get(), bankFileMenu },
                                                { view.midiButton.get(), bankMidiMenu },
                                                { view.presetsButton.get(), presetsMenu } };
    for (auto [button, code] : buttons)
    {
        clickButton (*button);
        EXPECT_EQ (heard.deliver(), 1) << code;
        EXPECT_EQ (view.resultCode, code);
    }

    click (*view.led, 5.0f, 5.0f);
    // The LED's message is queued, so it is dispatched before the view can pass its code on.
    view.led->dispatchPendingMessages();
    EXPECT_EQ (heard.deliver(), 1);
    EXPECT_EQ (view.resultCode, localLoadToggled);
}

TEST (BankView, ARightOrControlClickFromTheCategoryColumnOnAsksForTheCategoryMenu)
{
    TestHome home;
    MidiCntrState model;
    BankComp view (&model);
    view.arrange (600);
    ChangeCounter heard (*view.grid);

    struct Case { float x; juce::ModifierKeys mods; int code; };
    // From x = 150 on, a right or control-left press asks for the category menu, and below 150 for
    // the name menu. A plain left press picks the row. y = 100 falls in row 2 with the grid's
    // 46-pixel rows.
    const Case cases[] = {
        { 170.0f, rightButton,    QorGrid::categoryMenu },
        { 150.0f, ctrlLeftButton, QorGrid::categoryMenu },
        { 300.0f, rightButton,    QorGrid::categoryMenu },
        { 149.0f, rightButton,    QorGrid::nameMenu },
        {  20.0f, ctrlLeftButton, QorGrid::nameMenu },
        { 170.0f, leftButton,     QorGrid::rowPicked },
    };

    for (const auto& c : cases)
    {
        press (*view.grid, c.x, 100.0f, c.mods);
        // At least one broadcast is expected, not exactly one, since a press may send more than
        // one.
        EXPECT_GE (heard.deliver(), 1) << c.x;
        EXPECT_EQ (view.grid->changeCode, c.code) << c.x;
        EXPECT_EQ (view.grid->pickedProgram, 2) << c.x;
    }
}

TEST (BankView, ShowsItsPanelPictureBelowTheCategoryButtons)
{
    TestHome home;
    MidiCntrState model;
    BankComp view (&model);
    view.setBounds (0, 0, 1000, 560);
    view.arrange (560);
    ASSERT_EQ (view.panelImage.getBounds(), juce::Rectangle<int> (0, 0, 464, 84));

    const auto image = render (view);
    const juce::Colour backdrop (0xff141414);
    int drawn = 0;
    // The window is 278 x 50 pixels under the category buttons; more than a tenth of them must
    // differ from the backdrop for the panel picture to count as drawn.
    for (int y = 350; y < 400; ++y)
        for (int x = 596; x < 874; ++x)
            drawn += image.getPixelAt (x, y) != backdrop ? 1 : 0;
    EXPECT_GT (drawn, 278 * 50 / 10);
}

TEST (WriteDialog, OpensOnTheCurrentSlotWithTheEditBuffersNameAndCategory)
{
    TestHome home;
    MidiCntrState model;
    DSI_Program edit;
    // The edit buffer gets category 4 and a name and is written back, so the dialog reads them
    // from the model.
    edit.copyData (model.programBank->editBuffer);
    edit.data.set (377, 4);
    edit.setName ("Edit Lead");
    model.programBank->setEditBuffer (edit.data);
    // Slot 57 of bank 2 holds category 12 and three set bytes, so a category of 4 in the display
    // can only come from the edit buffer.
    setSlotBytes (model, 2, 57, { { 377, 12 }, { 283, 1 }, { 417, 1 }, { 414, 1 } });
    model.currentBank = 2;
    model.currentProgram = 57;

    WriteSnd dialog (&model);
    dialog.layout (54, 1000, 600);

    // Bank 2 shows as U3 and program 57 as the one-based 58.
    EXPECT_EQ (dialog.display->locationText, "U3 P 58");
    // The category shown is the one WRITE stores: the edit buffer's, not the slot's.
    EXPECT_EQ (dialog.display->categoryNumber, 4);
    EXPECT_EQ (dialog.display->categoryText, "Soft Lead");
    EXPECT_EQ (dialog.display->sequencerText, "(A)");
    EXPECT_EQ (dialog.display->arpeggiatorText, "S-32");
    EXPECT_EQ (dialog.display->nameText.trimEnd(), "Edit Lead");
    EXPECT_EQ (dialog.grid->mode, 0);
    EXPECT_EQ (dialog.grid->modeValue, 2);
    EXPECT_EQ (dialog.grid->selectedRow, 57);
    EXPECT_EQ (dialog.grid->firstRow, 57);
    EXPECT_TRUE (dialog.hasUserTarget());

    // Layout: a 600-high dialog shows 11 rows; the buttons sit under the grid.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (0, 54, 1000, 600));
    // A grid 506 high holds 11 rows of 46 and starts 20 below the dialog's top at 54; the buttons
    // follow it at y = 526 and 562.
    EXPECT_EQ (dialog.grid->getBounds(), juce::Rectangle<int> (202, 74, 350, 506));
    EXPECT_EQ (dialog.cancelButton->getPosition(), juce::Point<int> (582, 526));
    EXPECT_EQ (dialog.writeButton->getPosition(), juce::Point<int> (582, 562));
    EXPECT_EQ (dialog.display->getBounds(), juce::Rectangle<int> (202, 18, 216, 46));
    // A height of 125 leaves no room for even one row.
    EXPECT_EQ (WriteSnd::gridHeightFor (125), 0);

    // The fourth bank button shows bank 3; the target changes only with a row click.
    clickButton (*dialog.bankButtons[3]);
    EXPECT_EQ (dialog.grid->modeValue, 3);
    EXPECT_EQ (dialog.display->locationText, "U3 P 58");
    dialog.grid->pickedBank = 3;
    dialog.grid->pickedProgram = 9;
    dialog.changeListenerCallback (dialog.grid.get());
    EXPECT_EQ (dialog.display->locationText, "U4 P 10");

    // An edit buffer's category above the last is written as the last, and shown so.
    model.setEditBufferByte (377, 40);
    WriteSnd another (&model);
    EXPECT_EQ (another.display->categoryNumber, 25);
    EXPECT_EQ (another.display->categoryText, "Arpeggiator");
}

TEST (WriteDialog, ASlotOutsideTheBanksOpensAsAnEmptySlotOfBankZero)
{
    TestHome home;
    MidiCntrState model;
    // Giving slot 0 of bank 0 a category makes a fallback to that slot differ from "- Not Assigned
    // -".
    setSlotBytes (model, 0, 0, { { 377, 9 }, { 283, 1 } });

    for (auto [bank, program] : { std::pair { 11, 3 }, std::pair { -1, -1 }, std::pair { 5, 140 } })
    {
        model.currentBank = bank;
        model.currentProgram = program;
        WriteSnd dialog (&model);

        // Banks outside 0..7 show bank 0. Programs outside 0..98 select no row, show no category,
        // sequencer or arpeggiator text, and give no user target. Bank 5 with program 140 keeps
        // bank 5.
        const int shownBank = juce::isPositiveAndBelow (bank, 8) ? bank : 0;
        EXPECT_EQ (dialog.grid->modeValue, shownBank) << bank;
        if (program < 0 || program > 98)
        {
            EXPECT_EQ (dialog.grid->selectedRow, -1);
            EXPECT_EQ (dialog.display->categoryText, "- Not Assigned -");
            EXPECT_TRUE (dialog.display->sequencerText.isEmpty());
            EXPECT_TRUE (dialog.display->arpeggiatorText.isEmpty());
            EXPECT_FALSE (dialog.hasUserTarget());
        }
    }

    // A factory bank is no target until a user bank's row is chosen.
    model.currentBank = 5;
    model.currentProgram = 3;
    WriteSnd dialog (&model);
    EXPECT_FALSE (dialog.hasUserTarget());
    dialog.grid->pickedBank = 1;
    dialog.grid->pickedProgram = 3;
    dialog.changeListenerCallback (dialog.grid.get());
    EXPECT_TRUE (dialog.hasUserTarget());
}

TEST (WriteDialog, RenameBoxTakesSixteenCharactersPaddedAndCancelKeepsTheName)
{
    TestHome home;
    MidiCntrState model;
    WriteSnd dialog (&model);
    dialog.layout (54, 1000, 600);
    const auto before = dialog.display->nameText;

    // Opening the box sets renaming and places the box at (274, 28, 180, 50) for this layout.
    dialog.openRenameBox();
    ASSERT_NE (dialog.renameBox, nullptr);
    EXPECT_TRUE (dialog.renaming);
    EXPECT_EQ (dialog.renameBox->getBounds(), juce::Rectangle<int> (274, 28, 180, 50));
    dialog.renameBox->editor->setText ("Pads");
    // Cancel destroys the box and clears renaming, leaving the shown name as it was.
    clickButton (*dialog.renameBox->cancelButton);
    EXPECT_EQ (dialog.renameBox, nullptr);
    EXPECT_FALSE (dialog.renaming);
    EXPECT_EQ (dialog.display->nameText, before);

    dialog.openRenameBox();
    dialog.renameBox->editor->setText ("Pads");
    clickButton (*dialog.renameBox->okButton);
    // OK pads the name with spaces to 16 characters for writing, while the display shows it
    // without the padding.
    EXPECT_EQ (dialog.name, "Pads            ");
    EXPECT_EQ (dialog.display->nameText, "Pads");
    EXPECT_EQ (dialog.nameToWrite(), "Pads            ");
    EXPECT_EQ (dialog.renameBox, nullptr);
}

TEST (BankViewPictures, BankViewAndWriteDialogAtFullAndHalfZoom)
{
    TestHome home;
    MidiCntrState model;
    model.currentBank = 1;
    model.currentProgram = 4;

    BankComp view (&model);
    view.setBounds (0, 0, 1000, 560);
    view.arrange (560);
    // The grid shows bank 1 with row 2 selected, so the pictures include a selection.
    view.grid->setMode (0, 1);
    view.grid->selectedRow = 2;
    writePicture (view, "bank_view.png", 1.0f);
    writePicture (view, "bank_view_half.png", 0.5f);

    WriteSnd dialog (&model);
    dialog.layout (0, 1000, 560);
    // The rename box is open so that the write pictures include it.
    dialog.openRenameBox();
    writePicture (dialog, "write_dialog.png", 1.0f);
    writePicture (dialog, "write_dialog_half.png", 0.5f);
}
