#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <thread>
#include <vector>

#include "KitLookAndFeel.h"

// The interface's shared images, one set per plug-in instance (the model holds it), so
// every control of every editor opened for the instance draws from the same decoded
// pictures. It also composes the editor's background canvas: the texture tile repeated
// over the editor's size with one colour gradient over it, so that sections copying
// their part of it show one unbroken background. Message thread only after construction
// (the thread of composeAhead touches nothing but the canvas it composes).
class MidiCntrState;

class QorResor : public juce::Component
{
public:
    // The model's set, made on first use (message thread).
    static QorResor& of (MidiCntrState& model);

    // Decodes the four key images; the other images stay empty until an editor opens.
    QorResor();
    ~QorResor() override;

    // Asks for the background canvas at the given size, the editor's at its latest
    // layout. It is composed when it is next drawn (canvas()), so the sizes an editor
    // passes through while it is built and laid out cost nothing. A width or height
    // below 1 keeps the previous request.
    void makeBackground (int width, int height);

    // Starts composing the canvas for the size last asked for on a thread of its own,
    // unless the canvas covers it already; canvas() takes it from there, waiting for the
    // thread if need be. For the moment an editor's layout is final: a new window's
    // first frame would otherwise compose it itself, while the thread has the time the
    // host takes to put the window on the screen.
    void composeAhead();

    // The background canvas, composed now if it does not cover the size last asked for:
    // a canvas that covers it is kept (it shows the same pixels there), a smaller one is
    // rebuilt to cover both sizes. Empty before any size was asked for.
    const juce::Image& canvas();

    // Called each time an editor's main component is built, before its sections: takes
    // the knob strip and, the first time, prepares the envelope backdrop (the picture
    // under the same gradient as the canvas). The backdrop is painted on a copy of its
    // own, because the decoded picture is shared through the image cache and a reopened
    // editor would otherwise darken it again.
    void loadEditorImages();

    // The canvas gradient, from (40, 232) to (1168, 616) in canvas pixels whatever the
    // zoom, blended over whatever the area already shows.
    static void fillBackgroundGradient (juce::Graphics&, juce::Rectangle<int> area);

    // Paints the canvas picture into an RGB image: the tile repeated from the origin, the
    // gradient over it.
    static void composeCanvas (juce::Image& canvas, const juce::Image& tile);

    // Draws an area of a picture scaled into a rectangle, as Graphics::drawImage does.
    // Where the context draws 1:1 the scaled picture is kept (the latest ones asked, a
    // few megabytes in all), so a picture scaled to one size is scaled once for every
    // control and editor of the instance, and painting it is a copy. A context that
    // scales (a picture at another zoom, a high-density screen) scales the picture itself,
    // and so does a control without a model.
    static void drawScaled (MidiCntrState*, juce::Graphics&, const juce::Image&, int dx, int dy, int dw, int dh,
                            int sx, int sy, int sw, int sh);

    // Draws an area of a picture unscaled at (dx, dy), as drawImage does, in bands of
    // rows. The renderer builds a clip table as tall as the area it draws, some 260 bytes
    // a row; for a section-sized area that is fresh memory on every draw, where a band's
    // table is small enough to be reused from one band to the next.
    static void copyPicture (juce::Graphics&, const juce::Image&, int dx, int dy, int width, int height, int sx, int sy);

    // Draws a knob's shadow and one frame of the strip at x, as it shows at a scale: where
    // the context draws 1:1, as a copy of the kept picture of that scale. A context that
    // scales (a picture at another zoom, a high-density screen) draws them itself, so the
    // knob stays as sharp as the strip allows; without a model only the shadow shows.
    static void drawKnob (MidiCntrState*, juce::Graphics&, int frame, int x, float scale);

    // A knob as it shows at a scale, its shadow under one frame of the strip, drawn the
    // first time it is asked for and kept for the last few scales asked, so every knob of
    // that scale copies the same picture instead of scaling the strip and filling its
    // shadow on each paint. The picture is 50 x 50 units; its shadow is a 30-unit circle
    // at (7 + scale, 7 + scale) in pixels. Empty when the strip is not loaded, the frame is
    // outside it, or the scale is below 0.5 (where the shadow would not fit).
    juce::Image knobPictureAt (int frame, float scale);

    juce::Image knobStrip;
    juce::Image envelopeBackdrop;
    juce::Image whiteKeyUp;
    juce::Image whiteKeyDown;
    juce::Image blackKeyUp;
    juce::Image blackKeyDown;

private:
    struct KnobPictures
    {
        float scale = 0;
        juce::uint32 lastUse = 0;
        std::vector<juce::Image> frames;
    };

    struct ScaledPicture
    {
        juce::Image source;
        juce::Rectangle<int> area;
        int width = 0, height = 0;
        juce::Image picture;
        juce::uint32 lastUse = 0;
    };

    juce::Image scaledPicture (const juce::Image&, juce::Rectangle<int> area, int width, int height);
    static bool drawsOneToOne (juce::Graphics&);
    static void paintKnob (juce::Graphics&, const juce::Image& strip, int frame, int x, float scale);

    juce::Image backgroundCanvas;
    int canvasWidth = 0, canvasHeight = 0;
    std::thread canvasComposer;
    juce::Image composedAhead;   // the canvas canvasComposer is composing

    std::vector<ScaledPicture> scaledPictures;
    size_t scaledPictureBytes = 0;
    juce::uint32 scaledPictureUses = 0;
    std::vector<KnobPictures> knobPictures;
    juce::uint32 knobPictureUses = 0;

    // Maps "Arial" to the embedded face for every editor of this process.
    juce::SharedResourcePointer<KitLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorResor)
};
