// The MIDI input stream from the synth: whatever arrives on the plug-in's MIDI input,
// fed to the model's input callbacks the two ways a backend delivers it.
//
// Input: [flags] [mode] then the body.
//   flags: bit 0 thru to the host, bit 1 a bank receive running, bit 2 receiving all
//          four user banks, bit 3 program change to the host, bit 4 the scan panel open,
//          bit 5 a host channel for echoes.
//   mode 0..127: the body is a byte stream, cut into slices (slice sizes from the mode
//          byte) and put together by JUCE's own MIDI data concatenator, as the ALSA
//          input thread does: complete messages and partial SysEx reach the model.
//   mode 128..255: the body is a list of records, each [header] [bytes]: the header's
//          low 7 bits give the length (127: two more bytes hold it, big-endian), bit 7
//          makes the record a partial SysEx call instead of a message. Any byte content,
//          as another backend could deliver it.
// Audio blocks run between the messages (one per 32), as the host's audio thread takes
// what the synth sent every few milliseconds; after the input the message thread runs.
#include "FuzzSupport.h"

#include "core/plugin/VantorAudioProcessor.h"

#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

namespace
{
    struct Harness : vantorfuzz::AudioRig<VantorAudioProcessor>
    {
        Harness() : AudioRig (44100.0, 256)
        {
            processor.model.openDeviceByName (true, vantorfuzz::synthPortName());
            processor.model.openDeviceByName (false, vantorfuzz::synthPortName());
            vantorfuzz::check (processor.model.ports->inputOpen.load() && processor.model.ports->outputOpen.load(),
                               "the virtual synth ports open");
        }
    };

    Harness& harness()
    {
        static Harness h;
        return h;
    }

    // The host's audio thread, every so many messages.
    void audioBlockEvery32 (int& count)
    {
        if (++count % 32 != 0)
            return;
        harness().runBlock();
    }

    // Forwards what the concatenator assembles to the model, as MidiInput does.
    struct ModelCallback
    {
        MidiCntrState& model;
        int count = 0;

        void handleIncomingMidiMessage (void*, const juce::MidiMessage& m)
        {
            model.handleIncomingMidiMessage (nullptr, m);
            audioBlockEvery32 (count);
        }

        void handlePartialSysexMessage (void*, const juce::uint8* data, int size, double time)
        {
            model.handlePartialSysexMessage (nullptr, data, size, time);
            audioBlockEvery32 (count);
        }
    };

    void feedStream (MidiCntrState& model, const std::uint8_t* data, size_t size, int mode)
    {
        juce::MidiDataConcatenator concatenator (2048);
        ModelCallback callback { model };
        auto seed = static_cast<std::uint32_t> (mode) * 2654435761u + 1;
        size_t pos = 0;
        while (pos < size)
        {
            size_t slice = size - pos;
            if (mode != 0)
            {
                seed = seed * 1103515245u + 12345u;
                slice = juce::jmin (slice, static_cast<size_t> (1 + (seed >> 16) % (mode < 64 ? 4u : 600u)));
            }
            concatenator.pushMidiData (data + pos, static_cast<int> (slice), 0.0, static_cast<void*> (nullptr), callback);
            pos += slice;
        }
    }

    void feedRecords (MidiCntrState& model, const std::uint8_t* data, size_t size)
    {
        int count = 0;
        size_t pos = 0;
        while (pos < size)
        {
            const auto header = data[pos++];
            size_t length = header & 0x7F;
            if (length == 127 && pos + 2 <= size)
            {
                length = (static_cast<size_t> (data[pos]) << 8) | data[pos + 1];
                pos += 2;
            }
            length = juce::jmin (length, size - pos);
            const auto* bytes = data + pos;
            pos += length;

            if ((header & 0x80) != 0)
                model.handlePartialSysexMessage (nullptr, bytes, static_cast<int> (length), 0.0);
            else if (length > 0)   // no backend delivers an empty message
                model.handleIncomingMidiMessage (nullptr, juce::MidiMessage (bytes, static_cast<int> (length), 0.0));
            audioBlockEvery32 (count);
        }
    }
}

