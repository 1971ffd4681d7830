/*
 * Implements the model's edit-buffer access, state-code posting and listener plumbing. A post
 * pushes a code into a bounded queue under `lock`; off the audio thread it then tells the
 * listeners at once. Inside a RealtimeScope it only sets flags in owedNotices, whose timer on the
 * message thread clears them and does the telling. The drains empty whole queues at a time. Cable
 * listeners are called on a copy of their list, with no lock held.
 */
#include "MidiCntrState.h"

MidiCntrState::MidiCntrState()
{
    init();
}

MidiCntrState::~MidiCntrState()
{
    shutdown();
}

// For example, parameter 1026 maps to row firstSpecialRow + 2, while a parameter from
// firstSpecialRow up to 1023 has no row.
int MidiCntrState::rowOfParameter (int param) const noexcept
{
    if (param < firstSpecialRow)
        return param;
    if (param >= firstSpecialParameter)
        return firstSpecialRow + (param - firstSpecialParameter);
    return -1;
}

void MidiCntrState::setEditBufferByte (int pos, int value)
{
    // An out-of-range position, or a model without a program bank, is ignored without notice.
    if (pos < 0 || pos > 1023 || programBank == nullptr)
        return;

    auto& buffer = programBank->editBuffer;
    // Only the low byte is kept, so a value of 300 is stored as 44.
    const auto byte = static_cast<juce::uint8> (value & 0xFF);

    const juce::ScopedLock sl (lock);
    if (pos < buffer.size())
        buffer.set (pos, byte);
    else
        buffer.add (byte);
}

int MidiCntrState::editBufferByte (int pos) const
{
    if (programBank == nullptr)
        return 0;

    const juce::ScopedLock sl (lock);
    return ByteStore::read (programBank->editBuffer, pos);
}

//==============================================================================
void MidiCntrState::postStateCode (int code)
{
    const bool replaced = static_cast<StateCode> (code) == StateCodes::editBufferReplaced;

    const juce::ScopedLock sl (lock);
    // When the queue is full, the code is dropped and counted, and the listeners are still told.
    stateCodes.push (static_cast<StateCode> (code));

    // The audio thread (and a host thread automating there) posts no message: the
    // listeners would trigger asynchronous updates, which may lock and allocate. The
    // notices are owed instead, and the message thread hands them on.
    if (MIDI_PORTS_Control::RealtimeScope::isActive())
    {
        owedNotices.listeners = true;
        if (replaced)
            owedNotices.editBufferReplaced = true;
        return;
    }

    // The listeners are told with `lock` still held. The telling methods take it again, which
    // works because a juce::CriticalSection may be re-entered by the thread that holds it.
    tellMidiCntrStateListeners();

    // Whoever replaced the edit buffer, the host must hear that its values changed.
    if (replaced)
        tellEditBufferReplaced();
}

void MidiCntrState::postStateCodeToStateListeners (int code)
{
    const juce::ScopedLock sl (lock);
    stateCodes.push (static_cast<StateCode> (code));

    if (MIDI_PORTS_Control::RealtimeScope::isActive())
    {
        owedNotices.stateListeners = true;
        return;
    }

    // Walking from the end lets a listener remove itself during its callback without the loop
    // skipping another listener.
    for (int i = stateListeners.size(); --i >= 0;)
        stateListeners.getUnchecked (i)->stateChanged();
}

void MidiCntrState::tellMidiCntrStateListeners()
{
    const juce::ScopedLock sl (lock);
    for (int i = midiCntrStateListeners.size(); --i >= 0;)
        midiCntrStateListeners.getUnchecked (i)->midiCntrStateChanged (this);
}

void MidiCntrState::tellEditBufferReplaced()
{
    const juce::ScopedLock sl (lock);
    for (int i = cableListeners.size(); --i >= 0;)
        cableListeners.getUnchecked (i)->editBufferReplaced();
}

