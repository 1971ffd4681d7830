#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The pitch or modulation wheel of the keyboard drawer, drawn from a sprite of 35
// frames. A vertical drag moves it one step per pixel (upward increasing), a mouse
// wheel event one step. The pitch wheel sends a pitch bend (value x 128) to the synth
// and into the model's to-host buffer, and springs back to its centre 64 on release;
// the modulation wheel sends controller 1 and stays where it is left. Values that
// arrive from the synth are shown with setValue (v, false), which sends nothing.
//
// A pitch wheel that is destroyed while the bend it sent is off centre sends the
// centre, so closing the editor never leaves the synth bent.
//
// The owner sets the scale, then the bounds. Message thread only.
class WheelCnt : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    WheelCnt (MidiCntrState* model, int initialValue, bool isPitchWheel);
    ~WheelCnt() override;

    // Limits v to 0..127; when it differs from the value, takes it, sends it when
    // asked to, and repaints.
    void setValue (int v, bool send);

    // The sprite frame for a value: value x 34 / 127, rounded down.
    static int frameFor (int v) noexcept   { return v * 34 / 127; }

    int getValue() const noexcept          { return (int) value; }
    int getFrame() const noexcept          { return frame; }
    bool isPitch() const noexcept          { return pitch; }

    // The pointing hand, made when the mouse first comes over the wheel, not with it: the
    // framework reads a cursor from the system's cursor theme as it makes it, and every
    // editor's opening would wait for that.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    float scale = 1.0f;
    juce::Rectangle<float> designBounds;

    static constexpr int centre = 64;

private:
    void sendPitchBend (int v);
    void sendModulation (int v);

    MidiCntrState* model;
    bool pitch;
    float value = 0.0f;
    float minimum = 0.0f;
    float maximum = 127.0f;
    int frame = 0;
    int pressY = 0;
    int pressValue = 0;
    int lastSentBend = centre;
    juce::Image sprite;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
