#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

// What each of the editor's 28 section types holds: every parameter control of the
// voice editor pages, as one table. A row that names several parameters makes one
// control per parameter, in the order given; its x and y lists pair with them, and a
// list of one entry holds for all of them. The y is the caption line, 16 units below
// the control's top, as QorCont::setup takes it. Rows are in the order the section
// builds its controls, and a section's controls keep that order (the envelope
// sections rely on it: positions 3..6 are Attack, Decay, Sustain and Release).
//
// Pure data: tests read it without any window.
namespace SectionContents
{
    constexpr int numSectionTypes = 28;

    // Up to 15 numbers, copied in (a row's lists outlive the braces that give them).
    struct List
    {
        constexpr List (std::initializer_list<int> list)
        {
            for (int v : list)
                if (count < maxEntries)
                    values[count++] = v;
        }

        int operator[] (int i) const noexcept   { return count == 1 ? values[0] : values[i]; }

        static constexpr int maxEntries = 15;
        int count = 0;
        int values[maxEntries] {};
    };

    struct Row
    {
        int section;
        const char* label;
        List parameters, xs, ys;
        int width, height, minimum, maximum, style, displayType;
    };

    // One control, as QorCont::setup takes it.
    struct Control
    {
        int parameter;
        juce::String label;
        int x, y, width, height, minimum, maximum, style, displayType;
    };

    // Every row of every section, sections in ascending type.
    const std::vector<Row>& rows();

    // The controls of one section type in creation order; none for a type without any.
    const std::vector<Control>& controlsOf (int sectionType);

    // The title a section paints in its band; empty for types without one.
    juce::String titleOf (int sectionType);

    // The amplifier, the two filters and envelopes 4 and 5 show an envelope display.
    inline bool hasEnvelope (int sectionType) noexcept
    {
        return sectionType == 2 || sectionType == 5 || sectionType == 6 || sectionType == 10 || sectionType == 11;
    }

    // The design x of the envelope display in a section that has one.
    int envelopeXOf (int sectionType);

    // The oscillator section's wave thumbnails: design x and the y of thumbnail k.
    constexpr int shapeThumbnailX = 214;
    constexpr int shapeThumbnailY[4] = { 30, 98, 166, 234 };
}
