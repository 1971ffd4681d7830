#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KeyOverlay.h"
#include "PianoKey.h"

class MidiCntrState;

// The on-screen piano: 65 keys from a C (38 white, 27 black) under one mouse overlay.
// Its width is always 38 white keys; given a width, the keys share it out between them,
// so the last one ends whole at its edge. Message thread only.
class PianoPad : public juce::Component
{
public:
    static constexpr int numKeys = 65;

    explicit PianoPad (MidiCntrState* model);
    ~PianoPad() override;

    // Lays out the keys and the overlay for a zoom: 38 white keys of 25 x the zoom, or,
    // with a width, 38 white keys across that width (the keys' height follows the zoom).
    void setScale (float newScale, int width = 0);

    // Ends every sounding key's note.
    void releaseAllKeys();

    PianoKey& getKey (int index) const      { return *keys.getUnchecked (index); }
    KeyOverlay& getOverlay() noexcept       { return overlay; }

    void paint (juce::Graphics&) override;

    juce::Rectangle<float> designBounds { 232.0f, 20.0f, 900.0f, 151.0f };
    float scale = 1.0f;

    // Per step of the octave: 0 white, 1 black; a black key's x within its octave.
    static constexpr int octaveKinds[12] = { 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0 };
    static constexpr int octaveOffsets[12] = { 25, 15, 25, 44, 25, 25, 90, 25, 116, 25, 142, 25 };

private:
    MidiCntrState* model;
    KeyOverlay overlay;
    juce::OwnedArray<PianoKey> keys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
