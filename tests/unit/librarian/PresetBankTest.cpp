// The preset bank page: preset and preset bank files through the processor's state
// chunks (round trips into another instance, short files refused, failed saves kept),
// program bank imports, synth banks, rename, the current preset stored into a slot,
// and the menus and buttons the page shows.
#include <gtest/gtest.h>

#include <optional>

#include "core/files/SafeFileIO.h"
#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/Plugin_Bank.h"
#include "support/FileSizeLimit.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/Pro2Packing.h"
#include "support/ScriptedDialogs.h"
#include "support/SlotPatterns.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // A byte pattern that names its slot and instance.
    juce::uint8 patternByte (int seed, int slot, int k) { return (juce::uint8) ((seed * 53 + slot * 7 + k) & 0x7f); }

    // Writes all 99 slots with patternByte bytes for the seed. The seeds used here give banks that
    // differ in every byte, so any slot copied between them shows.
    void fillProgramBank (MidiCntrState& model, int seed)
    {
        for (int slot = 0; slot < 99; ++slot)
        {
            ProgramData program;
            for (int k = 0; k < 1024; ++k)
                program[(size_t) k] = patternByte (seed, slot, k);
            ProgramBankAccess::writeSlot (model, slot, program.data());
        }
    }

    // Reads one 1024-byte slot through ProgramBankAccess::copySlot.
    std::vector<juce::uint8> slotBytes (MidiCntrState& model, int slot)
    {
        std::vector<juce::uint8> out (1024);
        ProgramBankAccess::copySlot (model, slot, out.data());
        return out;
    }

    std::vector<juce::uint8> editBuffer (MidiCntrState& model)
    {
        std::vector<juce::uint8> out (1024);
        // Holds model.lock for the read, so the copy is not taken part way through a change made
        // under that lock.
        const juce::ScopedLock sl (model.lock);
        ProgramBankAccess::readProgram (model.programBank->editBuffer, 0, out.data());
        return out;
    }

    // A program bank file: `count` program dumps of program i (bytes patternByte (9, i, k)),
    // with a few foreign bytes between them.
    juce::MemoryBlock programBankFile (int count)
    {
        juce::MemoryBlock file;
        for (int i = 0; i < count; ++i)
        {
            pro2::Program program {};
            for (int k = 0; k < 1024; ++k)
                program[(size_t) k] = patternByte (9, i, k);
            // The 1024 bytes are packed with pro2::pack before they go into the file.
            const auto packed = pro2::pack (program);
            // F0 starts each dump. The last head byte is the slot, and i % 99 keeps it in 0..98
            // even for 120 dumps.
            const juce::uint8 head[] = { 0xF0, 0x01, 0x2C, 0x02, 0x00, (juce::uint8) (i % 99) };
            file.append (head, sizeof (head));
            file.append (packed.data(), packed.size());
            // F7 closes each dump and is followed by two foreign bytes, so the dumps do not sit at
            // a fixed stride in the file.
            const juce::uint8 tail[] = { 0xF7, 0x00, 0x42 };
            file.append (tail, sizeof (tail));
        }
        return file;
    }

    // Members are built in order: the JUCE GUI initialiser first, then the test home and the
    // processor. SetUp fills the bank with seed 1 before the page exists, and dialogs scripts the
    // page's fileMan.
    struct PresetBank : ::testing::Test
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TestHome home;
        VantorAudioProcessor processor;
        MidiCntrState& model = processor.model;
        std::unique_ptr<Plugin_Bank> page;
        std::unique_ptr<ScriptedDialogs> dialogs;

        void SetUp() override
        {
            fillProgramBank (model, 1);
            page = std::make_unique<Plugin_Bank> (&processor);
            dialogs = std::make_unique<ScriptedDialogs> (page->fileMan);
            page->setSize (1000, 528);
        }

        // Whether the host heard that the program list changed, on the message thread.
        static bool hostToldOfPrograms (HostRecorder& host)
        {
            // Pumps messages until the recorded host calls include "programs, state", and then
            // also requires every recorded call to have come on the message thread.
            return pumpUntil ([&] { return joined (host.take()).find ("programs, state") != std::string::npos; })
                && host.allOnMessageThread();
        }

        // Every file a test uses lives in presets/ under the test home.
        juce::File file (const char* name) const { return home.root().getChildFile ("presets").getChildFile (name); }

        // Finds a button by its id. Throwing on a missing id fails the test instead of using a
        // null button.
        LibBut& button (int id)
        {
            for (auto* b : page->buttons)
                if (b->id == id)
                    return *b;
            throw std::runtime_error ("no button");
        }
    };
}

