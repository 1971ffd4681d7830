#include "PianoKey.h"
#include "QorResor.h"

#include "core/model/MidiCntrState.h"

PianoKey::PianoKey (MidiCntrState* m, int k, int index)
    : model (m), kind (k), keyIndex (index)
{
    // A black key's picture has rounded corners that show the white keys below it.
    setOpaque (kind == white);
}

PianoKey::~PianoKey()
{
    release();
    stopTimer();
}

int PianoKey::velocityFor (int keyKind, int v, int y)
{
    if (v > 5)
        return v;

    // The velocity follows the height of the click: deeper is louder.
    if (y > 152)
        return -1;

    const int d = keyKind == white ? juce::jmax (y, 52) - 52 : (y <= 100 ? y : 127);
    return juce::jlimit (5, 127, (int) ((double) d * 1.27));
}

void PianoKey::press (int y)
{
    if (pressed)
        return;

    const int v = velocityFor (kind, model->keyboardVelocity.load(), y);

    if (v < 0)
        return;

    velocity = v;
    const int note = model->keyboardOctave.load() * 12 + keyIndex;

    if (note > 127)
        return;

    soundingNote = note;
    soundingChannel = model->synthChannel.load();
    model->sendNoteOn (soundingChannel, note, v);
    pressed = true;
    startTimer (20);
}

void PianoKey::release()
{
    if (! pressed)
        return;

    velocity = 0;
    model->sendNoteOff (soundingChannel, soundingNote);
    soundingNote = -1;
    pressed = false;
    startTimer (30);
}

void PianoKey::timerCallback()
{
    stopTimer();

    if (pressed != paintedState)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    const auto& images = QorResor::of (*model);

    g.setColour (juce::Colour (0xff000000));

    // The pad shares its width out between the keys: each key fills its own bounds.
    if (kind == white)
        QorResor::drawScaled (model, g, pressed ? images.whiteKeyDown : images.whiteKeyUp, 0, 0, getWidth(), getHeight(), 0, 0, 25, 152);
    else
        QorResor::drawScaled (model, g, pressed ? images.blackKeyDown : images.blackKeyUp, 0, 0, getWidth(), getHeight(), 0, 0, 16, 100);

    paintedState = pressed;
}
