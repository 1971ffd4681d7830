// The main window's toolbar commands, program menus, bank view menus, grid events and
// the write dialog, driven through their handlers with the virtual synth connected.
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "mainwindow/BankComp.h"
#include "mainwindow/MainComp.h"
#include "mainwindow/WriteSnd.h"
#include "librarian/FileMan.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

#include <cstring>

using namespace vantortest;

namespace
{
    using Bytes = juce::Array<juce::uint8>;

    // Builds a processor and its editor as a host would, sizes the main window, then settles and
    // clears the synth's logs, so each test reads only what its own steps send.
    struct Window
    {
        Window()
        {
            rig.connect (model);
            // createEditor hands over a raw pointer, which the unique_ptr owns. Being declared
            // after the processor, the editor is destroyed before it.
            editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
            main = dynamic_cast<MainComp*> (editor->getContent());
            main->setSize (1000, 800);
            settle();
            rig.synth.clearLogs();
        }

        // A click's broadcast reaches the window as a message, and what the window sends
        // then is still on its way: both must have arrived before the synth's log is read.
        void settle()   { EXPECT_TRUE (rig.settle()); }

        Bytes editBuffer()
        {
            const juce::ScopedLock sl (model.lock);
            // The copy is taken under model.lock, like every other model read here.
            return model.programBank->editBuffer;
        }

        Bytes slot (int bank, int program)
        {
            const juce::ScopedLock sl (model.lock);
            // A bank's slots are 1024-byte programs laid end to end, so program p starts at p *
            // 1024.
            return Bytes (model.banks[bank]->slots.begin() + program * 1024, 1024);
        }

        void tool (int id)
        {
            // A throwaway button carrying the tool id is passed to qorButChanged as if it had been
            // clicked.
            QorBut button ("tool", id);
            main->qorButChanged (&button);
        }

        std::vector<MidiBytes> sentToSynth()
        {
            // Settles first, so messages still queued on either side are in the log before it is
            // read.
            settle();
            return rig.synth.receivedMessages();
        }

        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        MidiCntrState& model = processor.model;
        std::unique_ptr<VantorAudioProcessorEditor> editor;
        MainComp* main = nullptr;
    };

    Bytes patterned (int seed)
    {
        Bytes b;
        for (int k = 0; k < 1024; ++k)
            b.add ((juce::uint8) ((k * 13 + seed) & 0x7F));
        return b;
    }

    juce::String menuText (const juce::PopupMenu& menu, int itemId)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == itemId)
                return it.getItem().text;
        // This marker for an absent item is what tests compare against to show that an item is
        // missing.
        return "<none>";
    }

    bool menuTicked (const juce::PopupMenu& menu, int itemId)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == itemId)
                return it.getItem().isTicked;
        return false;
    }
}

TEST (MainCommands, EditCopyAndPasteGoThroughTheClipboard)
{
    Window w;
    // With an empty clipboard, the Paste item carries no program name.
    EXPECT_EQ (menuText (w.main->buildEditMenu(), 2), "Paste ");
    w.main->handleEditMenuResult (2);   // empty clipboard: nothing
    EXPECT_FALSE (w.main->clipboardFull);

    w.model.programBank->setEditBuffer (patterned (1));
    // Item 1 copies the edit buffer to the clipboard, and item 2 later pastes it back over a
    // changed edit buffer, without sending MIDI.
    w.main->handleEditMenuResult (1);
    ASSERT_TRUE (w.main->clipboardFull);
    EXPECT_EQ (w.main->clipboard->data, patterned (1));
    EXPECT_EQ (menuText (w.main->buildEditMenu(), 2), "Paste " + w.main->clipboard->getName());
    EXPECT_EQ (menuText (w.main->buildEditMenu(), 1), "Copy Program: " + w.model.programBank->getEditBufferName());

    w.model.programBank->setEditBuffer (patterned (2));
    w.main->handleEditMenuResult (2);
    EXPECT_EQ (w.editBuffer(), patterned (1));
    EXPECT_TRUE (w.sentToSynth().empty());
}

