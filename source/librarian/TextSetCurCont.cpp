/*
 * Runs the set-current box. setTarget proposes a slot; a click in the slot field opens an
 * asynchronous menu of every slot, and its result replaces chosenSlot and the field text. Slot
 * names are read from the processor's program bank under the model lock. OK and Cancel go to each
 * registered listener, the last registered first, with OK carrying chosenSlot.
 */
#include "TextSetCurCont.h"

#include "controls/ParDes.h"
#include "core/plugin/VantorAudioProcessor.h"

TextSetCurCont::TextSetCurCont (VantorAudioProcessor* p)
    : processor (p)
{
    for (auto* button : { &okButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    editor.setMultiLine (false, true);
    editor.setReturnKeyStartsNewLine (false);
    editor.setReadOnly (false);
    editor.setScrollbarsShown (true);
    editor.setCaretVisible (true);
    editor.setPopupMenuEnabled (true);
    editor.setFont (juce::Font (16.0f));
    addAndMakeVisible (editor);

    setSize (600, 400);
}

TextSetCurCont::~TextSetCurCont() = default;

void TextSetCurCont::addListener (textSetCurListener* listener)
{
    // The list is guarded by its own lock, and a listener that is already registered is not added
    // twice.
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

juce::String TextSetCurCont::slotLabel (int slot) const
{
    juce::String name;
    // Without a processor the label keeps the slot number and shows a blank name.
    if (processor != nullptr)
    {
        const juce::ScopedLock sl (processor->model.lock);
        name = processor->model.programBank->getProgramName (slot);
    }
    // Slot 11 named "Bass 1" gives "12    Bass 1" padded to 16 name characters; longer names are
    // not cut.
    return juce::String (slot + 1) + "    " + name.paddedRight (' ', 16);
}

void TextSetCurCont::setTarget (int slot)
{
    chosenSlot = slot;
    fieldText = slotLabel (slot);
    resized();
    repaint();
}

void TextSetCurCont::handleSlotMenuResult (int itemId)
{
    // Ignores 0 (dismissed) and any id outside 1000 to 1000 + numSlots - 1.
    if (itemId < firstSlotItem || itemId >= firstSlotItem + Bank_Program::numSlots)
        return;

    chosenSlot = itemId - firstSlotItem;
    fieldText = slotLabel (chosenSlot);
    repaint();
}

juce::PopupMenu TextSetCurCont::slotMenu() const
{
    juce::PopupMenu menu;
    for (int i = 0; i < Bank_Program::numSlots; ++i)
        menu.addItem (firstSlotItem + i, slotLabel (i));
    return menu;
}

void TextSetCurCont::mouseDown (const juce::MouseEvent& e)
{
    const auto& f = fieldRect;
    if (! (e.x > f.getX() && e.x < f.getRight() && e.y > f.getY() && e.y < f.getBottom()))
        return;

    juce::Component::SafePointer<TextSetCurCont> self (this);
    // The menu opens at the click point; the callback checks the box still exists because the menu
    // answers later.
    ParDes::showMenuAsync (slotMenu(), juce::PopupMenu::Options().withTargetScreenArea ({ e.getScreenX(), e.getScreenY(), 1, 1 }),
                           [self] (int result) { if (self != nullptr) self->handleSlotMenuResult (result); });
}

void TextSetCurCont::resized()
{
    const int w = getWidth();
    editor.setBounds ((w - 280) / 2, 64, 280, 24);
    // Only x is centred; the field stays at y 140.
    fieldRect.setX ((w - fieldRect.getWidth()) / 2);

    const int x = (w - 220) / 2;
    okButton.setBounds (x, 256, 100, 34);
    cancelButton.setBounds (x + 120, 256, 100, 34);
    okButton.repaint();
    cancelButton.repaint();
}

void TextSetCurCont::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // The frame starts 1 px above the field and ends 3 px below it: for y 140 and height 30 it
    // spans 139 to 173.
    const auto frame = fieldRect.withSizeKeepingCentre (fieldRect.getWidth() + 2, fieldRect.getHeight() + 2)
                           .withHeight (fieldRect.getHeight() + 4);
    g.setColour (juce::Colours::black);
    g.fillRect (frame);
    g.setColour (juce::Colours::white);
    g.drawRect (frame, 1);

    g.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    // The name's trailing blanks would push the label off centre.
    g.drawText (fieldText.trimEnd(), fieldRect, juce::Justification::centred, true);

    const int w = getWidth();
    g.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
    g.drawText ("Preset name:", 20, 24, w, 30, juce::Justification::centred, true);
    // Centred in a 180 px area from y 24, so this label's middle is at 114, above the slot field;
    // "Preset name:" centres at 39.
    g.drawText ("Replace:", 20, 24, w, 180, juce::Justification::centred, true);
}

void TextSetCurCont::libButClicked (LibBut*, int id)
{
    // Copied under the lock so listeners run without holding it and may register others while
    // being called.
    juce::Array<textSetCurListener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    // Walks backwards so the last registered listener is told first; ids other than OK and Cancel
    // reach nobody.
    for (int i = copy.size(); --i >= 0;)
    {
        if (id == cancelId)
            copy.getUnchecked (i)->textSetCurCancelled();
        else if (id == okId)
            copy.getUnchecked (i)->textSetCurAccepted (chosenSlot);
    }
}
