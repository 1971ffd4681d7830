/*
 * Builds JUCE mouse and wheel events by hand and hands them straight to a component's own
 * handlers, so tests drive controls without a window or a real pointer. press, drag, release,
 * click and move all go through mouseEvent, so every event has the same source, pressure and
 * timing. ChangeCounter counts a broadcaster's messages without running the message loop, and
 * render with samePixels lets a test compare what a component paints before and after an action.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <utility>

// Mouse events made up for a component, so controls are driven headlessly through their
// own mouse handlers. Positions are in the component's pixels.
namespace vantortest
{
    inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
    // Left button with Ctrl held: both flags are combined into one set of modifiers.
    inline const juce::ModifierKeys ctrlLeftButton { juce::ModifierKeys::leftButtonModifier
                                                     | juce::ModifierKeys::ctrlModifier };

    inline juce::MouseEvent mouseEvent (juce::Component& c, float x, float y,
                                        juce::ModifierKeys mods = leftButton)
    {
        const auto now = juce::Time::getCurrentTime();
        // Each event gives its own point as the mouse-down point and the same instant for both
        // times, with a click count of 1. A drag event therefore shows zero distance from its
        // start, so a handler that measures drags must keep the press position itself. The
        // component is both the event component and the originator, so positions need no
        // conversion.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, { x, y }, now, 1, false);
    }

    inline void press (juce::Component& c, float x, float y, juce::ModifierKeys mods = leftButton)
    {
        c.mouseDown (mouseEvent (c, x, y, mods));
    }

    inline void drag (juce::Component& c, float x, float y, juce::ModifierKeys mods = leftButton)
    {
        c.mouseDrag (mouseEvent (c, x, y, mods));
    }

    inline void release (juce::Component& c, float x, float y, juce::ModifierKeys mods = leftButton)
    {
        c.mouseUp (mouseEvent (c, x, y, mods));
    }

    inline void click (juce::Component& c, float x, float y, juce::ModifierKeys mods = leftButton)
    {
        // A press and a release at the same point, with no drag between them.
        press (c, x, y, mods);
        release (c, x, y, mods);
    }

    inline void move (juce::Component& c, float x, float y)
    {
        // No buttons are held, as when the pointer hovers.
        c.mouseMove (mouseEvent (c, x, y, {}));
    }

    inline void wheel (juce::Component& c, float deltaY)
    {
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        // The wheel event carries no buttons and a fixed point (1, 1). Only the vertical delta
        // varies, sent as one discrete, non-reversed step.
        c.mouseWheelMove (mouseEvent (c, 1.0f, 1.0f, {}), details);
    }

    // Counts the change messages a broadcaster delivers; deliver() hands over any that
    // are pending, on the calling (message) thread.
    struct ChangeCounter : juce::ChangeListener
    {
        explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
        ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

        int deliver()
        {
            // dispatchPendingMessages runs any queued callback on this thread before returning, so
            // the count is complete. The counter then resets to zero for the next call.
            broadcaster.dispatchPendingMessages();
            return std::exchange (calls, 0);
        }

        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }

        juce::ChangeBroadcaster& broadcaster;
        int calls = 0;
    };

    // Paints a component (and its children) into a fresh ARGB image.
    inline juce::Image render (juce::Component& c, juce::Colour background = juce::Colours::transparentBlack)
    {
        // jmax keeps the image at least 1 by 1 pixel, so a component of zero size still gets an
        // image. The image starts cleared, then gets the background fill.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (image);
        g.fillAll (background);
        c.paintEntireComponent (g, true);
        return image;
    }

    // Whether two images have the same size and every pixel alike.
    inline bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        // Images of different sizes count as different without any pixel being read.
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
}
