#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "OctaveKeyClass.h"
#include "PianoPad.h"
#include "VelIndClass.h"
#include "WheelCnt.h"
#include "../mainwindow/KeyPlayClass.h"
#include "../mainwindow/KeyPlayListener.h"

class MidiCntrState;
class VantorAudioProcessor;

// The keyboard drawer along the bottom of the editor: the 65-key piano, the pitch and
// modulation wheels, the octave strip, the velocity fader, the computer-keyboard note
// player and a status line. The user pulls it up over the editor by its top band or by
// the note player and pushes it back down; when such a drag ends it sends a change
// message (no code: the listener reads its top and scale).
//
// Sizes are design units times the scale, truncated. Held keys end their notes when
// the octave changes or the drawer goes. Message thread only.
class KeyBrd : public juce::Component,
               public KeyPlayListener,
               public juce::ChangeBroadcaster
{
public:
    explicit KeyBrd (VantorAudioProcessor* processor);
    ~KeyBrd() override;

    // Places the drawer with its top at y, width x scale wide, and lays out its
    // children. A scale above 1 only widens the drawer.
    static int heightAtScale (float s) noexcept   { return (int) (172 * s); }
    void setScale (int y, int width, float scale);

    // Replaces the status line (synth on-line or off-line, or a notice about the stored
    // files).
    void setStatusText (const juce::String& text);

    // The lowest top the drawer may be dragged to, in pixels, and the highest.
    float lowestTop() const;
    int highestTop() const;

    PianoPad& getPiano() noexcept                 { return *piano; }
    WheelCnt& getPitchWheel() noexcept            { return *pitchWheel; }
    WheelCnt& getModulationWheel() noexcept       { return *modulationWheel; }
    OctaveKeyClass& getOctaveStrip() noexcept     { return *octaveStrip; }
    VelIndClass& getVelocityFader() noexcept      { return *velocityFader; }
    KeyPlayClass& getNotePlayer() noexcept        { return *notePlayer; }
    const juce::String& getStatusText() const     { return statusText; }
    bool isDraggingDrawer() const noexcept        { return dragging; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    void keyPlayEvent() override {}
    void keyPlayMouseDown (int x, int y) override;
    void keyPlayMouseUp (int x, int y) override;
    void keyPlayMouseDrag (int x, int y) override;

    float scale = 1.0f;

private:
    void bringToFront();
    void moveTo (int y);
    // Where the status line is drawn, in the drawer's pixels.
    juce::Rectangle<int> statusTextArea() const;

    MidiCntrState* model;
    std::unique_ptr<VelIndClass> velocityFader;
    std::unique_ptr<PianoPad> piano;
    std::unique_ptr<WheelCnt> pitchWheel;
    std::unique_ptr<WheelCnt> modulationWheel;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<KeyPlayClass> notePlayer;
    juce::String statusText { "OFF-LINE" };
    juce::Image wheelWell;
    juce::Image topBand;
    int pressY = 0;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
