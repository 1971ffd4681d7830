/*
 * Builds the write dialog from one snapshot of the model taken under model->lock: the edit
 * buffer's category and name, the current bank and program, and the bytes of that program's slot.
 * The bank buttons switch the grid's bank, the grid's picks move the display's bank and program,
 * and the rename box edits the display's name. The owner then reads the result back through
 * hasUserTarget and nameToWrite, and sets a category through showCategory. A flag set while the
 * rename box is open gates the rename handling in qorButChanged.
 */
#include "WriteSnd.h"

#include "BankComp.h"
#include "controls/LateImageCache.h"
#include "controls/ParDes.h"
#include "core/model/MidiCntrState.h"
#include "params/ValueText.h"

namespace
{
    // Byte offsets within a program, always read through byteOf, so a program too short for one
    // yields -1.
    constexpr int categoryByte = 377;
    constexpr int arpeggiatorByte = 283;
    constexpr int sequenceLengthByte = 414;
    constexpr int sequencerByte = 417;

    // One caption per user bank; button i shows grid bank i.
    const char* const bankButtonTexts[WriteSnd::numBanks] = { "BANK U1", "BANK U2", "BANK U3", "BANK U4" };

    // Byte n of a program, -1 where the program does not reach.
    int byteOf (const juce::Array<juce::uint8>& program, int n)
    {
        // E.g. with a 300-byte program, byteOf (p, 377) is -1.
        return n < program.size() ? (int) program.getUnchecked (n) : -1;
    }
}

WriteSnd::WriteSnd (MidiCntrState* m)
    : model (m)
{
    // What the dialog opens on, copied from the model in one go.
    int category = 0, bank = 0, program = -1;
    juce::String editName;
    juce::Array<juce::uint8> slot;
    {
        // The edit buffer, current bank, program and slots are all read under one lock so that
        // they agree.
        const juce::ScopedLock sl (model->lock);
        const auto& edit = model->programBank->editBuffer;
        // WRITE stores no category above the last one.
        category = juce::jlimit (0, ValueText::numCategories - 1, byteOf (edit, categoryByte));
        editName = model->programBank->getEditBufferName();

        bank = model->currentBank.load();
        if (! juce::isPositiveAndBelow (bank, MidiCntrState::synthBanks))
            bank = 0;
        program = model->currentProgram.load();
        if (! juce::isPositiveAndBelow (program, MidiCntrState::programsPerBank))
            program = -1;

        if (program >= 0)
        {
            const auto& slots = model->banks[bank]->slots;
            // The copy is clipped to the bytes that exist. If slots holds from + 10 bytes, count
            // is 10; if it ends before from, count is 0 and the slot stays empty.
            const int from = program * Bank_Program::slotBytes;
            const int count = juce::jlimit (0, Bank_Program::slotBytes, slots.size() - from);
            slot.addArray (slots.begin() + from, count);
        }
    }

    for (int i = 0; i < numBanks; ++i)
    {
        auto& b = bankButtons[(size_t) i];
        // Bank buttons use id 0, while WRITE and CANCEL share buttonId.
        b = std::make_unique<QorBut> (bankButtonTexts[i], 0);
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    writeButton = std::make_unique<QorBut> ("WRITE", buttonId);
    cancelButton = std::make_unique<QorBut> ("CANCEL", buttonId);

    grid = std::make_unique<QorGrid> (model);
    grid->addChangeListener (this);
    BankComp::configureGrid (*grid);
    // The grid opens on the current bank, which is 0 if the model's bank was out of range.
    grid->setMode (0, bank);
    addAndMakeVisible (*grid);

    // The display shows the category WRITE stores, the edit buffer's, and the target
    // slot's marks; a slot outside the bank reads as empty.
    juce::String sequencerMark, arpeggiatorMark;
    // Only a positive byte sets the mark, so a missing byte (-1) or a 0 leaves it empty.
    if (byteOf (slot, arpeggiatorByte) > 0)
        sequencerMark = "(A)";
    // Needs a slot in the bank and a byte of exactly 1.
    if (program >= 0 && byteOf (slot, sequencerByte) == 1)
    {
        const int length = byteOf (slot, sequenceLengthByte);
        // A length of 0 or below, including a missing byte, shows "S-16", 1 shows "S-32", and
        // anything else shows nothing.
        arpeggiatorMark = length <= 0 ? "S-16" : length == 1 ? "S-32" : "";
    }

    display = std::make_unique<LCD_Comp>();
    display->setProgramInfo (bank, program, category, editName, ParDes::categoryName (category),
                             sequencerMark, arpeggiatorMark);
    addAndMakeVisible (*display);
    name = editName.substring (0, 16);

    for (auto& b : bankButtons)
        BankComp::styleButton (*b, 0, 0);
    // The bank buttons were made visible above; only WRITE and CANCEL are added here.
    for (auto* b : { writeButton.get(), cancelButton.get() })
    {
        BankComp::styleButton (*b, 0, 0);
        addAndMakeVisible (*b);
    }

    if (program >= 0)
    {
        // The grid opens selecting the current program, scrolled so that it is the first row.
        grid->selectedRow = program;
        grid->firstRow = program;
        grid->scrollPos = program;
    }

    LateImageCache::bufferToImage (*this);
}

WriteSnd::~WriteSnd()
{
    renameBox.reset();
}

void WriteSnd::layout (int top, int width, int height)
{
    // The grid height is rounded down to whole 46-pixel rows: height 600 gives 520 / 46 = 11 rows,
    // so 506. Height 0 gives -46, which jmax turns into 0.
    const int g = juce::jmax (0, gridHeightFor (height));

    for (int i = 0; i < numBanks; ++i)
        bankButtons[(size_t) i]->moveTo (102, 80 + 36 * i);

    display->scale = 1.0f;
    display->setBounds (202, 18, 216, 46);
    grid->setBounds (202, 74, 350, g);
    // The buttons follow the grid's bottom: with g = 506, CANCEL goes to y 526 and WRITE to y 562.
    cancelButton->moveTo (582, g + 20);
    writeButton->moveTo (582, g + 56);

    setBounds (0, top, width, height);
}

void WriteSnd::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff141414));
}

