#include "../core/MidiCntrState.h"

void MidiCntrState::buildNrpnMaps()
{
}
