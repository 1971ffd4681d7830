// Messages the model sends to the synth on its own initiative: identity and dump
// requests, notes, NRPN parameter changes and program selection.
#include "MidiCntrState.h"
#include "MidiCntrStateSteps.h"

namespace
{
    constexpr int programSize = 1024;
    constexpr double maxNrpnDelayMs = 10000.0;
    constexpr int synthBanks = MidiCntrState::synthBanks;
    constexpr int programsPerBank = MidiCntrState::programsPerBank;

    // Status byte of a channel message: channel 1..16, or 0 for channel 1.
    juce::uint8 statusFor (int base, int channel) noexcept
    {
        return static_cast<juce::uint8> (base + (channel > 0 ? channel - 1 : 0));
    }

    juce::MidiMessage controller (int channel, int number, int value)
    {
        return juce::MidiMessage (statusFor (0xB0, channel), number & 0x7F, value & 0x7F);
    }

    bool sendSysexBytes (MIDI_PORTS_Control* ports, std::initializer_list<juce::uint8> bytes)
    {
        if (ports == nullptr || ! ports->outputOpen.load())
            return false;
        const std::vector<juce::uint8> v (bytes);
        return ports->sendSysex (juce::MemoryBlock (v.data(), v.size()));
    }
}

//==============================================================================
void MidiCntrState::sendIdentityRequest()
{
    synthAnswered = false;
    postStateCode (static_cast<int> (StateCodes::identitySent));
    sendSysexBytes (ports.get(), { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 });
}

void MidiCntrState::sendGlobalParameterRequest()
{
    sendSysexBytes (ports.get(), { 0xF0, 0x01, 0x2C, 0x0E, 0xF7 });
}

void MidiCntrState::sendDumpRequest (int type, int bank, int program)
{
    // Data bytes of a SysEx message can't carry bit 7: a stray high bit would end the
    // message on the wire.
    if (type == 5)
        sendSysexBytes (ports.get(), { 0xF0, 0x01, 0x2C, 0x05,
                                       static_cast<juce::uint8> (bank & 0x7F),
                                       static_cast<juce::uint8> (program & 0x7F), 0xF7 });
    else if (type == 6)
        sendSysexBytes (ports.get(), { 0xF0, 0x01, 0x2C, 0x06, 0xF7 });
}

//==============================================================================
void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
    if (note < 0 || note > 127 || channel < 0 || channel > 16 || ports == nullptr || ! ports->outputOpen.load())
        return;

    const auto v = juce::jmin (static_cast<juce::uint8> (velocity), static_cast<juce::uint8> (127));

    const juce::ScopedLock sl (lock);
    outgoing.clear();
    outgoing.addEvent (juce::MidiMessage (statusFor (0x90, channel), note, v), 0);
    ports->sendBlockTimed (outgoing, juce::Time::getMillisecondCounter(), 1000.0);
}

void MidiCntrState::sendNoteOff (int channel, int note)
{
    if (note < 0 || note > 127 || channel < 0 || channel > 16 || ports == nullptr || ! ports->outputOpen.load())
        return;

    const juce::ScopedLock sl (lock);
    outgoing.clear();
    outgoing.addEvent (juce::MidiMessage (statusFor (0x80, channel), note, 0), 0);
    ports->sendBlockTimed (outgoing, juce::Time::getMillisecondCounter(), 1000.0);
}

//==============================================================================
void MidiCntrState::sendNrpn (int nrpn, int value)
{
    if (ports == nullptr || ! ports->outputOpen.load())
        return;

    const int channel = synthChannel.load();

    const juce::ScopedLock sl (lock);
    outgoing.clear();
    outgoing.addEvent (controller (channel, 99, nrpn / 128), 0);
    outgoing.addEvent (controller (channel, 98, nrpn), 0);
    outgoing.addEvent (controller (channel, 6, value / 128), 0);
    outgoing.addEvent (controller (channel, 38, value), 0);
    ports->sendBlockTimed (outgoing, juce::Time::getMillisecondCounter(), 1000.0);

    // The synth now points at another NRPN number: the next parameter goes out whole.
    lastSentParam = -1;
}

