// MainComp: the bank view, its menus, and bank transfers to and from the synth under
// the progress veil.

#include "MainComp.h"

#include "BankComp.h"
#include "BankSendPlan.h"
#include "WriteSnd.h"
#include "controls/ParDes.h"
#include "core/model/MidiCntrState.h"
#include "core/plugin/EditorSizing.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/FileMan.h"

namespace
{
    // Labels for the user banks 0..3; bank file menu item 100 + i or 200 + i uses entry i.
    const char* const userBankNames[] = { "U1", "U2", "U3", "U4" };

    // How often the timer looks whether the next dump of a bank send is due.
    constexpr int sendTickMs = 10;
}

// Prefers the bank view grid's modeValue when the view exists, and otherwise the model's current
// bank. Any result outside 0..synthBanks-1 falls back to 0, so callers may index model.banks with
// it directly.
int MainComp::shownBank() const
{
    const int bank = bankView != nullptr ? bankView->grid->modeValue : model.currentBank.load();
    return juce::isPositiveAndBelow (bank, MidiCntrState::synthBanks) ? bank : 0;
}

//==============================================================================
void MainComp::setBankView (bool show)
{
    if (bankView == nullptr)
        return;

    // The keyboard is placed from the stored startup height plus 18 before the view is shown or
    // hidden, so both routes start from the same keyboard position.
    const int storedHeight = EditorSizing::startupSize (model.settings, model.screenArea).y;
    placeKeyboard (storedHeight + 18);
    bankShown = show;

    // Hiding parks the view off-screen at x -20 with a 10x10 size. It then gives the pages back
    // the height saved when the view was last shown, or leaves them as they are if none was saved.
    if (! show)
    {
        bankView->setBounds (-20, barHeight(), 10, 10);
        bankView->setVisible (false);
        if (rememberedPagesHeight > 0)
            setPagesBounds (pagesBounds().withHeight (rememberedPagesHeight));
        layoutChildren();
        return;
    }

    auto& view = *bankView;
    // The view's LED mirrors the localLoad flag that the bank menu toggles.
    view.led->state = model.localLoad.load();

    const int bank = juce::isPositiveAndBelow (model.currentBank.load(), MidiCntrState::synthBanks)
                         ? model.currentBank.load() : 0;
    view.grid->setMode (0, bank);

    // The page height is saved before the pages collapse to the bar, so that hiding the view can
    // restore it.
    rememberedPagesHeight = pagesBounds().getHeight();
    setPagesBounds (pagesBounds().withHeight (barHeight()));

    // The grid takes its height from the arrangement: lay out first, so the scroll knows
    // how many rows it shows and fills them (the first opening has no height yet).
    layoutChildren();

    const int program = model.currentProgram.load();
    // An out-of-range program leaves no row selected (-1).
    view.grid->selectedRow = juce::isPositiveAndBelow (program, MidiCntrState::programsPerBank) ? program : -1;
    if (program >= 0)
    {
        // The scroll keeps the selected row in view. firstRow is the program, capped at 98 and at
        // 99 minus the visible rows, and never below 0. For example, with 20 visible rows and
        // program 90, jmin(90, 98, 79) gives 79, so rows 79..98 show and row 90 is among them.
        const int visible = view.grid->getHeight() / BankComp::rowHeight;
        view.grid->firstRow = view.grid->scrollPos = juce::jmax (0, juce::jmin (program, 98, 99 - visible));
    }

    view.setVisible (true);
    view.grid->repaint();
}

void MainComp::arrangeBankView()
{
    // The view fills the space from the bar down to 20 * keyboardScale above the bottom edge, and
    // the keyboard sits at the view's bottom. For example, h 800, bar 40 and scale 1.5 give a
    // height of 730.
    const int w = getWidth(), h = getHeight(), bar = barHeight();
    const float s = model.keyboardScale;

    setPagesBounds ({ 0, 0, w, bar });
    auto& view = *bankView;

    const int height = (int) ((float) (h - bar) - 20.0f * s);
    view.arrange (height);
    view.setBounds (0, bar, w, height);
    view.repaint();
    placeKeyboard (view.getBottom());
}

