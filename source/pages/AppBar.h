#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class QorBut;
class QorLabel;
class WinMovCan;

// The strip across the top of the editor panel: the six page tabs (a tab's command id
// is the page it shows), the eight tool buttons whose commands the main component
// carries out, and the label with the synth's MIDI channel, which opens the channel
// menu. The bar paints nothing: the panel's background shows through it. A drag on its
// background only records the two points and broadcasts code 123. Message thread only.
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster
{
public:
    AppBar (int barHeight, MidiCntrState* model);
    ~AppBar() override;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    // The tool whose menu the main component opens below it.
    QorBut* fileTool() const   { return tools[fileToolIndex]; }
    QorBut* editTool() const   { return tools[editToolIndex]; }
    QorBut* sendTool() const   { return tools[sendToolIndex]; }

    enum { dragCode = 123 };
    static constexpr int numTabs = 6;
    static constexpr int numTools = 8;

    juce::OwnedArray<QorBut> tabs;
    juce::OwnedArray<QorBut> tools;
    int fileToolIndex = 0, editToolIndex = 0, sendToolIndex = 0;
    int toolsRight = 0;
    std::unique_ptr<QorLabel> channelLabel;
    std::unique_ptr<WinMovCan> windowStrip;
    juce::Point<int> pressPoint, dragPoint;
    int changeCode = 0;

private:
    MidiCntrState* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
