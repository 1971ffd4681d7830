/*
 * Runs the librarian page: a program list backed by a LibraryStore, a category chooser, a column
 * of buttons and a hint line. Button presses open a menu, a file dialog or a question box, and the
 * box's answer comes back to textMsgAccepted, textMsgDeclined or textMsgCancelled, which act on
 * its mode and value. Loaded programs are first staged in the store's pending set and are
 * committed, appended or replacing, only after the user answers; a replacement or clear that first
 * needs a library save is remembered in afterSave until the save dialog returns. The default
 * library file is saved on a timer and on close, and a failed save is fingerprinted so it is
 * retried only after a change.
 */
#include "LibClass.h"

#include "controls/ParDes.h"
#include "core/files/SafeFileIO.h"
#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "params/ValueText.h"
#include "ProgramDumpScan.h"

#include <utility>

namespace
{
    // One row of the button column: caption, the id libButClicked switches on, and the hover hint.
    struct ButtonSpec { const char* caption; int id; const char* hint; };

    // In the order of LibClass::ButtonIndex.
    constexpr ButtonSpec buttonTable[LibClass::buttonCount] =
    {
        { "LOAD",        LibClass::loadId,       "Load Library or Bank Files" },
        { "SAVE",        LibClass::saveId,       "Save Library File" },
        { "CLEAR ALL",   LibClass::clearId,      "Remove all items from Library" },
        { "APPLY",       LibClass::applyId,      "Apply selected program and set as the current program" },
        { "RENAME",      LibClass::renameId,     "Rename selected program in the Library" },
        { "DELETE",      LibClass::deleteId,     "Delete selected program from the Library" },
        { "ADD CURRENT", LibClass::addCurrentId, "Add the current program to the Library" },
        { "DONE",        LibClass::doneId,       "" },
    };

    // y of each button in the column at the right: from the top, or from the bottom
    // when negative.
    constexpr int buttonY[LibClass::buttonCount] = { 10, 50, 90, -90, -130, -170, -210, -40 };

    // Any file the library page reads is refused above this.
    constexpr juce::int64 maxReadBytes = LibraryFile::maxFileBytes;

    // The values these questions carry, so an answer tells which question of a mode was asked.
    // Delete, rename and name boxes use 0.
    constexpr int boxValueAppend = 5;
    constexpr int boxValueSave = 6;
}

LibClass::LibClass (VantorAudioProcessor* processorToUse)
    : processor (processorToUse)
{
    addAndMakeVisible (list);
    list.addListener (this);

    categoryLabel.backgroundColour = 0xff373535;
    categoryLabel.textColour = 0xffffffff;
    categoryLabel.fontHeight = 16.0f;
    categoryLabel.fontStyle = juce::Font::bold;
    categoryLabel.justification = juce::Justification::left;
    categoryLabel.setSize (100, 20);
    addAndMakeVisible (categoryLabel);

    for (const auto& spec : buttonTable)
    {
        // Because buttonTable follows ButtonIndex, buttons[i] is the button of index i.
        auto* button = buttons.add (new LibBut (spec.caption, spec.id));
        button->hintText = spec.hint;
        addAndMakeVisible (button);
        button->addListener (this);
    }
    // refresh never sets this button to shown, so it stays hidden.
    buttons[applyButton]->setVisible (false);

    setSize (500, 600);
    // Sets each button's first visibility from the list's state.
    refresh();

    addAndMakeVisible (categoryChooser);
    categoryChooser.addListener (this);
    // The chooser and the category label keep these fixed bounds; resized does not move them.
    categoryChooser.setBounds (400, 140, 440, 380);
    categoryLabel.setBounds (400, 16, 200, 20);

    styleHintLabel (hintLabel);
    addAndMakeVisible (hintLabel);

    // The library is written back within moments of each change, where a failure can
    // still be told and acted on; a failed save is tried again at the next change.
    saveTimer.onTick = [this] { saveLibrary (false); };
    saveTimer.startTimer (saveAfterMs);
}

LibClass::~LibClass()
{
    // Only a library changed here is written back. Nothing is written for an empty
    // library, so emptying it never wipes the file.
    saveTimer.stopTimer();
    // With closing true, a failed save is handed to the processor instead of being shown on this
    // page, which is going away.
    saveLibrary (true);

    // Listeners are removed before the members they point at are destroyed.
    list.removeListener (this);
    categoryChooser.removeListener (this);
    for (auto* button : buttons)
        button->removeListener (this);
    if (textBox != nullptr)
        textBox->removeListener (this);
}

