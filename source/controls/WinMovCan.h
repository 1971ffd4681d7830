#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "winToolListener.h"

// The window-control strip, 70 x 22: either three buttons (close, minimise, full
// screen, from the left) or one close button. A click, press and release on the same
// button, calls every listener with that button's code, last registered first; a
// listener may delete the strip during the call.
class WinMovCan : public juce::Component
{
public:
    enum Code { minimiseCode = 120, fullScreenCode = 121, closeCode = 122 };

    // (true, true) three buttons; (false, false) one close button; mixed flags give an
    // inert strip that draws nothing.
    WinMovCan (bool threeZones, bool buttons);
    ~WinMovCan() override;

    void addListener (winToolListener*);

    // The code of the button under x (in the strip's pixels); 0 for an inert strip.
    int codeAt (int x) const noexcept;

    // Tells every listener of a code, as a click on its button would: the window's own
    // commands (a page's DONE) go the same way as the strip's.
    void sendCommand (int code)   { notify (code); }

    int getReleasedCode() const noexcept   { return releasedCode; }
    int getPressedCode() const noexcept    { return pressedCode; }
    bool isHovering (int code) const noexcept;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void moved() override {}

private:
    bool isThreeButtons() const noexcept   { return threeZones && buttons; }
    bool isSingleClose() const noexcept    { return ! threeZones && ! buttons; }
    void notify (int code);

    juce::Array<winToolListener*> listeners;
    juce::CriticalSection listenerLock;
    int releasedCode = 0;
    int pressedCode = 0;
    juce::Image stripImage, hoverImage;
    int zoneStarts[3] = { 0, 18, 34 };
    bool hoverMinimise = false, hoverFullScreen = false, hoverClose = false;
    bool threeZones, buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
