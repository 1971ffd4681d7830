// The big pictures' memory: the arena that hands it out, the images made in it and the
// components cached through them (also run under TSan).
#include <gtest/gtest.h>

#include "controls/PixelMemory.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

#include <cstring>
#include <thread>

using vantortest::samePixels;

namespace
{
    constexpr size_t kb = 1024, mb = 1024 * 1024;

    struct Block
    {
        unsigned char* data;
        size_t size;
        unsigned char mark;
    };

    bool stillMarked (const Block& b)
    {
        for (size_t i = 0; i < b.size; i += 997)
            if (b.data[i] != b.mark)
                return false;
        return b.data[b.size - 1] == b.mark;
    }
}

// Blocks of every size a picture comes in never overlap, whatever order they go back in;
// the space given back is handed out again, and an arena with nothing in use holds no
// memory at all.
TEST (PixelMemory, ArenaBlocksNeverOverlapAndAllMemoryGoesBack)
{
    PixelArena arena (8 * mb);
    std::vector<Block> blocks;
    const size_t sizes[] = { 1, 4095, 4096, 64 * kb, 300 * kb + 7, 2 * mb, 2 * mb + 1, 6 * mb, 9 * mb, 150 * kb };

    for (int round = 0; round < 3; ++round)
    {
        for (auto size : sizes)
        {
            auto* data = static_cast<unsigned char*> (arena.allocate (size));
            ASSERT_NE (data, nullptr);
            EXPECT_EQ ((size_t) data % 4096, 0u);
            const auto mark = (unsigned char) (blocks.size() * 37 + 1);
            std::memset (data, mark, size);
            blocks.push_back ({ data, size, mark });
        }

        // Every other block goes back, then the holes are filled again.
        for (size_t i = blocks.size(); i-- > 0;)
            if (i % 2 == 1)
            {
                arena.release (blocks[i].data, blocks[i].size);
                blocks.erase (blocks.begin() + (long) i);
            }

        for (const auto& b : blocks)
            EXPECT_TRUE (stillMarked (b));
    }

    // The 9 MB blocks are larger than a region and got regions of their own.
    EXPECT_GE (arena.regionCount(), 2u);

    for (const auto& b : blocks)
        EXPECT_TRUE (stillMarked (b));

    for (const auto& b : blocks)
        arena.release (b.data, b.size);

    EXPECT_EQ (arena.bytesInUse(), 0u);
    EXPECT_EQ (arena.regionCount(), 0u);

    // A freed range is merged with its neighbours: three blocks back, and the space of all
    // three serves one block of their joint size, where the first of them was.
    auto* a = arena.allocate (1 * mb);
    auto* b = arena.allocate (1 * mb);
    auto* c = arena.allocate (1 * mb);
    auto* keep = arena.allocate (1 * mb);
    arena.release (a, 1 * mb);
    arena.release (c, 1 * mb);
    arena.release (b, 1 * mb);
    auto* joined = arena.allocate (3 * mb);
    EXPECT_EQ (joined, a);
    arena.release (joined, 3 * mb);
    arena.release (keep, 1 * mb);
    EXPECT_EQ (arena.regionCount(), 0u);
}

// Pictures are made and dropped on several threads at once (the canvas's bands, the
// framework's cache emptied late): the arena's books stay right.
TEST (PixelMemory, ArenaServesSeveralThreadsAtOnce)
{
    PixelArena arena (4 * mb);
    std::vector<std::thread> threads;

    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&arena, t]
        {
            std::vector<Block> mine;
            for (int i = 0; i < 200; ++i)
            {
                const size_t size = (size_t) (((i * 7 + t * 13) % 23) + 1) * 20 * kb;
                auto* data = static_cast<unsigned char*> (arena.allocate (size));
                ASSERT_NE (data, nullptr);
                const auto mark = (unsigned char) (t * 50 + i % 50 + 1);
                std::memset (data, mark, size);
                mine.push_back ({ data, size, mark });

                if (i % 3 == 2)
                {
                    EXPECT_TRUE (stillMarked (mine.front()));
                    arena.release (mine.front().data, mine.front().size);
                    mine.erase (mine.begin());
                }
            }

            for (const auto& b : mine)
            {
                EXPECT_TRUE (stillMarked (b));
                arena.release (b.data, b.size);
            }
        });

    for (auto& t : threads)
        t.join();

    EXPECT_EQ (arena.bytesInUse(), 0u);
    EXPECT_EQ (arena.regionCount(), 0u);
}

