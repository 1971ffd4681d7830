#pragma once

#include <juce_graphics/juce_graphics.h>

// The voice editor's design canvas: where each section lies, where each of the twelve
// pages begins, and which sections a page shows. Units are pixels at zoom 1.0; the page
// bar's height is added unscaled below the canvas's top. Pure arithmetic, no window.
namespace EditorLayout
{
    constexpr int canvasWidth = 4632;
    constexpr int canvasHeight = 635;
    constexpr int numPages = 12;
    constexpr int fullBarHeight = 54;
    constexpr int compactBarHeight = 24;

    // The design rectangle of section type t on the canvas; empty for types without one.
    juce::Rectangle<int> sectionRect (int sectionType);

    // Canvas x where page n (1..12) begins; entry 13 is the canvas's right edge.
    int pageStart (int page);

    // Whether page n shows the section: it starts within 2000 units right of the page
    // start, or it is one of the sections that reach into the page from its left.
    bool isShownOnPage (int sectionType, int page);

    // The bar height for the layout flag of the settings block.
    inline int barHeightFor (bool compact) noexcept   { return compact ? compactBarHeight : fullBarHeight; }

    // A design rectangle scaled and placed below the bar: each edge truncated.
    juce::Rectangle<int> placed (juce::Rectangle<int> design, float scale, int barHeight);
}
