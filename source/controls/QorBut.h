#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "qorbutChangeListener.h"

// The common push button: a caption over a stretched skin, a shade while the mouse is
// over it and a deeper one while held. A release over the button is a click and calls
// the listeners, last registered first; a listener may delete the button (with its
// panel) during the call. Fixed pixel sizes, placed by the owning panel. Message thread.
class QorBut : public juce::Component
{
public:
    QorBut (const juce::String& text, int commandId);
    ~QorBut() override;

    // Places the button and takes its skin; colours and font height get their defaults.
    void setup (int x, int y, int width, int height, const juce::Image& background);
    void moveTo (int x, int y);

    // Adds a listener once; there is no removal, the button dies with its panel.
    void addListener (qorbutChangeListener*);

    const juce::String& getText() const noexcept   { return text; }
    int getCommandId() const noexcept              { return commandId; }
    bool isPressed() const noexcept                { return pressed; }
    bool isHovering() const noexcept               { return hover; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // Design bounds, read by panels that lay their buttons out again.
    int designX = 0, designY = 0, designWidth = 0, designHeight = 0;
    juce::Colour textColour { 0xff000000 };
    juce::Colour pressedTextColour { 0xffffffff };
    float fontHeight = 12.0f;

private:
    juce::Array<qorbutChangeListener*> listeners;
    juce::CriticalSection listenerLock;
    juce::String text;
    int commandId;
    bool pressed = false;
    bool hover = false;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorBut)
};
