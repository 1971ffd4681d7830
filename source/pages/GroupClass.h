#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "controls/QorContListener.h"

class Envel;
class P_Pad;
class P_Slider;
class QorCont;
class ShapeClass;
class VantorAudioProcessor;

// One titled panel of the voice editor: the parameter controls of one part of the
// voice (SectionContents gives them), and for some types an envelope display, the
// oscillators' wave thumbnails, or the touch sliders and the XY pad.
//
// Model to view goes through applyValue only; edits leave through the processor's
// cable entry (the controls call it themselves, the section only for envelope drags)
// and come back as state codes. A right or ctrl click, or any click while the section
// is drawn below the focus threshold, asks the editor panel (the change listener) to
// show the section at full size. Message thread only.
class GroupClass : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public QorContListener
{
public:
    GroupClass (VantorAudioProcessor* processor, int type);
    ~GroupClass() override;

    // Sets the drawing scale and places the section and its children at it.
    void setScale (float s);

    // Shows v (0..255) on one of this section's controls, with the text of the control's
    // own display type, and lets the thumbnails and the envelope follow.
    void applyValue (QorCont* control, int v);

    // The first control of this section bound to the parameter; nullptr when none is.
    QorCont* controlFor (int parameter) const;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void qorContChanged (int) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The red title band across the top, W design units wide.
    void paintTitle (juce::Graphics&, int designWidthToUse, const juce::String& text);
    void paintSectionTitle (juce::Graphics&);

    const int type;
    std::unique_ptr<Envel> envelope;
    std::unique_ptr<ShapeClass> shapes[4];
    std::unique_ptr<P_Slider> slider1, slider2;
    std::unique_ptr<P_Pad> pad;
    // Declared last so the controls go first when the section is destroyed.
    juce::OwnedArray<QorCont> controls;

    int designX = 0, designY = 0, designWidth = 0, designHeight = 0;
    float scale = 1.0f;
    bool shown = false;
    bool focused = false;
    float focusThreshold = 0.6f;
    // The page bar's height, added unscaled to the section's top.
    int barHeight = 54;

    // Where the envelope's four stages sit in an envelope section's control list.
    static constexpr int firstStageControl = 3;

private:
    void buildControls();
    void buildOscillators();
    void buildLfos();
    void buildExtras();
    void showThumbnail (int oscillator, int shape, int amount);

    VantorAudioProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupClass)
};