void MidiCntrStateSteps::sendRunningNrpn (MidiCntrState& m, int param, int value, int delayMs, double sampleRateToUse)
{
    if (param < 0 || param > 1023 || m.ports == nullptr || ! m.ports->outputOpen.load())
        return;

    const int nrpn = param < m.nrpnOfParameter.size() ? m.nrpnOfParameter.getUnchecked (param) : 0;
    if (nrpn == 0 && param != 0)
        return;   // no NRPN for this parameter

    const int nMsb = (nrpn / 128) & 0x7F, nLsb = nrpn & 0x7F;
    const int dMsb = value / 128, dLsb = value % 128;
    const int delay = juce::jmax (0, delayMs);
    const int channel = m.synthChannel.load();

    const juce::ScopedLock sl (m.lock);
    m.outgoing.clear();

    const double dueMs = delay > 0 ? delay + juce::Time::getMillisecondCounterHiRes()
                                   : static_cast<double> (juce::Time::getMillisecondCounter());

    // Data entry applies to the NRPN number the synth received last, so the number may
    // be left out only when the previous send went to the same parameter and reaches
    // the synth just before this one. A send with another delay, or one due before an
    // NRPN queued earlier (host automation with latency), lands among sends of other
    // parameters: it goes out whole, and what the synth points at once all have
    // arrived is not known, so the next send goes out whole as well. (A gap of many
    // seconds is the millisecond counter wrapping, not an overtaking.)
    const bool overtakes = dueMs < m.latestNrpnDueMs && m.latestNrpnDueMs - dueMs < maxNrpnDelayMs;

    if (param != m.lastSentParam || delay != m.lastSentDelayMs || overtakes)
    {
        m.outgoing.addEvent (controller (channel, 99, nMsb), 0);
        m.outgoing.addEvent (controller (channel, 98, nLsb), 0);
        m.outgoing.addEvent (controller (channel, 6, dMsb), 0);
        m.outgoing.addEvent (controller (channel, 38, dLsb), 0);
        m.lastSentParam = param;
        m.lastSentMsb = dMsb;
    }
    else if (dMsb == m.lastSentMsb)
    {
        if (dLsb == m.lastSentLsb)
            return;
        m.outgoing.addEvent (controller (channel, 38, dLsb), 0);
    }
    else
    {
        m.outgoing.addEvent (controller (channel, 6, dMsb), 0);
        m.outgoing.addEvent (controller (channel, 38, dLsb), 0);
        m.lastSentMsb = dMsb;
    }
    m.lastSentLsb = dLsb;
    m.lastSentDelayMs = delay;

    const bool sent = m.ports->sendBlockTimed (m.outgoing, dueMs, delay > 0 ? sampleRateToUse : 1000.0);

    // What the synth holds is unknown after a skipped send: the next one goes out whole.
    if (! sent || overtakes)
        m.lastSentParam = -1;
    if (sent && ! overtakes)
        m.latestNrpnDueMs = dueMs;
}

void MidiCntrState::forgetRunningNrpn()
{
    const juce::ScopedLock sl (lock);
    lastSentParam = -1;
}

//==============================================================================
void MidiCntrState::addToHostBuffer (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);
    addToHostBufferAt (toHostBuffer, message, juce::Time::getMillisecondCounter());
}

void MidiCntrState::addToHostBufferAt (juce::MidiBuffer& buffer, const juce::MidiMessage& message, juce::uint32 counterMs)
{
    // A buffer position is a signed int, and the counter passes 2^31 after 24.8 days of
    // uptime: stamped as it stands it would turn negative, and pruning would never
    // reach what waits while the host processes no blocks. The stamp is the counter's
    // low 31 bits instead.
    constexpr juce::uint32 keepMs = 500;
    const auto now = static_cast<int> (counterMs & 0x7FFFFFFFu);

    buffer.addEvent (message, now);
    if (now > static_cast<int> (keepMs))
        buffer.clear (0, now - static_cast<int> (keepMs));   // 0 .. now - 501

    // Stamps above now were made before the stamp wrapped: their age counts across it.
    if (buffer.getLastEventTime() > now)
    {
        juce::MidiBuffer kept;
        for (const auto meta : buffer)
        {
            const auto age = (static_cast<juce::uint32> (now) - static_cast<juce::uint32> (meta.samplePosition)) & 0x7FFFFFFFu;
            if (age <= keepMs)
                kept.addEvent (meta.data, meta.numBytes, meta.samplePosition);
        }
        buffer.swapWith (kept);
    }
}

