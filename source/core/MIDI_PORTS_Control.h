#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI port manager: the lists of available devices, the open input and output
// to the synth, and the SysEx chunk mode.
class MIDI_PORTS_Control : public juce::Component,
                           private juce::Timer
{
public:
    MIDI_PORTS_Control() = default;
    ~MIDI_PORTS_Control() override = default;

    // Stand-ins until the device lists and open ports are in place.
    void updateDeviceList (bool /*isInput*/) {}
    void closeDevice (bool isInput, int index)
    {
        if (index < 0)
            return;
        (isInput ? inputOpen : outputOpen) = false;
    }

    int selectedOutput = -1;
    int selectedInput = -1;
    int selectedThirdPort = -1;
    std::atomic<bool> inputOpen { false };
    std::atomic<bool> outputOpen { false };
    std::atomic<int> sysexChunkMode { 0 };

private:
    void timerCallback() override { stopTimer(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
