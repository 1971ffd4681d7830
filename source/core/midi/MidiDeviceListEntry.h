#pragma once

#include "MidiBackend.h"

// One available MIDI device in the port manager's lists, with the device opened
// through it. Held by reference: an entry carried over by a list refresh keeps what
// it has open.
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& deviceInfo) : info (deviceInfo) {}

    ~MidiDeviceListEntry() override
    {
        // The output first: its thread may still be sending.
        openOutput.reset();
        openInput.reset();
    }

    juce::MidiDeviceInfo info;
    std::unique_ptr<MidiInputPort> openInput;     // always empty in an output entry
    std::unique_ptr<MidiOutputPort> openOutput;   // always empty in an input entry

private:
    JUCE_DECLARE_NON_COPYABLE (MidiDeviceListEntry)
};
