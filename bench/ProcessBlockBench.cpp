// One audio block of the instrument build, as a host runs it: 512 samples of stereo,
// the transport playing with MIDI clock on, 16 host events (notes forwarded to the
// synth, controllers, pitch bend, pressure) and 500 messages from the synth waiting for
// the host. Baseline: a bare pass-through JUCE processor given the same block, with
// the same host work around it (the host's events written into the MIDI buffer, the
// synth's 500 messages arriving in a locked buffer).
//
// The output is open on a backend whose port is the production timed sender with a
// device that drops what it is handed, so the measured send path is the real one.
// "allocs_per_block" counts heap allocations made on the audio thread inside
// processBlock, after one warm-up block.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchRatio.h"
#include "BenchSupport.h"

#include "core/midi/TimedMidiSender.h"
#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 44100.0;
    constexpr int synthMessages = 500;

    class NullDeviceOutput final : public MidiOutputPort
    {
    public:
        void sendMessageNow (const juce::MidiMessage& m) override { sender.sendNow (m); }
        bool sendBlockOfMessages (const juce::MidiBuffer& b, double startMs, double rate) override { return sender.queueBlock (b, startMs, rate); }
        void clearAllPendingMessages() override { sender.clearPending(); }
        void startBackgroundThread() override   { sender.start(); }
        void stopBackgroundThread() override    { sender.stop(); }

    private:
        TimedMidiSender sender { [] (const juce::MidiMessage&) {} };
    };

    // A host transport that plays on, block after block.
    struct PlayingHead : juce::AudioPlayHead
    {
        double ppq = 0.0;

        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo p;
            p.setBpm (120.0);
            p.setPpqPosition (ppq);
            p.setIsPlaying (true);
            return p;
        }

        void advance() { ppq += blockSize * 2.0 / sampleRate; }
    };

    // The block's inputs, built once; refilled into the live buffers every block.
    struct BlockInputs
    {
        BlockInputs()
        {
            for (int i = 0; i < 4; ++i)
            {
                hostEvents.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 100), 10 + i * 120);
                hostEvents.addEvent (juce::MidiMessage::noteOff (1, 60 + i, (juce::uint8) 0), 70 + i * 120);
            }
            hostEvents.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 5);
            hostEvents.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 50);
            hostEvents.addEvent (juce::MidiMessage::controllerEvent (1, 11, 90), 150);
            hostEvents.addEvent (juce::MidiMessage::controllerEvent (1, 74, 30), 250);
            hostEvents.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 300);
            hostEvents.addEvent (juce::MidiMessage::pitchWheel (1, 8192), 400);
            hostEvents.addEvent (juce::MidiMessage::channelPressureChange (1, 40), 450);
            hostEvents.addEvent (juce::MidiMessage::channelPressureChange (1, 0), 500);

            // The synth's messages over about 10 ms, as the MIDI input thread stamps them.
            for (int i = 0; i < synthMessages; ++i)
                synthEvents.addEvent (juce::MidiMessage::controllerEvent (1, 1 + i % 100, i & 0x7F), 100000 + i / 50);

            audio.clear();
            midi.ensureSize (2048);   // what JUCE's VST3 wrapper reserves
        }

        void writeHostEvents()
        {
            midi.data.clearQuick();
            midi.data.addArray (hostEvents.data.begin(), hostEvents.data.size());
        }

        static void arrive (const juce::MidiBuffer& from, juce::MidiBuffer& into)
        {
            into.data.clearQuick();
            into.data.addArray (from.data.begin(), from.data.size());
        }

        juce::MidiBuffer hostEvents, synthEvents, midi;
        juce::AudioBuffer<float> audio { 2, blockSize };
    };

    void report (benchmark::State& state, long allocations, long blocks)
    {
        state.counters["allocs_per_block"] = benchmark::Counter (blocks > 0 ? static_cast<double> (allocations) / static_cast<double> (blocks) : 0.0);
        state.counters["block_us_at_44k1"] = blockSize * 1.0e6 / sampleRate;
    }
}

static void BM_Baseline_BarePassThroughBlock (benchmark::State& state)
{
    vantorbench::BarePassThrough bare;
    bare.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    bare.prepareToPlay (sampleRate, blockSize);
    BlockInputs in;
    juce::CriticalSection arrivalLock;
    juce::MidiBuffer waiting;
    waiting.ensureSize (16384);

    long allocations = 0, blocks = 0;
    for (auto _ : state)
    {
        in.writeHostEvents();
        {
            const juce::ScopedLock sl (arrivalLock);
            BlockInputs::arrive (in.synthEvents, waiting);
        }
        const long before = vantorbench::allocationsCountedOnThisThread();
        {
            const vantorbench::CountAllocationsHere counting;
            bare.processBlock (in.audio, in.midi);
        }
        allocations += vantorbench::allocationsCountedOnThisThread() - before;
        ++blocks;
        benchmark::DoNotOptimize (in.midi.data.getRawDataPointer());
    }
    report (state, allocations, blocks);
}
BENCHMARK (BM_Baseline_BarePassThroughBlock);

static void BM_ProcessBlock_ClockThruAndSynthMessages (benchmark::State& state)
{
    auto backend = std::make_shared<vantorbench::OneOutputBackend> ("Null device", [] { return std::make_unique<NullDeviceOutput>(); });
    MidiBackend::install (backend);
    VantorAudioProcessor p;
    MidiBackend::install (nullptr);
    p.model.openDeviceByName (false, "Null device");
    if (! p.model.ports->outputOpen.load())
    {
        state.SkipWithError ("no output");
        return;
    }

    p.model.clockOn = true;
    p.model.thruHostToOut = true;
    p.model.latencyPreset = 0;
    for (int i = 0; i < 7; ++i)
        p.model.latencies.set (i, 0);

    PlayingHead head;
    p.setPlayHead (&head);
    p.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);

    BlockInputs in;
    std::vector<StateCode> drained;
    drained.reserve (MidiCntrState::stateCodeCapacity);

    const auto oneBlock = [&]
    {
        in.writeHostEvents();
        {
            const juce::ScopedLock sl (p.model.lock);
            BlockInputs::arrive (in.synthEvents, p.model.toHostBuffer);
        }
        p.processBlock (in.audio, in.midi);
        head.advance();
    };

    oneBlock();   // warm-up: the host's MIDI buffer grows once to hold the synth's messages

    long allocations = 0, blocks = 0;
    for (auto _ : state)
    {
        in.writeHostEvents();
        {
            const juce::ScopedLock sl (p.model.lock);
            BlockInputs::arrive (in.synthEvents, p.model.toHostBuffer);
        }
        const long before = vantorbench::allocationsCountedOnThisThread();
        {
            const vantorbench::CountAllocationsHere counting;
            p.processBlock (in.audio, in.midi);
        }
        allocations += vantorbench::allocationsCountedOnThisThread() - before;
        ++blocks;
        head.advance();
        benchmark::DoNotOptimize (in.midi.data.getRawDataPointer());

        // The interface drains the state codes now and then, as an open editor does.
        if ((blocks & 255) == 0)
        {
            state.PauseTiming();
            drained.clear();
            const juce::ScopedLock sl (p.model.lock);
            p.model.stateCodes.takeAll (drained);
            state.ResumeTiming();
        }
    }
    report (state, allocations, blocks);
    state.counters["events_to_host"] = in.midi.getNumEvents();

    p.releaseResources();
}
BENCHMARK (BM_ProcessBlock_ClockThruAndSynthMessages);

VANTOR_BENCH_RATIO (BM_ProcessBlock_ClockThruAndSynthMessages, BM_Baseline_BarePassThroughBlock);
