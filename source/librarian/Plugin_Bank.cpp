/*
 * A page over the processor's program bank, with a Plugin_File list, six LibBut buttons, a hint
 * label, a text box for renames and notices, and a lazily made TextSetCurCont. Button presses come
 * to libButClicked. LOAD and SAVE build a menu into menuIds and menuTexts and show it
 * asynchronously, and each choice either opens a FileMan browse, whose confirmed file goes to a
 * load or save handler, or copies a synth bank. Every change to the bank is made under model.lock,
 * then followed by programListChanged and a repaint. DONE hands control back to the owner through
 * a change message carrying doneCode.
 */
#include "Plugin_Bank.h"

#include "ProgramDumpScan.h"
#include "controls/ParDes.h"
#include "core/files/SafeFileIO.h"
#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/programs/DSI_Program.h"

namespace
{
    struct ButtonSpec { const char* caption; int id; const char* hint; };

    // The order here matters elsewhere: resized's positions and updateButtons' visibility flags
    // are indexed by it, and plugFileDoubleClicked presses the last entry as DONE.
    const ButtonSpec buttonSpecs[] =
    {
        { "LOAD",        Plugin_Bank::loadId,       "Load preset or preset bank from files." },
        { "SAVE",        Plugin_Bank::saveId,       "Save th current preset or preset bank." },
        { "APPLY",       Plugin_Bank::applyId,      "Apply the current preset from the preset bank." },
        { "RENAME",      Plugin_Bank::renameId,     "Rename the current preset." },
        { "SET CURRENT", Plugin_Bank::setCurrentId, "Import current preset to the preset bank." },
        { "DONE",        Plugin_Bank::doneId,       "" },
    };

    // Closed boxes are moved to this rectangle, off the page.
    const juce::Rectangle<int> parked { -100, -100, 50, 50 };
}

Plugin_Bank::Plugin_Bank (VantorAudioProcessor* p)
    : processor (p)
{
    list = std::make_unique<Plugin_File> (processor);
    addChildComponent (*list);
    list->addListener (this);
    list->setVisible (true);

    for (const auto& spec : buttonSpecs)
    {
        auto* b = buttons.add (new LibBut (spec.caption, spec.id));
        b->hintText = spec.hint;
        addChildComponent (b);
    }
    // Listeners are added once every button exists.
    for (auto* b : buttons)
        b->addListener (this);
    // updateButtons keeps APPLY hidden as well, since its flag there is always false.
    button (applyId)->setVisible (false);

    // setSize calls resized while hintLabel is still null, which is why resized tests it.
    setSize (500, 600);
    updateButtons();

    hintLabel = std::make_unique<juce::Label>();
    styleHintLabel (*hintLabel);
    addAndMakeVisible (*hintLabel);
}

Plugin_Bank::~Plugin_Bank() = default;

LibBut* Plugin_Bank::button (int id) const
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;
    return nullptr;
}

int Plugin_Bank::currentSlot() const
{
    // With no processor, slot 0 stands for the current one.
    return processor != nullptr ? processor->getCurrentProgram() : 0;
}

juce::String Plugin_Bank::currentProgramName() const
{
    juce::String name;
    {
        const juce::ScopedLock sl (processor->model.lock);
        name = processor->model.programBank->getEditBufferName();
    }
    // An empty name, or one that starts with "---", is offered as "Untitled"; any other name loses
    // its trailing blanks, so "Bass 1" padded with blanks to 16 characters comes back as "Bass 1".
    return name.isEmpty() || name.startsWith ("---") ? juce::String ("Untitled") : name.trimEnd();
}

juce::MemoryBlock Plugin_Bank::currentProgramChunk() const
{
    juce::MemoryBlock chunk;
    // The chunk is the program chunk header followed by the edit buffer's bytes, copied here at
    // call time.
    VantorAudioProcessor::appendHeader (VantorAudioProcessor::programChunkHeader(), chunk);
    ProgramData program;
    ProgramBankAccess::copyEditBuffer (processor->model, program.data());
    chunk.append (program.data(), program.size());
    return chunk;
}

//==============================================================================
void Plugin_Bank::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRect (0, 4, getWidth(), 2);
}

