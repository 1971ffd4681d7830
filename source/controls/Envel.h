#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VantorAudioProcessor;

// The picture of one ADSR envelope in an editor section, and a way to edit it: the
// peak moves the attack, the sustain segment the decay (sideways) and the sustain
// level (up and down), the release end the release. The display keeps its own copy of
// the four stage values, which the section writes from the model; it never sends an
// edit itself but broadcasts a change code that the section reads:
//
//   67   a press grabbed a handle
//   1    a drag changed a stage value (read attack, decay, sustain, release)
//   66   100 ms after a release (the edit is over)
//   100  a right or ctrl press, or any press below the focus threshold (read sectionType)
//
// Design units are pixels at zoom 1; the display is 214 x 80 of them. Message thread only.
class Envel : public juce::Component,
              public juce::ChangeBroadcaster,
              public juce::Timer
{
public:
    enum ChangeCode { handleGrabbed = 67, stageMoved = 1, editFinished = 66, focusRequest = 100 };
    enum Handle { noHandle = -1, peakHandle = 0, sustainHandle = 1, releaseHandle = 2 };

    explicit Envel (VantorAudioProcessor* processor);
    ~Envel() override;

    // Recomputes the corner points and the polygon from the stage values, the scale
    // and the geometry. Does not repaint.
    void buildPath();

    // The handle under a point in component pixels, or noHandle.
    int hitTestHandle (int x, int y) const;

    const juce::Path& getEnvelopePath() const noexcept   { return envelopePath; }
    float getHandleX (int i) const noexcept              { return handleX[i]; }
    float getHandleY (int i) const noexcept              { return handleY[i]; }
    int getGrabbedHandle() const noexcept                { return grabbedHandle; }
    bool isDragging() const noexcept                     { return dragging; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    int changeCode = 0;
    float attack = 30.0f;
    float decay = 30.0f;
    float sustain = 30.0f;
    float release = 30.0f;
    int sectionType = 0;
    float scale = 1.0f;

    static constexpr float unitWidth = 0.4566929f;   // design units per stage step, 58/127
    static constexpr float graphHeight = 64.0f;
    static constexpr float originX = 12.0f;
    static constexpr float graphTop = 8.0f;
    static constexpr int sustainMax = 127;
    static constexpr int stageMax = 127;
    static constexpr float focusThreshold = 0.6f;

private:
    static bool isPopupClick (const juce::MouseEvent&);
    float* stageOf (int handle);
    void announce (int code);

    VantorAudioProcessor* processor;
    juce::Path envelopePath;
    float handleX[5] {};
    float handleY[5] {};
    float dragStart[4] {};
    bool dragging = false;
    int grabbedHandle = noHandle;
    int pressY = 0, pressX = 0;
    int lastDragX = 0, lastDragY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envel)
};
