#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

#include "KeyPlayListener.h"

class MidiCntrState;

// The computer-keyboard note player: a small strip that takes the keyboard focus when
// clicked, plays notes on the synth from the letter keys, changes velocity and octave,
// shows a short status line and (in the main window) turns the digits into page
// commands. Its owner also uses it as a drag handle: mouse presses, drags and releases
// go to the listeners, last added first, in the parent's coordinates.
class KeyPlayClass : public juce::Component,
                     public juce::Timer
{
public:
    KeyPlayClass (MidiCntrState* model, int id);
    // Ends every note still sounding from this strip.
    ~KeyPlayClass() override;

    // Adds a listener under the lock unless it is registered already.
    void addListener (KeyPlayListener*);

    bool keyPressed (const juce::KeyPress&) override;
    // Releases every note key that is no longer down; true when a note was released.
    bool keyStateChanged (bool isKeyDown) override;
    // Plays base note + semitone, unless that key or note already sounds.
    void playNote (int semitone);

    // The cursor the owner gives the strip, made when the mouse first comes over it, not
    // with the strip: the framework reads a cursor from the system's cursor theme as it
    // makes it, and every editor's opening would wait for that.
    juce::MouseCursor::StandardCursorType hoverCursor = juce::MouseCursor::NormalCursor;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void modifierKeysChanged (const juce::ModifierKeys&) override {}
    void focusLost (FocusChangeType) override;
    void timerCallback() override;

    // Whether a key code is held now. The framework's own query by default; tests hold
    // and release keys through it.
    std::function<bool (int keyCode)> isKeyDown = [] (int code) { return juce::KeyPress::isKeyCurrentlyDown (code); };

    // The letters of the twelve note keys, semitones 0 to 11.
    static constexpr const char* noteKeys = "ZSXDCVGBHNJM";
    static constexpr int statusMilliseconds = 750;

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

    void showStatus (const juce::String&);
    void releaseNote (int note);
    void releaseEveryHeldNote();
    int channel() const;

    // The note each note key started, -1 while that key plays nothing: a key let go
    // after an octave change still ends the note it began.
    std::array<int, 12> keyNote;

    juce::CriticalSection listenerLock;
    juce::Array<KeyPlayListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
