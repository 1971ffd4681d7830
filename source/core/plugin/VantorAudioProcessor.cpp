/*
 * Builds the plug-in's processor with fixed stereo buses, joins the model as a cable and change
 * listener, and sizes the gesture flags and clock buffer. On teardown it leaves the model and
 * cancels pending hand-offs before it closes gestures still open. Audio is left as it came in.
 */
#include "VantorAudioProcessor.h"
#include "VantorAudioProcessorEditor.h"

VantorAudioProcessor::VantorAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), false))
{
    model.addCableListener (this);
    model.addChangeListener (this);

    // Zero-filled, so every gesture starts closed; the destructor and the gesture code index it by
    // host index.
    gestureOpen.calloc (gestureFlagCount);
    // Read once here; the destructor loop runs over this many flags.
    numHostParameters = model.hostParameterList.size();
    clockBuffer.ensureSize (2048);
    transportSnapshot.resetToDefault();
    setLatencySamples (0);
}

VantorAudioProcessor::~VantorAudioProcessor()
{
    // Nothing may reach this processor from the model's threads once it goes: it
    // leaves the cable listeners, and the MIDI input (which may report a program echo)
    // stops before anything else.
    {
        const juce::ScopedLock sl (model.lock);
        model.cableListeners.removeFirstMatchingValue (this);
    }
    model.stopMidiInput();
    // Notifications still handed over are dropped rather than delivered to a processor being
    // destroyed.
    handOff.cancelPendingUpdate();

    // Stopped first so no timer tick ends gestures while the loop below closes them.
    stopTimer();
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int h = 0; h < numHostParameters; ++h)
    {
        // Closes only gestures still open, so the host sees one end for each begin.
        if (gestureOpen[h] != 0)
        {
            gestureOpen[h] = 0;
            endParameterChangeGesture (h);
        }
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    model.removeChangeListener (this);
}

const juce::String VantorAudioProcessor::getName() const     { return "Pro 2 Vantor"; }
double VantorAudioProcessor::getTailLengthSeconds() const    { return 0.0; }
bool VantorAudioProcessor::acceptsMidi() const               { return true; }
bool VantorAudioProcessor::producesMidi() const              { return true; }
bool VantorAudioProcessor::hasEditor() const                 { return true; }
bool VantorAudioProcessor::silenceInProducesSilenceOut() const { return false; }

const juce::String VantorAudioProcessor::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String VantorAudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool VantorAudioProcessor::isInputChannelStereoPair (int) const  { return true; }
bool VantorAudioProcessor::isOutputChannelStereoPair (int) const { return true; }

juce::AudioProcessorEditor* VantorAudioProcessor::createEditor()
{
    return new VantorAudioProcessorEditor (*this);
}

void VantorAudioProcessor::passAudioThrough (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels)
{
    // Example: with 2 inputs and 4 outputs, channels 2 and 3 are cleared; with as many inputs as
    // outputs, nothing is.
    for (int ch = numInputChannels; ch < numOutputChannels; ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VantorAudioProcessor();
}
