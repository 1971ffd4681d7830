#include "MidiCntrState.h"

void MidiCntrState::openDevice (bool isInput, int index)
{
    if (ports != nullptr)
        ports->openDevice (isInput, index, this);
}

void MidiCntrState::openDeviceByName (bool isInput, const juce::String& name)
{
    // "NONE" is how the ports file and the setup page name no port: nothing to look
    // for, so the system's device list is not read for it.
    if (ports == nullptr || name.isEmpty() || name == "NONE")
        return;

    int index = ports->indexOfDevice (isInput, name);
    if (index < 0)
        return;

    if (isInput && ports->selectedInput.load() >= 0)
        ports->closeDevice (true, ports->selectedInput.load());

    ports->updateDeviceList (isInput);

    // The device list may have changed between the look-up and the refresh.
    const auto& list = isInput ? ports->inputDevices : ports->outputDevices;
    if (! juce::isPositiveAndBelow (index, list.size()) || list.getUnchecked (index)->info.name != name)
    {
        index = -1;
        for (int i = 0; i < list.size() && index < 0; ++i)
            if (list.getUnchecked (i)->info.name == name)
                index = i;
    }

    if (index >= 0)
        openDevice (isInput, index);
}
