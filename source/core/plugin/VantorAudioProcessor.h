#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/model/BoundedWordQueue.h"
#include "core/model/CableListener.h"
#include "core/midi/MidiClockMessages.h"
#include "core/model/MidiCntrState.h"

// The plug-in's audio processor: the host's bridge to the synth model. It is the one
// entry for every parameter change, whether from the host, the interface or the synth.
class VantorAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeListener,
                             public CableListener,
                             public juce::Timer,
                             public juce::ChangeBroadcaster
{
public:
    VantorAudioProcessor();
    ~VantorAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    // The chunk headers, also written by the librarian: each text is stored one byte
    // per character, with no terminator.
    static juce::String bankChunkHeader();       // 24 characters
    static juce::String programChunkHeader();    // 28 characters
    static void appendHeader (const juce::String& text, juce::MemoryBlock& block);

    // The interface changed a preset slot's name or content (a rename, a slot stored or
    // filled): the host is told on the message thread, so its program list shows the
    // new names and it knows its saved state is out of date. Message thread.
    void programListChanged();

    static constexpr int bankChunkSize = 102425;
    static constexpr int programChunkSize = 1052;

    // The index-based parameter interface: host index 0..878.
    using AudioProcessor::getParameterName;
    using AudioProcessor::getParameterText;
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;

    //==============================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void cableChanged (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface) override;
    void editBufferReplaced() override;
    void timerCallback() override;

    //==============================================================================
    // Audio passes through unchanged; output channels beyond the inputs are silenced.
    static void passAudioThrough (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels);

    //==============================================================================
    juce::AudioPlayHead::CurrentPositionInfo transportSnapshot;
    MidiCntrState model;
    int numHostParameters = 0;
    juce::HeapBlock<juce::uint8> gestureOpen;
    juce::Array<juce::int16> gestureEndQueue;
    double lastChangeMs = 0.0;   // message thread: when the gesture timer was last restarted
    MidiClockMessages clockMessages;
    juce::MidiBuffer clockBuffer;
    juce::CriticalSection clockLock;
    // Block processing: the host notes of one block on their way to the synth, and
    // when the last forwarded note is due (ms counter), so none overtakes another.
    juce::MidiBuffer thruBuffer;
    double lastThruDueMs = 0.0;

    static constexpr int gestureFlagCount = 2000;

private:
    // Host parameters: the table row behind a host index (-1 for none), and the value
    // the host is shown for it.
    int rowOfHostIndex (int index) const noexcept;
    float hostValueOf (int index) const noexcept;
    int globalProgramNumber() const noexcept;

    // Gestures reach the host from the message thread only: a change reported on
    // another thread hands its host notification over to it.
    struct HostNotification
    {
        int hostIndex;      // -1: none, the change only restarts the gesture timer
        float value;
        bool endGesture;
    };
    // Message thread only. Opens the gesture when none is open and tells the host the
    // value (through setParameter first when asked); returns whether it opened one.
    bool openGestureAndTell (int hostIndex, float value, bool viaSetParameter);
    void endOrQueueGesture (int hostIndex, bool endGesture, bool openedNow);
    void deliverHandedOverNotifications();

    // The host is told of changes from construction on, and again between prepareToPlay
    // and releaseResources; what comes meanwhile is handed over and told on activation.
    // A host deactivates a plug-in before it tears it down on its own thread, while on
    // Linux, with no editor open, our message thread is one of the plug-in's own: the
    // lock makes the deactivation wait for a telling in progress there, and none starts
    // after it. Every call that tells the host holds the lock.
    void setHostLinkOpen (bool open);
    juce::CriticalSection hostLinkLock;
    bool hostLinkOpen = true;

    class MessageThreadHandOff : public juce::AsyncUpdater
    {
    public:
        explicit MessageThreadHandOff (VantorAudioProcessor& p) : owner (p) {}
        void handleAsyncUpdate() override  { owner.deliverHandedOverNotifications(); }
    private:
        VantorAudioProcessor& owner;
    };

    static constexpr std::size_t handOffCapacity = 256;
    juce::SpinLock handOffLock;
    BoundedWordQueue<HostNotification> handedOver { handOffCapacity };
    std::atomic<bool> hostDisplayUpdatePending { false };
    std::atomic<bool> programListUpdatePending { false };
    MessageThreadHandOff handOff { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantorAudioProcessor)
};