static int runInput (const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    auto& h = harness();
    auto& model = h.processor.model;

    // Every input starts on a quiet line: no message half assembled, no NRPN set up.
    model.sysexBuffer.clearQuick();
    model.rxNrpnLsb = 255;
    model.rxNrpnMsb = 255;
    model.rxDataMsb = 0;

    const auto flags = data[0];
    const int mode = data[1];
    model.thruInToHost = (flags & 1) != 0;
    model.transferRunning = (flags & 2) != 0;
    model.transferReceiving = (flags & 2) != 0;
    model.transferKind = (flags & 4) != 0 ? 7 : 5;
    model.transferBank = 0;
    model.programChangeToHost = (flags & 8) != 0;
    model.scanPanelOpen = (flags & 16) != 0;
    model.hostChannel = (flags & 32) != 0 ? 1 : 65535;

    if (mode < 128)
        feedStream (model, data + 2, size - 2, mode);
    else
        feedRecords (model, data + 2, size - 2);

    // What the other threads do with it.
    vantorfuzz::pumpMessages();
    model.takeStateCodes();
    h.runBlock();

    // The model's stores keep their shape whatever came in.
    {
        const juce::ScopedLock sl (model.lock);
        vantorfuzz::check (model.programBank->editBuffer.size() == 1024, "the edit buffer holds one program");
        for (auto* bank : model.banks)
            vantorfuzz::check (bank->slots.size() <= 99 * 1024, "a synth bank holds at most 99 programs");
        vantorfuzz::check (model.sysexBuffer.size() <= MidiCntrState::maxSysexBytes, "SysEx assembly stays capped");
    }
    return 0;
}

//==============================================================================
static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    const auto program = patternProgram (37);
    const auto dump = programDump (1, 42, program.begin());
    const auto edit = editBufferDump (program);
    const Bytes identityReply { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xF7 };
    Bytes globals { 0xF0, 0x01, 0x2C, 0x0F };
    for (int i = 0; i < 100; ++i)
        globals.push_back (static_cast<std::uint8_t> (i % 128));
    globals.push_back (0xF7);

    // NRPN 5 = 300 (CC 99, 98, 6, 38), notes, the mod wheel, pitch bend, bank select and
    // program change, with a real-time byte inside.
    const Bytes channelTalk { 0xB0, 0x63, 0x00, 0xB0, 0x62, 0x05, 0xB0, 0x06, 0x02, 0xB0, 0x26, 0x2C,
                              0x90, 0x3C, 0x64, 0xF8, 0x80, 0x3C, 0x00, 0xB0, 0x01, 0x40, 0xE0, 0x00, 0x40,
                              0xB0, 0x20, 0x02, 0xC0, 0x07, 0x90, 0x40, 0x00 };

    auto stream = [] (std::uint8_t flags, std::uint8_t mode, std::initializer_list<const Bytes*> parts)
    {
        Bytes in { flags, mode };
        for (auto* p : parts)
            in.insert (in.end(), p->begin(), p->end());
        return in;
    };

    seeds.add (stream (0, 0, { &channelTalk }));
    seeds.add (stream (1, 3, { &channelTalk }));
    seeds.add (stream (0, 0, { &identityReply, &globals }));
    seeds.add (stream (16, 70, { &identityReply }));
    seeds.add (stream (0, 0, { &dump }));
    seeds.add (stream (2, 90, { &dump, &channelTalk, &dump }));
    seeds.add (stream (6, 100, { &edit }));
    seeds.add (stream (9, 2, { &edit, &channelTalk }));

    // Records: a dump cut into three messages, the start of another through the partial
    // path, and single messages.
    Bytes records { 0x00, 0x80 };
    auto record = [&records] (const std::uint8_t* bytes, size_t length, bool partial)
    {
        if (length < 127)
        {
            records.push_back (static_cast<std::uint8_t> (length | (partial ? 0x80 : 0)));
        }
        else
        {
            records.push_back (static_cast<std::uint8_t> (127 | (partial ? 0x80 : 0)));
            records.push_back (static_cast<std::uint8_t> (length >> 8));
            records.push_back (static_cast<std::uint8_t> (length & 0xFF));
        }
        records.insert (records.end(), bytes, bytes + length);
    };
    record (dump.data(), 500, false);
    record (dump.data() + 500, 600, false);
    record (dump.data() + 1100, dump.size() - 1100, false);
    record (dump.data(), 200, true);
    record (channelTalk.data(), 3, false);
    record (channelTalk.data() + 3, 3, false);
    record (channelTalk.data() + 6, 3, false);
    record (channelTalk.data() + 9, 3, false);
    record (edit.data(), edit.size(), false);
    seeds.add (records);
}

static const vantorfuzz::Registration registration ("midi_input", runInput, writeSeeds);