// The one library file shared by every page: a fixed name in the user's application data folder.
juce::File LibClass::defaultLibraryFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile ("VantorSettings").getChildFile ("p2Lib.p_2l");
}

namespace
{
    // Only the file name is used, without its folder.
    juce::String quoted (const juce::File& f)   { return "\"" + f.getFileName() + "\""; }

    juce::String whyBeside (const LibraryStore& store, const juce::File& file)
    {
        // The store tells whether the default file was deliberately left alone or was changed by
        // another instance.
        return quoted (file) + (store.leavesDefaultFile() ? " is left as it is" : " was changed by another instance too");
    }

    // What a save that went beside the default file tells.
    juce::String besideNotice (const LibraryStore& store, const juce::File& file)
    {
        return whyBeside (store, file) + ": this library is saved beside it as " + quoted (store.besideFile);
    }
}

void LibClass::saveLibrary (bool closing)
{
    // A save that failed is tried again once the library changes, or as the page closes.
    if (! closing && failedSaveFingerprint != 0 && list.store.fingerprint() == failedSaveFingerprint)
        return;

    const auto file = defaultLibraryFile();
    // The result is one of written, writtenBeside, failed or nothingToWrite.
    const auto result = list.store.saveDefaultLibrary (file);
    juce::String text;

    if (result == LibraryStore::WriteResult::writtenBeside)
    {
        text = besideNotice (list.store, file);
    }
    else if (result == LibraryStore::WriteResult::failed)
    {
        // The fingerprint of the library that failed, compared on later ticks to skip retries
        // until the library changes.
        const auto now = list.store.fingerprint();
        if (closing && processor != nullptr)
        {
            // On close, the unsaved library moves into the processor's model with saveKeptLibrary
            // as its end-of-life save. The next page restores it in loadDefaultLibrary.
            auto kept = std::make_unique<KeptLibrary> (list.store.unsaved());
            kept->saveAtEnd = &LibClass::saveKeptLibrary;
            processor->model.keptLibrary = std::move (kept);
            text = "The library could not be saved to " + quoted (file)
                 + ": it is kept, and saved again when the librarian next opens or this plug-in closes";
        }
        else
        {
            text = "The library could not be saved to " + quoted (file)
                 + ": it stays here as it is, and is saved again at its next change";
        }
        failedSaveFingerprint = now;
    }
    else
    {
        // A successful save clears the mark, so the next failure is recorded afresh.
        failedSaveFingerprint = 0;
    }

    // A library that went beside the default file lives on there for the instance: the
    // next page, in this editor or the next, shows it and saves there. The instance
    // remembers it, owing no save (a library kept owing one stays).
    if (closing && processor != nullptr && result != LibraryStore::WriteResult::failed
        && list.store.besideFile != juce::File())
    {
        auto& kept = processor->model.keptLibrary;
        // A kept library that still owes a save is never replaced by one that owes none.
        if (kept == nullptr || kept->saveAtEnd == nullptr)
            kept = std::make_unique<KeptLibrary> (list.store.unsaved());
    }

    if (text.isEmpty())
        return;
    // A closing page posts the notice to the model; an open page shows it in its hint line.
    if (closing && processor != nullptr)
        processor->model.postFileNotice (text);
    else
        showNotice (text);
}

// Saves a kept library from a fresh store: to the default file first, then beside it when that
// fails again. Returns the text to tell the user, or empty when there was nothing to write.
juce::String LibClass::saveKeptLibrary (const KeptLibrary& kept)
{
    LibraryStore store;
    store.takeUp (kept);
    const auto file = defaultLibraryFile();

    auto result = store.saveDefaultLibrary (file);
    const bool failedAgain = result == LibraryStore::WriteResult::failed;
    if (failedAgain)
        result = store.saveBeside (file);

    switch (result)
    {
        case LibraryStore::WriteResult::written:
            // Names the beside file when the store already lives there.
            return "The library kept after a failed save is saved to " + quoted (store.besideFile != juce::File() ? store.besideFile : file);
        case LibraryStore::WriteResult::writtenBeside:
            // Said for what happened: the file could not be written once more, which
            // is neither a file left alone nor one another instance changed.
            if (failedAgain)
                return "The library kept after a failed save could not be saved to " + quoted (file)
                     + " this time either: it is saved beside it as " + quoted (store.besideFile);
            return besideNotice (store, file);
        case LibraryStore::WriteResult::failed:
            return "The library kept after a failed save could not be saved to " + quoted (file) + " nor beside it: its "
                 + juce::String (store.size()) + " programs are lost";
        case LibraryStore::WriteResult::nothingToWrite:
            break;
    }
    return {};
}

