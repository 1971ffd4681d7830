/*
 * Draws a control's text from a glyph arrangement kept between paints, laying it out again only
 * when the call's inputs differ from those last kept. Both draw and drawFitted compare their
 * inputs through sameAs, rebuild the glyphs on a mismatch and record the inputs with keep, then
 * draw the kept glyphs.
 */
#include "KeptText.h"

bool KeptText::sameAs (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                       juce::Justification justification, int lines, float minimumScale) const
{
    // A fresh object has laidOut false, so its first call always lays out. The whole numbers are
    // compared before the text and font.
    return laidOut && keptLines == lines && keptArea == area && keptJustification == justification.getFlags()
        && keptMinimumScale == minimumScale && keptText == text && keptFont == font;
}

void KeptText::keep (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                     juce::Justification justification, int lines, float minimumScale)
{
    keptText = text;
    keptFont = font;
    keptArea = area;
    keptJustification = justification.getFlags();
    keptLines = lines;
    keptMinimumScale = minimumScale;
    laidOut = true;
}

void KeptText::draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                     juce::Justification justification, bool useEllipses)
{
    g.setFont (font);

    // The font is set even when nothing is drawn. Empty text or an area outside the clip returns
    // without touching the kept layout.
    if (text.isEmpty() || ! g.getInternalContext().clipRegionIntersects (area))
        return;

    // The lines slot of the key tells the two modes apart (-1 with ellipses, 0 without), so
    // switching useEllipses forces a new layout.
    const int lines = useEllipses ? -1 : 0;

    if (! sameAs (text, font, area, justification, lines, 0))
    {
        const auto a = area.toFloat();
        glyphs.clear();
        // The text is laid out at the origin on one line, cut to the area's width, then moved into
        // the area by justifyGlyphs.
        glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, a.getWidth(), useEllipses);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), a.getX(), a.getY(), a.getWidth(), a.getHeight(), justification);
        keep (text, font, area, justification, lines, 0);
    }

    glyphs.draw (g);
}

void KeptText::drawFitted (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                           juce::Justification justification, int maximumLines, float minimumHorizontalScale)
{
    g.setFont (font);

    // Unlike draw, an empty area also draws nothing here.
    if (text.isEmpty() || area.isEmpty() || ! g.getInternalContext().clipRegionIntersects (area))
        return;

    if (! sameAs (text, font, area, justification, maximumLines, minimumHorizontalScale))
    {
        const auto a = area.toFloat();
        glyphs.clear();
        glyphs.addFittedText (font, text, a.getX(), a.getY(), a.getWidth(), a.getHeight(), justification,
                              maximumLines, minimumHorizontalScale);
        keep (text, font, area, justification, maximumLines, minimumHorizontalScale);
    }

    glyphs.draw (g);
}
