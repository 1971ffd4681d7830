/*
 * Turns four stage values into a five-point polygon and maps drags on its three handles back onto
 * those values. Hit-testing and painting read the points buildPath stores, so stage values or a
 * scale set from outside take effect only after it runs. A press copies the stage values, and each
 * drag recomputes them from those copies and the distance from the press. A release starts a 100
 * ms timer whose tick reports that the edit is over.
 */
#include "Envel.h"
#include "LateImageCache.h"
#include "QorResor.h"

#include <cmath>

#include "core/plugin/VantorAudioProcessor.h"

Envel::Envel (VantorAudioProcessor* p)
    : processor (p)
{
    // The backdrop and polygon are redrawn only after a repaint, never for a parent's.
    LateImageCache::bufferToImage (*this);
    setOpaque (true);
    buildPath();
}

Envel::~Envel()
{
    stopTimer();
    removeAllChangeListeners();
}

void Envel::buildPath()
{
    // Points are kept in design units and multiplied by scale only in the path; hitTestHandle
    // scales them the same way.
    const float k = unitWidth;
    const float s = scale;
    const float bottom = graphTop + graphHeight;

    handleX[0] = originX;
    // With attack, decay and release all 30, the x points fall at about 12, 25.7, 39.4, 94.2 and
    // 107.9 design units.
    handleX[1] = handleX[0] + attack * k;
    handleX[2] = handleX[1] + decay * k;
    handleX[3] = handleX[2] + 120.0f * k;   // the sustain segment has a fixed width
    handleX[4] = handleX[3] + release * k;

    handleY[0] = bottom;
    handleY[1] = graphTop;                  // the peak is always at the top
    // Sustain uses the same step vertically: sustain 127 is 58 units above the bottom at 72, so y
    // is 14, just below the top at 8.
    handleY[2] = handleY[3] = bottom - sustain * k;
    handleY[4] = bottom;

    envelopePath.clear();
    envelopePath.startNewSubPath (handleX[0] * s, handleY[0] * s);

    for (int i = 1; i < 5; ++i)
        envelopePath.lineTo (handleX[i] * s, handleY[i] * s);

    envelopePath.closeSubPath();
}

int Envel::hitTestHandle (int xi, int yi) const
{
    const float s = scale;
    const float x = (float) xi, y = (float) yi;

    const auto within = [] (float v, float low, float high) { return low < v && v < high; };

    // Tested in the order peak, release, sustain, so where boxes overlap the earlier one wins;
    // each box reaches 7 design units either side and excludes its edges.
    if (within (x, (handleX[1] - 7) * s, (handleX[1] + 7) * s) && within (y, (handleY[1] - 7) * s, (handleY[1] + 7) * s))
        return peakHandle;

    if (within (x, (handleX[4] - 7) * s, (handleX[4] + 7) * s) && within (y, (handleY[4] - 7) * s, (handleY[4] + 7) * s))
        return releaseHandle;

    // The sustain box covers the whole segment between its two corners, plus 7 units beyond each
    // end.
    if (within (x, (handleX[2] - 7) * s, (handleX[3] + 7) * s) && within (y, (handleY[2] - 7) * s, (handleY[2] + 7) * s))
        return sustainHandle;

    return noHandle;
}

bool Envel::isPopupClick (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

float* Envel::stageOf (int handle)
{
    switch (handle)
    {
        case peakHandle:     return &attack;
        // Dragging the sustain segment sideways changes decay, not sustain.
        case sustainHandle:  return &decay;
        case releaseHandle:  return &release;
        default:             return nullptr;
    }
}

void Envel::announce (int code)
{
    changeCode = code;
    sendChangeMessage();
}

void Envel::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (hitTestHandle (e.x, e.y) != noHandle ? juce::MouseCursor::CrosshairCursor
                                                          : juce::MouseCursor::NormalCursor);
}

void Envel::mouseDown (const juce::MouseEvent& e)
{
    dragging = false;

    // Below a zoom of 0.6 the display does not edit: every press only asks for focus.
    if (isPopupClick (e) || focusThreshold > scale)
    {
        announce (focusRequest);
        return;
    }

    grabbedHandle = hitTestHandle (e.x, e.y);

    if (grabbedHandle == noHandle)
        return;

    pressX = lastDragX = e.x;
    pressY = lastDragY = e.y;
    dragging = true;
    // These values at the press are the base every drag step is measured from.
    dragStart[0] = attack;
    dragStart[1] = decay;
    dragStart[2] = sustain;
    dragStart[3] = release;
    announce (handleGrabbed);
}

void Envel::mouseDrag (const juce::MouseEvent& e)
{
    if (isPopupClick (e) || ! dragging)
        return;

    bool changed = false;

    // Every value is measured from the press, so 15 pixels are 10 steps at any zoom.
    if (e.x != lastDragX)
    {
        lastDragX = e.x;
        // 1.5 pixels per step: a 15-pixel move right gives dx 10, added to the value at the press
        // and clamped to 0..127.
        const int dx = (int) std::lround ((double) (e.x - pressX) / 1.5);

        if (auto* stage = stageOf (grabbedHandle))
        {
            // Picks the grabbed stage's entry in dragStart: peak maps to attack, sustain to decay,
            // release to release.
            const int startIndex = grabbedHandle == peakHandle ? 0 : grabbedHandle == sustainHandle ? 1 : 3;
            const auto moved = (float) juce::jlimit (0, stageMax, (int) dragStart[startIndex] + dx);

            if (moved != *stage)
            {
                *stage = moved;
                changed = true;
            }
        }
    }

    if (e.y != lastDragY)
    {
        lastDragY = e.y;

        if (grabbedHandle == sustainHandle)
        {
            // Screen y grows downwards, so pressY minus e.y lets an upward drag raise sustain.
            const int dy = (int) std::lround ((double) (pressY - e.y) / 1.5);
            const auto moved = (float) juce::jlimit (0, sustainMax, (int) dragStart[2] + dy);

            if (moved != sustain)
            {
                sustain = moved;
                changed = true;
            }
        }
    }

    // When the clamped values did not move, for example on dragging further past 127, nothing is
    // rebuilt or announced.
    if (! changed)
        return;

    buildPath();
    repaint();
    announce (stageMoved);
}

void Envel::mouseUp (const juce::MouseEvent& e)
{
    // Each release restarts the 100 ms timer, so releases closer together than that give a single
    // editFinished; a press that grabbed nothing also starts it.
    if (! isPopupClick (e))
        startTimer (100);
}

void Envel::timerCallback()
{
    // Stopped first so each timer run announces the end only once.
    stopTimer();
    announce (editFinished);
}

void Envel::resized()
{
    // Only the path is rebuilt; the scale is not taken from the new size.
    buildPath();
}

void Envel::paint (juce::Graphics& g)
{
    const float s = scale;

    // The display is opaque: nothing may show through the backdrop's rounded corners
    // or where there is no backdrop yet.
    g.fillAll (juce::Colour (0xff000000));

    if (processor != nullptr)
    {
        g.setOpacity (1.0f);
        // The 214 x 80 backdrop is stretched to the scaled size.
        QorResor::drawScaled (&processor->model, g, QorResor::of (processor->model).envelopeBackdrop,
                              0, 0, (int) (214 * s), (int) (80 * s), 0, 0, 214, 80);
    }

    g.setColour (juce::Colour (0x66cdcdcd));
    g.fillPath (envelopePath);
    g.setColour (juce::Colour (0xffcccccc));
    g.strokePath (envelopePath, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
