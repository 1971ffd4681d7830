#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The 36 x 36 button of three grey bars in the editor's top bar. Every release that
// follows a press on it, wherever the pointer is then, sends a change message (code 128).
class AppSetBarBut : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    AppSetBarBut();
    ~AppSetBarBut() override;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int changeCode = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};
