#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class EditorContent;
class EditorContentHeadStart;
class VantorAudioProcessor;

// The plug-in's window: the main window's content, a resize corner over its bottom
// right, the size limits of the current layout and the tooltips. A new one is built each
// time the host opens the editor; the processor and its model outlive it.
class VantorAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::ChangeListener
{
public:
    explicit VantorAudioProcessorEditor (VantorAudioProcessor&);
    ~VantorAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void parentHierarchyChanged() override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;
    void parentSizeChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // The limits of the layout the settings block names now.
    void applySizeLimits();

    EditorContent* getContent() const noexcept                          { return mainComp; }
    const juce::ComponentBoundsConstrainer& getConstrainer() const noexcept { return constrainer; }
    juce::Component* getResizeCorner() const noexcept                   { return resizeCorner; }

private:
    VantorAudioProcessor& processor;
    // Both are children, deleted with the children (last added first).
    EditorContent* mainComp = nullptr;
    juce::ResizableCornerComponent* resizeCorner = nullptr;
    juce::ComponentBoundsConstrainer constrainer;
    // Made before the tooltip window, whose making sets up the framework's window system.
    std::unique_ptr<EditorContentHeadStart> headStart;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    bool inResized = false;
    bool paintPosted = false;

    // The last size the window had within its limits, and the asks for it made since.
    juce::Point<int> ownSize;
    int sizeRequests = 0;
    bool sizeRequestPosted = false;
    bool askingHost = false;
    static constexpr int maximumSizeRequests = 4;

    void followContentHeight();
    void askHostForOwnSize();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantorAudioProcessorEditor)
};
