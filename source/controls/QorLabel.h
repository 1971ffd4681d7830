#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text field with a chosen font, colours and optional frame. A click on it (anywhere
// but its top row and left column) sends a change message, so owners use it as a
// button that opens a menu. Creators set every field before showing it.
class QorLabel : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    QorLabel();
    ~QorLabel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // 0 no frame; 1 fills with the background colour; 2 also draws a 1-pixel border.
    int frame = 0;
    float textHeight = 12.0f;
    juce::Colour textColour { 0xffffffff };
    juce::String fontName;
    juce::String text;
    int justification = juce::Justification::centred;
    int fontStyle = juce::Font::plain;
    juce::Colour backgroundColour { 0xff000000 };
    juce::Colour borderColour { 0xff9f9f9f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorLabel)
};
