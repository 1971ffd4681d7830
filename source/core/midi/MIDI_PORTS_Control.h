#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <initializer_list>
#include <memory>

#include "MidiBackend.h"
#include "MidiDeviceListEntry.h"
#include "PortChangeGuard.h"

#include <mutex>

// The MIDI port manager: the lists of available devices, the open input and output
// to the synth, and the SysEx chunk mode. Every message for the synth leaves through
// its senders.
//
// Threads. Port changes (open, close, refresh, destruction) run on the message thread.
// Senders run on any thread, several at once. A port change excludes every sender
// (PortChangeGuard): it waits for the senders inside to leave, swaps or removes the
// output, and lets them in again, so no sender ever touches an output that is being
// replaced or destroyed. Port changes hold the guard only to swap pointers; opening,
// starting and destroying devices happen outside it (stopping an input waits for its
// callback, which may itself be sending). A thread inside a RealtimeScope (the audio
// thread) never waits: while a port change runs, its send is skipped.
class MIDI_PORTS_Control : public juce::Component,
                           private juce::Timer
{
public:
    explicit MIDI_PORTS_Control (std::shared_ptr<MidiBackend> backendToUse = MidiBackend::current());
    ~MIDI_PORTS_Control() override;

    //==============================================================================
    // Port changes (message thread)

    // Opens the device of entry `index` of the direction's list; the input delivers to
    // `callback`. Any failure leaves the direction's flag false and its index -1.
    void openDevice (bool isInput, int index, juce::MidiInputCallback* callback);
    void closeDevice (bool isInput, int index);
    // Brings the direction's list up to date with the available devices, carrying over
    // entries (and what they hold open) whose name and identifier still match.
    void updateDeviceList (bool isInput);
    // The index of the first available device (in the system's order, as the lists
    // hold them after updateDeviceList) with exactly this name, or -1. Names shorter
    // than 3 characters match nothing.
    int indexOfDevice (bool isInput, const juce::String& name) const;
    // The devices of a direction available now, and where among them the device of the
    // selected port is: found by its name and identifier, since the selected index counts
    // entries of the list as it was at the last updateDeviceList. -1 when no port is
    // selected or its device is no longer available.
    struct DeviceListing
    {
        juce::StringArray names;
        int selectedIndex = -1;
    };
    // Refills the direction's name list from the devices available now.
    DeviceListing listDevices (bool isInput);

    //==============================================================================
    // Senders (any thread). Each returns whether its messages were handed to the output.

    // Queues the block on the open output: event at offset o goes out at
    // startMs + o * 1000 / rate on the millisecond counter. A rate of 0 or less sends nothing.
    bool sendBlockTimed (const juce::MidiBuffer& block, double startMs, double rate);
    // One Control Change, sent now; channel 0 goes out on channel 1, outside 0..16 nothing.
    bool sendController (int channel, int controller, int value);
    // Short messages (three bytes or fewer each, at most four), sent now as one block.
    // The output is taken before anything is locked, so a sender that has to wait for
    // a port change holds nothing while it waits; nothing is allocated.
    bool sendShortMessagesNow (std::initializer_list<juce::MidiMessage> messages);
    // One complete SysEx message (F0 .. F7), sent now: whole when it fits the chunk size,
    // otherwise in slices straight from the calling thread with the output's thread stopped.
    bool sendSysex (const juce::MemoryBlock& message);

    static int chunkSizeForMode (int mode) noexcept  { return mode == 0 ? 6000 : 256; }

    // Marks the calling thread as one that must never wait on a port change (the host's
    // audio thread) for the scope's life. Scopes nest.
    class RealtimeScope
    {
    public:
        RealtimeScope() noexcept;
        ~RealtimeScope() noexcept;
        // Whether the calling thread is inside one.
        static bool isActive() noexcept;
        JUCE_DECLARE_NON_COPYABLE (RealtimeScope)
    };

    //==============================================================================
    std::atomic<int> selectedOutput { -1 };
    std::atomic<int> selectedInput { -1 };
    std::atomic<int> selectedThirdPort { -1 };
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputDevices;
    juce::ReferenceCountedArray<MidiDeviceListEntry> outputDevices;
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    std::atomic<bool> inputOpen { false };
    std::atomic<bool> outputOpen { false };
    std::atomic<int> sysexChunkMode { 0 };

private:
    class OutputAccess;

    void timerCallback() override { stopTimer(); }
    static juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>&);
    // Takes an entry's output out of senders' reach; the caller holds a ScopedChange
    // and destroys the output after leaving it.
    std::unique_ptr<MidiOutputPort> detachOutput (MidiDeviceListEntry& entry);

    std::shared_ptr<MidiBackend> backend;
    PortChangeGuard guard;                     // senders vs. port changes
    std::mutex chunkLock;                      // one chunked SysEx at a time

    // Short messages go out from a block reserved once: the host's parameter thread,
    // which may be the audio thread, must not allocate. Held only while queueing.
    juce::MidiBuffer controllerBlock;
    juce::SpinLock controllerBlockLock;
    MidiOutputPort* activeOutput = nullptr;    // the output senders use; written only inside a port change

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