void LibClass::loadDefaultLibrary()
{
    const auto file = defaultLibraryFile();
    if (processor != nullptr && processor->model.keptLibrary != nullptr)
    {
        // What could not be saved when the page last closed comes back as it was; a
        // library that lives beside the default file comes back from there.
        const auto kept = std::move (processor->model.keptLibrary);
        list.store.takeUp (*kept);
        list.store.rereadBesideFile();
        list.filterByCategory (0);
        // Tries the kept library's save straight away.
        saveLibrary (false);
        // Only when saveLibrary has posted no notice of its own.
        if (heldNotice.isEmpty() && list.store.besideFile != juce::File())
            showNotice (whyBeside (list.store, file) + ": the library shown is kept in " + quoted (list.store.besideFile));
        return;
    }

    // Loads the default file into the list, unless the store decides to leave it alone.
    const auto loaded = list.loadDefaultLibrary (file);
    if (loaded == LibraryStore::LoadResult::leftAlone)
    {
        showNotice (quoted (file) + " is not used (" + list.store.leftAloneWhy
                        + "): left as it is, and this library's changes are saved beside it");
        return;
    }
    if (loaded == LibraryStore::LoadResult::loaded && list.store.loadedInPart)
    {
        showNotice (quoted (file) + " is cut short: the library holds the " + juce::String (list.store.size())
                        + " whole programs it gave; the whole file is kept at the next save");
        return;
    }
    // A load that was whole, or found nothing, ends silently.
    if (loaded != LibraryStore::LoadResult::unreadable)
        return;

    // An unreadable file is moved aside. If that fails, the store keeps the file as it is and
    // later saves go beside it, so the file is never overwritten.
    const auto aside = SafeFileIO::moveAside (file);
    if (aside == juce::File())
        list.store.keepDefaultFile();

    showNotice (quoted (file) + " could not be read: "
                    + (aside != juce::File() ? "it is kept as " + quoted (aside)
                                             : juce::String ("it is left as it is, and this library's changes are saved beside it")));
}

void LibClass::showNotice (const juce::String& text)
{
    // A held notice stays until releaseNotice. Meanwhile the hover handlers leave the hint line
    // alone.
    heldNotice = text;
    hintLabel.setText (text, juce::dontSendNotification);
    layoutHintLine();
}

// Called on every button press, box answer, row selection and category choice, so a notice lasts
// until the user's next action.
void LibClass::releaseNotice()
{
    if (heldNotice.isEmpty())
        return;
    heldNotice.clear();
    hintLabel.setText ({}, juce::dontSendNotification);
    layoutHintLine();
}

void LibClass::layoutHintLine()
{
    // A hover hint is one line beside the category chooser; a notice may grow upwards
    // into the free band below the chooser and reach the button column.
    const int h = getHeight();
    if (heldNotice.isEmpty())
        hintLabel.setBounds (400, h - 30, 400, 24);
    else
        hintLabel.setBounds (400, h - 66, 460, 60);
    hintLabel.setJustificationType (heldNotice.isEmpty() ? juce::Justification::centredLeft
                                                         : juce::Justification::bottomLeft);
}

//==============================================================================
bool LibClass::hasRows() const
{
    return list.rows() > 0;
}

int LibClass::selectedEntryIndex() const
{
    // Gives -1 when the list has no rows or the stored selection is outside the store.
    const int e = list.selectedEntry;
    return (hasRows() && e >= 0 && e < list.store.size()) ? e : -1;
}