TEST (MainCommands, ToolsWaitWhileTheWriteDialogIsOpenAndATabClosesIt)
{
    Window w;
    // Tool 969 opens the write dialog.
    w.tool (969);
    ASSERT_TRUE (w.main->writeShown);
    ASSERT_NE (w.main->writeDialog, nullptr);

    // While the dialog is open, the BANKS and MIDI tools and showPanel (103, …) are all ignored.
    w.tool (99);   // BANKS
    w.tool (77);   // MIDI
    EXPECT_FALSE (w.main->bankShown);
    EXPECT_FALSE (w.main->setupShown);
    w.main->showPanel (103, true, 0);
    EXPECT_FALSE (w.main->bankShown);

    // A page tab closes the dialog and releases it.
    w.tool (6);    // the FILTERS tab
    EXPECT_FALSE (w.main->writeShown);
    EXPECT_EQ (w.main->writeDialog, nullptr);

    w.tool (99);
    EXPECT_TRUE (w.main->bankShown);
    // Tab 2 hides the bank view again.
    w.tool (2);
    EXPECT_FALSE (w.main->bankShown);

    w.tool (969);
    w.tool (969);  // WRITE again closes it
    EXPECT_FALSE (w.main->writeShown);
}

TEST (MainCommands, RecvAsksTheSynthForItsEditBuffer)
{
    Window w;
    // The synth is given program (3, 30) as its edit buffer before RECV (tool 71).
    w.rig.synth.setEditBuffer (w.rig.synth.program (3, 30));
    w.tool (71);
    const auto sent = w.sentToSynth();
    ASSERT_FALSE (sent.empty());
    // The first message sent is the edit-buffer request.
    EXPECT_EQ (hex (sent.front()), "F0 01 2C 06 F7");

    // The reply arrives asynchronously, so messages are pumped until the model's edit buffer
    // matches the synth's.
    ASSERT_TRUE (pumpUntil ([&] { return std::memcmp (w.editBuffer().begin(), w.rig.synth.program (3, 30).data(), 1024) == 0; }));
}

TEST (MainCommands, CategoryMenuKinds)
{
    Window w;
    w.main->setBankView (true);
    // The last argument is the menu result, and each kind stores result − 1. Kind 86 sets grid
    // filter mode 1 with value 4 (from 5).
    w.main->handleCategoryResult (86, 0, 0, 5);
    EXPECT_EQ (w.main->bankView->grid->mode, 1);
    EXPECT_EQ (w.main->bankView->grid->modeValue, 4);

    // Kind 87 writes 1 (from 2) into edit-buffer byte 377 without sending an NRPN.
    w.main->handleCategoryResult (87, 0, 0, 2);
    EXPECT_EQ (w.model.editBufferByte (377), 1);
    EXPECT_TRUE (w.rig.synth.receivedNrpns().empty());

    // Kind 88 writes 3 (from 4) into byte 377 of bank 1, program 7. Bank 9 is out of range and is
    // ignored.
    w.main->handleCategoryResult (88, 1, 7, 4);
    EXPECT_EQ (w.slot (1, 7)[377], 3);
    w.main->handleCategoryResult (88, 9, 7, 4);   // no such bank: ignored

    w.main->setBankView (false);
    w.main->showWriteDialog (true);
    // Kind 89 sets the write dialog's category to 5 (from 6). A result of 0 leaves it unchanged.
    w.main->handleCategoryResult (89, 0, 0, 6);
    EXPECT_EQ (w.main->writeDialog->display->categoryNumber, 5);
    EXPECT_EQ (w.main->writeDialog->display->categoryText, "Bright Lead");

    w.main->handleCategoryResult (89, 0, 0, 0);   // dismissed
    EXPECT_EQ (w.main->writeDialog->display->categoryNumber, 5);
}

