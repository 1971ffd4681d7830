#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibBut.h"

class VantorAudioProcessor;

// Told of the current-preset chooser's answer.
struct textSetCurListener
{
    virtual ~textSetCurListener() = default;
    virtual void textSetCurAccepted (int slot) = 0;
    virtual void textSetCurCancelled() = 0;
};

// The SET CURRENT box of the preset bank: the name under which the current program is
// stored and the preset slot it replaces, chosen from a menu of all slots. Not a
// window: its owner keeps it as a hidden child and lays it over its whole area while
// it asks. Message thread only.
class TextSetCurCont : public juce::Component,
                       public LibButListener,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int okId = 1201;
    static constexpr int cancelId = 1202;
    static constexpr int firstSlotItem = 1000;

    explicit TextSetCurCont (VantorAudioProcessor* processor);
    ~TextSetCurCont() override;

    void addListener (textSetCurListener*);

    // The slot proposed for replacing, shown in the slot field.
    void setTarget (int slot);

    // "12    Bass 1": the slot's number, four blanks and its 16-character name.
    juce::String slotLabel (int slot) const;

    // Every slot, as item 1000 + slot labelled with the slot's number and name.
    juce::PopupMenu slotMenu() const;
    // The slot menu's result: item 1000 + i is slot i; anything else keeps the slot.
    void handleSlotMenuResult (int itemId);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override  { return false; }
    void resized() override;

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut*, int) override {}
    void libButExited (LibBut*, int) override {}

    VantorAudioProcessor* processor;
    juce::TextEditor editor;
    juce::Colour backgroundColour { 0xff191919 };
    juce::Rectangle<int> fieldRect { 0, 140, 280, 30 };
    int chosenSlot = 0;
    LibBut okButton { "OK", okId };
    LibBut cancelButton { "CANCEL", cancelId };
    juce::String fieldText;

private:
    juce::CriticalSection listenerLock;
    juce::Array<textSetCurListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextSetCurCont)
};
