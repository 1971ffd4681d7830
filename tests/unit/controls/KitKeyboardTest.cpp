// The keyboard drawer: notes of the on-screen keys by octave (through the virtual Pro 2),
// velocity from the click height, glissando, notes never left hanging, the drawer's
// drag limits, and the octave strip and velocity fader at both zooms.
#include <gtest/gtest.h>

#include "controls/KeyBrd.h"
#include "controls/KitImages.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/SentToSynth.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using namespace vantortest;

namespace
{
    struct Keyboard : ::testing::Test
    {
        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        MidiCntrState& model = processor.model;
        std::unique_ptr<KeyBrd> drawer;

        void SetUp() override
        {
            ASSERT_TRUE (rig.connect (model));
            drawer = std::make_unique<KeyBrd> (&processor);
            // 1182 wide: the keys at zoom 1 are 25 wide, as drawn.
            drawer->setScale (600, 1182, 1.0f);
        }

        void TearDown() override { drawer.reset(); }

        KeyOverlay& overlay()  { return drawer->getPiano().getOverlay(); }
        PianoKey& key (int i)  { return drawer->getPiano().getKey (i); }

        // A point on key i: white keys low on the key, black keys in the upper band.
        juce::Point<float> on (int i)
        {
            const auto b = key (i).getBounds().toFloat();
            return { b.getCentreX(), key (i).getKind() == PianoKey::white ? b.getBottom() - 10.0f : b.getCentreY() };
        }

        std::string sent (const std::function<void()>& action) { return vantortest::sentToSynth (rig.synth, action); }

        std::string clickKey (int i)
        {
            const auto p = on (i);
            return sent ([&] { click (overlay(), p.x, p.y); });
        }
    };
}

TEST_F (Keyboard, KeysPlayTheOctaveTimesTwelvePlusTheirIndex)
{
    struct Case { int octave, key; const char* on; const char* off; };
    const Case cases[] =
    {
        { 2, 0, "90 18 64", "80 18 00" },      // note 24
        { 2, 1, "90 19 64", "80 19 00" },
        { 2, 64, "90 58 64", "80 58 00" },     // note 88
        { 0, 0, "90 00 64", "80 00 00" },
        { 6, 0, "90 48 64", "80 48 00" },      // note 72
        { 6, 55, "90 7F 64", "80 7F 00" },     // note 127
        { 6, 56, "", "" },                      // 128 and above: silent, and the key stays up
        { 6, 64, "", "" },
    };

    for (const auto& c : cases)
    {
        model.keyboardOctave = c.octave;
        const auto p = on (c.key);

        SCOPED_TRACE (testing::Message() << "octave " << c.octave << " key " << c.key);
        EXPECT_EQ (sent ([&] { press (overlay(), p.x, p.y); }), c.on);
        EXPECT_EQ (key (c.key).isPressed(), *c.on != 0);
        EXPECT_EQ (sent ([&] { release (overlay(), p.x, p.y); }), c.off);
        EXPECT_FALSE (key (c.key).isPressed());
    }

    // On the synth's channel.
    model.keyboardOctave = 2;
    model.synthChannel = 10;
    EXPECT_EQ (clickKey (12), "99 24 64, 89 24 00");
}