void LibClass::refresh()
{
    // LOAD, ADD CURRENT and DONE always show. CLEAR ALL and SAVE need rows, and RENAME and DELETE
    // also need a valid selection.
    bool shown[buttonCount] = {};
    shown[addCurrentButton] = true;
    shown[doneButton] = true;

    if (hasRows())
    {
        shown[clearButton] = true;
        shown[saveButton] = true;

        if (selectedEntryIndex() >= 0)
        {
            shown[renameButton] = true;
            shown[deleteButton] = true;
            shown[applyButton] = false;
        }
    }

    shown[loadButton] = true;

    // Visibility is changed only where it differs.
    for (int i = 0; i < buttonCount; ++i)
        if (buttons[i]->isVisible() != shown[i])
            buttons[i]->setVisible (shown[i]);
}

void LibClass::applySelected()
{
    const int e = selectedEntryIndex();

    if (e < 0 || processor == nullptr)
        return;

    // Builds the processor's program chunk, its program header followed by the entry's
    // programBytes, and loads it as the current program.
    juce::MemoryBlock chunk;
    VantorAudioProcessor::appendHeader (VantorAudioProcessor::programChunkHeader(), chunk);
    chunk.append (list.store.entry (e), LibraryStore::programBytes);
    processor->setCurrentProgramStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    processor->programListChanged();   // the current slot now carries this program's name
    refresh();
}

//==============================================================================
void LibClass::showTextInput (const juce::String& message, const juce::String& text, int category,
                              const juce::String& cancelCaption, const juce::String& okCaption, int mode)
{
    // The flag is true for text entry and false in showQuestion.
    TextInputCont::openOver (textBox, *this, *this, true);
    // Mode and value come back with the answer; text boxes carry 0, which textMsgAccepted expects
    // for rename and name.
    textBox->setup (message.trimEnd(), text, cancelCaption, okCaption, {}, category, mode, 0);
}

void LibClass::showQuestion (const juce::String& message, const juce::String& cancelCaption,
                             const juce::String& okCaption, const juce::String& noCaption, int mode, int value)
{
    TextInputCont::openOver (textBox, *this, *this, false);
    textBox->setup (message.trimEnd(), {}, cancelCaption, okCaption, noCaption, -1, mode, value);
}

void LibClass::closeBox()
{
    // The box is hidden and moved off the page rather than deleted.
    if (textBox != nullptr)
    {
        textBox->setVisible (false);
        textBox->setBounds (-100, -100, 50, 50);
    }
}

//==============================================================================
void LibClass::mouseDown (const juce::MouseEvent&)
{
    // A click on the page's empty area reapplies the current category and releases any held
    // notice.
    categorySelected (list.store.currentCategory);
}

void LibClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRect (0, 4, getWidth(), 2);
}

void LibClass::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    list.view.stripX = 302;
    // The list is 15 rows high.
    list.setBounds (20, 10, 334, 15 * list.view.rowHeight);

    for (int i = 0; i < buttonCount; ++i)
    {
        // A negative y counts from the bottom: with a height of 600, DONE at -40 sits at y 560 and
        // DELETE at -170 at y 430.
        buttons[i]->setBounds (w - 120, buttonY[i] >= 0 ? buttonY[i] : h + buttonY[i], 100, 34);
        buttons[i]->repaint();
    }

    refresh();
    layoutHintLine();
}