// Pictures made here behave as the framework's own: the same pixels drawn, cleared when
// asked (also in memory that held another picture before), copied and converted.
TEST (PixelMemory, ImagesDrawLikeTheFrameworksOwn)
{
    const juce::ScopedJuceInitialiser_GUI gui;

    const auto draw = [] (juce::Image& image)
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff102030), 0, 0, juce::Colour (0x80f0e0d0), 300, 200, false));
        g.fillEllipse (5.0f, 7.0f, 290.0f, 180.0f);
        g.setColour (juce::Colour (0xc0336699));
        g.drawLine (0.0f, 199.0f, 299.0f, 3.0f, 3.5f);
    };

    // Kept while the others come and go, so the memory they give back stays in the arena.
    const auto keeper = PixelMemory::makeImage (juce::Image::ARGB, 200, 200, false);

    for (auto format : { juce::Image::RGB, juce::Image::ARGB, juce::Image::SingleChannel })
    {
        const int width = format == juce::Image::SingleChannel ? 400 : 300, height = 200;

        // Memory that held a dirty picture is handed out again for the cleared one.
        {
            auto dirty = PixelMemory::makeImage (format, width, height, false);
            dirty.clear (dirty.getBounds(), juce::Colour (0xff7f7f7f));
        }

        auto ours = PixelMemory::makeImage (format, width, height, true);
        juce::Image theirs (format, width, height, true, juce::SoftwareImageType());
        if (PixelMemory::arenaInUse)
            ASSERT_NE (ours.getPixelData()->createType()->getTypeID(), theirs.getPixelData()->createType()->getTypeID())
                << "a picture this big comes from the arena";

        EXPECT_TRUE (samePixels (ours, theirs)) << "cleared";

        draw (ours);
        draw (theirs);
        EXPECT_TRUE (samePixels (ours, theirs));

        auto copy = ours.createCopy();
        copy.clear ({ 0, 0, 10, 10 }, juce::Colours::white);
        EXPECT_FALSE (samePixels (copy, ours)) << "a copy has pixels of its own";
        EXPECT_TRUE (samePixels (ours, theirs));

        if (format != juce::Image::SingleChannel)
            EXPECT_TRUE (samePixels (ours.convertedToFormat (juce::Image::ARGB), theirs.convertedToFormat (juce::Image::ARGB)));
    }

    // Small pictures take ordinary memory.
    const auto small = PixelMemory::makeImage (juce::Image::ARGB, 16, 16, true);
    EXPECT_EQ (small.getPixelData()->createType()->getTypeID(), juce::SoftwareImageType().getTypeID());
}

// A component cached through our image shows what the framework's own cache shows: drawn
// straight through at first, from its cache once that is filled a little later, nested in
// another cache or not, and a child repainted later is painted anew in it.
TEST (PixelMemory, CachedComponentPaintsAsTheFrameworksCache)
{
    const juce::ScopedJuceInitialiser_GUI gui;

    struct Swatch : juce::Component
    {
        juce::Colour colour { 0xff224466 };
        int paints = 0;
        void paint (juce::Graphics& g) override
        {
            ++paints;
            g.fillAll (colour);
            g.setColour (juce::Colours::white);
            g.drawText ("Cutoff", getLocalBounds(), juce::Justification::centred);
        }
    };

    struct Panel : juce::Component
    {
        Swatch a, b;
        explicit Panel (bool opaque)
        {
            setOpaque (opaque);
            addAndMakeVisible (a);
            addAndMakeVisible (b);
            a.setBounds (10, 10, 200, 120);
            b.setBounds (150, 90, 240, 160);
            b.colour = juce::Colour (0xa0cc3300);
        }
        void paint (juce::Graphics& g) override
        {
            if (isOpaque())
                g.fillAll (juce::Colour (0xff141414));
            else
                g.fillEllipse (getLocalBounds().toFloat().reduced (20.0f));
        }
    };

    for (bool opaque : { true, false })
    {
        for (bool nested : { false, true })
        {
            SCOPED_TRACE (juce::String (opaque ? "opaque" : "transparent") + (nested ? ", nested" : ""));

            juce::Component ourHolder, theirHolder;
            Panel ours (opaque), theirs (opaque);
            auto* cache = new PixelMemory::CachedImage (ours);
            ours.setCachedComponentImage (cache);
            theirs.setBufferedToImage (true);

            PixelMemory::CachedImage* inner = nullptr;
            if (nested)
            {
                ours.a.setCachedComponentImage (inner = new PixelMemory::CachedImage (ours.a));
                theirs.a.setBufferedToImage (true);
            }

            for (auto* h : { &ourHolder, &theirHolder })
                h->setSize (420, 300);
            ourHolder.addAndMakeVisible (ours);
            theirHolder.addAndMakeVisible (theirs);
            ours.setBounds (5, 5, 410, 290);
            theirs.setBounds (5, 5, 410, 290);

            const auto snapshotsMatch = [&]
            {
                return samePixels (ourHolder.createComponentSnapshot (ourHolder.getLocalBounds()),
                                   theirHolder.createComponentSnapshot (theirHolder.getLocalBounds()));
            };

            EXPECT_TRUE (snapshotsMatch()) << "drawn straight through";
            EXPECT_FALSE (cache->isFilled());

            ASSERT_TRUE (vantortest::pumpUntil ([&] { return cache->isFilled(); }));
            if (inner != nullptr)
                EXPECT_TRUE (inner->isFilled()) << "filled with the cache it lies in";

            const auto paintsBefore = ours.a.paints + ours.b.paints;
            EXPECT_TRUE (snapshotsMatch()) << "drawn from the filled cache";
            EXPECT_EQ (ours.a.paints + ours.b.paints, paintsBefore) << "the children are not painted again";

            ours.a.colour = theirs.a.colour = juce::Colour (0xff00aa55);
            ours.a.repaint();
            theirs.a.repaint();
            const auto after = ourHolder.createComponentSnapshot (ourHolder.getLocalBounds());
            EXPECT_TRUE (samePixels (after, theirHolder.createComponentSnapshot (theirHolder.getLocalBounds())));
            EXPECT_EQ (after.getPixelAt (30, 30).getARGB(), 0xff00aa55u) << "the repainted child shows its new colour";
        }
    }
}
