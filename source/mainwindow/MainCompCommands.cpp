// MainComp: the page bar's tool commands, the program clipboard, the category menu
// and the write dialog.

#include "MainComp.h"

#include "BankComp.h"
#include "WriteSnd.h"
#include "controls/ParDes.h"
#include "core/files/SettingsBlock.h"
#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/FileMan.h"

namespace
{
    // Offset of the category value in a program's bytes. writeProgram stores it there, and kind 87
    // passes it to the processor. There are 26 categories, offered as menu ids 1..26.
    constexpr int categoryByte = 377;
    constexpr int numCategories = 26;

    // Command ids of the page bar's tool buttons; qorButChanged sends any of them to
    // handleToolCommand.
    enum ToolId
    {
        banksTool = 99, fileTool = 75, editTool = 73, midiTool = 77,
        hostTool = 729, sendTool = 701, recvTool = 71, writeTool = 969
    };

    bool isToolId (int id)
    {
        for (int t : { banksTool, fileTool, editTool, midiTool, hostTool, sendTool, recvTool, writeTool })
            if (id == t)
                return true;
        return false;
    }

    // Page tab ids, the same ones handleEditMenuResult shows. A click on one closes the bank view
    // and the write dialog.
    bool isPageTabId (int id)
    {
        for (int t : { 2, 6, 9, 10, 11, 1 })
            if (id == t)
                return true;
        return false;
    }

    juce::PopupMenu::Options menuAt (juce::Component* target)
    {
        auto options = juce::PopupMenu::Options();
        return target != nullptr ? options.withTargetComponent (target) : options.withMousePosition();
    }
}

//==============================================================================
juce::Array<juce::uint8> MainComp::editBufferProgram() const
{
    // Always returns exactly slotBytes bytes. The array starts zero-filled and takes the edit
    // buffer's leading bytes under the lock. A shorter buffer leaves a zero tail, and a longer one
    // is cut.
    juce::Array<juce::uint8> program;
    program.insertMultiple (0, 0, Bank_Program::slotBytes);
    const juce::ScopedLock sl (model.lock);
    const auto& edit = model.programBank->editBuffer;
    for (int k = 0; k < juce::jmin (edit.size(), Bank_Program::slotBytes); ++k)
        program.set (k, edit.getUnchecked (k));
    return program;
}

juce::Array<juce::uint8> MainComp::slotProgram (int bank, int program) const
{
    juce::Array<juce::uint8> bytes;
    // Returns nothing for an unknown bank or a negative program. Otherwise it returns up to
    // slotBytes from offset program * slotBytes. For example, with 1000 slot bytes and 400 per
    // slot, program 2 gives 200 bytes, and program 3 gives none.
    if (! juce::isPositiveAndBelow (bank, model.banks.size()) || program < 0)
        return bytes;

    const juce::ScopedLock sl (model.lock);
    const auto& slots = model.banks[bank]->slots;
    const int from = program * Bank_Program::slotBytes;
    const int count = juce::jlimit (0, Bank_Program::slotBytes, slots.size() - from);
    if (count > 0)
        bytes.addArray (slots.begin() + from, count);
    return bytes;
}

void MainComp::replaceEditBuffer (const juce::Array<juce::uint8>& program)
{
    {
        // The buffer is replaced under the lock, but the state code is posted after the lock is
        // released.
        const juce::ScopedLock sl (model.lock);
        model.programBank->setEditBuffer (program);
    }
    model.postStateCode ((int) StateCodes::editBufferReplaced);
}

juce::String MainComp::editBufferName() const
{
    const juce::ScopedLock sl (model.lock);
    return model.programBank->getEditBufferName();
}

