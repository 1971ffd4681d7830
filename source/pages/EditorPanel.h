#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "controls/qorbutChangeListener.h"

class AppBar;
class AppSetBarBut;
class CorButton;
class GroupClass;
class GroupImg;
class HorScrollClass;
class LCD_Comp;
class MidiCntrState;
class QorCont;
class VantorAudioProcessor;

// The voice editor: the page bar, the settings-bar button, the program display, the 28
// sections on one 4632 x 635 canvas, the page scroll bar and the zoom corner. It shows
// the canvas from one of twelve page starts, refreshes every control from the edit
// buffer on request, and shows one section at full size over a dimmed panel while the
// pages are zoomed out (focus mode).
//
// Sections off the page stay alive, hidden and parked at x -20000. Layout after a
// resize waits 10 ms, so a drag resizes once. Message thread only.
class EditorPanel : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster,
                    public qorbutChangeListener,
                    public juce::Timer
{
public:
    explicit EditorPanel (VantorAudioProcessor* processor);
    ~EditorPanel() override;

    // Shows page 1..12.
    void showPage (int page);

    // The program display and every control from the edit buffer.
    void refreshLcd();

    // The control that shows parameter p, through the parameter table's section column;
    // nullptr for a parameter without one.
    QorCont* controlFor (int parameter) const;
    // Model to view for one parameter value (state code 0x10): nothing when the
    // parameter has no control.
    void showParameterValue (int parameter, int value);

    // Zoom 0.1..1.0 for every section; ends the focus mode first and stores the zoom.
    void setScale (float zoom);
    void endFocus();

    // The channel menu, shown at the channel label; its result goes to the handler.
    void showChannelMenu();
    void handleChannelMenuResult (int itemId);

    void qorButChanged (QorBut*) override;
    void timerCallback() override;
    // The layout the timer would make at its next tick, made now if one is pending.
    void layOutPending();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int barHeight() const noexcept   { return barHeightUnits; }
    MidiCntrState& getModel() const;
    bool isAnimating() const;

    std::unique_ptr<AppBar> pageBar;
    std::unique_ptr<AppSetBarBut> settingsButton;
    std::unique_ptr<LCD_Comp> programDisplay;
    std::unique_ptr<HorScrollClass> scrollBar;
    std::unique_ptr<CorButton> zoomCorner;
    juce::Image titleImage;
    juce::OwnedArray<GroupClass> sections;
    juce::Array<int> sectionX, sectionY, sectionWidth, sectionHeight;
    juce::Array<int> pageStart;
    bool focusActive = false;

    // The focus mode's overlays: the snapshot, the four dim overlays around the focused
    // section (left, right, top, bottom) and the veil over its arrival place.
    std::unique_ptr<GroupImg> snapshotOverlay;
    std::unique_ptr<GroupImg> dimOverlays[4];
    std::unique_ptr<GroupImg> arrivalVeil;
    juce::ComponentAnimator animator;

    static constexpr int numSections = 28;

private:
    void buildLayout();
    void startFocus (GroupClass& section);
    void refreshChannelLabel();
    // The stored zoom, or 1.0 outside 0.1..1.0.
    float storedZoom() const;

    VantorAudioProcessor* processor;
    int barHeightUnits = 54;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanel)
};