void Plugin_Bank::resized()
{
    const int w = getWidth(), h = getHeight();

    // The list is 15 rows tall, and its scroll strip starts at 302.
    list->setBounds (20, 10, 334, 15 * list->rowHeight);
    list->stripX = 302;

    // In buttonSpecs order: LOAD and SAVE at the top, and with a 600-pixel height APPLY at 510,
    // RENAME at 470, SET CURRENT at 430 and DONE at 560.
    const juce::Point<int> positions[] = { { w - 120, 10 }, { w - 120, 50 }, { w - 120, h - 90 },
                                           { w - 120, h - 130 }, { w - 120, h - 170 }, { w - 120, h - 40 } };
    for (int i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setBounds (positions[i].x, positions[i].y, 100, 34);
        buttons[i]->repaint();
    }

    updateButtons();

    if (hintLabel != nullptr)
        hintLabel->setBounds (400, h - 30, 400, 24);
}

void Plugin_Bank::updateButtons()
{
    const bool hasRows = list->rowCount > 0;
    // In table order: LOAD, SET CURRENT and DONE always show, SAVE only with rows, APPLY never,
    // and RENAME only with rows and a selected slot.
    const bool visible[] = { true, hasRows, false, hasRows && list->selectedSlot >= 0, true, true };

    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isVisible() != visible[i])
            buttons[i]->setVisible (visible[i]);
}

//==============================================================================
void Plugin_Bank::libButClicked (LibBut* clicked, int)
{
    // Presses from a LibBut not among this page's buttons are ignored.
    if (! buttons.contains (clicked))
        return;

    const int slot = list->selectedSlot;
    const bool selection = list->rowCount > 0 && slot >= 0;

    switch (clicked->id)
    {
        case doneId:
            // The owner reads changeCode when the change message arrives.
            changeCode = doneCode;
            sendChangeMessage();
            break;

        case applyId:
            if (selection)
                processor->setCurrentProgram (slot);
            break;

        case renameId:
        {
            if (! selection)
                break;

            juce::String name;
            int category = 0;
            {
                const juce::ScopedLock sl (processor->model.lock);
                const auto& bank = *processor->model.programBank;
                name = bank.getProgramName (slot);
                const auto at = ProgramBankAccess::slotStart (slot) + ProgramLayout::categoryByte;
                // The category comes from the slot's bytes, or 0 when the byte lies past them.
                category = at < bank.slots.size() ? bank.slots[(int) at] : 0;
            }
            // The box carries renameId as its mode and the slot as its value, so OK comes back to
            // textMsgAccepted and then renameSelected with that slot.
            TextInputCont::openOver (textBox, *this, *this, true);
            textBox->setup ("Rename " + name.trimEnd() + ":", name, "CANCEL", "OK", {}, category, renameId, slot);
            break;
        }

        case saveId:
            collectSaveMenu();
            // The menu is shown asynchronously: the choice reaches the handler later, through
            // showMenuAt.
            showMenuAt (clicked, [this] (int id) { handleSaveMenuResult (id); });
            break;

        case loadId:
            collectLoadMenu();
            showMenuAt (clicked, [this] (int id) { handleLoadMenuResult (id); });
            break;

        case setCurrentId:
        {
            // The chooser is made on the first press and reused after that; its answer comes back
            // through textSetCurAccepted.
            if (chooser == nullptr)
            {
                chooser = std::make_unique<TextSetCurCont> (processor);
                chooser->setSize (600, 400);
                addChildComponent (*chooser);
                chooser->addListener (this);
            }
            chooser->editor.setVisible (true);
            chooser->setBounds (getLocalBounds());
            chooser->setVisible (true);
            chooser->toFront (false);

            chooser->editor.setText (currentProgramName(), true);
            // Filled with the current program's name and aimed at the current slot each time it
            // opens.
            chooser->setTarget (currentSlot());
            break;
        }

        default:
            break;
    }
}

void Plugin_Bank::libButEntered (LibBut* b, int)
{
    if (hintLabel != nullptr && b != nullptr)
        hintLabel->setText (b->hintText, juce::dontSendNotification);
}

