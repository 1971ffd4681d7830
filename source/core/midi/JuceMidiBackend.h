#pragma once

#include "MidiBackend.h"

// The production MIDI backend: JUCE's MidiInput and MidiOutput (ALSA on Linux,
// CoreMIDI on macOS).
class JuceMidiBackend final : public MidiBackend
{
public:
    juce::Array<juce::MidiDeviceInfo> availableInputs() override;
    juce::Array<juce::MidiDeviceInfo> availableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
};