TEST_F (Keyboard, VelocityIsFixedOrFollowsTheClickHeight)
{
    struct Case { int kind, setting, y, velocity; };
    const Case cases[] =
    {
        { PianoKey::white, 100, 0, 100 }, { PianoKey::white, 100, 152, 100 }, { PianoKey::white, 6, 10, 6 },
        { PianoKey::white, 5, 52, 5 }, { PianoKey::white, 5, 0, 5 }, { PianoKey::white, 5, 102, 63 },
        { PianoKey::white, 5, 152, 127 }, { PianoKey::white, 0, 152, 127 }, { PianoKey::white, 5, 153, -1 },
        { PianoKey::black, 5, 10, 12 }, { PianoKey::black, 5, 100, 127 }, { PianoKey::black, 5, 101, 127 },
        { PianoKey::black, 5, 2, 5 }, { PianoKey::black, 5, 153, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PianoKey::velocityFor (c.kind, c.setting, c.y), c.velocity)
            << "kind " << c.kind << " setting " << c.setting << " y " << c.y;

    // Through the overlay: the height of the click on a white key, nothing below the keys.
    model.keyboardVelocity = 5;
    const float x = on (0).x;
    EXPECT_EQ (sent ([&] { click (overlay(), x, 152); }), "90 18 7F, 80 18 00");
    EXPECT_EQ (sent ([&] { click (overlay(), x, 102); }), "90 18 3F, 80 18 00");
    EXPECT_EQ (sent ([&] { click (overlay(), x, 160); }), "");
    EXPECT_EQ (sent ([&] { click (overlay(), on (1).x, 10); }), "90 19 0C, 80 19 00");

    model.keyboardVelocity = 100;
    EXPECT_EQ (sent ([&] { click (overlay(), on (1).x, 10); }), "90 19 64, 80 19 00");
}

TEST_F (Keyboard, UpperBandFavoursBlackKeysLowerBandOnlyWhite)
{
    // At zoom 1: C# spans 15..31, D begins at 33 in the upper band; D starts at 25 below.
    struct Case { float x, y; int key; };
    const Case cases[] =
    {
        { 10, 50, 0 }, { 15, 50, 1 }, { 32, 50, 1 }, { 33, 50, 2 },   // 1 unit right of C# is still C#
        { 32, 120, 2 },                                               // below: the white key under it
        { 20, 120, 0 }, { 25, 120, 2 },
        { 10, -30, 0 },                                               // above the keys: the upper band
        { -5, 50, 0 }, { -5, 120, -1 },                               // left of the keys
        { 2000, 50, 64 }, { 2000, 120, 64 },                          // right of them
    };

    for (const auto& c : cases)
        EXPECT_EQ (overlay().keyAt (c.x, c.y), c.key) << c.x << "," << c.y;

    // The same at zoom 0.5 (white keys 12 wide, black keys 8 by 50).
    drawer->setScale (300, 1144, 0.5f);
    EXPECT_EQ (key (1).getBounds(), juce::Rectangle<int> (7, 0, 8, 50));
    EXPECT_EQ (overlay().keyAt (15.5f, 20), 1);
    EXPECT_EQ (overlay().keyAt (16.5f, 20), 2);
    EXPECT_EQ (overlay().keyAt (15.5f, 60), 2);
    EXPECT_EQ (overlay().keyAt (11.5f, 60), 0);
}

TEST_F (Keyboard, GlissandoReleasesOnTheFirstMoveAndPressesOnTheNext)
{
    const auto a = on (0), b = on (2), c = on (4);

    EXPECT_EQ (sent ([&] { press (overlay(), a.x, a.y); }), "90 18 64");
    EXPECT_EQ (sent ([&] { drag (overlay(), a.x + 3, a.y); }), "");
    EXPECT_EQ (sent ([&] { drag (overlay(), b.x, b.y); }), "80 18 00");
    EXPECT_EQ (sent ([&] { drag (overlay(), b.x + 1, b.y); }), "90 1A 64");
    EXPECT_EQ (sent ([&] { drag (overlay(), c.x, c.y); }), "80 1A 00");
    EXPECT_EQ (sent ([&] { drag (overlay(), c.x, c.y); }), "90 1C 64");
    EXPECT_EQ (sent ([&] { release (overlay(), c.x, c.y); }), "80 1C 00");

    // Straight from the pressed key to a far one: the first key never keeps sounding.
    EXPECT_EQ (sent ([&] { press (overlay(), a.x, a.y); drag (overlay(), c.x, c.y); }), "90 18 64, 80 18 00");
    EXPECT_FALSE (key (0).isPressed());
    EXPECT_EQ (sent ([&] { drag (overlay(), c.x, c.y); release (overlay(), c.x, c.y); }), "90 1C 64, 80 1C 00");

    // A silent press below the keys, then a drag onto another key, plays that key.
    model.keyboardVelocity = 5;
    EXPECT_EQ (sent ([&]
    {
        press (overlay(), a.x, 170);
        drag (overlay(), b.x, 150);
        drag (overlay(), b.x, 150);
        release (overlay(), b.x, 150);
    }), "90 1A 7C, 80 1A 00");
}

TEST_F (Keyboard, HeldKeysEndWhenTheOctaveMovesOrTheDrawerGoes)
{
    const auto p = on (0);
    EXPECT_EQ (sent ([&] { press (overlay(), p.x, p.y); }), "90 18 64");

    // The octave strip moves to octave 3 (start note 36): the held C2 ends first.
    auto& strip = drawer->getOctaveStrip();
    EXPECT_EQ (sent ([&] { press (strip, 70, 5); }), "80 18 00");
    EXPECT_EQ (model.keyboardOctave.load(), 3);
    EXPECT_EQ (sent ([&] { release (overlay(), p.x, p.y); }), "");

    // A note ends on the note it started, whatever the octave is by then.
    EXPECT_EQ (sent ([&] { press (overlay(), p.x, p.y); }), "90 24 64");
    model.keyboardOctave = 5;
    EXPECT_EQ (sent ([&] { release (overlay(), p.x, p.y); }), "80 24 00");

    // Keys held when the drawer goes end their notes.
    const auto q = on (3);
    EXPECT_EQ (sent ([&] { press (overlay(), p.x, p.y); drag (overlay(), q.x, q.y); drag (overlay(), q.x, q.y); }),
               "90 3C 64, 80 3C 00, 90 3F 64");
    EXPECT_EQ (sent ([&] { drawer.reset(); }), "80 3F 00");
}

TEST_F (Keyboard, DrawerDragStaysBetweenTheTopBarAndThePagesBottom)
{
    struct Case { int storedHeight, screenHeight, compact; float scale; int lowest, highest; };
    const Case cases[] =
    {
        { 600, 1000, 0, 1.0f, 618, 54 },
        { 600, 1000, 0, 0.5f, 309, 54 },
        { 298, 2000, 0, 1.0f, 900, 54 },    // a stored height below 299 is not used
        { 600, 600, 0, 1.0f, 718, 54 },     // nor one the screen can't hold; a small screen takes 700
        { 0, 2000, 1, 1.0f, 920, 24 },      // compact layout
        { 0, 902, 1, 1.0f, 718, 24 },
        { 0, 883, 0, 1.0f, 900, 54 },
    };

    for (const auto& c : cases)
    {
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorHeight, c.storedHeight);
        SettingsBlock::setByte (model.settings, SettingsBlock::layoutFlag, c.compact);
        model.screenArea = { 0, 0, 1600, c.screenHeight };
        drawer->setScale (400, 1200, c.scale);

        SCOPED_TRACE (testing::Message() << "height " << c.storedHeight << " screen " << c.screenHeight
                                         << " compact " << c.compact << " zoom " << c.scale);
        ChangeCounter changes (*drawer);

        press (*drawer, 300, 5);
        EXPECT_TRUE (drawer->isDraggingDrawer());
        drag (*drawer, 300, 5 + 2000);
        EXPECT_EQ (drawer->getY(), c.lowest);
        drag (*drawer, 300, 5 - 4000);
        EXPECT_EQ (drawer->getY(), c.highest);
        drag (*drawer, 300, 5 + 100);
        EXPECT_EQ (drawer->getY(), c.highest + 100);
        release (*drawer, 300, 105);
        EXPECT_EQ (changes.deliver(), 1);
    }
}