void Plugin_Bank::libButExited (LibBut*, int)
{
    if (hintLabel != nullptr)
        hintLabel->setText ({}, juce::dontSendNotification);
}

//==============================================================================
void Plugin_Bank::closeBox (juce::Component* box)
{
    if (box == nullptr)
        return;
    box->setVisible (false);
    // Closing only hides the box, so its text and category can still be read afterwards.
    box->setBounds (parked);
}

void Plugin_Bank::showNotice (const juce::String& message)
{
    TextInputCont::openOver (textBox, *this, *this, false);
    // A notice has only an OK button, category -1 and noticeMode, which noticeShown tests.
    textBox->setup (message, {}, {}, "OK", {}, -1, noticeMode, 0);
}

bool Plugin_Bank::noticeShown() const
{
    return textBox != nullptr && textBox->isVisible() && textBox->mode == noticeMode;
}

void Plugin_Bank::textMsgAccepted (int mode, int value)
{
    // The box is hidden before the rename, but renameSelected still reads its editor text and
    // category.
    closeBox (textBox.get());
    if (mode == renameId)
        renameSelected (value);
}

void Plugin_Bank::textMsgDeclined (int, int)   { closeBox (textBox.get()); }
void Plugin_Bank::textMsgCancelled (int, int)  { closeBox (textBox.get()); }

void Plugin_Bank::renameSelected (int slot)
{
    if (slot < 0)
        return;

    bool currentRenamed = false;
    {
        const juce::ScopedLock sl (processor->model.lock);
        auto& bank = *processor->model.programBank;
        const auto text = textBox != nullptr ? textBox->editor.getText() : juce::String();
        // Empty text leaves the name as it was, while the category is written whenever the box
        // exists.
        if (text.isNotEmpty())
            bank.setProgramName (slot, text);
        if (textBox != nullptr)
            bank.setProgramCategory (slot, textBox->category);

        // The current slot's program is the edit buffer, which every save stores back
        // into the slot: it takes the new name and category too (its edits stay), or
        // the next save would bring the old ones back.
        if (slot == currentSlot())
        {
            ProgramData program;
            ProgramBankAccess::readProgram (bank.slots, ProgramBankAccess::slotStart (slot), program.data());
            // Only the bytes from the category byte through the name's last byte are copied, so
            // the edit buffer keeps every other edit.
            for (int i = ProgramLayout::categoryByte; i < ProgramLayout::nameByte + ProgramLayout::nameLength; ++i)
                processor->model.setEditBufferByte (i, program[(size_t) i]);
            currentRenamed = true;
        }
    }

    // The state code is posted after the lock is released.
    if (currentRenamed)
        processor->model.postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
    processor->programListChanged();

    list->repaint();
    updateButtons();
}

//==============================================================================
void Plugin_Bank::plugFileChanged (int, int)
{
    updateButtons();
    // Any press on a row with a selection makes that slot the processor's current program straight
    // away.
    if (list->rowCount > 0 && list->selectedSlot >= 0)
        processor->setCurrentProgram (list->selectedSlot);
}

void Plugin_Bank::plugFileDoubleClicked (int, int)
{
    // A double click acts as a press on DONE, the last button made.
    if (auto* done = buttons.getLast())
        done->callListeners (&LibButListener::libButClicked);
}

void Plugin_Bank::textSetCurAccepted (int slot)
{
    // The text is read before the chooser is hidden and parked.
    const auto text = chooser->editor.getText();
    closeBox (chooser.get());

    if (slot < 0 || slot >= Bank_Program::numSlots)
        return;

    auto& model = processor->model;
    // The edit buffer is copied out under the lock into a block of one program's size, renamed
    // through DSI_Program, and written into the slot, which then becomes current.
    juce::MemoryBlock block (ProgramBankAccess::programBytes, true);
    {
        const juce::ScopedLock sl (model.lock);
        ProgramBankAccess::readProgram (model.programBank->editBuffer, 0, static_cast<juce::uint8*> (block.getData()));
    }

    DSI_Program program;
    program.setData (block);
    program.setName (text);
    ProgramBankAccess::writeSlot (model, slot, program.data.begin());

    processor->setCurrentProgram (slot);
    processor->programListChanged();
    list->repaint();
    updateButtons();
}