void MidiCntrState::addControllerToHostBuffer (int channel, int controllerNumber, int value)
{
    if (channel < 0 || channel > 16)
        return;
    addToHostBuffer (controller (channel, controllerNumber, value));
}

bool MidiCntrStateSteps::makeProgramCurrent (MidiCntrState& m, int global, ProgramSelection::Value& selected)
{
    if (global < 0)
    {
        // No program: nothing to load, select or echo.
        m.currentSelection.store (-1, -1);
        return false;
    }

    // The pair is written and read whole: a selection on another thread can't lend
    // this one its bank or program. A number past the last bank keeps the current bank
    // and program, and loads that slot again.
    selected = m.currentSelection.load();
    if (global < synthBanks * programsPerBank)
    {
        selected = { global / programsPerBank, global % programsPerBank };
        m.currentSelection.store (selected.bank, selected.program);
    }

    const int bank = selected.bank;
    const int program = selected.program;

    if (juce::isPositiveAndBelow (bank, juce::jmin (synthBanks, m.banks.size()))
        && juce::isPositiveAndBelow (program, programsPerBank)
        && m.programBank != nullptr)
    {
        // The whole program is replaced under the lock, so a reader on another thread
        // never sees half of it.
        const juce::ScopedLock sl (m.lock);
        const auto& slots = m.banks.getUnchecked (bank)->slots;
        auto& edit = m.programBank->editBuffer;
        if (edit.size() < programSize)
            edit.insertMultiple (edit.size(), 0, programSize - edit.size());

        const int start = program * programSize;
        for (int i = 0; i < programSize; ++i)
            edit.setUnchecked (i, start + i < slots.size() ? slots.getUnchecked (start + i) : 0);
    }

    // The synth holds another program now: what it last received of a parameter tells
    // nothing about its value.
    m.forgetRunningNrpn();
    m.postStateCode (static_cast<int> (StateCodes::editBufferReplaced));
    return true;
}

void MidiCntrStateSteps::echoSelectionAsProgramParameter (MidiCntrState& m, ProgramSelection::Value selected)
{
    if (m.programChangeToHost.load())
        m.notifyCableListeners (MidiCntrState::programNumberParameter,
                                selected.bank * programsPerBank + selected.program, false, true, true);
}

void MidiCntrStateSteps::echoSelectionToHostMidi (MidiCntrState& m, ProgramSelection::Value selected)
{
    const int channel = m.hostChannel.load();
    m.addControllerToHostBuffer (channel, 32, selected.bank);
    if (channel >= 0 && channel <= 16 && selected.program >= 0 && selected.program <= 127)
        m.addToHostBuffer (juce::MidiMessage (statusFor (0xC0, channel), selected.program));
}

void MidiCntrStateSteps::sendSelectionToSynth (MidiCntrState& m, ProgramSelection::Value selected)
{
    // Bank select (controller 32 alone; controller 0 is never sent), then the program
    // change, in one block that allocates nothing (host program changes select on the
    // audio thread). Sent without the model's lock: a sender that has to wait for a
    // port change must not keep the audio thread waiting for the lock meanwhile.
    const int bank = selected.bank;
    const int program = selected.program;
    const int channel = m.synthChannel.load();
    if (m.ports != nullptr && m.ports->outputOpen.load() && channel >= 0 && channel <= 16)
    {
        if (program >= 0 && program <= 127)
            m.ports->sendShortMessagesNow ({ controller (channel, 32, bank),
                                             juce::MidiMessage (statusFor (0xC0, channel), program & 0x7F) });
        else
            m.ports->sendShortMessagesNow ({ controller (channel, 32, bank) });
    }
}
