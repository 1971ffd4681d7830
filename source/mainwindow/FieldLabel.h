#pragma once

#include "controls/QorLabel.h"

// The setup page's small framed value fields: "Arial" 12, white and centred over a
// filled, outlined, opaque box.
inline void styleFieldLabel (QorLabel& field, juce::Colour fill, juce::Colour outline, juce::Rectangle<int> bounds)
{
    field.fontName = "Arial";
    field.textHeight = 12.0f;
    field.justification = juce::Justification::centred;
    field.textColour = juce::Colour (0xffffffff);
    field.backgroundColour = fill;
    field.borderColour = outline;
    field.frame = 2;
    field.setOpaque (true);
    field.setBounds (bounds);
}
