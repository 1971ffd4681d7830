// MainComp: the change broadcasts of its children, tested in a fixed order of senders.

#include "MainComp.h"

#include "BankComp.h"
#include "MIDI_Setup.h"
#include "MIDI_scan.h"
#include "SetupPageEvents.h"
#include "WriteSnd.h"
#include "controls/AppSetBarBut.h"
#include "controls/CorButton.h"
#include "controls/LCD_Comp.h"
#include "controls/ParDes.h"
#include "core/model/MidiCntrState.h"
#include "librarian/FileMan.h"
#include "pages/EditorPanel.h"

// Each known sender is tested in turn, and the first match handles the broadcast and returns.
// Several branches return even when their shown flag is false, so a broadcast from a hidden child
// is consumed without effect.
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;

    // The editor panel's settings button opens the librarian.
    if (editorPanel != nullptr && source == editorPanel->settingsButton.get())
    {
        openLibrarian();
        return;
    }

    if (auto* display = pagesProgramDisplay(); display != nullptr && source == display)
    {
        handlePagesDisplayClick (*display);
        return;
    }

    // Whatever the corner's code, the pages take the height its drag implies.
    if (editorPanel != nullptr && source == editorPanel->zoomCorner.get())
    {
        setEditorHeight (editorPanel->zoomCorner->reportedHeight);
        return;
    }

    if (aboutPanel != nullptr && source == aboutPanel.get())
    {
        // The about panel's broadcast closes it, but only if it is visible.
        if (aboutPanel->isVisible())
            showPanel (102, false, 0);
        return;
    }

    if (setupPage && source == setupPage.get())
    {
        if (setupShown)
            handleSetupPageReport (*setupPage);
        return;
    }

    // While setup is shown, applyLatencyReport gets the source. A true result means it consumed
    // the broadcast.
    if (setupShown && setupPage && SetupPageEvents::applyLatencyReport (model, *setupPage, source))
        return;

    if (writeDialog != nullptr && source == writeDialog->display.get())
    {
        if (writeShown)
            handleWriteDisplayClick (writeDialog->display->zoneCode);
        return;
    }

    if (bankView != nullptr && source == bankView->grid.get())
    {
        if (bankShown)
            handleBankGridClick (*bankView->grid);
        return;
    }

    if (bankView != nullptr && source == bankView.get())
    {
        if (bankShown)
            showBankMenu (bankView->resultCode);
        return;
    }

    if (scanPanel && source == scanPanel.get())
    {
        if (model.scanPanelOpen)
            openMidiScan (false);
        return;
    }

    // A keyboard broadcast re-places the drawer.
    if (keyboard != nullptr && source == keyboard.get())
        placeKeyboardDrawer();
}

void MainComp::handleSetupPageReport (MIDI_Setup& page)
{
    // Any code other than ok is applied and setup stays open. An ok clears the flag, runs the
    // closing steps and hides the setup panel, unless the write dialog is open.
    if (page.code != SetupCode::ok)
    {
        SetupPageEvents::apply (model, page);
        return;
    }

    setupShown = false;
    SetupPageEvents::closingSteps (model);
    if (! writeShown)
        openMidiSetup (false);
}

LCD_Comp* MainComp::pagesProgramDisplay() const
{
    return editorPanel != nullptr ? editorPanel->programDisplay.get() : nullptr;
}

//==============================================================================
void MainComp::handlePagesDisplayClick (LCD_Comp& display)
{
    // The category menu's result goes through kind 87. Afterwards the display shows the edit
    // buffer's category again, if the display still exists.
    if (display.zoneCode == LCD_Comp::categoryZone)
    {
        juce::Component::SafePointer<MainComp> self (this);
        juce::Component::SafePointer<LCD_Comp> shown (&display);
        juce::PopupMenu menu;
        for (int c = 0; c < 26; ++c)
            menu.addItem (c + 1, ParDes::categoryName (c));

        ParDes::showMenuAsync (menu, juce::PopupMenu::Options().withMousePosition(), [self, shown] (int itemId)
        {
            if (self == nullptr)
                return;
            self->handleCategoryResult (87, 0, 0, itemId);
            if (shown != nullptr)
                self->showEditBufferCategory (*shown);
        });
    }
    else if (display.zoneCode == LCD_Comp::locationZone)
    {
        ParDes::showMenuAsync (buildLocationMenu(), juce::PopupMenu::Options().withMousePosition(),
                               makeMenuHandler (&MainComp::handleLocationMenuResult));
    }
}

void MainComp::showEditBufferCategory (LCD_Comp& display)
{
    // Reads the edit buffer byte at 377, the same offset as categoryByte. Values above 25 show an
    // empty category text.
    const int category = model.editBufferByte (377);
    display.categoryNumber = category;
    display.categoryText = category <= 25 ? ParDes::categoryName (category) : juce::String();
    display.repaint();
}

juce::PopupMenu MainComp::buildLocationMenu()
{
    const int bank = model.currentBank.load();
    // Program names come from the current bank, or from bank 0 when it is out of range.
    const int shown = juce::isPositiveAndBelow (bank, MidiCntrState::synthBanks) ? bank : 0;

    juce::PopupMenu menu;
    const juce::ScopedLock sl (model.lock);
    // Bank items are 100000 + b, with the current bank ticked. Program items are 1000 + p.
    for (int b = 0; b < 4; ++b)
        menu.addItem (100000 + b, model.banks[b]->name, true, b == bank);
    menu.addSeparator();
    for (int p = 0; p < MidiCntrState::programsPerBank; ++p)
        menu.addItem (1000 + p, model.banks[shown]->getProgramName (p));
    return menu;
}

