#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MidiCntrState;

// The octave strip of the keyboard drawer: a miniature piano of all 128 notes (one
// octave every 25 units) on which a click or drag chooses the lowest C of the 65
// on-screen keys, 0..72, and writes its octave (0..6) into the model. The notes
// outside the on-screen range are shaded. Message thread only.
class OctaveKeyClass : public juce::Component
{
public:
    explicit OctaveKeyClass (MidiCntrState* model);
    ~OctaveKeyClass() override;

    // The start note a press at x gives, or -1 when x lies outside the strip of the
    // given width.
    static int startNoteAt (int x, float scale, int width);

    // The x of a note on the strip at a scale.
    static int positionOf (int note, float scale);

    // Called after a press or drag changed the model's keyboard octave.
    std::function<void()> onOctaveChange;

    // The left-right cursor, made when the mouse first comes over the strip, not with it:
    // the framework reads a cursor from the system's cursor theme as it makes it, and
    // every editor's opening would wait for that.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    float scale = 1.0f;
    int startNote = 0;
    int keyCount = 65;

private:
    void choose (int x);

    MidiCntrState* model;
    juce::Image stripImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
