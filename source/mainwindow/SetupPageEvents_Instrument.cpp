// The setup page's thru options and latency panel, which only the instrument build has.
#include "SetupPageEvents.h"

#include "MIDI_Setup.h"
#include "MIDI_Sync.h"
#include "core/files/SettingsBlock.h"
#include "core/model/MidiCntrState.h"

namespace SetupPageEvents
{
bool setThruOption (MidiCntrState& model, int code, bool on)
{
    // Same pattern as setOption, for the two thru flags and their settings bytes.
    if (code == SetupCode::thruHostToOut)
        storeOption (model, model.thruHostToOut, SettingsBlock::thruHostToOutFlag, on);
    else if (code == SetupCode::thruInToHost)
        storeOption (model, model.thruInToHost, SettingsBlock::thruInToHostFlag, on);
    else
        return false;
    return true;
}

bool applyLatencyReport (MidiCntrState& model, MIDI_Setup& page, juce::ChangeBroadcaster* source)
{
    // Reports from any other broadcaster, or from a page with no sync panel, are left to the
    // caller.
    if (page.sync == nullptr || source != page.latencyBroadcaster())
        return false;

    // Only stores the values; closingSteps is not run, so nothing is saved here.
    storeLatency (model, page.sync->preset, page.sync->latencies);
    return true;
}
}
