/*
 * Maps mouse positions to the piano's keys and presses and releases them. keyAt searches only the
 * first min(keyCount, keys.size()) keys. glissandoKey is the state shared by mouseDown, mouseDrag
 * and mouseUp.
 */
#include "KeyOverlay.h"

#include "PianoKey.h"

KeyOverlay::KeyOverlay()
{
    // Takes clicks itself but none for child components.
    setInterceptsMouseClicks (true, false);
}

KeyOverlay::~KeyOverlay() = default;

void KeyOverlay::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

int KeyOverlay::keyAt (float x, float y) const
{
    const int count = juce::jmin (keyCount, keys.size());

    if (count == 0)
        return -1;

    // The upper band's depth is key 1's height; with a single key it is 0, so every point falls in
    // the lower band.
    const float blackHeight = count > 1 ? keys.getUnchecked (1)->floatBounds.getHeight() : 0.0f;
    int found = -1;

    if (y < blackHeight)
    {
        // The last key whose hitLeft is at or left of x wins. A point left of every key gives key
        // 0.
        for (int i = 0; i < count; ++i)
            if (keys.getUnchecked (i)->hitLeft <= x)
                found = i;

        return found < 0 ? 0 : found;
    }

    // The last white key starting at or left of x wins; a point left of them all gives -1.
    for (int i = 0; i < count; ++i)
        if (keys.getUnchecked (i)->getKind() == PianoKey::white && keys.getUnchecked (i)->floatBounds.getX() <= x)
            found = i;

    return found;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)
{
    // The pressed key is the glissando's start, so the first move onto another key
    // releases it.
    glissandoKey = keyAt (e.position.x, e.position.y);

    if (glissandoKey >= 0)
        keys.getUnchecked (glissandoKey)->press (e.y);
}

void KeyOverlay::mouseDrag (const juce::MouseEvent& e)
{
    const int b = keyAt (e.position.x, e.position.y);

    if (b < 0 || b == glissandoKey)
        return;

    // Pressed on key 5 and dragged onto 6, the first event there releases 5 and sets -1, and the
    // next presses 6.
    if (glissandoKey < 0)
    {
        glissandoKey = b;
        keys.getUnchecked (b)->press (e.y);
    }
    else
    {
        keys.getUnchecked (glissandoKey)->release();
        glissandoKey = -1;
    }
}

void KeyOverlay::mouseUp (const juce::MouseEvent&)
{
    // Releases every searched key, not just glissandoKey.
    for (int i = 0; i < juce::jmin (keyCount, keys.size()); ++i)
        keys.getUnchecked (i)->release();

    glissandoKey = -1;
}