TEST (MainCommands, SendItemsReloadTheEditBufferWithoutMidi)
{
    Window w;
    {
        const juce::ScopedLock sl (w.model.lock);
        w.model.programBank->setSlot (5, patterned (5));
    }
    // Program 5 becomes current, so send item 2 reloads slot 5 into the edit buffer.
    w.processor.setCurrentProgram (5);
    w.model.programBank->setEditBuffer (patterned (9));

    EXPECT_TRUE (menuText (w.main->buildSendMenu(), 2).startsWith ("FX Bank Preset: "));
    w.main->handleSendMenuResult (2);
    EXPECT_EQ (w.editBuffer(), patterned (5));

    w.model.programBank->setEditBuffer (patterned (7));
    // Item 1 leaves the edit buffer as it is (pattern 7), and neither item sends MIDI.
    w.main->handleSendMenuResult (1);
    EXPECT_EQ (w.editBuffer(), patterned (7));
    EXPECT_TRUE (w.sentToSynth().empty());
}

TEST (MainCommands, LocationMenuSelectsOnTheSynth)
{
    Window w;
    w.model.currentBank = 0;
    w.model.currentProgram = 12;

    const auto menu = w.main->buildLocationMenu();
    // User bank items are 100000 + bank index, and 100004 does not exist, so there are four user
    // banks. The current bank 0 is ticked.
    EXPECT_EQ (menuText (menu, 100001), "User Bank 2");
    EXPECT_TRUE (menuTicked (menu, 100000));
    EXPECT_EQ (menuText (menu, 100004), "<none>");

    // Choosing 100002 sets bank 2 but keeps program 12. It sends bank select (CC 0x20 = 2), then
    // program change 0x0C, and the slot's program becomes the edit buffer.
    w.main->handleLocationMenuResult (100002);
    EXPECT_EQ (w.model.currentBank.load(), 2);
    EXPECT_EQ (w.model.currentProgram.load(), 12);
    EXPECT_EQ (hex (w.sentToSynth()), "B0 20 02, C0 0C");
    EXPECT_EQ (w.slot (2, 12), w.editBuffer());

    // A factory bank current: nothing ticked, the factory bank's names.
    w.model.currentBank = 5;
    const auto factory = w.main->buildLocationMenu();
    for (int b = 0; b < 4; ++b)
        EXPECT_FALSE (menuTicked (factory, 100000 + b));
    // With a factory bank current, program items use ids 1000 + program and carry that bank's
    // names.
    EXPECT_EQ (menuText (factory, 1003), w.model.banks[5]->getProgramName (3));

    // A program outside the bank selects program 0.
    w.rig.synth.clearLogs();
    w.model.currentProgram = -1;
    w.main->handleLocationMenuResult (100001);
    EXPECT_EQ (hex (w.sentToSynth()), "B0 20 01, C0 00");
}

TEST (MainCommands, BankButtonSelectsTheSameProgramOfTheNewBank)
{
    Window w;
    w.main->setBankView (true);
    w.model.currentBank = 0;
    w.model.currentProgram = 12;

    // Bank button 3 keeps program 12: CC 0x20 = 3, then program change 0x0C.
    click (*w.main->bankView->bankButtons[3], 5.0f, 5.0f);   // reaches showBankMenu (bankPicked)
    EXPECT_EQ (hex (w.sentToSynth()), "B0 20 03, C0 0C");
    EXPECT_EQ (w.model.currentBank.load(), 3);
    EXPECT_EQ (w.editBuffer(), w.slot (3, 12));

    w.rig.synth.clearLogs();
    // Program 140 is past the bank's end, so program 0 is selected.
    w.model.currentProgram = 140;
    click (*w.main->bankView->bankButtons[1], 5.0f, 5.0f);
    EXPECT_EQ (hex (w.sentToSynth()), "B0 20 01, C0 00");
}

