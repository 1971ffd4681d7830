#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KitLookAndFeel.h"

// The interface's shared images, one set per plug-in instance (the model holds it), so
// every control of every editor opened for the instance draws from the same decoded
// pictures. It also composes the editor's background canvas: the texture tile repeated
// over the editor's size with one colour gradient over it, so that sections copying
// their part of it show one unbroken background. Message thread only after construction.
class MidiCntrState;

class QorResor : public juce::Component
{
public:
    // The model's set, made on first use (message thread).
    static QorResor& of (MidiCntrState& model);

    // Decodes the four key images; the other images stay empty until an editor opens.
    QorResor();
    ~QorResor() override;

    // Makes the background canvas cover the given size: a canvas that covers it already
    // is kept (it shows the same pixels there), a smaller one is rebuilt to cover both
    // sizes. A width or height below 1 keeps the previous canvas.
    void makeBackground (int width, int height);

    // Called each time an editor's main component is built, before its sections: takes
    // the knob strip and prepares the envelope backdrop (the picture under the same
    // gradient as the canvas). The backdrop is painted on a copy of its own, because
    // the decoded picture is shared through the image cache and a reopened editor would
    // otherwise darken it again.
    void loadEditorImages();

    // The canvas gradient, from (40, 232) to (1168, 616) in canvas pixels whatever the
    // zoom, blended over whatever the area already shows.
    static void fillBackgroundGradient (juce::Graphics&, juce::Rectangle<int> area);

    juce::Image backgroundCanvas;
    juce::Image knobStrip;
    juce::Image envelopeBackdrop;
    juce::Image whiteKeyUp;
    juce::Image whiteKeyDown;
    juce::Image blackKeyUp;
    juce::Image blackKeyDown;

private:
    // Maps "Arial" to the embedded face for every editor of this process.
    juce::SharedResourcePointer<KitLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorResor)
};
