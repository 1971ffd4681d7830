#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a host sees of the plug-in through JUCE's own VST3 hosting code.
struct InstanceReport
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;

    // Scans the bundle and prints each description; false when it holds no plug-in.
    bool scan (const juce::File& bundle);

    std::unique_ptr<juce::AudioPluginInstance> create (const juce::PluginDescription&);

    // Buses, accepted and refused layouts, MIDI, latency, parameters and programs.
    // Must run before the instance is prepared: layouts are asked of a stopped plug-in.
    static void reportShape (juce::AudioPluginInstance&);

    // Prepares the instance and runs blocks of audio and MIDI through it; false when
    // the audio that came out is not what went in.
    static bool runBlocks (juce::AudioPluginInstance&, int numBlocks);

    // Saves the state of one instance, restores it into a second and saves again.
    static bool roundTripState (juce::AudioPluginInstance& first, juce::AudioPluginInstance& second);
};
