#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One cell of the global settings panel: a list field, an on/off switch or a drag
// knob for one of the synth's global parameters. The cell shows the model's byte for
// its global each time it paints, and every change the user makes is written there and
// sent to the synth at once as NRPN 1024 + index. Message thread only.
class GlbCont : public juce::Component
{
public:
    enum Kind : int { list = 0, toggle = 1, knob = 3 };

    explicit GlbCont (MidiCntrState& model);
    ~GlbCont() override;

    // Takes the row's index, kind, maximum and bounds, and the pictures of its kind.
    void setup (int globalIndex, int cellKind, int maximum, juce::Rectangle<int> bounds);

    // The display text of a global's value; empty where the row lists nothing for it
    // (a toggle's values read as plain numbers).
    static juce::String valueText (int index, int value);
    static juce::String captionOf (int index);

    // The value the model holds, as a signed byte.
    int currentValue() const;
    // Clamps, and when the value changes writes it into the model, sends it to the
    // synth and repaints.
    void setValue (int newValue);
    void toggleValue();

    // The list menu: item value + 1 for every value with a text, none ticked.
    juce::PopupMenu buildMenu() const;
    // A chosen item r gives the value r - 1; 0 (dismissed) changes nothing.
    void handleMenuResult (int itemId);

    // Draws the cell's caption into the panel's background, `shift` pixels to its left.
    void paintCaption (juce::Graphics&, int shift) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    int index = 0;
    int minValue = 0;
    int maxValue = 0;
    int kind = list;
    bool dragging = false;
    bool menuPending = false;
    int dragStart = 0;
    juce::Point<int> pressPoint;
    int knobFrame = 0;

    // The knob picture for a value: 0..the strip's last frame.
    static int knobFrameFor (int value, int minimum, int maximum);

private:
    MidiCntrState& model;
    juce::Image fieldImage, arrowImage, switchImage, knobStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlbCont)
};