//==============================================================================
void MainComp::qorButChanged (QorBut* sender)
{
    if (sender == nullptr)
        return;

    const int id = sender->getCommandId();

    // Tool ids go to handleToolCommand, except from the write dialog's own write and cancel
    // buttons. Those two always reach the write-dialog branch, whatever their command id.
    if (isToolId (id) && (writeDialog == nullptr || (sender != writeDialog->writeButton.get()
                                                       && sender != writeDialog->cancelButton.get())))
    {
        handleToolCommand (id, sender);
        return;
    }

    if (writeShown && writeDialog != nullptr)
    {
        if (sender == writeDialog->writeButton.get())
        {
            writeProgram();
            return;
        }
        if (sender == writeDialog->cancelButton.get())
        {
            showWriteDialog (false);
            return;
        }
    }

    // The veil's cancel button counts only while a transfer runs.
    if (model.transferRunning && progressVeil != nullptr && sender == &progressVeil->getCancelButton())
    {
        cancelBankTransfer();
        return;
    }

    if (bankShown && bankView != nullptr && sender == bankView->okButton.get())
    {
        // While the write dialog is open, the bank view's OK button is ignored.
        if (! writeShown)
            setBankView (false);
        return;
    }

    if (isPageTabId (id))
    {
        if (bankShown)
            setBankView (false);
        if (writeShown)
            showWriteDialog (false);
    }
}

void MainComp::handleToolCommand (int id, QorBut* sender)
{
    switch (id)
    {
        case banksTool:
            // The bank view and the panel opened with 104 do not toggle while the write dialog is
            // shown.
            if (! writeShown)
                setBankView (! bankShown);
            break;
        case midiTool:
            if (! writeShown)
                showPanel (104, ! setupShown, 0);
            break;
        case writeTool:
            showWriteDialog (! writeShown);
            break;
        case recvTool:
            // Requests a dump from the synth with the arguments 6, 0, 0.
            model.sendDumpRequest (6, 0, 0);
            break;
        case fileTool:
            ParDes::showMenuAsync (buildFileMenu(), menuAt (sender), makeMenuHandler (&MainComp::handleFileMenuResult));
            break;
        case editTool:
            ParDes::showMenuAsync (buildEditMenu(), menuAt (sender), makeMenuHandler (&MainComp::handleEditMenuResult));
            break;
        case sendTool:
            ParDes::showMenuAsync (buildSendMenu(), menuAt (sender), makeMenuHandler (&MainComp::handleSendMenuResult));
            break;
        default:
            break;
    }
}

// Wraps a member function in a menu callback that checks the SafePointer first, since menus return
// asynchronously. A dismissed menu passes id 0, which every handler here ignores.
std::function<void (int)> MainComp::makeMenuHandler (void (MainComp::*handler) (int))
{
    juce::Component::SafePointer<MainComp> self (this);
    return [self, handler] (int itemId)
    {
        if (self != nullptr)
            (self.getComponent()->*handler) (itemId);
    };
}

//==============================================================================
juce::PopupMenu MainComp::buildFileMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, "Load Single Program");
    // The edit buffer's name is read when the menu is built, not when the item is picked.
    menu.addItem (2, "Save " + editBufferName());
    menu.addSeparator();
    menu.addItem (3, "About");
    return menu;
}

void MainComp::handleFileMenuResult (int itemId)
{
    switch (itemId)
    {
        case 1:
        {
            juce::Component::SafePointer<MainComp> self (this);
            fileMan->loadSingleProgram ([self] (bool read)
            {
                // A program file that was read replaces the edit buffer, which posts
                // editBufferReplaced.
                if (self != nullptr && read)
                    self->replaceEditBuffer (self->fileMan->program->data);
            });
            break;
        }
        case 2:
            saveProgramToFile (editBufferProgram(), editBufferName());
            break;
        case 3:
            showPanel (102, ! aboutAutoShow, 0);
            break;
        default:
            break;
    }
}

void MainComp::saveProgramToFile (const juce::Array<juce::uint8>& program, const juce::String& name)
{
    juce::Component::SafePointer<MainComp> self (this);
    // The program is turned into file bytes before the dialog opens. The callback reports only a
    // failed write.
    fileMan->saveProgramFile (FileMan::programFileBytes (program), name, [self] (bool)
    {
        if (self != nullptr)
            self->reportFailedWrite();
    });
}

void MainComp::reportFailedWrite()
{
    // Silent when there is no fileMan or the last write succeeded. The warning names the chosen
    // file and whether an older file existed there.
    if (fileMan == nullptr || ! fileMan->lastWriteFailed)
        return;

    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "File not saved",
                                            FileMan::notSavedText (fileMan->chosenFile, fileMan->lastWriteHadOldFile));
}