void Plugin_Bank::textSetCurCancelled()
{
    closeBox (chooser.get());
}

//==============================================================================
void Plugin_Bank::addMenuItem (int id, const juce::String& text)
{
    // menuIds and menuTexts are kept in step; an id of 0 or less stands for a separator.
    menuIds.add (id);
    menuTexts.add (text);
}

juce::PopupMenu Plugin_Bank::buildMenu() const
{
    juce::PopupMenu menu;
    for (int i = 0; i < menuIds.size(); ++i)
    {
        if (menuIds[i] > 0)
            menu.addItem (menuIds[i], menuTexts[i]);
        else
            menu.addSeparator();
    }
    return menu;
}

void Plugin_Bank::collectSaveMenu()
{
    menuIds.clear();
    menuTexts.clear();
    addMenuItem (savePresetItem, "Save " + currentProgramName() + " Preset as");
    addMenuItem (savePresetBankItem, "Save Preset Bank as");
}

void Plugin_Bank::collectLoadMenu()
{
    menuIds.clear();
    menuTexts.clear();
    addMenuItem (loadPresetFileItem, "Load Single Preset File");
    addMenuItem (loadBankFileItem, "Load Preset Bank File");
    addMenuItem (-1, {});
    addMenuItem (loadProgramBankItem, "Load Program Bank From File");

    const auto& banks = processor->model.banks;
    // At most offeredSynthBanks banks are offered, with a separator before each group of three (k
    // = 0, 3, 6, ...); bank k gets the id firstSynthBankItem + k.
    for (int k = 0; k < juce::jmin (offeredSynthBanks, banks.size()); ++k)
    {
        if (k % 3 == 0)
            addMenuItem (-1, {});
        addMenuItem (firstSynthBankItem + k, "Load From " + banks[k]->name);
    }
}

void Plugin_Bank::showMenuAt (LibBut* anchor, std::function<void (int)> handler)
{
    // The SafePointer drops the choice when the page is deleted while the menu is open.
    juce::Component::SafePointer<Plugin_Bank> self (this);
    ParDes::showMenuAsync (buildMenu(), juce::PopupMenu::Options().withTargetComponent (anchor),
                           [self, handler] (int id) { if (self != nullptr) handler (id); });
}

void Plugin_Bank::browse (int direction, int mode, const juce::String& defaultName,
                          std::function<void (const juce::File&)> handler)
{
    // Browsing starts in the folder of the last chosen file, or in the user's documents folder
    // when that is not a folder.
    const auto startFolder = lastFolder.isDirectory() ? lastFolder
                                                      : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    juce::Component::SafePointer<Plugin_Bank> self (this);
    fileMan.browseForFile (direction, mode, defaultName, [self, handler] (bool confirmed)
    {
        if (self == nullptr || ! confirmed)
            return;
        const auto file = self->fileMan.chosenFile;
        // The folder is remembered only when the user confirms a file.
        self->lastFolder = file.getParentDirectory();
        handler (file);
    }, startFolder);
}

//==============================================================================
void Plugin_Bank::handleSaveMenuResult (int itemId)
{
    // The preset written is the one the menu named when it was chosen, whatever the
    // synth sends while the dialog is open.
    if (itemId == savePresetItem)
        browse (FileMan::saveDirection, FileMan::savePresetMode, currentProgramName(),
                [this, chunk = currentProgramChunk()] (const juce::File& f) { writeStateFile (f, chunk); });
    else if (itemId == savePresetBankItem)
        browse (FileMan::saveDirection, FileMan::savePresetBankMode, "Pro 2 Preset Bank",
                [this] (const juce::File& f) { savePresetBankFile (f); });

    updateButtons();
}

