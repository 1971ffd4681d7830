// Block processing of the control build: the host's audio thread only hands the host
// what the editor queued for it (the on-screen pitch wheel's bend), spread over the
// block, and passes the audio through. The host's MIDI is discarded: this build has no
// clock, no thru, no latency and no program selection from the host.
//
// The audio thread never allocates here: the queue keeps the room reserved in
// prepareToPlay, and the host's MIDI buffer keeps its size from block to block.
#include "core/plugin/VantorAudioProcessor.h"
#include "core/midi/MidiBlockSpreader.h"

void VantorAudioProcessor::prepareToPlay (double sampleRate, int)
{
    model.setSampleRate (sampleRate);
    setLatencySamples (0);

    {
        const juce::ScopedLock sl (model.lock);
        model.toHostBuffer.ensureSize (16384);
        model.toHostBuffer.clear();
    }
    setHostLinkOpen (true);
}

void VantorAudioProcessor::releaseResources()
{
    setHostLinkOpen (false);

    const juce::ScopedLock sl (model.lock);
    model.toHostBuffer.clear();
}

void VantorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    {
        const juce::ScopedLock sl (model.lock);

        // None of the host's MIDI is read, and none of it goes back out.
        midi.clear();

        // A block without samples has no room to spread over: what waits goes out at
        // its start, in its order, rather than pile up for later blocks.
        MidiBlockSpreader::spread (model.toHostBuffer, juce::jmax (1, buffer.getNumSamples()), midi);
        model.toHostBuffer.clear();
    }

    passAudioThrough (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}
