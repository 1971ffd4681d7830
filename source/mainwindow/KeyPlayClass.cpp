/*
 * Key events arrive through keyPressed and keyStateChanged. keyPressed turns the note letters into
 * playNote calls, and keyStateChanged ends the notes whose keys are no longer down. heldNotes
 * marks sounding notes by MIDI number, while keyNote remembers which note each letter started.
 * Each status message stays until a one-shot timer clears it, and losing the focus or being
 * destroyed silences every held note. Mouse events are not handled here; they are copied out to
 * the listeners.
 */
#include "KeyPlayClass.h"

#include "core/model/MidiCntrState.h"

namespace
{
    // Page commands are this base plus the digit's character code.
    constexpr int digitCodeBase = 0x210002A6;

    const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Upper-cases the code and returns its position in noteKeys, so 'x' or 'X' gives 2; any other
    // key gives -1.
    int semitoneOfKey (int keyCode)
    {
        const auto upper = juce::CharacterFunctions::toUpperCase (static_cast<juce::juce_wchar> (keyCode));
        for (int i = 0; i < 12; ++i)
            if (upper == static_cast<juce::juce_wchar> (KeyPlayClass::noteKeys[i]))
                return i;
        return -1;
    }
}

KeyPlayClass::KeyPlayClass (MidiCntrState* m, int identifier)
    : model (m), id (identifier)
{
    // -1 marks a note key as silent.
    keyNote.fill (-1);
    // Without the focus the strip would receive no keyPressed or keyStateChanged calls.
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    stopTimer();
    releaseEveryHeldNote();
}

void KeyPlayClass::addListener (KeyPlayListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

int KeyPlayClass::channel() const
{
    // Channel 1 when there is no model.
    return model != nullptr ? model->synthChannel.load() : 1;
}

void KeyPlayClass::showStatus (const juce::String& text)
{
    statusText = text;
    repaint();
    // Restarting the timer gives every new message the full 750 ms before timerCallback clears it.
    startTimer (statusMilliseconds);
}

void KeyPlayClass::releaseNote (int note)
{
    // The flag is cleared even without a model, so the strip's own record stays correct.
    heldNotes[note] = 0;
    if (model != nullptr)
        model->sendNoteOff (channel(), note);
}

void KeyPlayClass::releaseEveryHeldNote()
{
    // The keys are cleared first, so a later keyStateChanged finds no key left to release again.
    for (auto& note : keyNote)
        note = -1;

    for (int note = 0; note < 128; ++note)
        if (heldNotes[note] != 0)
            releaseNote (note);
}

//==============================================================================
bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    // semitoneOfKey compares characters only; the code < 128 check stops larger key codes that
    // upper-case to a note letter from playing.
    if (const int semitone = semitoneOfKey (code); semitone >= 0 && code < 128)
    {
        playNote (semitone);
        return true;
    }

    switch (code)
    {
        case ' ':
            // Unlike releaseEveryHeldNote, this sends a note-off for all 128 notes, including
            // notes this strip never started.
            for (auto& note : keyNote)
                note = -1;
            for (int note = 0; note < 128; ++note)
                releaseNote (note);
            showStatus ("All Notes OFF");
            return true;

        case 'I': case 'i':
            // Steps of 5 from 100 stop at 125, which keeps velocity within MIDI's 127.
            if (velocity < 122)
                velocity += 5;
            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'U': case 'u':
            // Steps of 5 from 100 can bring velocity down to 0.
            if (velocity >= 5)
                velocity -= 5;
            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'O': case 'o':
            // baseNote moves by whole octaves, from 36 down to 0 at the lowest. The shown octave
            // is baseNote / 12 - 2, so 36 shows "Octave 1".
            if (baseNote > 0)
                baseNote -= 12;
            showStatus ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        case 'P': case 'p':
            // Going up stops at 120, the first octave above 114. From there the top key would
            // reach 131, and playNote drops notes above 127.
            if (baseNote <= 114)
                baseNote += 12;
            showStatus ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        default:
            break;
    }

    if (code >= '0' && code <= '9')
    {
        // Only the strip created with id 100 turns digits into page commands; other strips swallow
        // them. '1' posts digitCodeBase + 49.
        if (id == 100 && model != nullptr)
            model->postStateCodeToStateListeners (digitCodeBase + code);
        return true;
    }

    // The arrow keys and F7 to F9 are reported as handled, so they go no further; every other key
    // returns false and passes on.
    for (const auto& taken : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey,
                               juce::KeyPress::rightKey, juce::KeyPress::F7Key, juce::KeyPress::F8Key,
                               juce::KeyPress::F9Key })
        if (code == taken)
            return true;

    return false;
}