TEST_F (PresetBank, PresetAndBankFilesRoundTripIntoAnotherInstance)
{
    // Slot 7 becomes current and then its edit buffer changes, so the preset must carry the edit,
    // not slot 7's stored bytes.
    processor.setCurrentProgram (7);
    model.setEditBufferByte (0, 99);                       // an edit since the selection

    ASSERT_TRUE (page->savePresetFile (file ("one.fxp")));
    ASSERT_TRUE (page->savePresetBankFile (file ("all.fxb")));
    // 1052 = 28 + 1024: the program starts at byte 28, where the later tests read it.
    EXPECT_EQ (file ("one.fxp").getSize(), 1052);
    // In the bank file slot s starts at 24 + s * 1024, with the current program after slot 98.
    EXPECT_EQ (file ("all.fxb").getSize(), 102425);

    VantorAudioProcessor other;
    // The other instance holds seed 2 with slot 3 current, so every loaded byte shows.
    fillProgramBank (other.model, 2);
    Plugin_Bank otherPage (&other);
    other.setCurrentProgram (3);

    // Loading the preset writes into the other instance's current slot 3 and into its edit buffer.
    ASSERT_TRUE (otherPage.loadPresetFile (file ("one.fxp")));
    auto expected = editBuffer (model);
    EXPECT_EQ (expected[0], 99);                           // the preset holds the edit
    EXPECT_EQ (slotBytes (other.model, 3), expected);
    EXPECT_EQ (editBuffer (other.model), expected);

    // The bank load restores the slots; four spread across 0..98 are compared.
    ASSERT_TRUE (otherPage.loadPresetBankFile (file ("all.fxb")));
    for (int slot : { 0, 7, 50, 98 })
        EXPECT_EQ (slotBytes (other.model, slot), slotBytes (model, slot)) << slot;
    // Loads that worked show no notice.
    EXPECT_FALSE (otherPage.noticeShown());
}

