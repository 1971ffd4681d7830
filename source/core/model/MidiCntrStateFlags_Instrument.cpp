// Start-up's global flags in the instrument build: clock, program-change automation and
// both thru directions.
#include "MidiCntrState.h"
#include "MidiCntrStateSteps.h"
#include "core/files/SettingsBlock.h"

void MidiCntrStateSteps::readGlobalFlags (MidiCntrState& m)
{
    m.clockOn = SettingsBlock::flag (m.settings, SettingsBlock::clockFlag);
    m.programChangeToHost = SettingsBlock::flag (m.settings, SettingsBlock::programChangeFlag);
    m.thruInToHost = SettingsBlock::flag (m.settings, SettingsBlock::thruInToHostFlag);
    // Notes from the host always reach the synth, whatever the stored option says.
    m.thruHostToOut = true;
}