void KeyPlayClass::playNote (int semitone)
{
    if (semitone < 0 || semitone > 11)
        return;

    const int note = baseNote + semitone;
    // Above 127 there is nothing to play; a key still sounding is the system's repeat.
    if (note > 127 || heldNotes[note] != 0 || keyNote[(size_t) semitone] >= 0)
        return;

    // heldNotes marks the note and keyNote the key that started it; keyStateChanged reads both
    // back.
    heldNotes[note] = 1;
    keyNote[(size_t) semitone] = note;
    if (model != nullptr)
        model->sendNoteOn (channel(), note, velocity);

    // The name comes from note % 12 and the number from note / 12. For example, base 36 with 'C'
    // (semitone 4) plays note 40 and shows "Key: E3", even though the octave status reads "Octave
    // 1" for that base.
    showStatus ("Play Chn: " + juce::String (channel()) + " Key: " + noteNames[note % 12] + juce::String (note / 12)
                + " Vel: " + juce::String (velocity));
}

bool KeyPlayClass::keyStateChanged (bool)
{
    bool released = false;

    for (int semitone = 0; semitone < 12; ++semitone)
    {
        const int note = keyNote[(size_t) semitone];
        if (note < 0)
            continue;

        const int upper = noteKeys[semitone];
        const int lower = juce::CharacterFunctions::toLowerCase (static_cast<juce::juce_wchar> (upper));
        // Both cases are checked, since the key code that started the note may have been either
        // one.
        if (isKeyDown (upper) || isKeyDown (lower))
            continue;

        keyNote[(size_t) semitone] = -1;
        if (heldNotes[note] != 0)
            releaseNote (note);
        released = true;
    }

    return released;
}

void KeyPlayClass::focusLost (FocusChangeType)
{
    // Key releases go to whichever component has the focus: once it is gone, nothing
    // would end these notes.
    releaseEveryHeldNote();
}

//==============================================================================
template <typename Call>
void KeyPlayClass::tellListeners (const juce::MouseEvent& e, Call&& call)
{
    // Listeners are copied under the lock and called without it, so a listener can add listeners
    // during the call. The calls go from the last added to the first.
    juce::Array<KeyPlayListener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    // The position is converted to the parent's coordinates by adding the strip's own position.
    const int x = e.x + getX(), y = e.y + getY();

    for (int i = copy.size(); --i >= 0;)
        call (*copy.getUnchecked (i), x, y);
}

void KeyPlayClass::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (hoverCursor);
}

void KeyPlayClass::mouseDown (const juce::MouseEvent& e)
{
    tellListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDown (x, y); });
}

void KeyPlayClass::mouseDrag (const juce::MouseEvent& e)
{
    tellListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDrag (x, y); });
}

void KeyPlayClass::mouseUp (const juce::MouseEvent& e)
{
    tellListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseUp (x, y); });
}

void KeyPlayClass::timerCallback()
{
    // One-shot: each status line disappears 750 ms after the last showStatus call.
    stopTimer();
    statusText.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    // Only the first 400 px are used, and longer text is cut short with an ellipsis.
    g.drawText (statusText, 0, 0, 400, getHeight(), juce::Justification::centredLeft, true);
}