TEST_F (PresetBank, ShortFilesAreRefusedAndChangeNothing)
{
    juce::MemoryBlock preset, bank;
    // Real state from this instance, taken while the bank holds seed 1. The refill with seed 3
    // means any load that got through would change slot 0.
    processor.getCurrentProgramStateInformation (preset);
    processor.getStateInformation (bank);

    fillProgramBank (model, 3);
    processor.setCurrentProgram (0);
    const auto before = slotBytes (model, 0);
    const auto editBefore = editBuffer (model);

    struct Case { const char* name; const juce::MemoryBlock& source; size_t size; bool bank; };
    // One byte short of a preset, an empty preset, a shortened bank, and a whole preset offered as
    // a bank.
    const Case cases[] = {
        { "short.fxp", preset, 1051, false },
        { "empty.fxp", preset, 0, false },
        { "short.fxb", bank, 101399, true },
        { "preset-as-bank.fxb", preset, 1052, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (writeWithFolder (file (c.name), c.source.getData(), c.size));
        EXPECT_FALSE (c.bank ? page->loadPresetBankFile (file (c.name)) : page->loadPresetFile (file (c.name)));
        EXPECT_TRUE (page->noticeShown());
        EXPECT_EQ (slotBytes (model, 0), before);
        EXPECT_EQ (editBuffer (model), editBefore);
        // Accepting in noticeMode dismisses the notice, so the next case starts with none shown.
        page->textMsgAccepted (Plugin_Bank::noticeMode, 0);
        EXPECT_FALSE (page->noticeShown());
    }

    // A missing file: nothing, and nothing to say.
    EXPECT_FALSE (page->loadPresetFile (file ("missing.fxp")));
    EXPECT_FALSE (page->noticeShown());
}

TEST_F (PresetBank, AFailedSaveKeepsWhatWasThereAndSaysSo)
{
    // A folder where the file should go cannot be replaced by it.
    const auto taken = file ("taken.fxb");
    // A file inside taken.fxb makes it a folder that is not empty.
    ASSERT_TRUE (taken.getChildFile ("inside").create());
    const auto old = file ("old.fxp");
    ASSERT_TRUE (writeWithFolder (old, "old preset", 10));

    // The disk fills: the old file is said to be unchanged only where there was one.
    struct Case { juce::File target; bool bank; bool diskFull; const char* says; };
    // The taken folder fails with the disk not full. The other two fail under FileSizeLimit (100),
    // and only old.fxp had a file to keep.
    const Case cases[] = {
        { taken, true, false, "Could not save taken.fxb." },
        { file ("new.fxp"), false, true, "Could not save new.fxp." },
        { old, false, true, "Could not save old.fxp. The old file is unchanged." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.says);
        {
            // The limit lives only inside this block, so the checks after it and the next case run
            // without it.
            const std::optional<FileSizeLimit> fullDisk = c.diskFull ? std::make_optional<FileSizeLimit> (100) : std::nullopt;
            EXPECT_FALSE (c.bank ? page->savePresetBankFile (c.target) : page->savePresetFile (c.target));
        }
        ASSERT_TRUE (page->noticeShown());
        EXPECT_EQ (page->textBox->messageLabel.getText(), c.says);
        page->textMsgAccepted (Plugin_Bank::noticeMode, 0);
    }
    // After all three cases the folder keeps its content, no new.fxp is left behind, and old.fxp
    // still holds its ten bytes.
    EXPECT_TRUE (taken.getChildFile ("inside").existsAsFile());
    EXPECT_FALSE (file ("new.fxp").exists());
    EXPECT_EQ (readAll (old).toString(), "old preset");
}

TEST_F (PresetBank, SavingAPresetWritesTheProgramTheMenuNamesAndReplacesNoSlot)
{
    // Slot 1 lists "Tine E-Piano" while the editor shows another program (one received
    // from the synth, say).
    model.programBank->setProgramName (1, "Tine E-Piano");
    // Slot 1's stored bytes and name differ from what the edit buffer gets next, so the checks can
    // tell which one the save used.
    processor.setCurrentProgram (1);
    const auto slot1 = slotBytes (model, 1);
    ProgramData shown;
    const juce::String name ("Glass Pad       ");
    for (int k = 0; k < 1024; ++k)
        shown[(size_t) k] = patternByte (5, 0, k);
    // The 16-character name goes into the program's name bytes.
    for (int i = 0; i < ProgramLayout::nameLength; ++i)
        shown[(size_t) (ProgramLayout::nameByte + i)] = (juce::uint8) name[i];
    ProgramBankAccess::writeEditBuffer (model, shown.data());
    // expected is the edit buffer as the menu will see it.
    const auto expected = editBuffer (model);

    page->collectSaveMenu();
    // The menu names the edit buffer's program, trimmed, not slot 1's name.
    EXPECT_EQ (page->menuTexts[0], "Save Glass Pad Preset as");
    page->handleSaveMenuResult (Plugin_Bank::savePresetItem);
    EXPECT_EQ (dialogs->requests.back().initial.getFileName(), "Glass Pad");

    // What arrives while the dialog is open is not what the menu named.
    model.setEditBufferByte (0, 1);
    // The pick comes after the byte-0 change, yet the file must hold expected, the bytes from when
    // the menu item was chosen.
    ASSERT_TRUE (dialogs->pick (file ("Glass Pad")));

    const auto saved = readAll (file ("Glass Pad.fxp"));
    ASSERT_EQ (saved.getSize(), 1052u);
    // Bytes 28 to 1052 are the program.
    EXPECT_EQ (std::vector<juce::uint8> (static_cast<const juce::uint8*> (saved.getData()) + 28,
                                         static_cast<const juce::uint8*> (saved.getData()) + 1052), expected);
    // Saving a preset stores nothing into slot 1.
    EXPECT_EQ (slotBytes (model, 1), slot1);
    EXPECT_EQ (model.programBank->getProgramName (1), "Tine E-Piano");
    EXPECT_FALSE (page->noticeShown());
}

TEST_F (PresetBank, SavesAskBeforeReplacingAndStartInTheFolderUsedLast)
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto chosen = home.root().getChildFile ("chosen");
    ASSERT_TRUE (chosen.createDirectory());
    const auto bankFile = chosen.getChildFile ("Pro 2 Preset Bank.fxb");
    auto bytesOf = [] (const juce::File& f) { return SafeFileIO::readWhole (f, 1 << 20); };

    // The first dialog starts in the documents folder; the user goes to another folder
    // and keeps the proposed name, which gets its extension.
    page->handleSaveMenuResult (Plugin_Bank::savePresetBankItem);
    ASSERT_EQ (dialogs->lastMode(), FileMan::savePresetBankMode);
    // The proposed file has no extension; picking it as is yields the .fxb file.
    EXPECT_EQ (dialogs->requests.back().initial, documents.getChildFile ("Pro 2 Preset Bank"));
    ASSERT_TRUE (dialogs->pick (chosen.getChildFile ("Pro 2 Preset Bank")));
    // Nothing existed there yet, so no replace question was asked.
    EXPECT_TRUE (dialogs->asked.empty());
    const auto first = bytesOf (bankFile);
    EXPECT_EQ (first.getSize(), 102425u);

    // The next starts there; saving under the same name asks about the file it would
    // write, and "no" leaves it whole.
    fillProgramBank (model, 2);
    page->handleSaveMenuResult (Plugin_Bank::savePresetBankItem);
    EXPECT_EQ (dialogs->requests.back().initial, chosen.getChildFile ("Pro 2 Preset Bank"));
    // pickProposed accepts the proposed file, which now exists. The page asks about it once, and
    // the scripted answer here is no.
    ASSERT_TRUE (dialogs->pickProposed());
    ASSERT_EQ (dialogs->asked.size(), 1u);
    EXPECT_EQ (dialogs->asked.back(), bankFile);
    // Seed 2 would have changed the bytes, so equal bytes show nothing was written.
    EXPECT_EQ (bytesOf (bankFile), first);

    // A preset proposes the current program's name; the same rules hold.
    model.programBank->setProgramName (3, "Bass 1");
    processor.setCurrentProgram (3);
    const auto presetFile = chosen.getChildFile ("Bass 1.fxp");
    page->handleSaveMenuResult (Plugin_Bank::savePresetItem);
    ASSERT_EQ (dialogs->lastMode(), FileMan::savePresetMode);
    // "Bass 1" is proposed in chosen, the folder used last.
    EXPECT_EQ (dialogs->requests.back().initial, chosen.getChildFile ("Bass 1"));
    ASSERT_TRUE (dialogs->pickProposed());
    const auto preset = bytesOf (presetFile);
    EXPECT_EQ (preset.getSize(), 1052u);

    // An edit after the first preset save. The second save stops at the question.
    model.setEditBufferByte (0, 99);
    page->handleSaveMenuResult (Plugin_Bank::savePresetItem);
    ASSERT_TRUE (dialogs->pickProposed());
    EXPECT_EQ (dialogs->asked.back(), presetFile);
    EXPECT_EQ (bytesOf (presetFile), preset);
    EXPECT_NE (slotBytes (model, 3)[0], 99);               // nor was the edit stored

    // "Yes" replaces it. Loads start in the folder used last too.
    dialogs->replace = true;
    page->handleSaveMenuResult (Plugin_Bank::savePresetItem);
    ASSERT_TRUE (dialogs->pickProposed());
    // Byte 28 is the program's first byte, so 99 shows the edit reached the file.
    EXPECT_EQ (bytesOf (presetFile)[28], 99);
    page->handleLoadMenuResult (Plugin_Bank::loadPresetFileItem);
    EXPECT_EQ (dialogs->lastMode(), FileMan::loadPresetMode);
    // Loads start in the folder itself, not at a proposed file.
    EXPECT_EQ (dialogs->requests.back().initial, chosen);
}

