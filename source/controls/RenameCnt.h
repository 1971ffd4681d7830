#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "QorBut.h"

// The name box: a dark 180 x 50 box with a one-line editor of at most 16 characters
// and the buttons "Cancel" (1113) and "OK" (1111). The write dialog opens it over the
// name line of its program display, builds its children, places it and listens to
// both buttons.
class RenameCnt : public juce::Component
{
public:
    static constexpr int okCommandId = 1111;
    static constexpr int cancelCommandId = 1113;
    static constexpr int maxNameLength = 16;

    RenameCnt();
    ~RenameCnt() override;

    // Builds the two buttons and the editor, which starts with the given name.
    void buildChildren (const juce::String& currentName);

    void paint (juce::Graphics&) override;
    void resized() override {}

    std::unique_ptr<QorBut> okButton;
    std::unique_ptr<QorBut> cancelButton;
    std::unique_ptr<juce::TextEditor> editor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
