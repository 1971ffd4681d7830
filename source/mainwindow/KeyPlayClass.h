#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KeyPlayListener.h"

class MidiCntrState;

// Stub until the main window's work: the computer-keyboard note player as far as the
// keyboard drawer uses it. It shows its status line and passes its mouse presses,
// drags and releases to its listeners, last added first, in its parent's coordinates;
// playing notes from the computer keyboard is not here yet.
class KeyPlayClass : public juce::Component,
                     public juce::Timer
{
public:
    KeyPlayClass (MidiCntrState* model, int id);
    ~KeyPlayClass() override;

    // Adds a listener under the lock unless it is registered already.
    void addListener (KeyPlayListener*);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void timerCallback() override;

    MidiCntrState* model;
    int id;
    int velocity = 100;
    int baseNote = 36;
    juce::uint8 heldNotes[128] {};
    juce::String statusText;
    float fontHeight = 12.0f;
    juce::Colour backgroundColour;
    juce::Colour textColour;

private:
    template <typename Call>
    void tellListeners (const juce::MouseEvent&, Call&&);

    juce::CriticalSection listenerLock;
    juce::Array<KeyPlayListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