TEST_F (PresetBank, ARenamedCurrentSlotKeepsItsNameThroughEverySave)
{
    // HostRecorder records what the processor tells the host from here on.
    HostRecorder host (processor);
    processor.setCurrentProgram (4);
    page->list->selectedRow = page->list->selectedSlot = 4;
    model.setEditBufferByte (0, 99);                       // an edit not stored yet

    // RENAME is pressed through its listeners, as a click would be. The box then gets the new name
    // and category 6 before it is accepted for slot 4.
    button (Plugin_Bank::renameId).callListeners (&LibButListener::libButClicked);
    page->textBox->editor.setText ("Night Drive");
    page->textBox->category = 6;
    page->textMsgAccepted (Plugin_Bank::renameId, 4);

    // The current program takes the name and category; its edit stays.
    EXPECT_EQ (model.programBank->getEditBufferName(), "Night Drive     ");
    EXPECT_EQ (editBuffer (model)[ProgramLayout::categoryByte], 6);
    EXPECT_EQ (editBuffer (model)[0], 99);
    // The host must hear of the rename, and getProgramName returns the name trimmed.
    EXPECT_TRUE (hostToldOfPrograms (host));
    EXPECT_EQ (processor.getProgramName (4), "Night Drive");

    auto nameIn = [] (const juce::MemoryBlock& block, size_t program)
    {
        // Reads 11 name bytes of the program at the given offset, the length of "Night Drive".
        return juce::String (static_cast<const char*> (block.getData()) + program + ProgramLayout::nameByte, 11);
    };

    ASSERT_TRUE (page->savePresetFile (file ("one.fxp")));
    // The rename reached slot 4 itself, so saving keeps the name and slot 4 holds category 6.
    EXPECT_EQ (model.programBank->getProgramName (4), "Night Drive");
    EXPECT_EQ (slotBytes (model, 4)[ProgramLayout::categoryByte], 6);
    const auto preset = SafeFileIO::readWhole (file ("one.fxp"), 1 << 20);
    EXPECT_EQ (nameIn (preset, 28), "Night Drive");
    // Byte 28 is still 99, so the preset is the edit buffer and not slot 4's stored bytes.
    EXPECT_EQ (static_cast<const juce::uint8*> (preset.getData())[28], 99);

    ASSERT_TRUE (page->savePresetBankFile (file ("all.fxb")));
    const auto bank = SafeFileIO::readWhole (file ("all.fxb"), 1 << 20);
    EXPECT_EQ (nameIn (bank, 24 + 4 * 1024), "Night Drive");          // slot 4
    EXPECT_EQ (nameIn (bank, 24 + 99 * 1024), "Night Drive");         // the current program
    EXPECT_EQ (model.programBank->getProgramName (4), "Night Drive");

    // Another slot's rename leaves the current program alone, and the host hears of it.
    page->list->selectedRow = page->list->selectedSlot = 9;
    button (Plugin_Bank::renameId).callListeners (&LibButListener::libButClicked);
    page->textBox->editor.setText ("Other");
    page->textMsgAccepted (Plugin_Bank::renameId, 9);
    // Slot 9 takes the name while the edit buffer keeps "Night Drive".
    EXPECT_EQ (model.programBank->getProgramName (9), "Other");
    EXPECT_EQ (model.programBank->getEditBufferName(), "Night Drive     ");
    EXPECT_TRUE (hostToldOfPrograms (host));

    // So does a program stored under a new name with SET CURRENT.
    button (Plugin_Bank::setCurrentId).callListeners (&LibButListener::libButClicked);
    // SET CURRENT opens the chooser on slot 4, the current program, and OK stores the edit buffer
    // there as "Stored".
    page->chooser->editor.setText ("Stored");
    page->chooser->okButton.callListeners (&LibButListener::libButClicked);
    EXPECT_EQ (processor.getProgramName (4), "Stored");
    EXPECT_TRUE (hostToldOfPrograms (host));
}

