#pragma once

#include <vector>

#include "core/plugin/VantorAudioProcessor.h"

namespace vantortest
{
    // A processor that records the edits the interface hands it instead of acting on
    // them. Build it inside a TestHome.
    class RecordingProcessor : public VantorAudioProcessor
    {
    public:
        struct Call
        {
            int param, value;
            bool endGesture, sendToSynth, tellInterface;
        };

        void cableChanged (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface) override
        {
            calls.push_back ({ param, value, endGesture, sendToSynth, tellInterface });
        }

        // The calls so far, forgetting them.
        std::vector<Call> take() { return std::exchange (calls, {}); }

        std::vector<Call> calls;
    };
}
