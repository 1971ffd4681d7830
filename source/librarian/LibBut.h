#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibListeners.h"

class LibBut;

// Told of a librarian button's press and of the mouse entering and leaving it.
struct LibButListener
{
    virtual ~LibButListener() = default;
    virtual void libButClicked (LibBut* button, int id) = 0;
    virtual void libButEntered (LibBut* button, int id) = 0;
    virtual void libButExited (LibBut* button, int id) = 0;
};

// The librarian window's text button: a picture with a centred caption, an id its
// owner switches on and a hint text the owner shows while the mouse is over it. It acts
// on the press itself (no release test) and does not change its look. Listeners are
// called last registered first. Message thread only.
class LibBut : public juce::Component
{
public:
    LibBut (const juce::String& caption, int id);
    ~LibBut() override;

    void addListener (LibButListener* listener);
    void removeListener (LibButListener* listener);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // Calls one listener operation on every listener, last registered first; stops if a
    // listener deletes the button.
    void callListeners (void (LibButListener::*operation) (LibBut*, int));

    juce::String hintText;
    juce::String caption;
    int id;
    float fontHeight = 12.0f;
    juce::Image bodyImage;
    juce::Image endImage;

private:
    LibListeners<LibButListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};

// The librarian's hint line, which shows the hint text of the button under the mouse:
// its font, colour and size.
void styleHintLabel (juce::Label& label);

// A plain caption: background, colour, font and justification fixed by its creator;
// the text is drawn in the top 20 pixels. Takes no mouse input.
class SimpleLabel : public juce::Component
{
public:
    SimpleLabel();

    void paint (juce::Graphics&) override;
    void resized() override {}

    // The text, repainted when it changed.
    void setText (const juce::String& newText);

    juce::uint32 backgroundColour = 0xff373535;
    juce::uint32 textColour = 0xffffffff;
    float fontHeight = 12.0f;
    int fontStyle = juce::Font::plain;
    int justification = juce::Justification::centred;
    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleLabel)
};
