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
    std::size_t byte = 0;
    if (code == SetupCode::thruHostToOut)
    {
        model.thruHostToOut = on;
        byte = SettingsBlock::thruHostToOutFlag;
    }
    else if (code == SetupCode::thruInToHost)
    {
        model.thruInToHost = on;
        byte = SettingsBlock::thruInToHostFlag;
    }
    else
    {
        return false;
    }

    const juce::ScopedLock sl (model.settingsLock);
    SettingsBlock::setByte (model.settings, byte, on ? 1 : 0);
    return true;
}

bool applyLatencyReport (MidiCntrState& model, MIDI_Setup& page, juce::ChangeBroadcaster* source)
{
    if (page.sync == nullptr || source != page.latencyBroadcaster())
        return false;

    storeLatency (model, page.sync->preset, page.sync->latencies);
    return true;
}
}
