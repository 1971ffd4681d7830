// Block processing of the instrument build: the host's audio thread turns the host's
// transport into MIDI clock for the synth, forwards the host's notes, selects programs
// from the host's bank select and program change, and hands the host what the synth
// sent. The audio passes through.
//
// The audio thread never allocates here: every buffer of ours that it fills is
// reserved in prepareToPlay, before processing starts (the host's MIDI buffer is the
// host's, and keeps its size from block to block). It takes clockLock for the
// transport step and MidiCntrState::lock for the MIDI work, never both at once.
#include "VantorAudioProcessor.h"
#include "core/midi/MidiBlockSpreader.h"
#include "core/midi/MidiClockGenerator.h"

#include <cmath>

namespace
{
    constexpr int programsPerBank = MidiCntrState::programsPerBank;
    constexpr int lastGlobalProgram = MidiCntrState::synthBanks * programsPerBank - 1;

    // When the host runs blocks faster than real time, a note off early in a block
    // would be scheduled ahead of the note on late in the block before, and the note
    // would hang. Only a gap below this size can be such an overtaking; a larger one
    // means the counter wrapped around (after 49 days).
    constexpr double maxOvertakeMs = 10000.0;

    void sendTransportMessages (VantorAudioProcessor& p, int numSamples)
    {
        const juce::ScopedLock sl (p.clockLock);

        auto* ports = p.model.ports.get();
        if (ports == nullptr || ! ports->outputOpen.load())
            return;

        const double sr = p.model.sampleRate.load();
        MidiClockGenerator::generate (p.clockMessages, p.transportSnapshot, sr, numSamples, p.clockBuffer);

        if (! p.clockBuffer.isEmpty())
        {
            if (p.model.clockOn.load())
                ports->sendBlockTimed (p.clockBuffer, p.model.currentLatency() + juce::Time::getMillisecondCounterHiRes(), sr);
            p.clockBuffer.clear();
        }
    }

    // The block's forwarded notes go to the synth together, each at its sample
    // position after the latency. The one at sample 0 waits the latency too, and a note
    // is never due before the one forwarded before it.
    void sendForwardedNotes (VantorAudioProcessor& p, double rate)
    {
        auto& notes = p.thruBuffer;
        auto* ports = p.model.ports.get();
        if (notes.isEmpty() || ports == nullptr || ! (rate > 0.0))
        {
            notes.clear();
            return;
        }

        const double firstOffsetMs = notes.getFirstEventTime() * 1000.0 / rate;
        const double lastOffsetMs = notes.getLastEventTime() * 1000.0 / rate;
        double startMs = static_cast<double> (juce::Time::getMillisecondCounter()) + p.model.currentLatency();
        const double behind = p.lastThruDueMs - (startMs + firstOffsetMs);
        if (behind > 0.0 && behind < maxOvertakeMs)
            startMs += behind;

        if (ports->sendBlockTimed (notes, startMs, rate))
            p.lastThruDueMs = startMs + lastOffsetMs;
        notes.clear();
    }

