// Touch sliders, XY pad and wheels: what they report to the model's cable listeners,
// and what the wheels send to the synth (through the virtual Pro 2) and the host.
#include <gtest/gtest.h>

#include "controls/P_Pad.h"
#include "controls/P_Slider.h"
#include "controls/WheelCnt.h"
#include "core/model/MidiCntrState.h"
#include "support/MidiBuffers.h"
#include "support/SentToSynth.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using namespace vantortest;

namespace
{
    using Reports = std::vector<std::pair<int, int>>;

    struct CableRecorder : CableListener
    {
        void cableChanged (int p, int v, bool endGesture, bool sendToSynth, bool tellInterface) override
        {
            EXPECT_FALSE (endGesture);
            EXPECT_TRUE (sendToSynth);
            EXPECT_TRUE (tellInterface);
            calls.push_back ({ p, v });
        }

        Reports take() { return std::exchange (calls, {}); }
        Reports calls;
    };

    struct Performance : ::testing::Test
    {
        TestHome home;
        MidiCntrState model;
        CableRecorder cables;

        void SetUp() override { model.addCableListener (&cables); }
    };

    struct Wheels : ::testing::Test
    {
        TestHome home;
        VirtualSynthRig rig;
        MidiCntrState model;

        void SetUp() override { ASSERT_TRUE (rig.connect (model)); }

        // What reaches the synth while `action` runs.
        std::string sent (const std::function<void()>& action) { return vantortest::sentToSynth (rig.synth, action); }

        std::string toHost()
        {
            const juce::ScopedLock sl (model.lock);
            const auto messages = messagesIn (model.toHostBuffer);
            model.toHostBuffer.clear();
            return hex (messages);
        }
    };
}

TEST_F (Performance, TouchSliderMapsHeightToPositionAndSidewaysToPressure)
{
    struct Case { int slider; float scale; int x, y; Reports reports; };
    const Case cases[] =
    {
        { 1, 1.0f, 10, -5, { { 1025, 127 }, } },          // above the top: 127, no pressure over the strip
        { 1, 1.0f, 10, 0, { { 1025, 127 } } },
        { 1, 1.0f, 10, 127, { { 1025, 0 } } },
        { 1, 1.0f, 10, 200, { { 1025, 0 } } },
        { 1, 1.0f, 36, 27, { { 1025, 100 } } },
        { 1, 1.0f, 37, 27, { { 1025, 100 }, { 1027, 1 } } },
        { 1, 1.0f, 163, 27, { { 1025, 100 }, { 1027, 127 } } },
        { 1, 1.0f, 400, 27, { { 1025, 100 }, { 1027, 127 } } },
        { 2, 1.0f, 100, 60, { { 1026, 67 }, { 1027, 64 } } },
        { 2, 0.5f, 50, 30, { { 1026, 67 }, { 1027, 64 } } },   // positions are divided by the scale
        { 2, 0.5f, 19, 63, { { 1026, 1 }, { 1027, 2 } } },
    };

    for (const auto& c : cases)
    {
        model.touchSlider1 = model.touchSlider2 = 50;
        model.touchPressure = 0;
        P_Slider slider (&model, c.slider);
        slider.scale = c.scale;

        drag (slider, (float) c.x, (float) c.y);
        EXPECT_EQ (cables.take(), c.reports) << "slider " << c.slider << " at " << c.x << "," << c.y << " zoom " << c.scale;
        EXPECT_EQ (slider.position(), c.reports[0].second);
    }
}

TEST_F (Performance, TouchSliderReportsOnlyWhatChangedAndFallsBackUnlessLatched)
{
    P_Slider one (&model, 1), two (&model, 2);

    drag (one, 10, 27);
    EXPECT_EQ (cables.take(), (Reports { { 1025, 100 } }));
    drag (one, 60, 27);                                   // sideways only
    EXPECT_EQ (cables.take(), (Reports { { 1027, 24 } }));
    drag (one, 60, 37);                                   // vertical only
    EXPECT_EQ (cables.take(), (Reports { { 1025, 90 } }));
    drag (one, 60, 37);                                   // nothing changed
    EXPECT_TRUE (cables.take().empty());

    // Slider 2 sharing slider 1's position still reports its own.
    drag (two, 60, 37);
    EXPECT_EQ (cables.take(), (Reports { { 1026, 90 } }));
    EXPECT_EQ (model.touchSlider1.load(), 90);
    EXPECT_EQ (model.touchSlider2.load(), 90);
    EXPECT_EQ (model.touchPressure.load(), 24);

    // Released with the latch off: position, then pressure, back to 0.
    release (two, 60, 37);
    EXPECT_EQ (cables.take(), (Reports { { 1026, 0 }, { 1027, 0 } }));

    // With the latch on, both stay.
    model.sliderLatch1 = 1;
    drag (one, 60, 47);
    cables.take();
    release (one, 60, 47);
    EXPECT_TRUE (cables.take().empty());
    EXPECT_EQ (one.position(), 80);
    EXPECT_EQ (one.pressure(), 24);

    // A click without a drag, values already 0: nothing.
    model.sliderLatch1 = 0;
    model.touchSlider1 = model.touchPressure = 0;
    click (one, 10, 10);
    EXPECT_TRUE (cables.take().empty());

    // The host's values are only shown.
    one.setValues (33, 44);
    EXPECT_TRUE (cables.take().empty());
    EXPECT_EQ (model.touchSlider1.load(), 33);
    EXPECT_EQ (model.touchPressure.load(), 44);
}

