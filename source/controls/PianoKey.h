#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One key of the on-screen piano. The overlay above the keys presses and releases it;
// a pressed key sounds the model's keyboard octave x 12 + its index on the synth
// channel, with the model's keyboard velocity or, when that is 5 or less, a velocity
// from the height of the click. The key remembers the note it sounded, so its note off
// always matches, and a key destroyed while down ends its note. It repaints itself a
// moment after a change (20 ms after a press, 30 ms after a release). Message thread only.
class PianoKey : public juce::Component,
                 public juce::Timer
{
public:
    enum Kind { white = 0, black = 1 };

    PianoKey (MidiCntrState* model, int kind, int keyIndex);
    ~PianoKey() override;

    // Sounds the key for a click at y (overlay pixels), unless it is down already.
    void press (int y);
    // Ends the key's note when it is down.
    void release();

    // The velocity a click at y gives under the model's keyboard velocity v, or -1 for
    // none (a click below the keys while the velocity follows the height).
    static int velocityFor (int kind, int v, int y);

    bool isPressed() const noexcept         { return pressed; }
    int getKind() const noexcept            { return kind; }
    int getKeyIndex() const noexcept        { return keyIndex; }
    int getVelocity() const noexcept        { return velocity; }
    bool getPaintedState() const noexcept   { return paintedState; }

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    juce::Rectangle<float> floatBounds;   // as last laid out within the pad
    float hitLeft = 0.0f;                 // where the key begins for the overlay's upper band

private:
    MidiCntrState* model;
    bool paintedState = false;
    bool pressed = false;
    int kind;
    int keyIndex;
    int velocity = 0;
    int soundingNote = -1;
    int soundingChannel = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
