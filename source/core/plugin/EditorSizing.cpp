#include "EditorSizing.h"

#include "core/files/SettingsBlock.h"

namespace EditorSizing
{
    juce::Point<int> maximumSize (bool compact) noexcept
    {
        return compact ? juce::Point<int> { 1190, 902 } : juce::Point<int> { 2426, 882 };
    }

    int barHeight (bool compact) noexcept   { return compact ? 24 : 54; }

    namespace
    {
        // A stored side that fits the screen stands; otherwise the layout's maximum when
        // the screen has room for it, else the fallback.
        int sideFor (int stored, int smallest, int screenSide, int maximum, int fallback) noexcept
        {
            if (smallest <= stored && stored < screenSide)
                return stored;
            return screenSide > maximum ? maximum : fallback;
        }

        int storedSide (const juce::MemoryBlock& settings, std::size_t offset) noexcept
        {
            return juce::jmin (SettingsBlock::readInt32 (settings, offset), largestStoredSide);
        }
    }

    juce::Point<int> startupSize (const juce::MemoryBlock& settings, juce::Rectangle<int> screen)
    {
        const int w = storedSide (settings, SettingsBlock::editorWidth);
        const int h = storedSide (settings, SettingsBlock::editorHeight);

        // A stored size below the minimum (a host once shrank the window and it was
        // kept) opens at the minimum, where every page and control can be reached.
        if (w >= 100 && h >= 100)
            return { juce::jmax (minimumWidth, w), juce::jmax (minimumHeight, h) };

        const auto maximum = maximumSize (SettingsBlock::compactLayout (settings));
        return { sideFor (w, 455, screen.getWidth(), maximum.x, 1000),
                 sideFor (h, 299, screen.getHeight(), maximum.y, 700) };
    }

    int nominalWidth (bool compact, juce::Rectangle<int> screen) noexcept
    {
        const auto maximum = maximumSize (compact);
        return screen.getWidth() > maximum.x ? maximum.x : 1000;
    }

    namespace
    {
        // The pages' part of their height (the bar above them is 68) at full size.
        constexpr float pagesPart = 642.0f, barPart = 68.0f;
        constexpr float smallestZoom = 0.542f;
    }

    float storedZoom (const juce::MemoryBlock& settings) noexcept
    {
        return juce::jmax (smallestZoom, SettingsBlock::zoomFactor (settings));
    }

    float zoomForPanelHeight (int height) noexcept
    {
        const auto part = (float) (juce::jlimit (smallestPanelHeight, fullPanelHeight, height)) - barPart;
        return juce::jlimit (smallestZoom, 1.0f, (float) juce::roundToInt (1000.0f * part / pagesPart) / 1000.0f);
    }

    int panelHeightForZoom (float zoom) noexcept
    {
        return juce::jlimit (smallestPanelHeight, fullPanelHeight, juce::roundToInt (pagesPart * zoom + barPart));
    }

    int zoomToStore (float zoom) noexcept
    {
        return juce::roundToInt (zoom * 1000.0f);
    }
}
