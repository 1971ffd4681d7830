// Components cached through an image of themselves that fills after the first paint.
#include <gtest/gtest.h>

#include "controls/LateImageCache.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"


using vantortest::samePixels;

// A component cached through our image shows what the framework's own cache shows: drawn
// straight through at first, from its cache once that is filled a little later, nested in
// another cache or not, and a child repainted later is painted anew in it.
TEST (LateImageCache, CachedComponentPaintsAsTheFrameworksCache)
{
    // The GUI initialiser is declared first so that it outlives every component created in the
    // loops below.
    const juce::ScopedJuceInitialiser_GUI gui;

    struct Swatch : juce::Component
    {
        juce::Colour colour { 0xff224466 };
        // paints counts each call to paint, so the test can tell a draw served from the cache,
        // where the count stays put, from a draw that went through the child.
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
            // b overlaps a, since a spans x 10 to 210 and b starts at 150,90, and b is
            // translucent, so the snapshots also compare one child blended over another inside the
            // cache.
            b.colour = juce::Colour (0xa0cc3300);
        }
        void paint (juce::Graphics& g) override
        {
            // The opaque panel fills its whole area; the transparent one draws only an ellipse
            // inset 20 px, so its corners stay clear and the cache must keep them transparent.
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

            // Each pass builds a pair laid out identically, ours cached through LateImageCache and
            // theirs through setBufferedToImage, so their snapshots can be compared pixel for
            // pixel.
            juce::Component ourHolder, theirHolder;
            Panel ours (opaque), theirs (opaque);
            // The raw pointer is kept only to ask isFilled; setCachedComponentImage gives the
            // component ownership of the cache.
            auto* cache = new LateImageCache::CachedImage (ours);
            ours.setCachedComponentImage (cache);
            theirs.setBufferedToImage (true);

            LateImageCache::CachedImage* inner = nullptr;
            if (nested)
            {
                // In the nested case child a gets a cache of its own, lying inside the panel's.
                ours.a.setCachedComponentImage (inner = new LateImageCache::CachedImage (ours.a));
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

            // This first snapshot is taken before any messages are pumped, so the cache is still
            // empty and must draw straight through.
            EXPECT_TRUE (snapshotsMatch()) << "drawn straight through";
            EXPECT_FALSE (cache->isFilled());

            // pumpUntil runs the message loop until the predicate holds; the assertion ends this
            // pass if the cache never fills.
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
            // The point 30,30 in holder coordinates is 15,15 inside a, because the panel sits at
            // 5,5 and a at 10,10; that is clear of b and of the centred text.
            EXPECT_EQ (after.getPixelAt (30, 30).getARGB(), 0xff00aa55u) << "the repainted child shows its new colour";
        }
    }
}
