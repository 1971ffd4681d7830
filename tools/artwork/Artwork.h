#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/KitImageTable.h"

// The kit's pictures, drawn from code. One look throughout: a dark hardware panel,
// light grey push buttons, red LEDs, cyan accents, dark displays.
namespace artwork
{
    // A blank picture of the table's size and format for the id.
    juce::Image blankFor (KitImage::Id);

    // Draws the picture for the id at its table size.
    juce::Image paint (KitImage::Id);

    // Per family; each returns nothing for ids it does not draw.
    juce::Image paintPanelPart (KitImage::Id);
    juce::Image paintKnobPart (KitImage::Id);
    juce::Image paintKeyPart (KitImage::Id);
    juce::Image paintDisplayPart (KitImage::Id);
    juce::Image paintAboutPart (KitImage::Id);
    juce::Image paintLibrarianPart (KitImage::Id);

    //==============================================================================
    // Shared helpers.
    namespace colours
    {
        const juce::Colour panel       { 0xff1c1d20 };
        const juce::Colour edgeDark    { 0xff0a0b0c };
        const juce::Colour edgeLight   { 0xff5c6068 };
        const juce::Colour accent      { 0xff3fb8dc };
        const juce::Colour accentLight { 0xff8fe0f4 };
        const juce::Colour ledLit      { 0xffff4436 };
        const juce::Colour ledUnlit    { 0xff4a1210 };
        const juce::Colour buttonTop   { 0xffd3d5d9 };
        const juce::Colour buttonBottom{ 0xffa2a5ab };
        const juce::Colour buttonEdge  { 0xff55585e };
    }

    // A deterministic value in -1..1 for a pixel and a seed.
    float noise (int x, int y, int seed);

    // A vertical gradient fill of an area.
    void fillVertical (juce::Graphics&, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                       float cornerSize = 0.0f);

    // The same fill inside a one-pixel rounded edge.
    void fillFramed (juce::Graphics&, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                     float cornerSize, juce::Colour edge);

    // A round LED with highlight, lit or unlit, centred in the area.
    void paintRoundLed (juce::Graphics&, juce::Point<float> centre, float radius, bool lit);
}