TEST_F (PresetBank, ProgramBankFilesFillTheFirstSlots)
{
    struct Case { int dumps; int filled; };
    // Twelve dumps fill slots 0..11 and 99 fill all of them. 120 still fill only the 99 slots, and
    // none returns false with nothing changed.
    for (const auto c : { Case { 12, 12 }, Case { 99, 99 }, Case { 120, 99 }, Case { 0, 0 } })
    {
        SCOPED_TRACE (c.dumps);
        // Each case refills with seed 4, so slots the import doesn't reach keep patternByte (4,
        // ...).
        fillProgramBank (model, 4);
        const auto f = file ("bank.p_2b");
        ASSERT_TRUE (writeWithFolder (f, programBankFile (c.dumps)));

        EXPECT_EQ (page->importProgramBankFile (f), c.filled > 0);
        // Slots 11 and 12 straddle the end of the twelve-dump case.
        for (int slot : { 0, 11, 12, 98 })
        {
            std::vector<juce::uint8> expected (1024);
            for (int k = 0; k < 1024; ++k)
                expected[(size_t) k] = slot < c.filled ? patternByte (9, slot, k) : patternByte (4, slot, k);
            EXPECT_EQ (slotBytes (model, slot), expected) << "slot " << slot;
        }
    }
}

TEST_F (PresetBank, SynthBanksFillEverySlotAndLeaveTheCurrentProgram)
{
    fillSlotsWithPatterns (model);
    processor.setCurrentProgram (4);
    const auto edit = editBuffer (model);

    // Item firstSynthBankItem + 1 fills every slot with the slotByte (1, ...) pattern, and the
    // edit buffer keeps the current program.
    page->handleLoadMenuResult (Plugin_Bank::firstSynthBankItem + 1);
    for (int slot : { 0, 42, 98 })
    {
        std::vector<juce::uint8> expected (1024);
        for (int k = 0; k < 1024; ++k)
            expected[(size_t) k] = slotByte (1, slot, k);
        EXPECT_EQ (slotBytes (model, slot), expected);
    }
    EXPECT_EQ (editBuffer (model), edit);

    // An item past the last bank and the 0 of a dismissed menu change nothing, so slot 0 still
    // holds bank 1's bytes.
    page->handleLoadMenuResult (Plugin_Bank::firstSynthBankItem + 40);   // no such bank
    page->handleLoadMenuResult (0);
    EXPECT_EQ (slotBytes (model, 0)[5], slotByte (1, 0, 5));
}

