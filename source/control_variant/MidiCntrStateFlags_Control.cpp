// Start-up's global flags in the control build, which has no thru: the stored thru
// bytes are neither read nor changed, so they stay as the instrument build left them.
#include "core/model/MidiCntrState.h"
#include "core/model/MidiCntrStateSteps.h"
#include "core/files/SettingsBlock.h"

void MidiCntrStateSteps::readGlobalFlags (MidiCntrState& m)
{
    m.clockOn = SettingsBlock::flag (m.settings, SettingsBlock::clockFlag);
    m.programChangeToHost = SettingsBlock::flag (m.settings, SettingsBlock::programChangeFlag);
}
