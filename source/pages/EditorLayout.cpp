/*
 * Holds the canvas design tables behind EditorLayout: one rectangle per section type and the x
 * where each page begins, with lookups that clamp or reject out-of-range input. isShownOnPage
 * combines both tables, and placed turns a design rectangle into window pixels for a given zoom
 * and bar height.
 */
#include "EditorLayout.h"

#include <iterator>

namespace EditorLayout
{
namespace
{
    struct Rect { int x, y, w, h; };

    // Types 0..24; the rest have no place (0, 0, 0, 0).
    constexpr Rect sections[] =
    {
        {    0,   0,   0,   0 },    //  0
        {  130,   0, 950, 317 },    //  1 oscillators
        {  130, 318, 700, 159 },    //  2 amplifier
        {  830, 318, 250, 159 },    //  3 character
        { 1080,   0, 242, 317 },    //  4 filter route
        { 1322,   0, 740, 159 },    //  5 filter 1
        { 1322, 159, 740, 159 },    //  6 filter 2
        { 1201, 318, 121, 159 },    //  7 feedback
        { 2062,   0, 800, 317 },    //  8 delay
        { 2062, 318, 800, 317 },    //  9 LFOs
        { 1322, 318, 740, 159 },    // 10 envelope 4
        { 1322, 477, 740, 159 },    // 11 envelope 5
        { 2862,   0, 610, 317 },    // 12 modulation 1-8
        { 2862, 318, 610, 317 },    // 13 modulation 9-16
        { 1080, 318, 121, 159 },    // 14 distortion
        {  540, 477, 290, 159 },    // 15 arpeggiator
        {    0,   0, 130, 317 },    // 16 sliders
        { 1080, 477, 242, 159 },    // 17 external in
        {  830, 477, 250, 159 },    // 18 miscellaneous
        {  130, 477, 290, 159 },    // 19 step sequencer
        { 3682,   0, 950, 635 },    // 20 empty panel of the sequencer page
        {  420, 477, 120, 159 },    // 21 tempo
        { 3472,   0, 210, 635 },    // 22 sequencer mods
        {    0, 318, 130, 317 },    // 23
        {    0, 477, 130, 159 },    // 24
    };

    // Each start is an earlier start plus a section width.
    constexpr int starts[] = { 0, 130, 130 + 290, 420 + 120, 130 + 700, 130 + 950, 1080 + 121, 1080 + 242,
                               1322 + 740, 2062 + 800, 2862 + 610, 3472 + 210, 3682 + 950 };

    // The final entry, the right edge of page 12, must equal the canvas width.
    static_assert (starts[12] == canvasWidth);
}

juce::Rectangle<int> sectionRect (int t)
{
    // Any type outside 0..24 gets an empty rectangle, so callers need not check the range
    // themselves.
    if (t < 0 || t >= (int) std::size (sections))
        return {};

    const auto& r = sections[t];
    return { r.x, r.y, r.w, r.h };
}

int pageStart (int page)
{
    // The page is clamped to 1..13 before indexing, so page 0 reads start 0 and page 20 reads
    // 4632.
    return starts[juce::jlimit (1, numPages + 1, page) - 1];
}

bool isShownOnPage (int t, int page)
{
    // Example: type 8 at x 2062 on page 2 (start 130) gives r 1932, which is inside the 2000
    // window.
    const int r = sectionRect (t).getX() - pageStart (page);

    if (r >= 0 && r <= 2000)
        return true;

    // Sections that start left of the page never pass the range test, so these cases add the ones
    // that still reach into it. For example, type 1 spans 130..1080 and page 3 starts at 420.
    switch (page)
    {
        case 3:
        case 4:  return t == 1 || t == 2;
        case 5:  return t == 1;
        case 7:  return t == 4 || t == 17;
        default: return false;
    }
}

juce::Rectangle<int> placed (juce::Rectangle<int> d, float s, int barHeight)
{
    // Only y gets the bar height, added after scaling. Example: (130, 0, 950, 317) at 0.5 with bar
    // 54 gives (65, 54, 475, 158).
    return { (int) ((float) d.getX() * s), (int) ((float) d.getY() * s + (float) barHeight),
             (int) ((float) d.getWidth() * s), (int) ((float) d.getHeight() * s) };
}
}