//==============================================================================
void LibClass::libButClicked (LibBut* button, int id)
{
    // Presses from buttons this page does not own are ignored.
    if (! buttons.contains (button))
        return;

    releaseNotice();

    switch (id)
    {
        case loadId:
        {
            // The menu answers later, so the page may be gone by the time it does.
            const SafePointer<LibClass> self (this);
            ParDes::showMenuAsync (buildLoadMenu(),
                                   juce::PopupMenu::Options().withTargetComponent (buttons[loadButton]),
                                   [self] (int result)
                                   {
                                       if (self != nullptr)
                                           self->handleLoadMenuResult (result);
                                   });
            break;
        }

        case saveId:
            startSave (AfterSave::nothing);
            refresh();
            break;

        case clearId:
            // Asked only when the library holds at least one entry; YES saves before clearing and
            // NO clears without saving.
            if (list.store.size() >= 1)
                showQuestion ("Save Current Library?", "CANCEL", "YES", "NO", clearQuestion, boxValueSave);
            break;

        case applyId:
            applySelected();
            break;

        case renameId:
            if (const int e = selectedEntryIndex(); e >= 0)
            {
                const auto name = programNameAt (list.store.entries, e);
                // The entry's current name and category are the box's defaults.
                showTextInput ("Rename " + name + ":", name, list.store.categoryOf (e), "CANCEL", "OK", renameBox);
            }
            break;

        case deleteId:
            if (const int e = selectedEntryIndex(); e >= 0)
                showQuestion ("Delete " + programNameAt (list.store.entries, e) + " ?", "CANCEL", "OK", {},
                              deleteQuestion, 0);
            refresh();
            break;

        case addCurrentId:
        {
            juce::String name;
            int category = 0;

            if (processor != nullptr)
            {
                // The model is locked while the edit buffer's name and category are read. The
                // category is read only when the buffer reaches categoryByte.
                const juce::ScopedLock sl (processor->model.lock);
                const auto& bank = *processor->model.programBank;
                name = bank.getEditBufferName();
                if (bank.editBuffer.size() >= ProgramLayout::categoryByte + 1)
                    category = bank.editBuffer[ProgramLayout::categoryByte];
            }

            const auto program = copyEditBuffer();

            // A duplicate is found by the program's bytes. The OK goes in the no-caption slot, and
            // no handler acts on the notice mode, so the answer only closes the box.
            if (list.store.contains (program.getData()))
                showQuestion (name.trimEnd() + " Program already exists in the library.", {}, {}, "OK", notice, 0);
            else
                showTextInput ("Program name:", name.trimEnd(), category, "CANCEL", "OK", nameBox);
            break;
        }

        default:
            break;   // DONE: the librarian window hides itself
    }
}

void LibClass::libButEntered (LibBut* button, int)
{
    // Hover hints never cover a held notice.
    if (heldNotice.isEmpty())
        hintLabel.setText (button != nullptr ? button->hintText : juce::String(), juce::dontSendNotification);
}

void LibClass::libButExited (LibBut*, int)
{
    if (heldNotice.isEmpty())
        hintLabel.setText ({}, juce::dontSendNotification);
}

//==============================================================================
juce::PopupMenu LibClass::buildLoadMenu() const
{
    // The ids here are those handleLoadMenuResult switches on: 200 library file, 300 bank file,
    // 100 to 105 the model's banks, 777 the current program bank.
    juce::PopupMenu menu;
    menu.addItem (200, "From Library File");
    menu.addItem (300, "From Program Bank File");

    for (int k = 0; k < 6; ++k)
    {
        // Separators go before items 100 and 103, splitting the six banks into two groups of
        // three.
        if (k % 3 == 0)
            menu.addSeparator();

        const bool named = processor != nullptr && k < processor->model.banks.size();
        // A bank the model does not have still gets an item, with empty text, which
        // handleLoadMenuResult ignores.
        menu.addItem (100 + k, named ? processor->model.banks[k]->name : juce::String());
    }

    menu.addSeparator();
    menu.addItem (777, "Import from FX Preset Bank");
    return menu;
}

juce::Array<juce::uint8> LibClass::copySlots (const Bank_Program& bank) const
{
    // The slots are copied under the model's lock, so the store works on a snapshot.
    const juce::ScopedLock sl (processor->model.lock);
    return bank.slots;
}

juce::MemoryBlock LibClass::copyEditBuffer() const
{
    // Zero-filled, so without a processor the result is all zeros.
    juce::MemoryBlock program (static_cast<size_t> (LibraryStore::programBytes), true);

    if (processor != nullptr)
    {
        const juce::ScopedLock sl (processor->model.lock);
        ProgramBankAccess::readProgram (processor->model.programBank->editBuffer, 0,
                                        static_cast<juce::uint8*> (program.getData()));
    }

    return program;
}

void LibClass::handleLoadMenuResult (int itemId)
{
    // 0 is a menu closed without a choice.
    if (itemId == 0 || processor == nullptr)
        return;

    auto& model = processor->model;

    if (itemId >= 100 && itemId <= 105)
    {
        const int k = itemId - 100;
        if (k < model.banks.size())
        {
            list.store.addFromBank (copySlots (*model.banks[k]), Bank_Program::numSlots);
            appendStep();
        }
    }
    else if (itemId == 777)
    {
        list.store.addFromBank (copySlots (*model.programBank), Bank_Program::numSlots);
        appendStep();
    }
    else if (itemId == 300)
    {
        // Cleared before the dialog opens, so a cancelled dialog leaves nothing staged.
        list.store.pending.reset();
        openFileDialog (openBankDialog);
    }
    else if (itemId == 200)
    {
        openFileDialog (openLibraryDialog);
    }

    refresh();
}

