/*
 * Cable changes, timer ticks and change broadcasts reach the processor here, and each handler does
 * nothing.
 */
#include "VantorAudioProcessor.h"

void VantorAudioProcessor::cableChanged (int, int, bool, bool, bool)
{
}

void VantorAudioProcessor::timerCallback()
{
}

void VantorAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster*)
{
}