//==============================================================================
void MainComp::showBankMenu (int code)
{
    if (bankView == nullptr)
        return;

    // Menus open at the button that last reported from the view, or at the mouse when there is
    // none.
    auto* at = bankView->lastSender;
    const auto options = at != nullptr ? juce::PopupMenu::Options().withTargetComponent (at)
                                       : juce::PopupMenu::Options().withMousePosition();

    switch (code)
    {
        case bankPicked:
            // In grid mode 0 the pick selects the shown bank. In any other mode a category menu
            // opens with kind 86, and handleCategoryResult then puts the grid in mode 1 with the
            // chosen category.
            if (bankView->grid->mode == 0)
                selectShownBank();
            else
                showCategoryMenu (86, 0, 0);
            break;

        case presetsMenu:
            if (bankView->grid->mode == 0)
                ParDes::showMenuAsync (buildPresetsMenu(), options, makeMenuHandler (&MainComp::handlePresetsMenuResult));
            break;

        case localLoadToggled:
            // Flips the flag that handleBankGridClick reads to decide whether a picked row
            // replaces the edit buffer or selects the program.
            model.localLoad = ! model.localLoad.load();
            break;

        case bankFileMenu:
            ParDes::showMenuAsync (buildBankFileMenu(), options, makeMenuHandler (&MainComp::handleBankFileMenuResult));
            break;

        case bankMidiMenu:
            ParDes::showMenuAsync (buildBankMidiMenu(), options, makeMenuHandler (&MainComp::handleBankMidiMenuResult));
            break;

        default:
            break;
    }
}

void MainComp::selectShownBank()
{
    // The shown bank becomes current. The current program is kept when it is in range and becomes
    // 0 otherwise. The flat index bank * programsPerBank + program is then selected.
    model.currentBank = shownBank();
    int program = model.currentProgram.load();
    if (! juce::isPositiveAndBelow (program, MidiCntrState::programsPerBank))
        program = 0;

    model.selectProgram (model.currentBank.load() * MidiCntrState::programsPerBank + program, true, true);
    refreshBankGrid();
}

juce::PopupMenu MainComp::buildPresetsMenu()
{
    juce::PopupMenu factory;
    // Items 100..103 name factory set i; handlePresetsMenuResult loads that set into the shown
    // bank.
    for (int i = 0; i < 4; ++i)
        factory.addItem (100 + i, "User Bank " + juce::String (i + 1));

    juce::PopupMenu menu;
    menu.addSubMenu ("Load Factory Presets to", factory);

    const int bank = shownBank();
    // The initialize item is offered only for banks 0..3.
    if (bank < 4)
    {
        menu.addSeparator();
        menu.addItem (99, "Initialize User Program Bank " + juce::String (bank + 1));
    }
    return menu;
}

void MainComp::handlePresetsMenuResult (int itemId)
{
    const int bank = shownBank();

    // Ids 100..103 load factory set itemId - 100 and id 99 reinitializes the bank, each under the
    // model lock. Any other id, including a dismissed menu, returns before the grid refresh.
    if (itemId >= 100 && itemId <= 103)
    {
        const juce::ScopedLock sl (model.lock);
        model.banks[bank]->loadFactoryBank (itemId - 100);
    }
    else if (itemId == 99 && bank < 4)
    {
        const juce::ScopedLock sl (model.lock);
        model.banks[bank]->initBank (false);
    }
    else
    {
        return;
    }

    refreshBankGrid();
}

juce::PopupMenu MainComp::buildBankFileMenu()
{
    juce::PopupMenu menu;
    for (int i = 0; i < 4; ++i)
        menu.addItem (100 + i, juce::String ("Load Program Bank To Bank ") + userBankNames[i]);
    menu.addSeparator();
    for (int i = 0; i < 4; ++i)
        menu.addItem (200 + i, juce::String ("Save Program Bank ") + userBankNames[i]);
    return menu;
}

void MainComp::handleBankFileMenuResult (int itemId)
{
    // The file dialogs finish asynchronously. Through the SafePointer, a callback does nothing if
    // this component has been deleted in the meantime.
    juce::Component::SafePointer<MainComp> self (this);

    if (itemId >= 100 && itemId <= 103)
    {
        const int bank = itemId - 100;
        fileMan->loadProgramBank ([self, bank] (bool read)
        {
            // Dumps are imported only when the file was actually read.
            if (self != nullptr && read)
                self->importBankDumps (bank, self->fileMan->dumpsForOneBank());
        });
    }
    else if (itemId >= 200 && itemId <= 203)
    {
        const int bank = itemId - 200;
        juce::Array<juce::uint8> bytes;
        juce::String name;
        {
            // The bytes and name are copied under the lock before the asynchronous save, so the
            // file holds the bank as it was when the item was picked.
            const juce::ScopedLock sl (model.lock);
            bytes = FileMan::bankFileBytes (*model.banks[bank], bank);
            name = model.banks[bank]->name;
        }
        // The result flag is unused here. reportFailedWrite checks fileMan's lastWriteFailed
        // itself and stays silent when it is false.
        fileMan->saveProgramBankFile (bytes, name, [self] (bool)
        {
            if (self != nullptr)
                self->reportFailedWrite();
        });
    }
}

void MainComp::importBankDumps (int bank, const juce::Array<juce::uint8>& dumps)
{
    // Only user banks 0..3 accept an import, and empty dumps are ignored. The grid is refreshed
    // only while it is visible.
    if (! juce::isPositiveAndBelow (bank, 4) || dumps.isEmpty())
        return;
    {
        const juce::ScopedLock sl (model.lock);
        model.banks[bank]->importSysexBank (dumps);
    }
    if (bankShown)
        refreshBankGrid();
}