bool WriteSnd::hasUserTarget() const noexcept
{
    // True only for bank 0..3 and a program inside the bank, as the grid last set them on the
    // display.
    return juce::isPositiveAndBelow (display->bank, numBanks)
        && juce::isPositiveAndBelow (display->program, MidiCntrState::programsPerBank);
}

juce::String WriteSnd::nameToWrite() const
{
    auto fitted = display->nameText.substring (0, 16);
    // E.g. "Pad" becomes "Pad" followed by 13 spaces, and a longer name is cut to 16 characters.
    while (fitted.length() < 16)
        fitted << ' ';
    return fitted;
}

void WriteSnd::showCategory (int category)
{
    display->categoryNumber = category;
    display->categoryText = ParDes::categoryName (category);
    display->repaint();
}

void WriteSnd::openRenameBox()
{
    // The name is taken again from the display, so a box opened again starts from the current
    // text.
    name = display->nameText.substring (0, 16);

    renameBox = std::make_unique<RenameCnt>();
    renameBox->setBounds (display->getX() + 72, display->getY() + 10, 180, 50);
    renameBox->buildChildren (name);
    // Both buttons report to qorButChanged, which closes the box.
    renameBox->okButton->addListener (this);
    renameBox->cancelButton->addListener (this);
    addAndMakeVisible (*renameBox);
    renameBox->toFront (true);
    renaming = true;
}

void WriteSnd::closeRenameBox()
{
    // The box's button reporting this survives its deletion (it checks for it).
    renameBox.reset();
    renaming = false;
}

void WriteSnd::qorButChanged (QorBut* button)
{
    // Bank buttons are checked first and always handled, even while the box is open.
    for (int i = 0; i < numBanks; ++i)
    {
        if (button == bankButtons[(size_t) i].get())
        {
            grid->setMode (0, i);
            return;
        }
    }

    // Any other button counts only while the box is open.
    if (! renaming || renameBox == nullptr)
        return;

    if (button == renameBox->okButton.get())
    {
        const auto entered = renameBox->editor->getText();
        auto fitted = entered.substring (0, 16);
        while (fitted.length() < 16)
            fitted << ' ';
        // name keeps the padded 16 characters, while the display keeps the text as entered;
        // nameToWrite cuts it later.
        name = fitted;
        display->nameText = entered;
        display->repaint();
        closeRenameBox();
    }
    else if (button == renameBox->cancelButton.get())
    {
        closeRenameBox();
    }
}

void WriteSnd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only the grid reports here; its pick becomes the display's location, which hasUserTarget
    // checks.
    if (source == grid.get())
        display->setLocation (grid->pickedBank, grid->pickedProgram);
}
