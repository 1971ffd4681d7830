#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibBut.h"

// Told which category the user chose: 0..25, or 26 for all of them.
struct CatListener
{
    virtual ~CatListener() = default;
    virtual void categorySelected (int category) = 0;
};

// One category button of the chooser: a picture with a centred caption, darkened while
// hovered and pressed. A release over the button sends a change message. Message
// thread only.
class QoBut : public juce::Component,
              public juce::ChangeBroadcaster
{
public:
    QoBut (const juce::String& caption, int index);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    juce::String caption;
    int index;
    juce::Image image;
    int imageHeight = 18;
    float fontHeight = 12.0f;
    juce::uint32 textColour = 0xff000000;
    juce::uint32 pressedTextColour = 0xffffffff;
    bool hover = false;
    bool pressed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoBut)
};

// The library page's category chooser: a fixed grid of the 26 category buttons and
// LIST ALL, each with a count label beneath it that the owner fills. It keeps no
// selection of its own. Message thread only.
class CatContainer : public juce::Component,
                     public juce::ChangeListener
{
public:
    static constexpr int listAll = 26;
    static constexpr int buttonCount = 27;

    CatContainer();
    ~CatContainer() override;

    void addListener (CatListener* listener);
    void removeListener (CatListener* listener);

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override   { return false; }
    void resized() override {}

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Where button i sits in the chooser; its count label lies 18 px below.
    static juce::Point<int> buttonPosition (int index);

    juce::OwnedArray<QoBut> buttons;
    juce::OwnedArray<SimpleLabel> countLabels;
    juce::uint32 backgroundColour = 0xff373535;

private:
    LibListeners<CatListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CatContainer)
};
