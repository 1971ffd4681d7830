#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A veil over the whole main window with a box showing the title and logo pictures and
// the version line. Any click on it, or the auto-close timer, sends the change message;
// its owner then closes it. Each showing builds a new one. Message thread only.
class AboutPanel : public juce::Component,
                   public juce::ChangeBroadcaster,
                   public juce::Timer
{
public:
    explicit AboutPanel (const juce::String& version);
    ~AboutPanel() override;

    // Starts the auto-close after ms milliseconds.
    void armAutoClose (int ms);
    // Puts the box where its owner's size of w x h wants it: centred across, a third
    // of the free height down.
    void placeBox (int ownerWidth, int ownerHeight);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

    static constexpr int boxWidth = 500;
    static constexpr int boxHeight = 440;

    int boxX = 0, boxY = 0;
    juce::String versionText;
    bool autoCloseArmed = false;

private:
    juce::Image titlePicture;
    juce::Image logoPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
