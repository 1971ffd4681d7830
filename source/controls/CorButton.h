#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The zoom corner at the editor's bottom right: it shows the zoom as a percentage, and
// its right part (from x 39) is a grip whose vertical drag reports the editor size the
// drag implies. Change codes: 320 press on the grip, 321 a drag that changed the
// height, 322 release. The listener reads the code and the reported size, and writes
// the percentage back. Fixed 52 x 14 pixels.
class CorButton : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    enum Code { pressCode = 320, dragCode = 321, releaseCode = 322 };
    enum Grip { gripIgnored = 97, gripHeld = 99 };

    CorButton();
    ~CorButton() override;

    // The grip's cursor is made when the mouse first comes over it, not with the button:
    // the framework reads a cursor from the system's cursor theme as it makes it, and
    // every editor's opening would wait for that.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int changeCode = 0;
    int reportedWidth = 0, reportedHeight = 0;
    // The editor panel's size, written by the panel each time it lays itself out.
    int baseWidth = 0, baseHeight = 0;
    int pressX = 0, pressY = 0;
    int lastWidth = 0, lastHeight = 0;
    int dragX = 0, dragY = 0;
    int gripState = gripIgnored;
    juce::Image cornerImage;
    int zoomPercent = 100;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorButton)
};
