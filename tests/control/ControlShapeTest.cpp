/*
 * Checks the processor's name and that this binary builds with VANTOR_INSTRUMENT set to 0.
 */
#include <gtest/gtest.h>

#include "core/plugin/VantorAudioProcessor.h"
#include "support/TestHome.h"

TEST (ControlShape, ProcessorNameIsSharedAcrossBuilds)
{
    vantortest::TestHome home;
    VantorAudioProcessor p;
    EXPECT_EQ (p.getName(), "Pro 2 Vantor");
    EXPECT_EQ (VANTOR_INSTRUMENT, 0);
}