juce::PopupMenu MainComp::buildEditMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, "Copy Program: " + editBufferName());
    // The paste label carries the clipboard's name only when the clipboard holds a program.
    menu.addItem (2, "Paste " + (clipboardFull && clipboard != nullptr ? clipboard->getName() : juce::String()));
    menu.addSeparator();

    juce::PopupMenu pages;
    // Ids 101..106 index the pages table in handleEditMenuResult, in this order.
    pages.addItem (101, "OSCILLATORS            [1] ");
    pages.addItem (102, "FILTERS                [2] ");
    pages.addItem (103, "DELAY / LFO              [3] ");
    pages.addItem (104, "MODULATION           [4] ");
    pages.addItem (105, "SEQUENCER                         [5] ");
    pages.addItem (106, "SLIDERS     [6] ");
    menu.addSubMenu ("Voice Parameters ", pages);
    return menu;
}

void MainComp::handleEditMenuResult (int itemId)
{
    // Maps menu order to page ids: item 101 shows page 2 and item 106 shows page 1.
    static constexpr int pages[] = { 2, 6, 9, 10, 11, 1 };

    if (itemId == 1)
        copyProgram();
    else if (itemId == 2)
        pasteProgram (false, 0, 0);
    else if (itemId >= 101 && itemId <= 106)
        showPage (pages[itemId - 101]);
}

juce::PopupMenu MainComp::buildSendMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, "Current Preset: " + editBufferName());

    // Uses the host's current program as the slot, and reads its name under the lock.
    const int slot = processor->getCurrentProgram();
    juce::String slotName;
    {
        const juce::ScopedLock sl (model.lock);
        slotName = model.programBank->getProgramName (slot);
    }
    menu.addItem (2, "FX Bank Preset: " + slotName);
    return menu;
}

void MainComp::handleSendMenuResult (int itemId)
{
    if (itemId == 1)
    {
        // Writes the edit buffer back as its own padded copy, which posts editBufferReplaced.
        replaceEditBuffer (editBufferProgram());
    }
    else if (itemId == 2)
    {
        const int slot = processor->getCurrentProgram();
        juce::Array<juce::uint8> bytes;
        {
            const juce::ScopedLock sl (model.lock);
            const auto& slots = model.programBank->slots;
            // The slot bytes are clamped as in slotProgram. A slot past the end gives an empty
            // array, and that still replaces the edit buffer.
            const int from = slot * Bank_Program::slotBytes;
            const int count = juce::jlimit (0, Bank_Program::slotBytes, slots.size() - from);
            if (count > 0)
                bytes.addArray (slots.begin() + from, count);
        }
        replaceEditBuffer (bytes);
    }
}

//==============================================================================
void MainComp::copyProgram()
{
    const auto program = editBufferProgram();
    // Copying also re-sets the edit buffer to the padded copy and posts editBufferReplaced.
    clipboard = std::make_unique<DSI_Program>();
    clipboard->copyData (program);
    clipboardFull = true;
    replaceEditBuffer (program);
}

void MainComp::copySlotProgram (int bank, int program)
{
    auto bytes = slotProgram (bank, program);
    // Zeros are appended up to slotBytes, so the clipboard always holds a full-size program. An
    // invalid slot gives an all-zero program.
    bytes.insertMultiple (bytes.size(), 0, Bank_Program::slotBytes - bytes.size());
    clipboard = std::make_unique<DSI_Program>();
    clipboard->copyData (bytes);
    clipboardFull = true;
}

void MainComp::pasteProgram (bool toBank, int bank, int program)
{
    // With nothing on the clipboard, a paste does nothing.
    if (! clipboardFull || clipboard == nullptr)
        return;
    model.storeProgram (toBank, bank, program, clipboard->data.begin(), clipboard->data.size());
}

//==============================================================================
void MainComp::showCategoryMenu (int kind, int bank, int program)
{
    juce::PopupMenu menu;
    for (int c = 0; c < numCategories; ++c)
        menu.addItem (c + 1, ParDes::categoryName (c));

    juce::Component::SafePointer<MainComp> self (this);
    // kind, bank and program are captured by value, so the result applies to what was clicked even
    // if the selection changes while the menu is open.
    ParDes::showMenuAsync (menu, juce::PopupMenu::Options().withMousePosition(), [self, kind, bank, program] (int itemId)
    {
        if (self != nullptr)
            self->handleCategoryResult (kind, bank, program, itemId);
    });
}