TEST_F (PresetBank, MenusNameTheSlotAndTheBanks)
{
    model.programBank->setProgramName (2, "Bass 1");
    processor.setCurrentProgram (2);

    page->collectSaveMenu();
    EXPECT_EQ (page->menuTexts.joinIntoString ("|"), "Save Bass 1 Preset as|Save Preset Bank as");
    // Ids 21 and 20 are the preset and bank save items, in that order.
    EXPECT_EQ (page->menuIds, juce::Array<int> ({ 21, 20 }));

    page->collectLoadMenu();
    EXPECT_EQ (page->menuTexts.joinIntoString ("|"),
               "Load Single Preset File|Load Preset Bank File||Load Program Bank From File|"
               "|Load From User Bank 1|Load From User Bank 2|Load From User Bank 3|"
               "|Load From User Bank 4|Load From Factory Bank 1|Load From Factory Bank 2");
    // Each -1 in menuIds stands where the texts have an empty entry.
    EXPECT_EQ (page->menuIds, juce::Array<int> ({ 11, 10, -1, 14, -1, 100, 101, 102, -1, 103, 104, 105 }));

    // The built menu: the nine items in order, a separator wherever the list has one.
    juce::StringArray shown;
    // buildMenu turns each empty entry into a separator and keeps the list's order.
    const auto menu = page->buildMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        shown.add (it.getItem().isSeparator ? "-" : juce::String (it.getItem().itemID) + " " + it.getItem().text);
    EXPECT_EQ (shown.joinIntoString ("|"),
               "11 Load Single Preset File|10 Load Preset Bank File|-|14 Load Program Bank From File|"
               "-|100 Load From User Bank 1|101 Load From User Bank 2|102 Load From User Bank 3|"
               "-|103 Load From User Bank 4|104 Load From Factory Bank 1|105 Load From Factory Bank 2");
}