TEST_F (Keyboard, DrawerBandPressesAndTheNotePlayerStartDrags)
{
    ChangeCounter changes (*drawer);

    // A click in the band without a drag still reports on release; one below it does not.
    click (*drawer, 300, 10);
    EXPECT_EQ (changes.deliver(), 1);
    click (*drawer, 300, 30);
    EXPECT_EQ (changes.deliver(), 0);

    // A drag that reaches the right 60 pixels stops for good.
    press (*drawer, 300, 5);
    drag (*drawer, 1182 - 59, 5 + 30);
    EXPECT_FALSE (drawer->isDraggingDrawer());
    drag (*drawer, 300, 5 + 30);
    EXPECT_EQ (drawer->getY(), 600);
    release (*drawer, 300, 35);
    EXPECT_EQ (changes.deliver(), 0);

    // The note player is a handle too, anywhere on it.
    auto& player = drawer->getNotePlayer();
    EXPECT_EQ (player.getBounds(), juce::Rectangle<int> (400, 4, 200, 12));
    model.screenArea = { 0, 0, 1600, 2000 };
    press (player, 150, 6);
    EXPECT_TRUE (drawer->isDraggingDrawer());
    drag (player, 150, 6 - 50);
    EXPECT_EQ (drawer->getY(), 550);
    release (player, 150, 6 - 50);
    EXPECT_EQ (changes.deliver(), 1);
}