// Each exchange clears its flag before the telling. A post that arrives meanwhile sets the flag
// again for the next tick, and several posts between two ticks make a single telling.
void MidiCntrState::OwedNotices::timerCallback()
{
    if (listeners.exchange (false))
        model.tellMidiCntrStateListeners();
    if (editBufferReplaced.exchange (false))
        model.tellEditBufferReplaced();
    if (stateListeners.exchange (false))
    {
        const juce::ScopedLock sl (model.lock);
        for (int i = model.stateListeners.size(); --i >= 0;)
            model.stateListeners.getUnchecked (i)->stateChanged();
    }
}

void MidiCntrState::postNoteOffCode (int channel, int note)
{
    // Only the note number is checked here; the channel goes to StateCodes::noteOff as given.
    if (note > 127)
        return;
    postStateCode (static_cast<int> (StateCodes::noteOff (channel, note)));
}

bool MidiCntrState::postParameterCode (int param, int value)
{
    // The program number (0..791) has no room in a parameter code, whatever its value:
    // a program selection reports itself with the edit-buffer code instead.
    if (param == programNumberParameter)
        return false;

    // StateCodes::parameter gives no code when the value does not fit in the code's 8 bits.
    if (auto code = StateCodes::parameter (param, value))
    {
        postStateCode (static_cast<int> (*code));
        return true;
    }
    return false;
}

std::vector<StateCode> MidiCntrState::takeStateCodes()
{
    std::vector<StateCode> taken;
    // The reserve covers the queue's whole capacity and is made before the lock is taken, so
    // takeAll's own reserve never allocates while the lock is held.
    taken.reserve (stateCodeCapacity);
    const juce::ScopedLock sl (lock);
    stateCodes.takeAll (taken);
    return taken;
}

std::vector<NrpnQueueEntry> MidiCntrState::takeNrpnEntries()
{
    std::vector<NrpnQueueEntry> taken;
    taken.reserve (nrpnQueueCapacity);
    const juce::ScopedLock sl (lock);
    nrpnQueue.takeAll (taken);
    return taken;
}

void MidiCntrState::queueNrpnEntry (NrpnQueueEntry entry)
{
    {
        const juce::ScopedLock sl (lock);
        nrpnQueue.push (entry);
    }
    // The broadcast is sent after the lock is released; a full queue drops the entry but still
    // broadcasts.
    sendChangeMessage();
}

//==============================================================================
void MidiCntrState::addCableListener (CableListener* l)
{
    const juce::ScopedLock sl (lock);
    // Adding a listener that is already in the list does nothing, so a listener is called once per
    // change.
    cableListeners.addIfNotAlreadyThere (l);
}

void MidiCntrState::addStateListener (stateListener* l)
{
    const juce::ScopedLock sl (lock);
    stateListeners.addIfNotAlreadyThere (l);
}

void MidiCntrState::addMidiCntrStateListener (MidiCntrStateListener* l)
{
    const juce::ScopedLock sl (lock);
    midiCntrStateListeners.addIfNotAlreadyThere (l);
}

void MidiCntrState::removeStateListener (stateListener* l)
{
    const juce::ScopedLock sl (lock);
    stateListeners.removeFirstMatchingValue (l);
}

void MidiCntrState::removeMidiCntrStateListener (MidiCntrStateListener* l)
{
    const juce::ScopedLock sl (lock);
    midiCntrStateListeners.removeFirstMatchingValue (l);
}

void MidiCntrState::notifyCableListeners (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface)
{
    // Called without the lock held: a cable listener tells the host, which must not
    // happen while the audio thread may be waiting on the same lock.
    juce::Array<CableListener*> copy;
    {
        const juce::ScopedLock sl (lock);
        // The copy is taken under the lock, so the list can change during the calls without
        // disturbing this loop.
        copy = cableListeners;
    }
    for (int i = copy.size(); --i >= 0;)
        copy.getUnchecked (i)->cableChanged (param, value, endGesture, sendToSynth, tellInterface);
}