void MainComp::handleCategoryResult (int kind, int bank, int program, int itemId)
{
    // Rejects a dismissed menu (0) and any id past 26. Id c+1 becomes category c.
    if (itemId < 1 || itemId > numCategories)
        return;

    const int category = itemId - 1;
    switch (kind)
    {
        // Kinds: 86 sets the grid to mode 1 with the category, 87 sends it to the processor at
        // categoryByte, 88 sets one slot's category, and 89 shows it in the write dialog.
        case 86:
            if (bankView != nullptr)
                bankView->grid->setMode (1, category);
            break;
        case 87:
            processor->cableChanged (categoryByte, category, false, false, true);
            break;
        case 88:
            // An invalid bank returns here without the repaint.
            if (! juce::isPositiveAndBelow (bank, MidiCntrState::synthBanks))
                return;
            {
                const juce::ScopedLock sl (model.lock);
                model.banks[bank]->setProgramCategory (program, category);
            }
            if (bankShown && bankView != nullptr)
                bankView->grid->repaint();
            break;
        case 89:
            if (writeDialog != nullptr)
                writeDialog->showCategory (category);
            break;
        default:
            break;
    }
}

//==============================================================================
void MainComp::showWriteDialog (bool show)
{
    // Hiding destroys the dialog. Showing builds a fresh one each time, so no entry survives from
    // an earlier opening.
    if (! show)
    {
        writeShown = false;
        writeDialog.reset();
        return;
    }

    writeShown = true;
    auto& dialog = writeDialog.reset (std::make_unique<WriteSnd> (&model));
    const int top = barHeight();
    dialog.setBounds (0, top, getWidth(), getHeight());
    addChildComponent (dialog);
    coverWindow (dialog);
    // The buttons report to qorButChanged and the display reports to changeListenerCallback.
    dialog.writeButton->addListener (this);
    dialog.cancelButton->addListener (this);
    dialog.display->addChangeListener (this);
    dialog.layout (top, getWidth(), getHeight() - top);
    dialog.setVisible (true);
}

void MainComp::writeProgram()
{
    // Expects writeDialog to exist; qorButChanged calls this only while writeShown and the dialog
    // is present.
    auto& dialog = *writeDialog;

    // Only the user banks take a write; the dialog waits for one to be chosen.
    if (! dialog.hasUserTarget())
        return;

    const int bank = dialog.display->bank;
    const int program = dialog.display->program;

    DSI_Program written;
    written.copyData (editBufferProgram());
    written.setName (dialog.nameToWrite());
    // The category is clamped to 0..25: 30 is stored as 25 and -1 as 0.
    written.data.set (categoryByte, (juce::uint8) juce::jlimit (0, numCategories - 1, dialog.display->categoryNumber));

    {
        const juce::ScopedLock sl (model.lock);
        // The edit buffer takes the named, categorized program first, and the same bytes are then
        // stored in the bank slot.
        model.programBank->setEditBuffer (written.data);
    }
    model.storeProgram (true, bank, program, written.data.begin(), written.data.size());

    const auto dump = FileMan::programDumpBytes (bank, program, written.data);
    const bool outputOpen = model.ports != nullptr && model.ports->outputOpen;
    // A send is tried only when the output is open, so sent is false without one.
    const bool sent = outputOpen && model.ports->sendSysex (juce::MemoryBlock (dump.begin(), (size_t) dump.size()));

    // The slot just written becomes the current bank and program.
    model.currentBank = bank;
    model.currentProgram = program;

    if (bankShown && bankView != nullptr)
        bankView->grid->repaint();

    // The dialog closes before the status line is updated.
    showWriteDialog (false);

    // The program is stored here either way; the status line says when the synth did
    // not get it, as a bank send never counts a program it could not send.
    if (! sent)
        showSynthState (outputOpen ? notSentText : notSentNoOutputText);
}
