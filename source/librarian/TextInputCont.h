#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibBut.h"

// Told which button of the question box was pressed, with the owner's two integers.
struct textmsgListener
{
    virtual ~textmsgListener() = default;
    virtual void textMsgAccepted (int mode, int value) = 0;    // OK (1201)
    virtual void textMsgDeclined (int mode, int value) = 0;    // NO (1200)
    virtual void textMsgCancelled (int mode, int value) = 0;   // cancel (1202)
};

// The librarian's one dialog: a message, a text field, an optional category field and
// up to three buttons. Not a window: its owner keeps it as a hidden child, lays it over
// its whole area for each question and hides it on any answer. The box knows nothing
// of the question; it hands back the owner's mode and value with the button pressed,
// and the owner reads the typed text and the chosen category. Message thread only.
class TextInputCont : public juce::Component,
                      public LibButListener,
                      public juce::ChangeBroadcaster
{
public:
    static constexpr int okId = 1201;
    static constexpr int noId = 1200;
    static constexpr int cancelId = 1202;

    TextInputCont();
    ~TextInputCont() override;

    void addListener (textmsgListener* listener);
    void removeListener (textmsgListener* listener);

    // Makes the owner's box on first use (a hidden child with the listener registered),
    // lays it over the owner's whole area and shows it in front, with or without its
    // text field. The caller then sets the question up.
    static TextInputCont& openOver (std::unique_ptr<TextInputCont>& box, juce::Component& owner,
                                    textmsgListener& listener, bool withTextField);

    // Prepares the box for one question. An empty caption hides its button; a negative
    // category hides the category field.
    void setup (const juce::String& message, const juce::String& text, const juce::String& cancelCaption,
                const juce::String& okCaption, const juce::String& noCaption, int category, int mode, int value);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override   { return false; }
    void resized() override;

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut*, int) override {}
    void libButExited (LibBut*, int) override {}

    // The category menu's result: item i + 1 is category i; 0 (dismissed) keeps the
    // category shown.
    void handleCategoryMenuResult (int itemId);

    juce::Rectangle<int> getCategoryRect() const   { return categoryRect; }

    juce::TextEditor editor;
    juce::uint32 backgroundColour = 0xff191919;
    juce::Rectangle<int> categoryRect { 0, 0, 150, 30 };
    bool showCategory = false;
    juce::String categoryName;
    int category = -1;
    float categoryFontHeight = 15.0f;
    int mode = 0;
    int value = 0;
    LibBut okButton { "OK", okId };
    LibBut cancelButton { "Cancel", cancelId };
    LibBut noButton { "NO", noId };
    juce::Label messageLabel;

private:
    LibListeners<textmsgListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
