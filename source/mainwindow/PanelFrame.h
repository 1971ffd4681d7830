#pragma once

#include <juce_graphics/juce_graphics.h>

// The rounded, outlined frames that the setup page and the global settings panel draw
// their texts on. Their fill colours are translucent: on their own, over black, they
// read as they should, but over the editor's pages the pages' labels would show through
// the texts. So a frame lies on black first; what is under the page shows only around
// the frames, dimmed.
inline void paintPanelFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour outline)
{
    constexpr float corner = 10.0f;
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (area, corner);
    g.setColour (fill);
    g.fillRoundedRectangle (area, corner);
    g.setColour (outline);
    g.drawRoundedRectangle (area, corner, 3.0f);
}