void LibClass::stageBankDumps (const juce::MemoryBlock& fileBytes)
{
    int count = 0;
    // Scans the bytes for program dumps; count gets how many were found.
    const auto dumps = ProgramDumpScan::collectDumps (fileBytes.getData(), fileBytes.getSize(), count);

    if (count < 1)
        return;

    // The dumps are imported into a scratch bank, and only its first count slots are staged.
    Bank_Program scratch { juce::String() };
    scratch.importSysexBank (dumps);
    list.store.addFromBank (scratch.slots, count);
}

void LibClass::programBankFileChosen (const juce::File& file)
{
    if (file == juce::File())
        return;

    list.store.pending.reset();
    const auto bytes = SafeFileIO::readWhole (file, maxReadBytes);

    // Files under 10 bytes are not scanned.
    if (bytes.getSize() >= 10)
        stageBankDumps (bytes);

    if (list.store.pendingSize() >= 1)
        appendStep();

    refresh();
}

void LibClass::libraryFileChosen (const juce::File& file)
{
    // Whatever this read stages replaces what an earlier one staged, so a file that
    // holds no program never brings back the programs of another.
    list.store.pending.reset();

    if (file == juce::File() || ! file.existsAsFile())
        return;

    const auto bytes = SafeFileIO::readWhole (file, maxReadBytes);

    // A SysEx file chosen here holds program dumps, not library entries.
    if (bytes.getSize() > 0 && static_cast<const juce::uint8*> (bytes.getData())[0] == 0xF0)
        stageBankDumps (bytes);
    else
        list.store.addFromBytes (bytes, LibraryFile::markerBytes);

    if (list.store.pendingSize() >= 1)
        appendStep();

    refresh();
}

void LibClass::appendStep()
{
    // A non-empty library asks whether to append; an empty one takes the staged programs at once.
    if (list.store.size() >= 1)
    {
        showQuestion ("Append Programs?", "CANCEL", "YES", "NO", appendOrSave, boxValueAppend);
    }
    else
    {
        list.commitPending (false);
        refresh();
    }
}

//==============================================================================
void LibClass::startSave (AfterSave then)
{
    // The follow-up step waits in afterSave until saveFileChosen runs.
    afterSave = then;
    openFileDialog (saveLibraryDialog);
}

void LibClass::saveFileChosen (const juce::File& file)
{
    // Reset at once, so a later save never repeats an earlier follow-up.
    const auto then = std::exchange (afterSave, AfterSave::nothing);

    if (file == juce::File())
        return;   // cancelled, or "no" to replacing: what was to follow does not happen

    // When the write fails, the follow-up does not run, so staged programs are not committed and
    // the library is not cleared.
    if (list.store.writeLibraryFile (file) == LibraryStore::WriteResult::failed)
    {
        showNotice ("The library could not be written to " + file.getFullPathName());
        return;
    }

    refresh();

    if (then == AfterSave::replacement)
        list.commitPending (false);
    else if (then == AfterSave::clearing)
        clearLibrary();

    refresh();
}

void LibClass::openFileDialog (int mode)
{
    const bool saving = mode == saveLibraryDialog;
    const SafePointer<LibClass> self (this);
    // Only a save proposes a name. A cancel reaches each handler as an empty file.
    fileMan.browseForFile (saving ? FileMan::saveDirection : FileMan::openDirection, mode,
                           saving ? "Untitled" : "", [self, mode] (bool confirmed)
    {
        if (self == nullptr)
            return;

        const auto chosen = confirmed ? self->fileMan.chosenFile : juce::File();

        if (mode == openLibraryDialog)
            self->libraryFileChosen (chosen);
        else if (mode == openBankDialog)
            self->programBankFileChosen (chosen);
        else
            self->saveFileChosen (chosen);
    });
}