void Plugin_Bank::handleLoadMenuResult (int itemId)
{
    if (itemId == loadBankFileItem)
        browse (FileMan::openDirection, FileMan::loadPresetBankMode, {}, [this] (const juce::File& f) { loadPresetBankFile (f); });
    else if (itemId == loadPresetFileItem)
        browse (FileMan::openDirection, FileMan::loadPresetMode, {}, [this] (const juce::File& f) { loadPresetFile (f); });
    else if (itemId == loadProgramBankItem)
        browse (FileMan::openDirection, FileMan::loadBankMode, {}, [this] (const juce::File& f) { importProgramBankFile (f); });
    else if (itemId >= firstSynthBankItem && itemId < firstSynthBankItem + 100)
        loadFromSynthBank (itemId - firstSynthBankItem);

    list->repaint();
    updateButtons();
}

namespace
{
    // The processor refuses chunks shorter than these; the page says so.
    constexpr size_t shortestPreset = VantorAudioProcessor::programChunkSize;
    // Derived from the processor's chunk sizes, as the processor tests them.
    constexpr size_t shortestPresetBank = VantorAudioProcessor::bankChunkSize - ProgramBankAccess::programBytes - 1;

    bool isReadableFile (const juce::File& file)
    {
        return file.getFullPathName().isNotEmpty() && file.existsAsFile();
    }

    juce::MemoryBlock readPresetFile (const juce::File& file)
    {
        return SafeFileIO::readWhole (file, MidiCntrState::defaultMaxFileBytes);
    }
}

// The preset and preset-bank loaders share this through a pointer to the processor's member that
// takes the bytes. A file that is not there fails silently, while one that is too short gets a
// notice and changes nothing.
bool Plugin_Bank::loadStateFile (const juce::File& file, size_t shortest, const juce::String& kind,
                                 void (VantorAudioProcessor::*give) (const void*, int))
{
    if (! isReadableFile (file))
        return false;
    const auto block = readPresetFile (file);
    if (block.getSize() < shortest)
    {
        showNotice (file.getFileName() + " is not a " + kind + " file. Nothing was loaded.");
        return false;
    }
    (processor->*give) (block.getData(), (int) block.getSize());
    processor->programListChanged();
    list->repaint();
    return true;
}

bool Plugin_Bank::loadPresetFile (const juce::File& file)
{
    return loadStateFile (file, shortestPreset, "preset", &VantorAudioProcessor::setCurrentProgramStateInformation);
}

bool Plugin_Bank::loadPresetBankFile (const juce::File& file)
{
    return loadStateFile (file, shortestPresetBank, "preset bank", &VantorAudioProcessor::setStateInformation);
}

bool Plugin_Bank::importProgramBankFile (const juce::File& file)
{
    const auto bytes = readPresetFile (file);
    int count = 0;
    const auto dumps = ProgramDumpScan::collectDumps (bytes.getData(), bytes.getSize(), count);
    // When the scan counts no program dump, the bank is left as it was and false is returned.
    if (count <= 0)
        return false;

    Bank_Program scratch ({});
    scratch.importSysexBank (dumps);
    // The dumps fill a scratch bank first, and at most numSlots programs are copied from it into
    // the page's bank.
    list->copyProgramsToBank (&scratch, juce::jmin (count, Bank_Program::numSlots));
    processor->programListChanged();
    list->repaint();
    updateButtons();
    return true;
}

void Plugin_Bank::loadFromSynthBank (int k)
{
    auto& banks = processor->model.banks;
    if (k < 0 || k >= banks.size())
        return;

    list->copyProgramsToBank (banks[k], Bank_Program::numSlots);
    processor->programListChanged();
    list->repaint();
    updateButtons();
}

bool Plugin_Bank::writeStateFile (const juce::File& file, const juce::MemoryBlock& chunk)
{
    // The check comes before the write so the notice can say whether an old file was there.
    const bool hadOldFile = file.existsAsFile();
    if (MidiCntrState::writeFileData (chunk, file))
        return true;
    showNotice (FileMan::notSavedText (file, hadOldFile));
    return false;
}

bool Plugin_Bank::savePresetFile (const juce::File& file)
{
    return writeStateFile (file, currentProgramChunk());
}

bool Plugin_Bank::savePresetBankFile (const juce::File& file)
{
    juce::MemoryBlock chunk;
    // The whole processor state becomes the bank file.
    processor->getStateInformation (chunk);
    // A fresh instance's edit buffer becomes slot 0 there.
    processor->programListChanged();
    list->repaint();
    return writeStateFile (file, chunk);
}