TEST_F (PresetBank, SetCurrentStoresTheEditBufferUnderANewNameIntoTheChosenSlot)
{
    processor.setCurrentProgram (5);
    // The edit buffer's name starts with three dashes, and the chooser then offers "Untitled".
    model.programBank->editBuffer.set (ProgramLayout::nameByte, '-');
    model.programBank->editBuffer.set (ProgramLayout::nameByte + 1, '-');
    model.programBank->editBuffer.set (ProgramLayout::nameByte + 2, '-');
    // Byte 1 set to 77 marks what must arrive in the chosen slot.
    model.setEditBufferByte (1, 77);

    button (Plugin_Bank::setCurrentId).callListeners (&LibButListener::libButClicked);
    ASSERT_NE (page->chooser, nullptr);
    EXPECT_TRUE (page->chooser->isVisible());
    EXPECT_EQ (page->chooser->editor.getText(), "Untitled");
    // The chooser starts on the current slot, 5.
    EXPECT_EQ (page->chooser->chosenSlot, 5);

    // The slot menu: every slot by number, four blanks and its 16-character name.
    model.programBank->setProgramName (11, "Bass 1");
    juce::StringArray labels;
    juce::Array<int> ids;
    const auto slotMenu = page->chooser->slotMenu();
    for (juce::PopupMenu::MenuItemIterator it (slotMenu); it.next();)
    {
        labels.add (it.getItem().text);
        ids.add (it.getItem().itemID);
    }
    // The slot menu has 99 items with ids 1000 + slot, and its labels number slots from 1, so slot
    // 11 reads "12".
    ASSERT_EQ (labels.size(), 99);
    EXPECT_EQ (labels[11], "12    Bass 1          ");
    EXPECT_EQ (ids.getFirst(), 1000);
    EXPECT_EQ (ids.getLast(), 1098);

    // Item 1011 chooses slot 11 and shows its label in the field.
    page->chooser->handleSlotMenuResult (1011);
    EXPECT_EQ (page->chooser->fieldText, "12    Bass 1          ");
    page->chooser->editor.setText ("A name much longer than sixteen");
    page->chooser->okButton.callListeners (&LibButListener::libButClicked);

    EXPECT_FALSE (page->chooser->isVisible());
    // OK stores the edit buffer into slot 11, makes it current and cuts the name to 16 characters.
    EXPECT_EQ (processor.getCurrentProgram(), 11);
    EXPECT_EQ (model.programBank->getProgramName (11), "A name much long");
    EXPECT_EQ (slotBytes (model, 11)[1], 77);
    EXPECT_EQ (editBuffer (model), slotBytes (model, 11));

    // Cancel stores nothing.
    button (Plugin_Bank::setCurrentId).callListeners (&LibButListener::libButClicked);
    // The chooser now starts on slot 11, the new current program.
    EXPECT_EQ (page->chooser->chosenSlot, 11);
    page->chooser->handleSlotMenuResult (1000);
    // Slot 0 is chosen and then cancelled, so slot 0 keeps its name.
    page->chooser->cancelButton.callListeners (&LibButListener::libButClicked);
    EXPECT_FALSE (page->chooser->isVisible());
    EXPECT_NE (model.programBank->getProgramName (0), "A name much long");
}

