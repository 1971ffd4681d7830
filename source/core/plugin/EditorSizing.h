#pragma once

#include <juce_graphics/juce_graphics.h>

// The window arithmetic shared by the editor shell and its content: size limits of the
// two layouts, the size a new window opens at, the height the pages take from the
// stored zoom, and the width the keyboard strip is scaled against. Pure functions of
// the settings block and the screen area, so they are tested without a window.
namespace EditorSizing
{
    constexpr int minimumWidth = 454;
    constexpr int minimumHeight = 298;

    // A stored side larger than this is taken as this: a damaged settings file must
    // not ask the host for a giant window.
    constexpr int largestStoredSide = 8192;

    // Used when no display can be asked for its area (headless runs).
    inline juce::Rectangle<int> fallbackScreenArea()   { return { 0, 0, 1920, 1080 }; }

    // Full layout: 2426 x 882, page bar 54. Compact layout: 1190 x 902, page bar 24.
    juce::Point<int> maximumSize (bool compact) noexcept;
    int barHeight (bool compact) noexcept;

    // Height of the editor panel at full size, and at the smallest zoom the pages take.
    constexpr int fullPanelHeight = 710;
    constexpr int smallestPanelHeight = 416;

    // The size a new editor window opens at, from settings bytes 20..27 and 210.
    juce::Point<int> startupSize (const juce::MemoryBlock& settings, juce::Rectangle<int> screenArea);

    // The width the keyboard strip's scale is measured against: the layout's maximum
    // width when the screen is wider, else 1000. The stored width plays no part, so the
    // strip's scale is the same for the same window width however the window got there.
    int nominalWidth (bool compact, juce::Rectangle<int> screenArea) noexcept;

    // The zoom is kept in thousandths (bytes 60..63) exactly as the user chose it; the
    // pages' height is worked out from it, never the zoom from a height that was itself
    // worked out.
    //
    // The zoom the pages take from bytes 60..63: 1.0 outside 0.1..1.0, and no smaller
    // than the pages' smallest (0.542, the thousandth that gives 416 pixels).
    float storedZoom (const juce::MemoryBlock& settings) noexcept;
    // The zoom a pages height chosen with the zoom corner gives, to the thousandth:
    // (height - 68) / 642 with the height kept to 416..710, at most 1.0.
    float zoomForPanelHeight (int height) noexcept;
    // The pages' height at a zoom: 642 x zoom + 68, rounded, within 416..710. It gives back
    // the height a zoom was chosen at.
    int panelHeightForZoom (float zoom) noexcept;
    // The figure stored for a zoom: thousandths, rounded.
    int zoomToStore (float zoom) noexcept;
}
