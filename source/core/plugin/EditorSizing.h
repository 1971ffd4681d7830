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

    // Height of the editor panel when no zoom is stored in the valid range.
    constexpr int fullPanelHeight = 710;

    // The size a new editor window opens at, from settings bytes 20..27 and 210.
    juce::Point<int> startupSize (const juce::MemoryBlock& settings, juce::Rectangle<int> screenArea);

    // The width the keyboard strip's scale is measured against.
    int nominalWidth (const juce::MemoryBlock& settings, juce::Rectangle<int> screenArea);

    // The pages' height for the zoom in bytes 60..63: 642 x zoom + 68, or the full
    // 710 when the zoom lies outside 0.1..1.0.
    int panelHeightForZoom (const juce::MemoryBlock& settings);
}
