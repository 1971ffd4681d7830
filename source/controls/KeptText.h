#pragma once

#include <juce_graphics/juce_graphics.h>

// A control's text laid out once and drawn again while its text, font, area and
// placement stay the same. Graphics::drawText and drawFittedText lay text out through a
// shared cache of 128 texts, fewer than one editor page draws, so each paint would lay
// every caption and value out again; a control keeps its own instead. The glyphs are
// laid out as those two calls lay them out, so the text shows the same.
class KeptText
{
public:
    // As Graphics::drawText (text, area, justification, useEllipses) with the font set first.
    void draw (juce::Graphics&, const juce::String& text, const juce::Font&, juce::Rectangle<int> area,
               juce::Justification, bool useEllipses = false);

    // As Graphics::drawFittedText (text, area, justification, lines, minimumHorizontalScale)
    // with the font set first.
    void drawFitted (juce::Graphics&, const juce::String& text, const juce::Font&, juce::Rectangle<int> area,
                     juce::Justification, int maximumLines, float minimumHorizontalScale);

private:
    bool sameAs (const juce::String&, const juce::Font&, juce::Rectangle<int>, juce::Justification,
                 int lines, float minimumScale) const;
    void keep (const juce::String&, const juce::Font&, juce::Rectangle<int>, juce::Justification,
               int lines, float minimumScale);

    juce::String keptText;
    juce::Font keptFont;
    juce::Rectangle<int> keptArea;
    int keptJustification = 0;
    int keptLines = 0;          // for draw: 0, or -1 with ellipses
    float keptMinimumScale = 0;
    bool laidOut = false;
    juce::GlyphArrangement glyphs;
};
