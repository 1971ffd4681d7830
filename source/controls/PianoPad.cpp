#include "PianoPad.h"

PianoPad::PianoPad (MidiCntrState* m)
    : model (m)
{
    setOpaque (true);
    addChildComponent (overlay);

    for (int i = 0; i < numKeys; ++i)
    {
        auto* key = keys.add (new PianoKey (model, octaveKinds[i % 12], i));
        addAndMakeVisible (key);
        overlay.keys.add (key);
    }

    overlay.setVisible (true);
}

PianoPad::~PianoPad()
{
    // The keys go first (each ends its own note), last key first.
    overlay.keys.clear();

    for (int i = keys.size(); --i >= 0;)
        keys.remove (i);
}

void PianoPad::releaseAllKeys()
{
    for (auto* key : keys)
        key->release();
}

void PianoPad::setScale (float s, int width)
{
    if (width < 1)
        width = 38 * (int) (25 * s);

    scale = s;
    setBounds ((int) (232 * s), (int) (20 * s), width, (int) (151 * s));

    // Across the pad, one design unit is this many pixels; each key's edges are rounded
    // from it, so neighbours meet and the keys end at the pad's edge.
    const double unit = (double) width / (38.0 * 25.0);
    const auto across = [unit] (int designX) { return juce::roundToInt ((double) designX * unit); };
    int whiteCount = 0;

    for (auto* key : keys)
    {
        if (key->getKind() != PianoKey::white)
            continue;

        const int left = across (25 * whiteCount++);
        const juce::Rectangle<int> r (left, 0, across (25 * whiteCount) - left, (int) (152 * s));
        key->setBounds (r);
        key->floatBounds = r.toFloat();
        key->hitLeft = (float) r.getX();
    }

    const int blackWidth = across (16);

    for (int i = 0; i < keys.size(); ++i)
    {
        auto* key = keys.getUnchecked (i);

        if (key->getKind() != PianoKey::black)
            continue;

        const int x = across (octaveOffsets[i % 12] + (i / 12) * 7 * 25);
        const juce::Rectangle<int> r (x, 0, blackWidth, (int) (100 * s));
        key->setBounds (r);
        key->floatBounds = r.toFloat();
        key->hitLeft = (float) x;

        // The white key after a black one begins, for the upper band, where it ends.
        if (i + 1 < keys.size())
            keys.getUnchecked (i + 1)->hitLeft = (float) x + (float) blackWidth + (float) (2.0 * unit);

        key->toFront (false);
        key->setAlwaysOnTop (false);
        key->setAlwaysOnTop (true);
    }

    overlay.setBounds (0, 0, getWidth(), (int) (152 * s));
    overlay.toFront (false);
    overlay.setAlwaysOnTop (false);
    overlay.setAlwaysOnTop (true);
    overlay.keyCount = keys.size();
}

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}