TEST (MainCommands, PresetsActOnTheBankTheGridShows)
{
    Window w;
    w.main->setBankView (true);
    click (*w.main->bankView->bankButtons[1], 5.0f, 5.0f);   // the grid shows U2
    // The presets must act on the shown bank (index 1), not on the model's current bank 6, whose
    // slot 0 must stay untouched.
    w.model.currentBank = 6;                                   // moved by the host meanwhile
    const auto untouched = w.slot (6, 0);

    EXPECT_EQ (menuText (w.main->buildPresetsMenu(), 99), "Initialize User Program Bank 2");
    // Result 102 fills bank 1 with what loadFactoryBank (2) produces.
    w.main->handlePresetsMenuResult (102);
    Bank_Program factory ("f");
    factory.loadFactoryBank (2);
    {
        const juce::ScopedLock sl (w.model.lock);
        EXPECT_EQ (w.model.banks[1]->slots, factory.slots);
    }
    EXPECT_EQ (w.slot (6, 0), untouched);

    // Result 99 resets bank 1 to what initBank (false) produces.
    w.main->handlePresetsMenuResult (99);
    Bank_Program initial ("i");
    initial.initBank (false);
    {
        const juce::ScopedLock sl (w.model.lock);
        EXPECT_EQ (w.model.banks[1]->slots, initial.slots);
    }

    // A factory bank shown: no initialise item, and the item does nothing.
    click (*w.main->bankView->bankButtons[5], 5.0f, 5.0f);
    EXPECT_EQ (menuText (w.main->buildPresetsMenu(), 99), "<none>");
    const auto factorySlot = w.slot (5, 0);
    w.main->handlePresetsMenuResult (99);
    EXPECT_EQ (w.slot (5, 0), factorySlot);
}

TEST (MainCommands, GridClicksSelectLoadLocallyAndCopyTheRow)
{
    Window w;
    w.main->setBankView (true);
    auto& grid = *w.main->bankView->grid;
    {
        const juce::ScopedLock sl (w.model.lock);
        w.model.banks[2]->setSlot (7, patterned (27));
    }

    // With the local-load switch on, a pick reloads the pages and sends nothing.
    w.main->showBankMenu (localLoadToggled);
    ASSERT_TRUE (w.model.localLoad.load());
    grid.pickedBank = 2;
    grid.pickedProgram = 7;
    grid.changeCode = QorGrid::rowPicked;
    // With local load on, a picked row copies bank 2, program 7 into the edit buffer.
    w.main->handleBankGridClick (grid);
    EXPECT_EQ (w.editBuffer(), patterned (27));
    EXPECT_TRUE (w.sentToSynth().empty());

    // A right click on another row makes it current; "Copy Program: " copies that row.
    w.model.programBank->setEditBuffer (patterned (1));
    grid.pickedBank = 2;
    grid.pickedProgram = 7;
    grid.changeCode = QorGrid::nameMenu;
    // A name-menu click only makes row 7 current and leaves the edit buffer as it was.
    w.main->handleBankGridClick (grid);
    EXPECT_EQ (w.model.currentProgram.load(), 7);
    EXPECT_EQ (w.editBuffer(), patterned (1));
    EXPECT_EQ (menuText (w.main->buildGridMenu (2, 7), 1), "Copy Program: " + w.model.banks[2]->getProgramName (7));
    // Grid menu item 1 copies that row's slot, not the edit buffer, to the clipboard.
    w.main->handleGridMenuResult (1, 2, 7);
    EXPECT_EQ (w.main->clipboard->data, patterned (27));

    // Item 2 pastes the clipboard into bank 0, program 3.
    w.main->handleGridMenuResult (2, 0, 3);
    EXPECT_EQ (w.slot (0, 3), patterned (27));

    // Without local load a pick selects on the synth.
    w.main->showBankMenu (localLoadToggled);
    grid.changeCode = QorGrid::rowPicked;
    grid.pickedBank = 1;
    grid.pickedProgram = 4;
    w.rig.synth.clearLogs();
    w.main->handleBankGridClick (grid);
    // With local load off, the same pick sends bank select 1 and program change 4.
    EXPECT_EQ (hex (w.sentToSynth()), "B0 20 01, C0 04");
}

