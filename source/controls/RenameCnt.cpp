/*
 * Builds and paints the name box. Its children exist only after buildChildren, so until the owner
 * calls it the box shows only its dark fill.
 */
#include "RenameCnt.h"

#include "KitImages.h"

RenameCnt::RenameCnt() = default;

RenameCnt::~RenameCnt()
{
    // Last child first.
    editor.reset();
    cancelButton.reset();
    okButton.reset();
}

void RenameCnt::buildChildren (const juce::String& currentName)
{
    // Both buttons share one button skin, 18 pixels high.
    const auto skin = KitImages::get (KitImage::button18);

    okButton = std::make_unique<QorBut> ("OK", okCommandId);
    // OK sits under the editor's right end (x 130..180) and Cancel under its left end (x 0..50).
    // The editor takes the top 24 rows.
    okButton->setup (130, 26, 50, 18, skin);
    addAndMakeVisible (*okButton);

    cancelButton = std::make_unique<QorBut> ("Cancel", cancelCommandId);
    cancelButton->setup (0, 26, 50, 18, skin);
    addAndMakeVisible (*cancelButton);

    editor = std::make_unique<juce::TextEditor>();
    editor->setBounds (0, 0, 180, 24);
    editor->setMultiLine (false);
    editor->setReadOnly (false);
    editor->setScrollbarsShown (false);
    editor->setCaretVisible (true);
    editor->setPopupMenuEnabled (true);
    editor->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x40ffffff));
    editor->setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    editor->setInputRestrictions (maxNameLength);
    // Passing true sends a text-change notification to the editor's listeners.
    editor->setText (currentName, true);
    // The whole name is selected on focus, so typing replaces it at once.
    editor->setSelectAllWhenFocused (true);
    addAndMakeVisible (*editor);
}

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff221414));
}
