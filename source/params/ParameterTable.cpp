#include "../core/MidiCntrState.h"

void MidiCntrState::buildParameterTable()
{
    firstSpecialRow = 1014;
    buildNrpnMaps();
}