    // One event of the host's MIDI; the caller holds the model's lock.
    void handleHostEvent (VantorAudioProcessor& p, const juce::uint8* data, int size, int position)
    {
        if (size < 2 || data[0] < 0x80 || data[0] >= 0xF0)
            return;   // system messages and stray bytes: nothing

        auto& model = p.model;
        const int type = data[0] & 0xF0;
        const int channel = (data[0] & 0x0F) + 1;
        const int d1 = data[1] & 0x7F;
        const bool hasTwoDataBytes = size >= 3;
        const int d2 = hasTwoDataBytes ? data[2] & 0x7F : 0;

        switch (type)
        {
            case 0x90:
            case 0x80:
            {
                if (! hasTwoDataBytes)
                    return;
                if (model.thruHostToOut.load())
                    p.thruBuffer.addEvent (data, 3, position);

                if (type == 0x90 && d2 > 0)
                    model.postStateCode (static_cast<int> (StateCodes::noteOn (channel, d1, d2)));
                else
                    model.postNoteOffCode (channel, d1);
                return;
            }

            case 0xB0:
            {
                if (! hasTwoDataBytes || d1 == 0)
                    return;

                if (d1 != 32)
                {
                    model.postStateCode (static_cast<int> (StateCodes::controller (channel, d1, d2)));
                    return;
                }

                // Bank select. A bank the model doesn't hold is refused before anything
                // is stored.
                const int bank = d2;
                const auto current = model.currentSelection.load();
                if (bank == current.bank || bank >= MidiCntrState::synthBanks)
                    return;
                const int global = bank * programsPerBank + current.program;
                if (global < 0 || global > lastGlobalProgram)
                    return;
                model.selectProgram (global, true, false);
                return;
            }

            case 0xC0:
            {
                // A program number past the last bank names no program: refused before
                // it is stored.
                const int program = d1;
                const auto current = model.currentSelection.load();
                if (program == current.program)
                    return;
                const int global = current.bank * programsPerBank + program;
                if (global < 0 || global > lastGlobalProgram)
                    return;
                model.selectProgram (global, true, false);
                return;
            }

            case 0xE0:
                if (hasTwoDataBytes)
                    model.postStateCode (static_cast<int> (StateCodes::pitchBend (channel, d1, d2)));
                return;

            default:
                return;   // key and channel pressure
        }
    }
}

//==============================================================================
void VantorAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    model.setSampleRate (sampleRate);
    model.startOwedNotices();
    setLatencySamples (0);
    clockMessages.clockEnabled = model.clockOn.load();

    // Room for everything a block adds, so the audio thread never grows a buffer: a
    // Timing Clock on every sample at the fastest tempo, plus Stop, Song Position and
    // Continue; a few hundred forwarded notes.
    const auto largestBlock = static_cast<size_t> (juce::jmax (samplesPerBlock, 512));
    clockBuffer.ensureSize ((largestBlock + 4) * 9);
    thruBuffer.ensureSize (4096);

    {
        const juce::ScopedLock sl (model.lock);
        model.toHostBuffer.ensureSize (16384);
        model.outgoing.ensureSize (256);
        model.toHostBuffer.clear();
    }
    setHostLinkOpen (true);
}

void VantorAudioProcessor::releaseResources()
{
    setHostLinkOpen (false);

    clockMessages.clockEnabled = model.clockOn.load();

    const juce::ScopedLock sl (model.lock);
    model.toHostBuffer.clear();
}

void VantorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    // Sends from this thread are skipped rather than wait for a port change.
    const MIDI_PORTS_Control::RealtimeScope realtime;

    const int numSamples = buffer.getNumSamples();

    // A change of rate may come without a prepareToPlay; this block's own messages
    // already use the new rate.
    const double rate = std::trunc (getSampleRate());
    if (model.sampleRate.load() != rate)
        model.setSampleRate (rate);

    sendTransportMessages (*this, numSamples);

    {
        const juce::ScopedLock sl (model.lock);

        for (const auto meta : midi)
            handleHostEvent (*this, meta.data, meta.numBytes, meta.samplePosition);
        sendForwardedNotes (*this, rate);

        // None of the host's MIDI reaches the plug-in's MIDI output.
        midi.clear();

        // A block without samples has no position for them: they wait for the next.
        if (numSamples > 0)
        {
            MidiBlockSpreader::spread (model.toHostBuffer, numSamples, midi);
            model.toHostBuffer.clear();
        }
    }

    passAudioThrough (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());

    // The next block works with the transport as the host reports it now.
    juce::AudioPlayHead::CurrentPositionInfo position;
    auto* head = getPlayHead();
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const bool known = head != nullptr && head->getCurrentPosition (position);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    if (known)
        transportSnapshot = position;
    else
        transportSnapshot.resetToDefault();
}