TEST_F (Performance, TouchSliderLightsItsColumnsAtEveryZoom)
{
    // Position 60 lights rows 1..5 of the right column, pressure 30 rows 1..3 of the left.
    for (float scale : { 1.0f, 0.5f })
    {
        P_Slider slider (&model, 1);
        slider.scale = scale;
        slider.setSize ((int) (36 * scale), (int) (130 * scale));
        slider.setValues (60, 30);
        const auto image = render (slider);

        const auto cellCentre = [&] (int column, int row)
        {
            return image.getPixelAt ((int) ((float) (column + 4) * scale), (int) ((float) (P_Slider::rowY[row] + 4) * scale));
        };

        SCOPED_TRACE (scale);
        EXPECT_EQ (cellCentre (21, 0), juce::Colour (0xff800000));
        EXPECT_EQ (cellCentre (21, 4), juce::Colour (0xff800000));
        EXPECT_NE (cellCentre (21, 5), juce::Colour (0xff800000));
        EXPECT_EQ (cellCentre (6, 2), juce::Colour (0xffa3a3a3));
        EXPECT_NE (cellCentre (6, 3), juce::Colour (0xffa3a3a3));
    }
}

TEST_F (Performance, PadMapsBothAxesAndLetsUnlatchedAxesFallBack)
{
    struct Case { int x, y; int vertical, horizontal; };
    const Case cases[] =
    {
        { 0, 0, 127, 0 }, { 0, 1, 126, 0 }, { 0, 88, 0, 0 }, { 0, 500, 0, 0 }, { 0, -9, 127, 0 },
        { 87, 44, 64, 126 }, { 88, 44, 64, 127 }, { 300, 44, 64, 127 }, { -4, 44, 64, 0 },
    };

    for (const auto& c : cases)
    {
        P_Pad pad (&model);
        drag (pad, (float) c.x, (float) c.y);
        EXPECT_EQ (pad.value1, c.vertical) << c.x << "," << c.y;
        EXPECT_EQ (pad.value2, c.horizontal) << c.x << "," << c.y;
        cables.take();
    }

    P_Pad pad (&model);
    pad.scale = 0.5f;
    drag (pad, 22, 22);                                  // design (44, 44)
    EXPECT_EQ (cables.take(), (Reports { { 1025, 64 }, { 1026, 64 } }));
    drag (pad, 22, 22);
    EXPECT_TRUE (cables.take().empty());
    drag (pad, 22, 0);
    EXPECT_EQ (cables.take(), (Reports { { 1025, 127 } }));

    model.sliderLatch1 = 1;
    release (pad, 22, 0);
    EXPECT_EQ (cables.take(), (Reports { { 1026, 0 } }));
    EXPECT_EQ (pad.value1, 127);

    model.sliderLatch1 = 0;
    release (pad, 22, 0);
    EXPECT_EQ (cables.take(), (Reports { { 1025, 0 } }));
}

TEST_F (Performance, PadCrosshairShowsTheModelsSliders)
{
    P_Pad pad (&model);
    pad.setSize (90, 90);
    const juce::Colour line (0xffc8c8c8);

    auto image = render (pad);
    EXPECT_NE (image.getPixelAt (45, 45), line);

    // Slider 1 at 64: y = 89 - 44 = 45; slider 2 at 32: x = 23.
    model.touchSlider1 = 64;
    model.touchSlider2 = 32;
    image = render (pad);
    EXPECT_EQ (image.getPixelAt (60, 45), line);
    EXPECT_NE (image.getPixelAt (60, 44), line);
    EXPECT_EQ (image.getPixelAt (23, 70), line);
    EXPECT_NE (image.getPixelAt (24, 70), line);
}

