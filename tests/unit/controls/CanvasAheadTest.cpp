// The background canvas, composed on a thread of its own (also run under TSan).
#include <gtest/gtest.h>

#include "controls/QorResor.h"
#include "support/SyntheticMouse.h"
#include "support/ThreadStartFaults.h"

using vantortest::samePixels;

// The canvas composed ahead on a thread of its own is the one composed when drawn; one
// that covers the size already is kept, and an instance may go while its thread works.
TEST (CanvasAhead, TheCanvasComposedAheadIsTheOneComposedWhenDrawn)
{
    QorResor drawn, ahead;
    drawn.makeBackground (1300, 700);
    ahead.makeBackground (1300, 700);
    ahead.composeAhead();
    ahead.composeAhead();   // one thread at a time
    EXPECT_TRUE (samePixels (ahead.canvas(), drawn.canvas()));

    const auto kept = ahead.canvas();
    ahead.makeBackground (1216, 600);
    ahead.composeAhead();
    EXPECT_TRUE (ahead.canvas() == kept) << "a canvas that covers the size stays";

    // A larger size is composed ahead over both.
    ahead.makeBackground (1216, 900);
    ahead.composeAhead();
    EXPECT_EQ (ahead.canvas().getBounds(), juce::Rectangle<int> (1300, 900));

    QorResor gone;
    gone.makeBackground (2426, 900);
    gone.composeAhead();
}

// A composer thread that cannot be started (here for want of memory) throws nothing: the
// canvas is composed when it is drawn, and is the same.
TEST (CanvasAhead, ACanvasWhoseThreadCannotStartIsComposedWhenDrawn)
{
    QorResor drawn, ahead;
    drawn.makeBackground (1300, 700);
    ahead.makeBackground (1300, 700);
    {
        const vantortest::FailingThreadStarts noThreads (0);
        EXPECT_NO_THROW (ahead.composeAhead());
    }
    EXPECT_TRUE (samePixels (ahead.canvas(), drawn.canvas()));
}
