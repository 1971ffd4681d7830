/*
 * Checks the processor's fixed answers to host queries on a fresh instance, then its audio path.
 * passAudioThrough keeps the input channels and clears the output channels past them, and
 * processBlock leaves a single input channel unchanged while emptying the MIDI buffer it is given.
 * Each test builds its own TestHome before the processor.
 */
#include <gtest/gtest.h>

#include "core/plugin/VantorAudioProcessor.h"
#include "support/TestHome.h"

TEST (ProcessorShape, FixedAnswersToTheHost)
{
    vantortest::TestHome home;
    VantorAudioProcessor p;

    EXPECT_EQ (p.getName(), "Pro 2 Vantor");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_FALSE (p.silenceInProducesSilenceOut());
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
    EXPECT_TRUE (p.isInputChannelStereoPair (0));
    EXPECT_TRUE (p.isOutputChannelStereoPair (1));
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getNumPrograms(), 99);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getBusCount (true), 1);
    EXPECT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (p.model.cableListeners.contains (&p));
}

TEST (ProcessorShape, PassesAudioAndClearsExtraOutputsAndConsumesHostMidi)
{
    vantortest::TestHome home;
    VantorAudioProcessor p;
    p.setPlayConfigDetails (1, 1, 44100.0, 64);
    p.prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (ch, i, 0.25f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);

    // One input, two outputs' worth of buffer: the second channel must be cleared.
    VantorAudioProcessor::passAudioThrough (buffer, 1, 2);
    EXPECT_EQ (buffer.getSample (0, 10), 0.25f);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 64), 0.0f);

    juce::AudioBuffer<float> stereo (1, 64);
    stereo.clear();
    stereo.setSample (0, 5, 0.5f);
    // The note-on the host put at sample 3 is consumed, not passed on.
    p.processBlock (stereo, midi);
    EXPECT_EQ (stereo.getSample (0, 5), 0.5f);
    EXPECT_TRUE (midi.isEmpty());
    p.releaseResources();
}