TEST_F (Wheels, PitchWheelBendsByDragAndSpringsBackToTheCentre)
{
    WheelCnt bend (&model, 64, true);
    EXPECT_EQ (bend.getFrame(), 17);

    // The host buffer is read after each step: it keeps only the last 500 ms of events,
    // and a loaded machine may take longer than that over a few steps.
    press (bend, 5, 50);
    EXPECT_EQ (sent ([&] { drag (bend, 5, 40); }), "E0 00 4A");
    EXPECT_EQ (toHost(), "E0 00 4A");
    EXPECT_EQ (sent ([&] { drag (bend, 5, -50); }), "E0 00 7F");   // 100 pixels up stops at 127
    EXPECT_EQ (toHost(), "E0 00 7F");
    EXPECT_EQ (bend.getValue(), 127);
    EXPECT_EQ (bend.getFrame(), 34);
    EXPECT_EQ (sent ([&] { drag (bend, 5, -60); }), "");
    EXPECT_EQ (toHost(), "");
    EXPECT_EQ (sent ([&] { release (bend, 5, -60); }), "E0 00 40");
    EXPECT_EQ (toHost(), "E0 00 40");

    // Released at the centre: nothing.
    press (bend, 5, 50);
    EXPECT_EQ (sent ([&] { release (bend, 5, 50); }), "");

    // On the synth's channel, down to 0.
    model.synthChannel = 3;
    press (bend, 5, 50);
    EXPECT_EQ (sent ([&] { drag (bend, 5, 200); }), "E2 00 00");
    EXPECT_EQ (bend.getFrame(), 0);
    EXPECT_EQ (sent ([&] { release (bend, 5, 200); }), "E2 00 40");

    // Values from the synth only move the picture.
    EXPECT_EQ (sent ([&] { bend.setValue (100, false); }), "");
    EXPECT_EQ (bend.getFrame(), 100 * 34 / 127);
    toHost();
    bend.setValue (64, false);

    // Wheel steps do not spring back.
    EXPECT_EQ (sent ([&] { wheel (bend, 1.0f); }), "E2 00 41");
    EXPECT_EQ (sent ([&] { wheel (bend, 0.0f); }), "");

    // With the output closed the bend still reaches the host.
    model.ports->closeDevice (false, model.ports->selectedOutput.load());
    toHost();
    EXPECT_EQ (sent ([&] { wheel (bend, -1.0f); }), "");
    EXPECT_EQ (toHost(), "E2 00 40");
}

TEST_F (Wheels, PitchWheelLeftBentWhenItGoesSendsTheCentre)
{
    {
        WheelCnt bend (&model, 64, true);
        EXPECT_EQ (sent ([&] { wheel (bend, 1.0f); wheel (bend, 1.0f); }), "E0 00 41, E0 00 42");
        rig.synth.clearLogs();
    }
    EXPECT_TRUE (rig.synth.waitForMessages (1));
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "E0 00 40");

    // Mid-drag too; a wheel at the centre, or moved only by the synth, sends nothing.
    EXPECT_EQ (sent ([&]
    {
        WheelCnt bend (&model, 64, true);
        press (bend, 0, 50);
        drag (bend, 0, 30);
    }), "E0 00 54, E0 00 40");

    EXPECT_EQ (sent ([&]
    {
        WheelCnt bend (&model, 64, true);
        bend.setValue (90, false);
    }), "");
}

TEST_F (Wheels, ModulationWheelSendsControllerOneAndStays)
{
    WheelCnt mod (&model, 0, false);

    press (mod, 5, 100);
    EXPECT_EQ (sent ([&] { drag (mod, 5, 80); }), "B0 01 14");
    EXPECT_EQ (sent ([&] { release (mod, 5, 80); }), "");
    EXPECT_EQ (mod.getValue(), 20);

    press (mod, 5, 100);
    EXPECT_EQ (sent ([&] { drag (mod, 5, 130); }), "B0 01 00");   // below 0 stays 0
    EXPECT_EQ (sent ([&] { drag (mod, 5, 140); }), "");

    mod.setValue (127, false);
    EXPECT_EQ (sent ([&] { wheel (mod, 1.0f); }), "");               // a step up at 127
    EXPECT_EQ (sent ([&] { wheel (mod, -1.0f); }), "B0 01 7E");

    // The host hears nothing without a host channel.
    EXPECT_EQ (toHost(), "");
    model.hostChannel = 2;
    EXPECT_EQ (sent ([&] { wheel (mod, -1.0f); }), "B0 01 7D");
    EXPECT_EQ (toHost(), "B1 01 7D");
}
