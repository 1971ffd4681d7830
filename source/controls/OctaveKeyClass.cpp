/*
 * Draws the octave strip and turns a press or drag into a start note. choose asks startNoteAt for
 * the C under the pointer, stores it, repaints and swaps its octave into the model, calling
 * onOctaveChange only when the octave really changed. paint shades the strip left of positionOf
 * (startNote) and right of positionOf (startNote + keyCount).
 */
#include "OctaveKeyClass.h"

#include "KitImages.h"
#include "QorResor.h"
#include "core/model/MidiCntrState.h"

namespace
{
    constexpr float whiteKeyWidth = 3.573f;   // seven white keys per 25-unit octave

    // Semitones of the white keys of an octave, and the same as added to the white
    // key position (12 d + semitone = 5 d + u + addition).
    constexpr int whiteAddition[7] = { 0, 1, 2, 2, 3, 4, 5 };

    constexpr int semitoneOffset[12] = { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };
}

OctaveKeyClass::OctaveKeyClass (MidiCntrState* m)
    : model (m)
{
    stripImage = KitImages::get (KitImage::octaveStrip);
    setOpaque (true);
    setSize (269, 18);
}

OctaveKeyClass::~OctaveKeyClass() = default;

void OctaveKeyClass::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

int OctaveKeyClass::startNoteAt (int x, float s, int width)
{
    if (x < 0 || x > width)
        return -1;

    // A worked case at scale 1 with x = 100: u = 75 / 3.573 ≈ 20.99, d = 2, e = 6, addition = 5,
    // so note = (int) (10 + 20.99 + 5) = 35, which is rounded down to the C 24.
    const float u = ((float) x / s - 25.0f * s) / whiteKeyWidth;
    const int d = (int) (u / 7.0f);
    const int e = (int) (u - 7.0f * (float) d);
    const float addition = juce::isPositiveAndBelow (e, 7) ? (float) whiteAddition[e] : 0.0f;
    const int note = juce::jmax (0, (int) (5.0f * (float) d + u + addition));

    return juce::jmin (72, note / 12 * 12);
}

int OctaveKeyClass::positionOf (int note, float s)
{
    // Each octave starts 25 units further on: at scale 1, note 24 sits at 50 and note 89 at 175 +
    // 11 = 186.
    return (int) ((float) (25 * (note / 12) + semitoneOffset[note % 12]) * s);
}

void OctaveKeyClass::choose (int x)
{
    const int note = startNoteAt (x, scale, getWidth());

    if (note < 0)
        return;

    startNote = note;
    repaint();

    const int octave = startNote / 12;

    // The atomic exchange hands back the previous octave in the same step, so the callback fires
    // only on a real change.
    if (model->keyboardOctave.exchange (octave) != octave && onOctaveChange != nullptr)
        onOctaveChange();
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)
{
    choose (e.x);
}

void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    choose (e.x);
}

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const float s = scale;
    const int height = (int) (18 * s);

    // The strip is opaque: the picture covers it when it is there.
    g.fillAll (juce::Colour (0xff0c0c0d));
    g.setColour (juce::Colour (0xff000000));
    QorResor::drawScaled (model, g, stripImage, 0, 0, (int) (269 * s), height, 0, 0, 269, 18);

    const int startX = positionOf (startNote, s);
    const int endX = juce::jmax (0, positionOf (startNote + keyCount, s));

    g.setColour (juce::Colour (0x66000000));
    g.fillRect (endX, 0, juce::roundToInt (270 * s), height);
    g.fillRect (0, 0, startX, height);
}
