#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The MIDI clock generator's state between audio blocks: where the transport should
// stand next, which transport messages are pending, and the four prepared messages.
struct MidiClockMessages
{
    bool clockEnabled = true;
    bool wasPlaying = false;
    double expectedPosition = -999.0;   // quarter notes
    double jumpTolerance = 0.001;       // seconds
    double continuePosition = 0.0;      // quarter notes
    juce::uint8 transportFlags = 0;     // 2: Continue pending, 1: Stop sent near the loop end

    static constexpr juce::uint8 continuePending = 2;
    static constexpr juce::uint8 loopEndStopSent = 1;

    juce::MidiMessage timingClockMessage = juce::MidiMessage::midiClock();
    juce::MidiMessage continueMessage = juce::MidiMessage::midiContinue();
    juce::MidiMessage stopMessage = juce::MidiMessage::midiStop();
    juce::MidiMessage songPositionMessage = juce::MidiMessage::songPositionPointer (0);
};
