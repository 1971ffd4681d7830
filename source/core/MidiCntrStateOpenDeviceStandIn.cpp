#include "MidiCntrState.h"

// Stand-in until the port manager opens devices: it records the chosen index only.
// This file goes when MidiCntrState::openDevice is implemented with the device lists.
void MidiCntrState::openDevice (bool isInput, int index)
{
    if (ports == nullptr)
        return;

    if (isInput)
    {
        ports->selectedInput = index;
        ports->inputOpen = false;
    }
    else
    {
        ports->selectedOutput = index;
        ports->outputOpen = false;
    }
}