TEST_F (PresetBank, RenameCutsTheNameAndAlwaysStoresTheCategory)
{
    button (Plugin_Bank::renameId).callListeners (&LibButListener::libButClicked);
    EXPECT_EQ (page->textBox, nullptr);                    // no selection yet

    page->list->selectedRow = page->list->selectedSlot = 4;
    model.programBank->setProgramName (4, "Pad");
    button (Plugin_Bank::renameId).callListeners (&LibButListener::libButClicked);
    ASSERT_NE (page->textBox, nullptr);
    // The box names the selected slot's program.
    EXPECT_EQ (page->textBox->messageLabel.getText(), "Rename Pad:");

    page->textBox->editor.setText ("Seventeen letters");
    page->textBox->category = 3;
    page->textMsgAccepted (Plugin_Bank::renameId, 4);
    // Seventeen letters are cut to sixteen, and the category is stored with the name.
    EXPECT_EQ (model.programBank->getProgramName (4), "Seventeen letter");
    EXPECT_EQ (slotBytes (model, 4)[ProgramLayout::categoryByte], 3);

    button (Plugin_Bank::renameId).callListeners (&LibButListener::libButClicked);
    page->textBox->editor.setText ("");
    page->textBox->category = 7;
    page->textMsgAccepted (Plugin_Bank::renameId, 4);
    // An empty name leaves the old one, but category 7 is still stored and the box closes.
    EXPECT_EQ (model.programBank->getProgramName (4), "Seventeen letter");
    EXPECT_EQ (slotBytes (model, 4)[ProgramLayout::categoryByte], 7);
    EXPECT_FALSE (page->textBox->isVisible());
}

TEST_F (PresetBank, ButtonsFollowTheSelectionAndARowClickSelectsTheProgram)
{
    auto shown = [&] {
        juce::String s;
        for (auto* b : page->buttons)
            if (b->isVisible())
                s << b->caption << " ";
        return s.trim();
    };
    // With no selection, RENAME is hidden.
    EXPECT_EQ (shown(), "LOAD SAVE SET CURRENT DONE");

    page->list->selectedRow = page->list->selectedSlot = 9;
    // With slot 9 selected, the list's change call shows RENAME, makes slot 9 current and loads it
    // into the edit buffer.
    page->plugFileChanged (65, 0);
    EXPECT_EQ (shown(), "LOAD SAVE RENAME SET CURRENT DONE");
    EXPECT_EQ (processor.getCurrentProgram(), 9);
    EXPECT_EQ (editBuffer (model), slotBytes (model, 9));

    // Counts the doneId clicks that reach the window through the last button's listeners.
    struct DoneListener : LibButListener
    {
        int done = 0;
        void libButClicked (LibBut*, int id) override { done += id == Plugin_Bank::doneId; }
        void libButEntered (LibBut*, int) override {}
        void libButExited (LibBut*, int) override {}
    } window;
    page->buttons.getLast()->addListener (&window);
    // A double click on the list acts as DONE: the window hears doneId and changeCode becomes
    // doneCode.
    page->plugFileDoubleClicked (0, 0);
    EXPECT_EQ (window.done, 1);
    EXPECT_EQ (page->changeCode, Plugin_Bank::doneCode);

    // Hovering over SAVE shows its hint, and leaving the button clears the hint line.
    page->libButEntered (&button (Plugin_Bank::saveId), Plugin_Bank::saveId);
    EXPECT_EQ (page->hintLabel->getText(), "Save th current preset or preset bank.");
    page->libButExited (&button (Plugin_Bank::saveId), Plugin_Bank::saveId);
    EXPECT_EQ (page->hintLabel->getText(), "");
}
