/*
 * Builds a CustomTypeface whose glyphs are loaded one at a time from in-memory font data through
 * FreeType. create opens a FreeType library and face held in Face, which the typeface keeps for
 * its whole life. loadGlyphIfPossible loads one unscaled, unhinted outline per character, converts
 * it with glyphShape into a path measured in units of the face's height, and adds it with its
 * advance. It then adds kerning against every right-hand character, found from kern-table pairs
 * read once or, when that table cannot be parsed, by walking every character of the face.
 */
#include "EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <vector>

struct EmbeddedTypeface::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // Asking FreeType for the kerning of a glyph against every character of the face
    // costs thousands of look-ups per glyph, most of an editor's first text. The face's
    // kerning table names the few pairs that can have any: those are read once, and
    // FreeType is asked only about them. `pairsListed` false: the table could not be
    // read, and every character is asked about as before. Both lists are sorted, and
    // flat, as the face's thousands of characters would otherwise take as many small
    // allocations on the editor's first frame.
    bool pairsRead = false, pairsListed = false;
    std::vector<std::pair<FT_UInt, FT_UInt>> kernedPairs;            // left glyph, right glyph
    std::vector<std::pair<FT_UInt, FT_ULong>> charactersByGlyph;     // glyph, character

    void readPairs();

    // The face is released before the library that made it; either may still be null when create
    // failed part way.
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
        // Font units have y pointing up; negating the scale turns y downwards, as paths expect.
        const auto scaleY = -scaleX;
        const auto* contours = outline.contours;
        const auto* tags = outline.tags;
        const auto* points = outline.points;

        for (int c = 0; c < outline.n_contours; ++c)
        {
            // contours holds each contour's last point index, so contours {3, 9} give points 0 to
            // 3 and 4 to 9.
            const int startPoint = (c == 0) ? 0 : contours[c - 1] + 1;
            const int endPoint = contours[c];

            for (int p = startPoint; p <= endPoint; ++p)
            {
                const auto x = scaleX * (float) points[p].x;
                const auto y = scaleY * (float) points[p].y;

                if (p == startPoint)
                {
                    // A contour that begins off the curve starts from its last point if that point
                    // is on the curve, or else from the midpoint between the two off-curve points.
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
                    // The start point was already used by startNewSubPath, so only later on-curve
                    // points add lines.
                    if (p != startPoint)
                        destShape.lineTo (x, y);
                }
                else if (FT_CURVE_TAG (tags[p]) == FT_Curve_Tag_Conic)
                {
                    // The last conic point wraps round to the contour's first point, which closes
                    // the curve.
                    const int nextIndex = (p == endPoint) ? startPoint : p + 1;
                    auto x2 = scaleX * (float) points[nextIndex].x;
                    auto y2 = scaleY * (float) points[nextIndex].y;

                    // Two conic controls in a row imply an on-curve point halfway between them;
                    // otherwise the next point is the curve's end, and skipping it keeps it from
                    // being drawn again as a line.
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
                    // A cubic needs two controls and then an on-curve end; next2 wraps to the
                    // start when the second control is the contour's last point. Any other layout
                    // fails the whole glyph.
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
                    // p lands on the end point, which the loop's increment then passes.
                    p += 2;
                }
            }

            destShape.closeSubPath();
        }

        return true;
    }
}

void EmbeddedTypeface::Face::readPairs()
{
    // Set first so that every early return below still marks the table as tried, leaving
    // pairsListed false and the per-character fallback in use.
    pairsRead = true;

    const auto tag = FT_MAKE_TAG ('k', 'e', 'r', 'n');
    FT_ULong length = 0;
    // This first call only asks for the length; a face that is not sfnt, lacks a kern table or has
    // one shorter than its 4-byte header is never parsed.
    if (! FT_IS_SFNT (face) || FT_Load_Sfnt_Table (face, tag, 0, nullptr, &length) != 0 || length < 4)
        return;

    std::vector<FT_Byte> table (length);
    if (FT_Load_Sfnt_Table (face, tag, 0, table.data(), &length) != 0)
        return;

    // Reads a big-endian 16-bit value; each read below is preceded by a bounds check against the
    // table size.
    const auto u16 = [&table] (size_t at) { return (unsigned) ((table[at] << 8) | table[at + 1]); };

    // Only the version FreeType reads (0); its format 0 subtables are the only ones it
    // takes kerning from. Anything that does not add up leaves the pairs unlisted.
    if (u16 (0) != 0)
        return;

    // The header holds the version at 0 and the subtable count at 2, so subtables start at offset
    // 4.
    const auto subtables = u16 (2);
    size_t at = 4;
    std::vector<std::pair<FT_UInt, FT_UInt>> pairs;

    for (unsigned t = 0; t < subtables; ++t)
    {
        if (at + 6 > table.size())
            return;

        const auto subtableLength = u16 (at + 2);
        // Each subtable header holds version, length and coverage; the format is the high byte of
        // the coverage word.
        const auto format = u16 (at + 4) >> 8;

        if (format == 0)
        {
            if (at + 14 > table.size())
                return;

            // Pairs start 14 bytes into a format 0 subtable, each 6 bytes long: left glyph, right
            // glyph, value.
            const auto count = u16 (at + 6);
            const auto first = at + 14;
            if (first + 6 * (size_t) count > table.size())
                return;

            pairs.reserve (pairs.size() + count);
            for (unsigned i = 0; i < count; ++i)
                pairs.emplace_back (u16 (first + 6 * i), u16 (first + 6 * i + 2));

            // Moves past the pairs by counting them, not by subtableLength.
            at = first + 6 * (size_t) count;
        }
        else
        {
            // A length shorter than the 6-byte header would never move past it, so the table is
            // treated as unreadable.
            if (subtableLength < 6)
                return;
            at += subtableLength;
        }
    }

    // Sorted by left then right glyph, with duplicates from several subtables dropped, so one
    // glyph's pairs can be found with equal_range.
    std::sort (pairs.begin(), pairs.end());
    pairs.erase (std::unique (pairs.begin(), pairs.end()), pairs.end());

    std::vector<std::pair<FT_UInt, FT_ULong>> characters;
    characters.reserve ((size_t) face->num_glyphs);
    FT_UInt glyph = 0;
    // Walks the charmap in character order until glyph 0; the stable sort on glyph alone keeps
    // each glyph's characters in ascending code order.
    for (auto code = FT_Get_First_Char (face, &glyph); glyph != 0; code = FT_Get_Next_Char (face, code, &glyph))
        characters.emplace_back (glyph, code);
    std::stable_sort (characters.begin(), characters.end(),
                      [] (const auto& a, const auto& b) { return a.first < b.first; });

    kernedPairs = std::move (pairs);
    charactersByGlyph = std::move (characters);
    // Set only after both lists are complete.
    pairsListed = true;
}