TEST (MainCommands, BankViewTakesThePagesPlaceAboveTheKeyboard)
{
    Window w;
    w.main->setBankView (true);
    // The window's size, and the keyboard's scale with it, follow the screen the test
    // runs on (none, or a virtual display of any size).
    const auto window = w.main->getLocalBounds();
    const int bar = w.main->barHeight();
    const float s = w.model.keyboardScale;
    // The bank view fills the space between the bar and the keyboard. For example, height 800, bar
    // 40 and scale 1.0 give h = 740, and the grid is 46 × ((740 − 60) / 46) = 46 × 14 = 644 high.
    const int h = (int) ((float) (window.getHeight() - bar) - 20.0f * s);

    EXPECT_EQ (w.main->bankView->getBounds(), juce::Rectangle<int> (0, bar, window.getWidth(), h));
    EXPECT_EQ (w.main->bankView->grid->getHeight(), 46 * ((h - 60) / 46));
    EXPECT_EQ (w.main->keyboard->getY(), w.main->bankView->getBottom());
    EXPECT_TRUE (w.main->bankView->isVisible());

    w.main->setBankView (false);
    EXPECT_FALSE (w.main->bankView->isVisible());
}

// The grid is laid out before it scrolls to the current program, so even the first
// opening shows it with every row of the grid filled: a high program on the last page.
// A picture of the first opening at program 95 goes into gallery/ for a person to look at.
TEST (MainCommands, BankViewOpensScrolledToTheCurrentProgramWithTheGridFull)
{
    struct Case { int program, firstRow; };   // a first row of -1: as many rows from the end as are shown
    const Case cases[] = { { 95, -1 }, { 98, -1 }, { 10, 10 }, { 0, 0 } };

    for (const auto& c : cases)
    {
        Window w;
        w.model.currentProgram = c.program;
        w.main->setBankView (true);
        const auto& grid = *w.main->bankView->grid;
        const int shown = grid.getHeight() / BankComp::rowHeight;
        ASSERT_GT (shown, 10);
        // For program 95, the first row is 99 − shown. For example, 14 rows shown give rows 85 to
        // 98, so the last page is full, while program 10 starts at row 10.
        EXPECT_EQ (grid.firstRow, c.firstRow < 0 ? 99 - shown : c.firstRow) << c.program;
        EXPECT_EQ (grid.scrollPos, grid.firstRow) << c.program;
        EXPECT_EQ (grid.selectedRow, c.program);

        if (c.program == 95)
        {
            w.main->showPanel (102, false, 0);   // the first opening's About panel
            EXPECT_TRUE (writeGalleryPictures (*w.editor, "bank_view_first_opening"));
        }
    }
}

