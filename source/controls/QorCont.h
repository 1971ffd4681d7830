#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "QorContListener.h"

class VantorAudioProcessor;

// The on-screen control of one synth parameter, in one of several forms chosen by its
// style: knob, list selector with a menu of all values, LED switch, three-state
// switch, image switch, and a few invisible forms. Mouse gestures compute a new value
// that goes to the processor (which stores it, tells the host and sends it to the
// synth); the control never changes its own value: the model's echo comes back through
// setValue, so the control always shows what the model holds.
//
// Sizes are design units (pixels at zoom 1) times the scale the section sets. Below a
// scale of 0.6 a click only asks for the section to be focused, as does a right or
// control click. Message thread only.
class QorCont : public juce::Component
{
public:
    enum Style
    {
        selector = 0,
        switchLed = 1,
        knob = 3,
        strip = 4,
        toggle = 5,
        dragValue = 9,
        threeState = 12,
        imageSwitch = 101
    };

    explicit QorCont (VantorAudioProcessor* processor);
    ~QorCont() override;

    // Binds the control; y is the caption line, the control's top lies 16 units above.
    void setup (int parameterIndex, const juce::String& label, int x, int y, int width, int height,
                int minimum, int maximum, int style, int displayType);

    // Model to view: limits the value to the range, and takes it with its text unless
    // it is the value shown already.
    void setValue (int value, const juce::String& text);

    void setScale (float newScale);

    // The rectangle at scale 1.0, in the section's units: the setup's (x, y - 16, w, h).
    // A section may move a control by giving it new design bounds; setScale places it.
    juce::Rectangle<float> getDesignBounds() const noexcept;
    void setDesignBounds (juce::Rectangle<float>) noexcept;

    // Adds a listener for focus requests, once; the section outlives its controls.
    void addListener (QorContListener*);

    // The selector's menu: item v + 1 for each value v from 0 to the maximum.
    juce::PopupMenu buildValueMenu() const;
    // The menu's result: 0 (dismissed) changes nothing, item r sends r - 1 and ends the gesture.
    void handleValueMenuResult (int itemId);

    // The knob picture for a value of a range: 0 at the minimum, 54 at the maximum.
    static int knobFrameFor (int value, int minimum, int maximum);

    int getKnobFrame() const noexcept              { return knobFrame; }
    const juce::String& getValueText() const       { return valueText; }
    const juce::String& getLabel() const           { return label; }
    int getStyle() const noexcept                  { return style; }
    float getScale() const noexcept                { return scale; }
    bool isDragging() const noexcept               { return dragging; }
    bool isMenuArmed() const noexcept              { return menuArmed; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // Read by the section; it writes -1 into value before a full refresh so that every
    // control takes the next value and text whatever it shows.
    int parameterIndex = 0;
    int value = -1;
    int minimum = 0;
    int maximum = 0;
    int displayType = 0;
    // The value an envelope drag last asked the processor for; the shown value follows
    // only when the model's echo comes back.
    int pendingValue = 0;

protected:
    // Shows the selector's value menu; its result goes to handleValueMenuResult.
    virtual void showValueMenu();

private:
    static bool isPopupClick (const juce::MouseEvent&);
    void requestFocus();
    void sendCandidate (int candidate, bool endGesture);

    void paintSelector (juce::Graphics&);
    void paintSwitch (juce::Graphics&);
    void paintKnob (juce::Graphics&);
    void paintThreeState (juce::Graphics&);
    void paintImageSwitch (juce::Graphics&);

    VantorAudioProcessor* processor;
    juce::CriticalSection listenerLock;
    juce::Array<QorContListener*> listeners;
    int listenerTag = 0;
    juce::String label;
    float designX = 0, designY = 0;
    juce::Image selectorBackground, selectorArrow, ledImage;
    int dragStartValue = 0;
    int designWidth = 0, designHeight = 0;
    int style = -1;
    juce::String valueText;
    bool dragging = false;
    bool menuArmed = false;
    int knobFrame = 0;
    int pressY = 0, pressX = 0;
    int range = 0;
    int stripZeroBand = 31;
    float scale = 1.0f;
    float focusThreshold = 0.6f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorCont)
};
