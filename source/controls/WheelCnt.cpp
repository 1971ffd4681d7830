/*
 * Turns drags, wheel events and releases into a 0..127 value, a sprite frame and outgoing MIDI.
 * setValue is the one path that changes the value. A pitch wheel sends pitch bend and recentres on
 * release, and the modulation wheel sends controller 1.
 */
#include "WheelCnt.h"

#include "KitImages.h"
#include "QorResor.h"
#include "core/model/MidiCntrState.h"

WheelCnt::WheelCnt (MidiCntrState* m, int initialValue, bool isPitchWheel)
    : model (m), pitch (isPitchWheel)
{
    sprite = KitImages::get (KitImage::wheelSprite);
    value = (float) juce::jlimit (0, 127, initialValue);
    frame = frameFor ((int) value);
}

void WheelCnt::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

WheelCnt::~WheelCnt()
{
    if (pitch && lastSentBend != centre)
        sendPitchBend (centre);
}

void WheelCnt::setValue (int v, bool send)
{
    v = (int) juce::jmin ((float) juce::jmax ((float) v, minimum), maximum);

    // An unchanged value sends and repaints nothing, so a drag that stays on one step sends no
    // repeats.
    if ((float) v == value)
        return;

    value = (float) v;
    // For example, 64 gives frame 17 and 127 gives frame 34.
    frame = frameFor (v);

    if (send)
    {
        if (pitch)
            sendPitchBend (v);
        else
            sendModulation (v);
    }

    repaint();
}

void WheelCnt::sendPitchBend (int v)
{
    // Bend v x 128: the low seven bits are always 0, the high seven bits are v.
    const int channel = model->synthChannel.load();
    // Channels 1..16 give statuses 0xE0..0xEF. Out-of-range channels are clamped into that range
    // for the host copy.
    const auto status = (juce::uint8) (0xE0 | juce::jlimit (0, 15, channel - 1));
    const juce::MidiMessage bend (status, 0, v & 0x7F);

    model->addToHostBuffer (bend);
    // Kept for the destructor's recentring check.
    lastSentBend = v;

    auto* ports = model->ports.get();

    // A channel above 16 sends the bend to the host only.
    if (channel <= 16 && ports != nullptr && ports->outputOpen.load())
    {
        juce::MidiBuffer block;
        block.addEvent (bend, 0);
        ports->sendBlockTimed (block, juce::Time::getMillisecondCounter(), 1000.0);
    }
}

void WheelCnt::sendModulation (int v)
{
    // The host gets the controller on the host channel and the synth on the synth channel, and the
    // two may differ.
    model->addControllerToHostBuffer (model->hostChannel.load(), 1, v);

    if (auto* ports = model->ports.get())
        ports->sendController (model->synthChannel.load(), 1, v);
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    pressY = e.y;
    // Drags are relative to the press: pressing at y 50 on value 64 and dragging to y 30 gives 84.
    pressValue = (int) value;
}

void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    const int v = pressValue + pressY - e.y;

    if ((float) v != value)
        setValue (v, true);
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    // Only the pitch wheel springs back, and it sends the centre too.
    if (pitch)
        setValue (centre, true);
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one step, whatever the size of its delta.
    if (wheel.deltaY > 0.0f)
        setValue ((int) (value + 1.0f), true);
    else if (wheel.deltaY < 0.0f)
        setValue ((int) (value - 1.0f), true);
}

void WheelCnt::paint (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (juce::Colour (0xff000000));
    // Frame f is the 55 x 200 cell at x 54 x f of the sprite, drawn into 31 x 112 scaled pixels.
    QorResor::drawScaled (model, g, sprite, 0, 0, (int) (31 * s), (int) (112 * s), 54 * frame, 0, 55, 200);
}
