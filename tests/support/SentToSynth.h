#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "VirtualPro2.h"

namespace vantortest
{
    // What the synth receives while `action` runs, as hex ("B0 63 04, B0 62 58"). The
    // wires settle first, so nothing sent earlier counts.
    inline std::string sentToSynth (VirtualPro2& synth, const std::function<void()>& action)
    {
        synth.waitUntilIdle();
        synth.clearLogs();
        action();
        EXPECT_TRUE (synth.waitUntilIdle());
        return hex (synth.receivedMessages());
    }
}
