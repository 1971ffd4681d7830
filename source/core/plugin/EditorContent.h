#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "core/model/MidiCntrStateListener.h"

class VantorAudioProcessor;

// What the editor window needs of the component it shows. The window lives here in the
// core; its content, the main window with all its panels, lives in the interface
// folders, which the core may not include: createEditorContent builds it, and the
// window talks to it only through these calls.
//
// The content is a change broadcaster: a message from it means the layout flag may have
// changed, and the window re-applies its size limits. It joins the model's listener list
// through the window, which registers it there while the window exists.
class EditorContent : public juce::Component,
                      public juce::ChangeBroadcaster,
                      public MidiCntrStateListener
{
public:
    ~EditorContent() override = default;

    // Gives the voice editor pages their first bounds and sets the zoom corner to apply
    // the zoom (its mode 322).
    virtual void placeEditorPanel (int width, int height) = 0;
    // Sizes the pages and their scale from the zoom stored in the settings block (full
    // layout only).
    virtual void applyStoredZoom() = 0;
    virtual void showEditorPanel() = 0;
    // Lays out now what the pages would lay out at their layout timer's next tick. The
    // window calls it once it is built, so the work that layout starts (the background
    // canvas) runs while the host puts the window on the screen.
    virtual void settleLayout() = 0;
    // Opens (show) or closes the connection check panel.
    virtual void openMidiScan (bool show) = 0;
};

// Work for the content started before anything else of an editor window (the kit's
// pictures, decoded on threads of their own while the framework sets up its window
// system for the window's tooltips). Releasing it waits for the work to finish.
class EditorContentHeadStart
{
public:
    virtual ~EditorContentHeadStart() = default;
};

// Both defined with the main window.
std::unique_ptr<EditorContentHeadStart> startEditorContent();
std::unique_ptr<EditorContent> createEditorContent (VantorAudioProcessor&);