TEST_F (Keyboard, SetScaleLaysOutTheChildrenAndOnlyWidensAboveOne)
{
    drawer->setScale (500, 1144, 0.5f);
    EXPECT_EQ (drawer->getBounds(), juce::Rectangle<int> (0, 500, 572, 86));
    EXPECT_EQ (drawer->getPiano().getBounds(), juce::Rectangle<int> (116, 10, 38 * 12, 75));
    EXPECT_EQ (drawer->getPitchWheel().getBounds(), juce::Rectangle<int> (55, 22, 15, 56));
    EXPECT_EQ (drawer->getModulationWheel().getBounds(), juce::Rectangle<int> (85, 22, 15, 56));
    EXPECT_EQ (drawer->getVelocityFader().getBounds(), juce::Rectangle<int> (17, 19, 35, 60));
    EXPECT_FLOAT_EQ (drawer->getOctaveStrip().scale, 0.35f);
    EXPECT_EQ (drawer->getOctaveStrip().getBounds(), juce::Rectangle<int> (19, 12, 94, 5));

    drawer->setScale (500, 1144, 1.5f);
    EXPECT_FLOAT_EQ (drawer->scale, 0.5f);
    EXPECT_EQ (drawer->getBounds(), juce::Rectangle<int> (0, 500, 1716, 86));
    EXPECT_EQ (drawer->getPiano().getBounds(), juce::Rectangle<int> (116, 10, 1716 - 116, 75));

    drawer->setScale (500, 1182, 1.0f);
    EXPECT_EQ (drawer->getPiano().getBounds(), juce::Rectangle<int> (232, 20, 950, 151));
    EXPECT_EQ (key (63).getBounds(), juce::Rectangle<int> (7 * 5 * 25 + 44, 0, 16, 100));
    EXPECT_EQ (key (64).getBounds(), juce::Rectangle<int> (37 * 25, 0, 25, 152));

    drawer->setStatusText ("DSI:  PRO 2 ON-LINE");
    EXPECT_EQ (drawer->getStatusText(), "DSI:  PRO 2 ON-LINE");
}

namespace
{
    // The areas a component asks to have repainted.
    struct RepaintRecorder final : juce::CachedComponentImage
    {
        juce::RectangleList<int> asked;

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override                            { asked.add ({ 0, 0, 1 << 20, 1 << 20 }); return true; }
        bool invalidate (const juce::Rectangle<int>& area) override { asked.add (area); return true; }
        void releaseResources() override {}
    };
}

