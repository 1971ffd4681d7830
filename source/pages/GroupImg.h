#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One overlay of the editor's focus mode: either a still picture (colour 0) of the
// focused section at the place it left, or a plain translucent fill that dims part of
// the panel. A press on it sends a change message; only the dim overlays are listened
// to. A timer, when started, hides and parks it. Message thread only.
class GroupImg : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    explicit GroupImg (juce::uint32 colour);
    ~GroupImg() override;

    // Hidden, not shown, parked at (-100, -100, 2, 2).
    void park();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

    juce::uint32 colour;
    juce::Image image;
    bool shown = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupImg)
};
