// The envelope display: its corner points, which handle a press grabs, what a drag does
// to the stage values, and the change codes its section reads.
#include <gtest/gtest.h>

#include "controls/Envel.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // Every change message the display delivers, with the code it carried.
    struct CodeRecorder : juce::ChangeListener
    {
        explicit CodeRecorder (Envel& e) : envelope (e) { envelope.addChangeListener (this); }
        ~CodeRecorder() override { envelope.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.push_back (envelope.changeCode); }

        std::vector<int> deliver()
        {
            envelope.dispatchPendingMessages();
            return std::exchange (codes, {});
        }

        Envel& envelope;
        std::vector<int> codes;
    };

    void setStages (Envel& e, float a, float d, float s, float r, float scale = 1.0f)
    {
        e.attack = a;
        e.decay = d;
        e.sustain = s;
        e.release = r;
        e.scale = scale;
        e.setSize ((int) (214 * scale), (int) (80 * scale));
        e.buildPath();
    }

    using Codes = std::vector<int>;
}

TEST (Envel, CornerPointsFollowTheStageValues)
{
    struct Case { float a, d, s, r; float x[5], y[5]; };
    const Case cases[] =
    {
        { 30, 30, 30, 30, { 12, 25.700787f, 39.401573f, 94.204727f, 107.905518f }, { 72, 8, 58.299213f, 58.299213f, 72 } },
        { 0, 0, 0, 0, { 12, 12, 12, 66.803146f, 66.803146f }, { 72, 8, 72, 72, 72 } },
        { 127, 127, 127, 127, { 12, 70, 128, 182.803146f, 240.803146f }, { 72, 8, 14, 14, 72 } },   // runs off the right edge
    };

    for (const auto& c : cases)
    {
        Envel e (nullptr);
        setStages (e, c.a, c.d, c.s, c.r);

        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR (e.getHandleX (i), c.x[i], 1e-4) << "stages " << c.a << " point " << i;
            EXPECT_NEAR (e.getHandleY (i), c.y[i], 1e-4) << "stages " << c.a << " point " << i;
        }
    }

    // The polygon is drawn in component pixels.
    Envel half (nullptr);
    setStages (half, 30, 30, 30, 30, 0.5f);
    const auto box = half.getEnvelopePath().getBounds();
    EXPECT_NEAR (box.getX(), 6.0f, 1e-4);
    EXPECT_NEAR (box.getRight(), 107.905518f * 0.5f, 1e-4);
    EXPECT_NEAR (box.getY(), 4.0f, 1e-4);
    EXPECT_NEAR (box.getBottom(), 36.0f, 1e-4);
}

TEST (Envel, PressesGrabTheHandleUnderThePointer)
{
    struct Case { float a, d, s, r, scale; int x, y, handle; };
    const Case cases[] =
    {
        { 30, 30, 30, 30, 1.0f, 25, 8, Envel::peakHandle },
        { 30, 30, 30, 30, 1.0f, 33, 8, Envel::noHandle },        // 7.3 right of the peak
        { 30, 30, 30, 30, 1.0f, 60, 58, Envel::sustainHandle },
        { 30, 30, 30, 30, 1.0f, 100, 60, Envel::sustainHandle }, // 5.8 beyond the segment's end
        { 30, 30, 30, 30, 1.0f, 108, 72, Envel::releaseHandle },
        { 30, 30, 30, 30, 1.0f, 150, 40, Envel::noHandle },
        { 0, 0, 0, 0, 1.0f, 66, 72, Envel::releaseHandle },      // inside the sustain window too
        { 0, 0, 127, 0, 1.0f, 12, 10, Envel::peakHandle },       // peak and sustain windows overlap
        { 0, 0, 127, 0, 1.0f, 12, 18, Envel::sustainHandle },
        // At zoom 0.8 the release end (86.3, 57.6) takes y strictly between 52 and 63.2.
        { 30, 30, 30, 30, 0.8f, 86, 52, Envel::noHandle },
        { 30, 30, 30, 30, 0.8f, 86, 53, Envel::releaseHandle },
        { 30, 30, 30, 30, 0.8f, 86, 63, Envel::releaseHandle },
        { 30, 30, 30, 30, 0.8f, 86, 64, Envel::noHandle },
    };

    for (const auto& c : cases)
    {
        Envel e (nullptr);
        setStages (e, c.a, c.d, c.s, c.r, c.scale);
        CodeRecorder recorder (e);

        SCOPED_TRACE (testing::Message() << "stages " << c.a << "/" << c.s << " zoom " << c.scale << " at " << c.x << "," << c.y);
        EXPECT_EQ (e.hitTestHandle (c.x, c.y), c.handle);

        press (e, (float) c.x, (float) c.y);
        EXPECT_EQ (e.isDragging(), c.handle != Envel::noHandle);
        EXPECT_EQ (recorder.deliver(), c.handle == Envel::noHandle ? Codes {} : Codes { Envel::handleGrabbed });
    }
}

