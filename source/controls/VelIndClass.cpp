/*
 * Draws the velocity fader from the value field and writes each new velocity into the shared
 * model. A drag that began on the bar side sets the value from the pointer's height, and
 * setVelocity clamps it, stores it and repaints.
 */
#include "VelIndClass.h"

#include "KitImages.h"
#include "QorResor.h"
#include "core/model/MidiCntrState.h"

VelIndClass::VelIndClass (MidiCntrState* m)
    : model (m)
{
    boxImage = KitImages::get (KitImage::velocityBox);
    setSize (70, 118);
}

VelIndClass::~VelIndClass() = default;

void VelIndClass::setVelocity (int v)
{
    v = juce::jlimit (0, 127, v);

    // value starts at -1, so the first call always stores and repaints, even for 0.
    if (v == value)
        return;

    value = v;
    model->keyboardVelocity = v;

    const float s = scale;
    // Repaints from y 16 down, taking in the bar and the value box but not the label.
    repaint (0, (int) (16 * s), (int) (60 * s), (int) (102 * s));
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    // Only a press left of 40 scaled pixels arms the drag, and the flag holds until the next
    // press.
    armed = (float) e.x < 40.0f * scale;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    if (armed)
        setVelocity (127 - e.y);
}

void VelIndClass::paint (juce::Graphics& g)
{
    const float s = scale;
    const int v = value;

    g.setColour (juce::Colour (0xff000000));
    QorResor::drawScaled (model, g, boxImage, (int) (26 * s), (int) (16 * s), (int) (27 * s), (int) (13 * s), 0, 0, 27, 13);

    g.setColour (juce::Colour (0x66374c53));
    g.fillRoundedRectangle (0.0f, 16 * s, 15 * s, 103 * s, 3 * s);
    g.setColour (juce::Colour (0xff101010));
    // Darkens the unused top of the bar: v 64 covers 63 x 103 / 127, about 51 of 103 scaled
    // pixels, and v 127 covers none.
    g.fillRoundedRectangle (0.0f, 16 * s, 15 * s, (float) (127 - v) * 103 * s / 127.0f, 3 * s);
    g.setColour (juce::Colour (0xff4d5051));
    g.drawRoundedRectangle (0.0f, 16 * s, 15 * s, 103 * s, 3 * s, 1.6f * s);

    g.setColour (juce::Colour (0xff76bdd2));
    g.setFont (juce::Font ("Arial", 11 * s, juce::Font::plain));
    g.drawText (juce::String (v), (int) (26 * s), (int) (16 * s), (int) (25 * s), (int) (13 * s),
                juce::Justification::centred, true);

    g.setFont (juce::Font ("Arial", 10 * s, juce::Font::plain));
    g.setColour (juce::Colour (0xffffffff));
    g.drawText ("Note Velocity", 0, 0, (int) (80 * s), (int) (13 * s), juce::Justification::centredLeft, true);
}
