#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The velocity fader of the keyboard drawer: a vertical bar with its value in a box
// beside its top and the label "Note Velocity" above. A drag that starts on the bar
// sets the fixed velocity of the on-screen keys (127 at the top of the fader, 0 from
// y 127 down) and writes it into the model; 5 or less makes the keys take their
// velocity from the height of the click. Message thread only.
class VelIndClass : public juce::Component
{
public:
    explicit VelIndClass (MidiCntrState* model);
    ~VelIndClass() override;

    // Limits v to 0..127; when it differs from the value, takes it, writes it into the
    // model and repaints the bar and the box.
    void setVelocity (int v);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    int designX = 35, designY = 38, designHeight = 120, designWidth = 70;
    bool armed = false;
    float scale = 1.0f;
    int value = -1;

private:
    MidiCntrState* model;
    juce::Image boxImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