void MainComp::handleLocationMenuResult (int itemId)
{
    int bank = model.currentBank.load();
    int program = model.currentProgram.load();

    // A bank item changes only the bank and a program item changes only the program. Both are
    // clamped before the program is selected.
    if (itemId >= 100000 && itemId <= 100003)
        bank = itemId - 100000;
    else if (itemId >= 1000 && itemId < 1000 + MidiCntrState::programsPerBank)
        program = itemId - 1000;
    else
        return;

    if (! juce::isPositiveAndBelow (bank, MidiCntrState::synthBanks))
        bank = 0;
    if (! juce::isPositiveAndBelow (program, MidiCntrState::programsPerBank))
        program = 0;

    model.currentBank = bank;
    model.currentProgram = program;
    model.selectProgram (bank * MidiCntrState::programsPerBank + program, true, true);
}

//==============================================================================
void MainComp::handleWriteDisplayClick (int zone)
{
    // The category zone opens a category menu for the dialog (kind 89). The name zone opens the
    // rename box.
    if (zone == LCD_Comp::categoryZone)
        showCategoryMenu (89, 0, 0);
    else if (zone == LCD_Comp::nameZone)
        writeDialog->openRenameBox();
}

//==============================================================================
void MainComp::handleBankGridClick (QorGrid& grid)
{
    // The picked slot becomes current before any action, menus included.
    const int bank = grid.pickedBank, program = grid.pickedProgram;
    model.currentBank = bank;
    model.currentProgram = program;

    switch (grid.changeCode)
    {
        case QorGrid::categoryMenu:
            showCategoryMenu (88, bank, program);
            break;

        case QorGrid::nameMenu:
        {
            juce::Component::SafePointer<MainComp> self (this);
            ParDes::showMenuAsync (buildGridMenu (bank, program), juce::PopupMenu::Options().withMousePosition(),
                                   [self, bank, program] (int itemId)
                                   {
                                       if (self != nullptr)
                                           self->handleGridMenuResult (itemId, bank, program);
                                   });
            break;
        }

        case QorGrid::rowPicked:
            // With localLoad on, the slot's bytes replace the edit buffer and nothing is selected.
            // Otherwise the flat index is selected.
            if (model.localLoad)
                replaceEditBuffer (slotProgram (bank, program));
            else
                model.selectProgram (bank * MidiCntrState::programsPerBank + program, true, true);
            break;

        default:
            break;
    }
}

juce::PopupMenu MainComp::buildGridMenu (int bank, int program)
{
    juce::String slotName;
    {
        const juce::ScopedLock sl (model.lock);
        slotName = model.banks[bank]->getProgramName (program);
    }

    juce::PopupMenu menu;
    menu.addItem (1, "Copy Program: " + slotName);
    menu.addItem (2, "Paste " + (clipboardFull && clipboard != nullptr ? clipboard->getName() : juce::String()));
    menu.addSeparator();
    menu.addItem (3, "Save " + slotName);
    menu.addItem (4, "Load Program ");
    return menu;
}

void MainComp::handleGridMenuResult (int itemId, int bank, int program)
{
    // The captured slot is checked again, since the menu result arrives later.
    if (! juce::isPositiveAndBelow (bank, MidiCntrState::synthBanks)
        || ! juce::isPositiveAndBelow (program, MidiCntrState::programsPerBank))
        return;

    switch (itemId)
    {
        case 1:
            copySlotProgram (bank, program);
            break;
        case 2:
            pasteProgram (true, bank, program);
            break;
        case 3:
        {
            juce::String slotName;
            {
                const juce::ScopedLock sl (model.lock);
                slotName = model.banks[bank]->getProgramName (program);
            }
            saveProgramToFile (slotProgram (bank, program), slotName);
            break;
        }
        case 4:
        {
            juce::Component::SafePointer<MainComp> self (this);
            // A program file that was read is stored straight into the clicked slot, and the grid
            // is refreshed.
            fileMan->loadSingleProgram ([self, bank, program] (bool read)
            {
                if (self == nullptr || ! read)
                    return;
                const auto& bytes = self->fileMan->program->data;
                self->model.storeProgram (true, bank, program, bytes.begin(), bytes.size());
                self->refreshBankGrid();
            });
            break;
        }
        default:
            break;
    }
}

//==============================================================================
void MainComp::placeKeyboardDrawer()
{
    // The reference bottom is the bank view when it is shown, otherwise the pages. The drawer
    // snaps to it if its top is below bottom - 140 * scale. For example, with bottom 600 and scale
    // 1, y 500 moves to 600 and y 400 stays.
    const int bottom = bankShown && bankView != nullptr ? bankView->getBottom() : pagesBounds().getBottom();

    if ((float) keyboard->getY() > (float) bottom - 140.0f * keyboard->scale)
        keyboard->setTopLeftPosition (keyboard->getX(), bottom);

    keepPanelsOnTop();
}
