#pragma once

#include <juce_graphics/juce_graphics.h>

// A typeface made from font data in memory, read glyph by glyph through FreeType exactly
// as the framework's own typeface from memory reads it (the same outlines, advances,
// kerning and ascent), so text set in it is the same to the pixel. The framework's, when
// the first one is made, lists every font installed on the system first, opening each
// file: work the editor never needs, since it draws only its embedded faces, and on a
// machine with many fonts the largest part of an editor's first opening. A character
// the face lacks falls back to the system's fonts as before.
class EmbeddedTypeface final : public juce::CustomTypeface
{
public:
    // The data must outlive the typeface (the embedded fonts live as long as the
    // plug-in). Null when FreeType cannot read it.
    static juce::Typeface::Ptr create (const void* data, size_t sizeInBytes);

    ~EmbeddedTypeface() override;

    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    struct Face;
    explicit EmbeddedTypeface (std::unique_ptr<Face>);

    std::unique_ptr<Face> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedTypeface)
};
