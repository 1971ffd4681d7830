// The latency panel's delay slider: drag values along the track, the arrows' repeat,
// and values set by the panel.
#include <gtest/gtest.h>

#include "controls/RateSlider.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // The values the listener reads, one per change message delivered.
    struct ValueRecorder : juce::ChangeListener
    {
        explicit ValueRecorder (RateSlider& s) : slider (s) { slider.addChangeListener (this); }
        ~ValueRecorder() override { slider.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override { values.push_back (slider.getValue()); }

        std::vector<int> values;
        RateSlider& slider;
    };
}

TEST (RateSlider, DragOnTheTrackSetsTheValueFromTheBarsEnds)
{
    struct Case { int x; int value; };
    const Case cases[] =
    {
        { 18, 0 }, { 19, 6 }, { 20, 12 }, { 100, 500 }, { 181, 993 }, { 182, 1000 }, { 300, 1000 },
        { 17, 0 }, { -50, 0 },
    };

    RateSlider slider;
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, 200, 18));
    ChangeCounter changes (slider);

    // A press on the track changes nothing and tells nobody; the release only repaints.
    slider.setValue (250);
    press (slider, 100, 9);
    EXPECT_TRUE (slider.isDragging());
    EXPECT_EQ (slider.getValue(), 250);
    EXPECT_EQ (changes.deliver(), 0);

    for (const auto& c : cases)
    {
        drag (slider, (float) c.x, 9);
        EXPECT_EQ (slider.getValue(), c.value) << "x " << c.x;
        EXPECT_EQ (changes.deliver(), 1) << "x " << c.x;   // every drag event, changed or not
    }

    drag (slider, -50, 9);
    EXPECT_EQ (changes.deliver(), 1);
    release (slider, -50, 9);
    EXPECT_EQ (changes.deliver(), 0);

    // Set by the panel: limited to 0..1000, no message.
    slider.setValue (-5);
    EXPECT_EQ (slider.getValue(), 0);
    slider.setValue (2000);
    EXPECT_EQ (slider.getValue(), 1000);
    EXPECT_EQ (changes.deliver(), 0);

    // A mouse wheel does nothing.
    wheel (slider, 1.0f);
    EXPECT_EQ (slider.getValue(), 1000);
}

TEST (RateSlider, HeldArrowsStepByOneEveryTickEvenAtTheBounds)
{
    struct Case { int start, x; std::vector<int> ticks; };
    const Case cases[] =
    {
        { 0, 17, { 0, 0 } },            // the minus arrow at 0 still reports every tick
        { 1000, 183, { 1000, 1000 } },
        { 10, 183, { 11, 12, 13 } },
        { 10, 0, { 9, 8 } },
    };

    for (const auto& c : cases)
    {
        RateSlider slider;
        slider.setValue (c.start);
        ValueRecorder recorder (slider);

        press (slider, (float) c.x, 9);
        EXPECT_FALSE (slider.isDragging());
        EXPECT_TRUE (slider.isTimerRunning());
        EXPECT_EQ (c.x <= 17, slider.isLeftArrowPressed());
        EXPECT_EQ (c.x >= 183, slider.isRightArrowPressed());
        EXPECT_EQ (slider.getValue(), c.start);   // nothing before the first tick

        // The ticks, called as the timer does; each sends a message.
        for (auto expected : c.ticks)
        {
            slider.timerCallback();
            slider.dispatchPendingMessages();
            EXPECT_EQ (recorder.values.back(), expected) << "start " << c.start << " x " << c.x;
        }

        EXPECT_EQ (recorder.values.size(), c.ticks.size());

        // Drags while an arrow is held do nothing; the release stops the repeat.
        drag (slider, 100, 9);
        EXPECT_EQ (slider.getValue(), c.ticks.back());
        release (slider, (float) c.x, 9);
        EXPECT_FALSE (slider.isTimerRunning());
        EXPECT_FALSE (slider.isLeftArrowPressed() || slider.isRightArrowPressed());
    }

    // And with the real timer: a held arrow keeps stepping.
    RateSlider slider;
    slider.setValue (500);
    ValueRecorder recorder (slider);
    press (slider, 190, 9);
    EXPECT_TRUE (pumpUntil ([&] { return recorder.values.size() >= 3; }));
    release (slider, 190, 9);
    EXPECT_EQ (recorder.values[0], 501);
    EXPECT_EQ (recorder.values[2], 503);
}

TEST (RateSlider, ShowsTheValueOverTheFilledPartOfTheTrack)
{
    RateSlider slider;
    slider.setValue (250);
    const auto image = render (slider);

    // 250 ms fills 41 pixels of the track; the rest is black.
    EXPECT_NE (image.getPixelAt (18 + 20, 3), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (18 + 41 + 2, 3), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (180, 3), juce::Colour (0xff000000));

    // The text "250 ms" lies in the middle of the bar, in its light colour.
    int light = 0;
    for (int x = 60; x < 140; ++x)
        for (int y = 3; y < 15; ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                ++light;
    EXPECT_GT (light, 20);
}
