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

        if (w >= 100 && h >= 100)
            return { w, h };

        const auto maximum = maximumSize (SettingsBlock::compactLayout (settings));
        return { sideFor (w, 455, screen.getWidth(), maximum.x, 1000),
                 sideFor (h, 299, screen.getHeight(), maximum.y, 700) };
    }

    int nominalWidth (const juce::MemoryBlock& settings, juce::Rectangle<int> screen)
    {
        const auto maximum = maximumSize (SettingsBlock::compactLayout (settings));
        return sideFor (storedSide (settings, SettingsBlock::editorWidth), 455, screen.getWidth(), maximum.x, 1000);
    }

    int panelHeightForZoom (const juce::MemoryBlock& settings)
    {
        const auto zoom = static_cast<float> (SettingsBlock::readInt32 (settings, SettingsBlock::zoom)) / 1000.0f;

        if (zoom < 0.1f || zoom > 1.0f)
            return fullPanelHeight;

        return static_cast<int> (642.0f * zoom + 68.0f);
    }
}
