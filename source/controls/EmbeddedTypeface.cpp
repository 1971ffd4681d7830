#include "EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct EmbeddedTypeface::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }
};

namespace
{
    // The glyph's outline in units of the face's height (ascender less descender), y
    // downwards, with the framework's reading of the contours' on, conic and cubic points.
    bool glyphShape (juce::Path& destShape, const FT_Outline& outline, float scaleX)
    {
        const auto scaleY = -scaleX;
        const auto* contours = outline.contours;
        const auto* tags = outline.tags;
        const auto* points = outline.points;

        for (int c = 0; c < outline.n_contours; ++c)
        {
            const int startPoint = (c == 0) ? 0 : contours[c - 1] + 1;
            const int endPoint = contours[c];

            for (int p = startPoint; p <= endPoint; ++p)
            {
                const auto x = scaleX * (float) points[p].x;
                const auto y = scaleY * (float) points[p].y;

                if (p == startPoint)
                {
                    if (FT_CURVE_TAG (tags[p]) == FT_Curve_Tag_Conic)
                    {
                        auto x2 = scaleX * (float) points[endPoint].x;
                        auto y2 = scaleY * (float) points[endPoint].y;

                        if (FT_CURVE_TAG (tags[endPoint]) != FT_Curve_Tag_On)
                        {
                            x2 = (x + x2) * 0.5f;
                            y2 = (y + y2) * 0.5f;
                        }

                        destShape.startNewSubPath (x2, y2);
                    }
                    else
                    {
                        destShape.startNewSubPath (x, y);
                    }
                }

                if (FT_CURVE_TAG (tags[p]) == FT_Curve_Tag_On)
                {
                    if (p != startPoint)
                        destShape.lineTo (x, y);
                }
                else if (FT_CURVE_TAG (tags[p]) == FT_Curve_Tag_Conic)
                {
                    const int nextIndex = (p == endPoint) ? startPoint : p + 1;
                    auto x2 = scaleX * (float) points[nextIndex].x;
                    auto y2 = scaleY * (float) points[nextIndex].y;

                    if (FT_CURVE_TAG (tags[nextIndex]) == FT_Curve_Tag_Conic)
                    {
                        x2 = (x + x2) * 0.5f;
                        y2 = (y + y2) * 0.5f;
                    }
                    else
                    {
                        ++p;
                    }

                    destShape.quadraticTo (x, y, x2, y2);
                }
                else if (FT_CURVE_TAG (tags[p]) == FT_Curve_Tag_Cubic)
                {
                    const int next1 = p + 1;
                    const int next2 = (p == (endPoint - 1)) ? startPoint : (p + 2);

                    if (p >= endPoint
                         || FT_CURVE_TAG (tags[next1]) != FT_Curve_Tag_Cubic
                         || FT_CURVE_TAG (tags[next2]) != FT_Curve_Tag_On)
                        return false;

                    const auto x2 = scaleX * (float) points[next1].x;
                    const auto y2 = scaleY * (float) points[next1].y;
                    const auto x3 = scaleX * (float) points[next2].x;
                    const auto y3 = scaleY * (float) points[next2].y;

                    destShape.cubicTo (x, y, x2, y2, x3, y3);
                    p += 2;
                }
            }

            destShape.closeSubPath();
        }

        return true;
    }
}

juce::Typeface::Ptr EmbeddedTypeface::create (const void* data, size_t sizeInBytes)
{
    auto face = std::make_unique<Face>();

    if (data == nullptr || sizeInBytes == 0
        || FT_Init_FreeType (&face->library) != 0
        || FT_New_Memory_Face (face->library, static_cast<const FT_Byte*> (data), (FT_Long) sizeInBytes, 0, &face->face) != 0)
        return nullptr;

    if (FT_Select_Charmap (face->face, ft_encoding_unicode) != 0)
        FT_Set_Charmap (face->face, face->face->charmaps[0]);

    return new EmbeddedTypeface (std::move (face));
}

EmbeddedTypeface::EmbeddedTypeface (std::unique_ptr<Face> f) : face (std::move (f))
{
    const auto* ft = face->face;
    setCharacteristics (ft->family_name, ft->style_name,
                        (float) ft->ascender / (float) (ft->ascender - ft->descender), L' ');
}

EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* ft = face->face;
    const auto glyphIndex = FT_Get_Char_Index (ft, (FT_ULong) character);

    if (FT_Load_Glyph (ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
        || ft->glyph->format != ft_glyph_format_outline)
        return false;

    const auto height = (float) (ft->ascender - ft->descender);
    const auto scale = 1.0f / height;
    juce::Path shape;

    if (! glyphShape (shape, ft->glyph->outline, scale))
        return false;

    addGlyph (character, shape, (float) ft->glyph->metrics.horiAdvance * scale);

    // Every pair this glyph starts, as the framework's typeface adds them.
    if ((ft->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
        FT_UInt rightGlyphIndex = 0;
        auto rightCharCode = FT_Get_First_Char (ft, &rightGlyphIndex);

        while (rightGlyphIndex != 0)
        {
            FT_Vector kerning;

            if (FT_Get_Kerning (ft, glyphIndex, rightGlyphIndex, ft_kerning_unscaled, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar) rightCharCode, (float) kerning.x / height);

            rightCharCode = FT_Get_Next_Char (ft, rightCharCode, &rightGlyphIndex);
        }
    }

    return true;
}