//==============================================================================
void LibClass::textMsgAccepted (int mode, int value)
{
    closeBox();
    releaseNotice();

    // YES to append commits the staged programs after the existing ones.
    if (mode == appendOrSave && value == boxValueAppend)
    {
        list.commitPending (true);
        refresh();
    }
    else if (mode == appendOrSave && value == boxValueSave)
    {
        // YES to saving first: the library is saved, and the staged programs replace it
        // afterwards.
        startSave (AfterSave::replacement);
    }
    else if (mode == clearQuestion && value == boxValueSave)
    {
        // YES to saving before a clear: the library is saved, then cleared.
        startSave (AfterSave::clearing);
    }
    else if (mode == deleteQuestion && value == 0)
    {
        deleteSelected();
        refresh();
    }
    else if (mode == renameBox && value == 0)
    {
        renameSelected();
        refresh();
    }
    else if (mode == nameBox && value == 0)
    {
        addCurrentProgram();
        refresh();
    }
}

void LibClass::textMsgDeclined (int mode, int value)
{
    closeBox();
    releaseNotice();

    if (mode == appendOrSave && value == boxValueAppend)
    {
        // NO to appending leads to a second question: save the current library before it is
        // replaced?
        showQuestion ("Save the Current Library?", "CANCEL", "YES", "NO", appendOrSave, boxValueSave);
    }
    else if (mode == appendOrSave && value == boxValueSave)
    {
        // NO to saving: the staged programs replace the library without a save.
        list.commitPending (false);
        refresh();
    }
    else if (mode == clearQuestion && value == boxValueSave)
    {
        // NO to saving before a clear: the library is cleared at once.
        clearLibrary();
        refresh();
    }
}

void LibClass::textMsgCancelled (int, int)
{
    closeBox();
    releaseNotice();
}

void LibClass::clearLibrary()
{
    list.store.clear();
    // Filter mode 0 shows every entry.
    list.filterByCategory (0);
}

void LibClass::deleteSelected()
{
    if (const int e = selectedEntryIndex(); e >= 0)
    {
        list.store.removeEntry (e);
        // The filter is reapplied so the rows match the store again.
        list.filterByCategory (list.store.filterMode);
    }
}

void LibClass::renameSelected()
{
    const int e = selectedEntryIndex();

    // An empty name leaves the entry unchanged.
    if (textBox == nullptr || e < 0 || textBox->editor.getText().isEmpty())
        return;

    list.store.renameEntry (e, textBox->editor.getText(), textBox->category);
    categorySelected (list.store.currentCategory);
    list.repaint();
}

void LibClass::addCurrentProgram()
{
    if (textBox == nullptr)
        return;

    const auto text = textBox->editor.getText();
    auto program = copyEditBuffer();
    // The category chosen in the box overwrites the program's category byte, keeping only its low
    // 8 bits.
    static_cast<juce::uint8*> (program.getData())[ProgramLayout::categoryByte] = static_cast<juce::uint8> (textBox->category & 0xFF);
    list.addProgram (text.isEmpty() ? juce::String ("Untitled") : text, program);
}

//==============================================================================
void LibClass::qorFileChanged (int code, int value)
{
    if (code == QorFileListener::rowSelected)
        releaseNotice();

    if (code == QorFileListener::rowsRebuilt)
    {
        for (int i = 0; i < ValueText::numCategories; ++i)
        {
            // A value of 100 updates every category's count; any other value updates only that
            // category.
            if (value != 100 && value != i)
                continue;

            const int count = list.store.categoryCounts[static_cast<size_t> (i)];
            categoryChooser.countLabels[i]->setText (count > 0 ? juce::String (count) : juce::String());
        }

        categoryChooser.countLabels[CatContainer::listAll]->setText ("Size: " + juce::String (list.store.size()));
    }

    refresh();
    // Every list notification also applies a valid selected entry to the processor.
    applySelected();
}

void LibClass::qorFileDoubleClicked (int, int)
{
    // A double-click acts as a press of DONE.
    buttons[doneButton]->callListeners (&LibButListener::libButClicked);
}

void LibClass::categorySelected (int category)
{
    releaseNotice();

    // All categories: the label is emptied and filter mode 0 shows everything. Any other category
    // becomes the store's current one, and filter mode 1 applies it.
    if (category == CatContainer::listAll)
    {
        categoryLabel.setText ({});
        list.filterByCategory (0);
    }
    else
    {
        categoryLabel.setText (ValueText::categoryName (category));
        list.store.currentCategory = category;
        list.filterByCategory (1);
    }
}
