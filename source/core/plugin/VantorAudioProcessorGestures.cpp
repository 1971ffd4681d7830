// Every parameter change that doesn't come from the host itself: it lands in the edit
// buffer, reaches the host inside a change gesture and, on request, the synth and the
// interface. Gestures are opened once per host parameter and closed by the caller or
// by the timer 200 ms after the last change.
//
// Threads: the host hears of gestures and values from the message thread only (a
// VST3 host drops gestures reported from any other thread), so the gesture flags, the
// end queue and the timer belong to the message thread. A change reported on another
// thread (a program selected with echo, on the MIDI input thread) takes effect there
// and hands its host notification over.
#include "VantorAudioProcessor.h"

#include <cmath>

namespace
{
    constexpr int lastSpecial = 1029;
    constexpr int gestureTimerMs = 200;
}

void VantorAudioProcessor::cableChanged (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface)
{
    if (param < 0 || param > lastSpecial)
        return;

    // Bytes 1014..1023 have no row; a row without a host index has no host parameter.
    const int row = model.rowOfParameter (param);

    int hostIndex = -1;
    if (row >= 0 && juce::isPositiveAndBelow (model.paramHostIndex[row], numHostParameters))
        hostIndex = model.paramHostIndex[row];

    // Stored before the host is told, so the framework's call back into setParameter
    // finds the byte already in place and does nothing.
    if (param < MidiCntrState::firstSpecialParameter)
        model.setEditBufferByte (param, value);

    // A program byte reports what the edit buffer now holds, exactly as the host reads
    // it back; a special reports its value against its row's maximum.
    float hostValue = 0.0f;
    if (hostIndex >= 0)
    {
        const int maximum = model.paramMax[row];
        hostValue = param < MidiCntrState::firstSpecialParameter ? hostValueOf (hostIndex)
                  : maximum > 0          ? juce::jlimit (0.0f, 1.0f, static_cast<float> (value) / static_cast<float> (maximum))
                                         : 0.0f;
    }

    const auto carryOut = [&]
    {
        if (sendToSynth && param < MidiCntrState::firstSpecialParameter)
            model.sendParameter (param, value, 0, 0.0);

        // A program byte keeps the low eight bits of a larger value (the synth may send
        // one): the interface is told the byte that was stored, never left on a stale one.
        if (tellInterface)
            model.postParameterCode (param, param < MidiCntrState::firstSpecialParameter ? (value & 0xFF) : value);
    };

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        const juce::ScopedLock link (hostLinkLock);
        if (hostLinkOpen)
        {
            const bool openedNow = openGestureAndTell (hostIndex, hostValue, true);
            carryOut();
            endOrQueueGesture (hostIndex, endGesture, openedNow);
            return;
        }
    }

    if (hostIndex >= 0)
        setParameter (hostIndex, hostValue);   // where a special takes effect
    carryOut();

    {
        const juce::SpinLock::ScopedLockType sl (handOffLock);
        handedOver.push ({ hostIndex, hostValue, endGesture });
    }
    handOff.triggerAsyncUpdate();
}

bool VantorAudioProcessor::openGestureAndTell (int hostIndex, float value, bool viaSetParameter)
{
    if (hostIndex < 0)
        return false;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    bool opened = false;
    if (gestureOpen[hostIndex] == 0)
    {
        gestureOpen[hostIndex] = 1;
        beginParameterChangeGesture (hostIndex);
        opened = true;
    }

    if (viaSetParameter)
        setParameterNotifyingHost (hostIndex, value);
    else
        sendParamChangeMessageToListeners (hostIndex, value);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    return opened;
}

void VantorAudioProcessor::endOrQueueGesture (int hostIndex, bool endGesture, bool openedNow)
{
    if (endGesture)
    {
        if (hostIndex >= 0 && gestureOpen[hostIndex] != 0)
        {
            gestureOpen[hostIndex] = 0;
            JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
            endParameterChangeGesture (hostIndex);
            JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        }
        return;
    }

    // A gesture is queued once, when it opens; every change pushes the tick that ends
    // the queued gestures 200 ms further on.
    if (openedNow)
        gestureEndQueue.add (static_cast<juce::int16> (hostIndex));
    lastChangeMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (gestureTimerMs);
}

void VantorAudioProcessor::setHostLinkOpen (bool open)
{
    {
        const juce::ScopedLock link (hostLinkLock);
        hostLinkOpen = open;
    }
    if (open)
        handOff.triggerAsyncUpdate();
}

void VantorAudioProcessor::deliverHandedOverNotifications()
{
    const juce::ScopedLock link (hostLinkLock);
    if (! hostLinkOpen)
        return;   // kept until the host activates the plug-in again

    std::vector<HostNotification> notes;
    notes.reserve (handOffCapacity);
    {
        const juce::SpinLock::ScopedLockType sl (handOffLock);
        handedOver.takeAll (notes);
    }

    // The change already took effect on its own thread: the host is only told.
    for (const auto& note : notes)
        endOrQueueGesture (note.hostIndex, note.endGesture, openGestureAndTell (note.hostIndex, note.value, false));

    // JUCE 7.0.5 has no flag for "parameter values changed"; parameter info changed is
    // the nearest it offers. Its VST3 client passes it on only when a parameter's name
    // or label changed, so a VST3 host is not yet made to read the values again.
    if (hostDisplayUpdatePending.exchange (false))
        updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));

    // JUCE 7.0.5's VST3 client has no call for "program names changed": a VST3 host reads
    // the names again when it next asks. The state flag has the host mark its project
    // unsaved, so the new names are kept with it.
    if (programListUpdatePending.exchange (false))
        updateHostDisplay (ChangeDetails().withProgramChanged (true).withNonParameterStateChanged (true));
}

void VantorAudioProcessor::programListChanged()
{
    programListUpdatePending = true;
    handOff.triggerAsyncUpdate();
}

void VantorAudioProcessor::editBufferReplaced()
{
    hostDisplayUpdatePending = true;
    handOff.triggerAsyncUpdate();
}

void VantorAudioProcessor::timerCallback()
{
    // While the host may not be told, the open gestures wait; the timer runs on.
    const juce::ScopedLock link (hostLinkLock);
    if (! hostLinkOpen)
        return;

    // JUCE's timer thread takes the time since its own last pass off a counter it has
    // just reset, so a tick can come early. The gestures end only once 200 ms have
    // passed since the last change, by the clock; an early tick waits out the rest.
    const double quietMs = juce::Time::getMillisecondCounterHiRes() - lastChangeMs;
    if (! gestureEndQueue.isEmpty() && quietMs >= 0.0 && quietMs < gestureTimerMs)
    {
        startTimer (juce::jmax (1, static_cast<int> (std::ceil (gestureTimerMs - quietMs))));
        return;
    }
    if (getTimerInterval() != gestureTimerMs)
        startTimer (gestureTimerMs);

    // The timer keeps running: a tick with nothing queued does nothing.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (const auto hostIndex : gestureEndQueue)
    {
        if (gestureOpen[hostIndex] != 0)
        {
            gestureOpen[hostIndex] = 0;
            endParameterChangeGesture (hostIndex);
        }
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    gestureEndQueue.clearQuick();
}

void VantorAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Values the synth sent: into the edit buffer, to the host and the interface, never
    // back to the synth.
    for (const auto entry : model.takeNrpnEntries())
    {
        const int param = entry / 4095;
        cableChanged (param, entry - 4095 * param, false, false, true);
    }
}