// A change of the status line repaints every pixel the old text or the new one changes:
// the synth's state after a long notice about a stored file leaves no tail of the notice
// behind, nor does a notice after it, at both zooms, narrow and wide.
TEST_F (Keyboard, AChangeOfTheStatusLineRepaintsAllThatEitherTextCovers)
{
    const juce::String notice ("\"did2vantorst.dat\" could not be read: it is kept as "
                               "\"did2vantorst.dat.unreadable-2024-05-17_10-42-03\"");
    struct Case { int width; float scale; };
    const Case cases[] = { { 1182, 1.0f }, { 2426, 1.0f }, { 2426, 0.5f }, { 1000, 0.76f } };
    drawer->setVisible (true);

    for (const auto& c : cases)
    {
        drawer->setScale (600, c.width, c.scale);

        for (const auto& [from, to] : { std::pair<juce::String, juce::String> { notice, "OFF-LINE" }, { "OFF-LINE", notice } })
        {
            drawer->setStatusText (from);
            const auto before = render (*drawer);
            auto* recorder = new RepaintRecorder();
            drawer->setCachedComponentImage (recorder);
            recorder->asked.clear();   // what setting it repainted
            drawer->setStatusText (to);
            const auto after = render (*drawer);

            int changed = 0, left = 0;
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                    {
                        ++changed;
                        left += recorder->asked.containsPoint ({ x, y }) ? 0 : 1;
                    }

            EXPECT_GT (changed, 0);
            EXPECT_EQ (left, 0) << "pixels changed but not repainted, " << from << " to " << to << " at width "
                                << c.width << ", zoom " << c.scale;
            drawer->setCachedComponentImage (nullptr);
        }
    }
}

// Whatever the drawer's width, the keys run from their place to its right edge: the
// white keys side by side, the last one ending whole at the edge, each black key
// within the drawer over the two white keys it sits between.
TEST_F (Keyboard, KeysEndWholeAtTheDrawersEdgeAtEveryWidth)
{
    // The window's width, and the width the strip's zoom is measured against (as the
    // main window places it: the zoom is their ratio, at most 1).
    struct Case { int width, nominal; };
    const Case cases[] = { { 1000, 1000 }, { 1400, 1000 }, { 2426, 2426 }, { 760, 2426 }, { 1000, 2426 },
                           { 1400, 2426 }, { 454, 1000 }, { 760, 1000 }, { 1182, 1000 } };

    for (const auto& c : cases)
    {
        const float zoom = (float) c.width / (float) c.nominal;
        SCOPED_TRACE (testing::Message() << c.width << " wide at zoom " << zoom);
        if (zoom < 1.0f)
            drawer->setScale (0, c.nominal, zoom);
        else
            drawer->setScale (0, c.width, 1.0f);
        auto& pad = drawer->getPiano();
        ASSERT_EQ (drawer->getWidth(), c.width);
        EXPECT_EQ (pad.getRight(), c.width);

        int nextWhiteX = 0, lastWhite = -1;
        for (int i = 0; i < PianoPad::numKeys; ++i)
        {
            const auto b = key (i).getBounds();
            EXPECT_TRUE (pad.getLocalBounds().contains (b.withHeight (1))) << "key " << i << " " << b.toString();

            if (key (i).getKind() == PianoKey::white)
            {
                EXPECT_EQ (b.getX(), nextWhiteX) << "key " << i;
                EXPECT_GE (b.getWidth(), 1) << "key " << i;
                nextWhiteX = b.getRight();
                lastWhite = i;
            }
            else
            {
                EXPECT_GT (b.getX(), key (i - 1).getX()) << "key " << i;
                EXPECT_LT (b.getRight(), key (i + 1).getRight()) << "key " << i;
            }
        }
        EXPECT_EQ (lastWhite, 64);
        EXPECT_EQ (nextWhiteX, pad.getWidth());
    }
}