TEST (MainCommands, WriteStoresTheEditBufferIntoTheChosenSlotHereAndOnTheSynth)
{
    Window w;
    w.model.programBank->setEditBuffer (patterned (40));
    // The current program is in factory bank 5, and the write dialog aims at it first.
    w.model.currentBank = 5;     // a factory program is current
    w.model.currentProgram = 3;
    w.main->showWriteDialog (true);
    auto* dialog = w.main->writeDialog.get();

    // A factory slot takes no write: the dialog stays.
    w.main->qorButChanged (dialog->writeButton.get());
    EXPECT_TRUE (w.main->writeShown);
    EXPECT_TRUE (w.sentToSynth().empty());

    dialog->openRenameBox();
    dialog->renameBox->editor->setText ("Pads");
    click (*dialog->renameBox->okButton, 5.0f, 5.0f);
    // The category result 25 is stored as 24 at byte 377.
    w.main->handleCategoryResult (89, 0, 0, 25);   // "Pads"
    dialog->grid->pickedBank = 1;
    dialog->grid->pickedProgram = 20;
    // The grid's change callback is called directly to make bank 1, program 20 the target.
    dialog->changeListenerCallback (dialog->grid.get());

    w.main->qorButChanged (dialog->writeButton.get());
    EXPECT_FALSE (w.main->writeShown);
    EXPECT_EQ (w.main->writeDialog, nullptr);
    EXPECT_EQ (w.model.currentBank.load(), 1);
    EXPECT_EQ (w.model.currentProgram.load(), 20);

    auto expected = patterned (40);
    // The name is padded with spaces to 16 characters and stored in bytes 378 to 393.
    expected.set (377, 24);
    for (int i = 0; i < 16; ++i)
        expected.set (378 + i, (juce::uint8) juce::String ("Pads            ")[i]);
    EXPECT_EQ (w.slot (1, 20), expected);

    w.settle();
    // The synth's own copy of bank 1, program 20 matches the stored one after settling.
    const auto onSynth = w.rig.synth.program (1, 20);
    EXPECT_EQ (Bytes (onSynth.data(), 1024), expected);

    EXPECT_EQ (w.main->keyboard->getStatusText(), MainComp::onLineText);

    // CANCEL changes nothing.
    w.main->showWriteDialog (true);
    // CANCEL closes the dialog and leaves the current program at 20.
    w.main->qorButChanged (w.main->writeDialog->cancelButton.get());
    EXPECT_FALSE (w.main->writeShown);
    EXPECT_EQ (w.model.currentProgram.load(), 20);
}

TEST (MainCommands, WriteWithNoOutputStoresHereAndSaysTheSynthDidNotGetIt)
{
    TestHome home;
    // No rig is connected here, so the write has no MIDI output.
    VantorAudioProcessor processor;   // no synth connected
    std::unique_ptr<VantorAudioProcessorEditor> editor (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
    auto& main = *dynamic_cast<MainComp*> (editor->getContent());
    auto& model = processor.model;
    model.programBank->setEditBuffer (patterned (41));

    main.showWriteDialog (true);
    auto& dialog = *main.writeDialog;
    dialog.grid->pickedBank = 2;
    dialog.grid->pickedProgram = 7;
    dialog.changeListenerCallback (dialog.grid.get());
    main.qorButChanged (dialog.writeButton.get());

    EXPECT_FALSE (main.writeShown);
    // The lock is held to the end of the test, covering both checks.
    const juce::ScopedLock sl (model.lock);
    // Byte 100 of bank 2, program 7 shows that the stored copy was made even without output.
    EXPECT_EQ (Bytes (model.banks[2]->slots.begin() + 7 * 1024, 1024)[100], patterned (41)[100]);
    EXPECT_EQ (main.keyboard->getStatusText(), MainComp::notSentNoOutputText);
}

TEST (MainCommands, ABankFileOfMoreThan99DumpsFillsOneBankOnly)
{
    Window w;
    Bank_Program source ("s");
    for (int s = 0; s < 99; ++s)
        source.setSlot (s, patterned (s));
    // The file holds 99 dumps for bank 0, plus a 100th dump appended after them.
    auto dumps = FileMan::bankFileBytes (source, 0);
    dumps.addArray (FileMan::programDumpBytes (0, 0, patterned (200)));   // a 100th dump

    const auto file = w.home.root().getChildFile ("big.syx");
    ASSERT_TRUE (FileMan::writeFile (file, dumps));
    ASSERT_TRUE (w.main->fileMan->readProgramBankFile (file));
    // Bank 3, slot 0 is saved, to show later that the extra dump did not spill into the next bank.
    const auto nextBank = w.slot (3, 0);
    // Only the dumps for one bank are imported into bank 2, filling slots 0 to 98.
    w.main->importBankDumps (2, w.main->fileMan->dumpsForOneBank());

    for (int s = 0; s < 99; ++s)
        EXPECT_EQ (w.slot (2, s), patterned (s)) << s;
    EXPECT_EQ (w.slot (3, 0), nextBank);
}