juce::Typeface::Ptr EmbeddedTypeface::create (const void* data, size_t sizeInBytes)
{
    auto face = std::make_unique<Face>();

    // Any failure destroys face, whose destructor frees whatever was opened, and returns null.
    if (data == nullptr || sizeInBytes == 0
        || FT_Init_FreeType (&face->library) != 0
        || FT_New_Memory_Face (face->library, static_cast<const FT_Byte*> (data), (FT_Long) sizeInBytes, 0, &face->face) != 0)
        return nullptr;

    // Without a Unicode charmap, the face's first charmap is used instead.
    if (FT_Select_Charmap (face->face, ft_encoding_unicode) != 0)
        FT_Set_Charmap (face->face, face->face->charmaps[0]);

    return new EmbeddedTypeface (std::move (face));
}

EmbeddedTypeface::EmbeddedTypeface (std::unique_ptr<Face> f) : face (std::move (f))
{
    const auto* ft = face->face;
    // Ascent as a fraction of the full height: ascender 800 and descender -200 give 800 / 1000 =
    // 0.8.
    setCharacteristics (ft->family_name, ft->style_name,
                        (float) ft->ascender / (float) (ft->ascender - ft->descender), L' ');
}

EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* ft = face->face;
    const auto glyphIndex = FT_Get_Char_Index (ft, (FT_ULong) character);

    // Loads raw font units with no scaling, hinting or bitmap; a glyph that is not an outline
    // gives false.
    if (FT_Load_Glyph (ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
        || ft->glyph->format != ft_glyph_format_outline)
        return false;

    // Dividing by ascender minus descender puts path and advance in units of the face's height:
    // with a height of 1000, an advance of 500 becomes 0.5.
    const auto height = (float) (ft->ascender - ft->descender);
    const auto scale = 1.0f / height;
    juce::Path shape;

    // A malformed cubic leaves the glyph unadded.
    if (! glyphShape (shape, ft->glyph->outline, scale))
        return false;

    addGlyph (character, shape, (float) ft->glyph->metrics.horiAdvance * scale);

    // Every pair this glyph starts, as the framework's typeface adds them.
    if ((ft->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
        const auto addPair = [&] (FT_UInt rightGlyphIndex, FT_ULong rightCharCode)
        {
            FT_Vector kerning;
            // Only non-zero kerning is stored, divided by the same height as the outline.
            if (FT_Get_Kerning (ft, glyphIndex, rightGlyphIndex, ft_kerning_unscaled, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar) rightCharCode, (float) kerning.x / height);
        };

        // The kern table is read on the first kerned glyph, not when the typeface is made.
        if (! face->pairsRead)
            face->readPairs();

        if (face->pairsListed)
        {
            // Comparing by first element only, equal_range finds every pair whose left glyph is
            // this one; the 0 in the key plays no part.
            const auto byFirst = [] (const auto& a, const auto& b) { return a.first < b.first; };
            const auto rights = std::equal_range (face->kernedPairs.begin(), face->kernedPairs.end(),
                                                  std::pair<FT_UInt, FT_UInt> { glyphIndex, 0 }, byFirst);

            for (auto right = rights.first; right != rights.second; ++right)
            {
                // One right glyph may stand for several characters, and a pair is added for each
                // of them.
                const auto codes = std::equal_range (face->charactersByGlyph.begin(), face->charactersByGlyph.end(),
                                                     std::pair<FT_UInt, FT_ULong> { right->second, 0 }, byFirst);
                for (auto code = codes.first; code != codes.second; ++code)
                    addPair (right->second, code->second);
            }
        }
        else
        {
            // Without listed pairs, every character of the face is tried as the right side.
            FT_UInt rightGlyphIndex = 0;
            for (auto rightCharCode = FT_Get_First_Char (ft, &rightGlyphIndex); rightGlyphIndex != 0;
                 rightCharCode = FT_Get_Next_Char (ft, rightCharCode, &rightGlyphIndex))
                addPair (rightGlyphIndex, rightCharCode);
        }
    }

    return true;
}
