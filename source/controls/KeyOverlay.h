#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

// The transparent mouse layer over the piano's keys: it finds the key under a click,
// presses and releases keys, and plays a glissando while the mouse is dragged (the
// previous key is released on the first drag event over a new key, the new one
// pressed on the next). In the upper band black keys win, each covering 2 units to its
// right as well; in the lower band only white keys are hit. Message thread only.
class KeyOverlay : public juce::Component
{
public:
    KeyOverlay();
    ~KeyOverlay() override;

    // The key under a point in overlay pixels, or -1 for none.
    int keyAt (float x, float y) const;

    // The pointing hand, made when the mouse first comes over the keys, not with them: the
    // framework reads a cursor from the system's cursor theme as it makes it, and every
    // editor's opening would wait for that.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::Array<PianoKey*> keys;   // the pad's keys in note order; not owned
    int keyCount = 0;
    int glissandoKey = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
