#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One of the synth's two touch sliders on screen, a 36 x 130 strip with two columns of
// lit squares: the position on the right (0..127, top = 127), set by a vertical drag,
// and the pressure on the left, which a drag to the right of the strip adds. Both
// values live in the model (each strip its position, the two strips one shared
// pressure); the strip reports changes to the model's cable listeners as the specials
// 1025 or 1026 ("Slider 1", "Slider 2") and 1027 ("Slider Press"), and sends no MIDI
// itself. Released with its latch off, it falls back to 0.
//
// The owner sets the scale, then the bounds (design rectangle times the scale).
// Message thread only.
class P_Slider : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    P_Slider (MidiCntrState* model, int sliderNumber);
    ~P_Slider() override;

    // Reports what changed (position first, then pressure), stores both and repaints;
    // nothing at all when neither changed.
    void sendValues (int position, int pressure);

    // Shows values without reporting them (the host moved the slider).
    void setValues (int position, int pressure);

    // Rows of lit squares, bottom to top: lit when the value reaches the threshold.
    static constexpr int rowThreshold[9] = { 1, 13, 25, 34, 51, 64, 89, 101, 114 };
    static constexpr int rowY[9] = { 113, 100, 87, 74, 61, 48, 35, 22, 9 };

    int position() const noexcept;
    int pressure() const noexcept;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int sliderNumber = 1;
    float scale = 1.0f;

private:
    void storeValues (int position, int pressure);

    MidiCntrState* model;
    juce::Image stripImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (P_Slider)
};