juce::PopupMenu MainComp::buildBankMidiMenu()
{
    juce::PopupMenu receive, transmit;
    for (int i = 0; i < 4; ++i)
    {
        // Receive items are 1..4 and transmit items are 100..103 for single banks. Item 200
        // receives all banks and item 300 transmits all banks.
        receive.addItem (1 + i, "User Bank " + juce::String (i + 1));
        transmit.addItem (100 + i, "User Bank " + juce::String (i + 1));
    }
    receive.addItem (200, "Receive All User Banks");
    transmit.addItem (300, "Transmit All Banks");

    juce::PopupMenu menu;
    menu.addSubMenu ("Receive Program Bank ", receive);
    menu.addSeparator();
    menu.addSubMenu ("Transmit Program Bank ", transmit);
    return menu;
}

void MainComp::handleBankMidiMenuResult (int itemId)
{
    // Maps items to transfer kinds: one bank received is kind 0, all received is kind 7 from bank
    // 0, one sent is kind 100, and all sent is kind 107 from bank 0.
    if (itemId >= 1 && itemId <= 4)
        startBankTransfer (0, itemId - 1);
    else if (itemId == 200)
        startBankTransfer (7, 0);
    else if (itemId >= 100 && itemId <= 103)
        startBankTransfer (100, itemId - 100);
    else if (itemId == 300)
        startBankTransfer (107, 0);
}

//==============================================================================
void MainComp::startBankTransfer (int kind, int bank)
{
    // A request made while a transfer runs is ignored.
    if (model.transferRunning)
        return;

    const int w = getWidth(), h = getHeight();
    // The veil covers the whole component modally. Its cancel button reports to qorButChanged,
    // which calls cancelBankTransfer.
    auto& veil = *(progressVeil = std::make_unique<ProgBar> (w, h));
    veil.setBounds (0, 0, w, h);
    veil.getCancelButton().addListener (this);
    addAndMakeVisible (veil);
    coverWindow (veil);
    veil.enterModalState (true);

    model.transferRunning = true;
    model.transferKind = kind;

    // The receiving kinds send one dump request and return; no send timer is started for them.
    if (kind == 0 || kind == 7)
    {
        model.transferReceiving = true;
        model.transferBank = bank;
        model.transferStep = 0;
        model.sendDumpRequest (5, bank, 0);
        return;
    }

    // The sending kinds build a plan and make the first dump due now. That dump is tried at once,
    // and the timer then polls every sendTickMs.
    model.transferReceiving = false;
    bankSend = BankSendPlan (kind, bank);
    model.transferStep = 0;
    nextDumpDueMs = juce::Time::getMillisecondCounterHiRes();
    advanceBankSend (nextDumpDueMs);
    startTimer (sendTickMs);
}

void MainComp::advanceBankSend (double nowMs)
{
    // Stops polling once the transfer has been cancelled or has turned into a receive.
    if (! model.transferRunning || model.transferReceiving)
    {
        stopTimer();
        return;
    }
    // Between dumps, ticks return early. If bankSendIntervalMs were 150, a dump sent at 1000 ms
    // would make ticks at 1010..1140 return here, and the next dump would go at 1150.
    if (nowMs < nextDumpDueMs)
        return;

    const int step = model.transferStep.load();
    // After the last planned step, the timer stops and transferFinished is posted once.
    if (step >= bankSend.count())
    {
        stopTimer();
        model.postStateCode ((int) StateCodes::transferFinished);
        return;
    }

    // The plan maps each step to a bank and program, and the dump is built from that slot's stored
    // bytes.
    const int bank = bankSend.bankAt (step), program = bankSend.programAt (step);
    const auto dump = FileMan::programDumpBytes (bank, program, slotProgram (bank, program));

    // A dump that did not reach the output is tried again at the next tick: the veil
    // waits, as for a synth that does not answer, and never counts a program unsent.
    if (model.ports == nullptr || ! model.ports->outputOpen
        || ! model.ports->sendSysex (juce::MemoryBlock (dump.begin(), (size_t) dump.size())))
        return;

    // The step advances, and the next dump is scheduled, only after sendSysex succeeded.
    model.transferStep = step + 1;
    nextDumpDueMs = nowMs + bankSendIntervalMs;
    model.postStateCode ((int) StateCodes::programReceived (bank, program));
}

void MainComp::cancelBankTransfer()
{
    // The timer stops first, so no tick can send after the flags below are cleared.
    stopTimer();
    model.transferRunning = false;
    model.transferReceiving = false;

    if (progressVeil != nullptr)
    {
        progressVeil->setVisible (false);
        progressVeil->exitModalState (0);
    }
    model.transferKind = -1;
    // Destroying the veil after it has left its modal state also removes the cancel button it
    // owns.
    progressVeil.reset();
}