TEST (Envel, DragsStepByOneAndAHalfPixelsFromThePress)
{
    struct Step { int dx, dy; float a, d, s, r; bool reported; };
    struct Case { const char* name; int x, y; std::vector<Step> steps; };

    // Defaults 30: the peak at (25.7, 8), the sustain segment at y 58.3, the release end (107.9, 72).
    const Case cases[] =
    {
        { "peak right", 25, 8, { { 15, 0, 40, 30, 30, 30, true }, { 150, 0, 127, 30, 30, 30, true },
                                 { -100, 0, 0, 30, 30, 30, true } } },
        { "peak up and down", 25, 8, { { 0, -30, 30, 30, 30, 30, false }, { 0, 30, 30, 30, 30, 30, false } } },
        { "one pixel, then two", 25, 8, { { 1, 0, 31, 30, 30, 30, true }, { 2, 0, 31, 30, 30, 30, false },
                                          { 3, 0, 32, 30, 30, 30, true } } },
        { "sustain up", 60, 58, { { 0, -3, 30, 30, 32, 30, true }, { 0, 300, 30, 30, 0, 30, true } } },
        { "sustain sideways", 60, 58, { { -15, 0, 30, 20, 30, 30, true }, { -15, -15, 30, 20, 40, 30, true } } },
        { "release end", 108, 72, { { 30, 0, 30, 30, 30, 50, true }, { 30, -40, 30, 30, 30, 50, false } } },
    };

    for (const auto& c : cases)
    {
        Envel e (nullptr);
        setStages (e, 30, 30, 30, 30);
        CodeRecorder recorder (e);
        press (e, (float) c.x, (float) c.y);
        EXPECT_EQ (recorder.deliver(), Codes { Envel::handleGrabbed });

        for (const auto& step : c.steps)
        {
            drag (e, (float) (c.x + step.dx), (float) (c.y + step.dy));

            SCOPED_TRACE (testing::Message() << c.name << " by " << step.dx << "," << step.dy);
            EXPECT_EQ (e.attack, step.a);
            EXPECT_EQ (e.decay, step.d);
            EXPECT_EQ (e.sustain, step.s);
            EXPECT_EQ (e.release, step.r);
            EXPECT_EQ (recorder.deliver(), step.reported ? Codes { Envel::stageMoved } : Codes {});
        }
    }

    // The path follows a drag.
    Envel e (nullptr);
    setStages (e, 30, 30, 30, 30);
    press (e, 25, 8);
    drag (e, 40, 8);
    EXPECT_NEAR (e.getHandleX (1), 12 + 40 * Envel::unitWidth, 1e-4);

    // A drag with the right button or ctrl held, or without a grab, changes nothing.
    drag (e, 60, 8, rightButton);
    EXPECT_EQ (e.attack, 40);
    press (e, 150, 40);
    drag (e, 200, 40);
    EXPECT_EQ (e.attack, 40);
}

TEST (Envel, FocusRequestsAndTheDelayedEndOfAnEdit)
{
    Envel e (nullptr);
    setStages (e, 30, 30, 30, 30);
    e.sectionType = 5;
    CodeRecorder recorder (e);

    // Right button or ctrl: a focus request, no grab, and the release starts no timer.
    for (auto mods : { rightButton, ctrlLeftButton })
    {
        press (e, 25, 8, mods);
        EXPECT_FALSE (e.isDragging());
        release (e, 25, 8, mods);
        EXPECT_FALSE (e.isTimerRunning());
        EXPECT_EQ (recorder.deliver(), Codes { Envel::focusRequest });
    }

    // A release after a plain press (handle or not) ends the edit 100 ms later.
    press (e, 25, 8);
    drag (e, 40, 8);
    release (e, 40, 8);
    EXPECT_EQ (recorder.deliver(), (Codes { Envel::stageMoved }));   // grab and move coalesce into one call
    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_TRUE (pumpUntil ([&] { return ! e.isTimerRunning(); }));
    EXPECT_EQ (recorder.deliver(), Codes { Envel::editFinished });

    // Two releases within 100 ms end it once, after the second. No message is
    // delivered between them, so however slowly the test runs, the timer can't tick.
    press (e, 150, 40);
    release (e, 150, 40);
    juce::Thread::sleep (50);
    release (e, 150, 40);
    EXPECT_TRUE (recorder.deliver().empty());
    EXPECT_TRUE (pumpUntil ([&] { return ! e.isTimerRunning(); }));
    EXPECT_EQ (recorder.deliver(), Codes { Envel::editFinished });
    EXPECT_TRUE (pumpTimersDueWithin (150));
    EXPECT_TRUE (recorder.deliver().empty());

    // Below the focus threshold any press asks for focus; its release still ends the edit.
    setStages (e, 30, 30, 30, 30, 0.5f);
    press (e, 12, 4);
    EXPECT_FALSE (e.isDragging());
    release (e, 12, 4);
    EXPECT_EQ (recorder.deliver(), Codes { Envel::focusRequest });
    EXPECT_TRUE (pumpUntil ([&] { return ! e.isTimerRunning(); }));
    EXPECT_EQ (recorder.deliver(), Codes { Envel::editFinished });
}