//==============================================================================
TEST_F (Keyboard, OctaveStripChoosesTheStartNoteAtBothZooms)
{
    struct Case { float scale; int x, startNote; };
    const Case cases[] =
    {
        { 1.0f, 0, 0 }, { 1.0f, 50, 0 }, { 1.0f, 63, 12 }, { 1.0f, 268, 72 }, { 1.0f, 269, 72 },
        { 0.7f, 47, 12 }, { 0.7f, 48, 24 }, { 0.7f, 188, 72 },
        { 0.35f, 5, 0 }, { 0.35f, 17, 12 }, { 0.35f, 40, 48 },
    };

    for (const auto& c : cases)
    {
        OctaveKeyClass strip (&model);
        strip.scale = c.scale;
        strip.setSize ((int) (269 * c.scale), (int) (16 * c.scale));
        model.keyboardOctave = 4;

        press (strip, (float) c.x, 3);
        EXPECT_EQ (strip.startNote, c.startNote) << "zoom " << c.scale << " x " << c.x;
        EXPECT_EQ (model.keyboardOctave.load(), c.startNote / 12);
    }

    // Outside the strip nothing changes, whatever the y.
    OctaveKeyClass strip (&model);
    strip.startNote = 24;
    model.keyboardOctave = 2;
    for (int x : { -1, 270 })
    {
        press (strip, (float) x, 3);
        drag (strip, (float) x, 300);
        EXPECT_EQ (strip.startNote, 24);
        EXPECT_EQ (model.keyboardOctave.load(), 2);
    }
    drag (strip, 63, 300);
    EXPECT_EQ (strip.startNote, 12);
}

TEST_F (Keyboard, OctaveStripShadesTheNotesOutsideTheKeys)
{
    // Start note 24 at zoom 1: shaded left of 50 and from 175 + 11 on.
    OctaveKeyClass strip (&model);
    strip.startNote = 24;
    const auto image = render (strip);

    juce::Image plain (juce::Image::ARGB, 269, 18, true);
    {
        juce::Graphics g (plain);
        g.fillAll (juce::Colour (0xff0c0c0d));
        g.drawImageAt (KitImages::get (KitImage::octaveStrip), 0, 0);
    }

    for (int x : { 0, 30, 49, 186, 200, 268 })
        EXPECT_NE (image.getPixelAt (x, 14), plain.getPixelAt (x, 14)) << x;

    for (int x : { 50, 100, 185 })
        EXPECT_EQ (image.getPixelAt (x, 14), plain.getPixelAt (x, 14)) << x;

    EXPECT_EQ (OctaveKeyClass::positionOf (24, 1.0f), 50);
    EXPECT_EQ (OctaveKeyClass::positionOf (89, 1.0f), 186);
    EXPECT_EQ (OctaveKeyClass::positionOf (89, 0.7f), 130);
}

TEST_F (Keyboard, VelocityFaderSetsTheKeysVelocityAtBothZooms)
{
    struct Case { float scale; int pressX, dragY, velocity; };
    const Case cases[] =
    {
        { 1.0f, 5, 0, 127 }, { 1.0f, 5, -40, 127 }, { 1.0f, 5, 27, 100 }, { 1.0f, 5, 122, 5 },
        { 1.0f, 5, 127, 0 }, { 1.0f, 39, 200, 0 },
        { 1.0f, 40, 60, -1 },                          // a press beside the bar arms nothing
        { 0.5f, 19, 60, 67 }, { 0.5f, 20, 60, -1 },    // the bar zone scales, the drag does not
    };

    for (const auto& c : cases)
    {
        VelIndClass fader (&model);
        fader.scale = c.scale;
        model.keyboardVelocity = 99;
        fader.setVelocity (99);

        press (fader, (float) c.pressX, 50);
        drag (fader, (float) c.pressX, (float) c.dragY);
        const int expected = c.velocity < 0 ? 99 : c.velocity;
        EXPECT_EQ (fader.value, expected) << "zoom " << c.scale << " press " << c.pressX << " drag " << c.dragY;
        EXPECT_EQ (model.keyboardVelocity.load(), expected);
    }

    // The drawer takes the model's velocity, limited, and writes it back.
    drawer.reset();
    model.keyboardVelocity = 300;
    drawer = std::make_unique<KeyBrd> (&processor);
    EXPECT_EQ (drawer->getVelocityFader().value, 127);
    EXPECT_EQ (model.keyboardVelocity.load(), 127);

    // Its own value again writes nothing.
    model.keyboardVelocity = 40;
    drawer->getVelocityFader().setVelocity (127);
    EXPECT_EQ (model.keyboardVelocity.load(), 40);
}
