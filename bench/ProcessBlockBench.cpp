// One audio block of the instrument build, as a host runs it: 512 samples of stereo,
// the transport playing with MIDI clock on, 16 host events (notes forwarded to the
// synth, controllers, pitch bend, pressure) and 500 messages from the synth waiting for
// the host. Baseline: a pass-through JUCE processor given the same block that parses the
// host's events into a bounded queue and hands the host the synth's 500 messages spread
// over the block, as this block does (MidiPassThroughBlockBench.cpp).
//
// The output is open on a backend whose port is the production timed sender with a
// device that drops what it is handed, so the measured send path is the real one.
// "allocs_per_block" counts heap allocations made on the audio thread inside
// processBlock, after one warm-up block.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BenchSupport.h"
#include "BlockBenchInputs.h"

#include "core/midi/TimedMidiSender.h"
#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    class NullDeviceOutput final : public MidiOutputPort
    {
    public:
        void sendMessageNow (const juce::MidiMessage& m) override { sender.sendNow (m); }
        bool sendBlockOfMessages (const juce::MidiBuffer& b, double startMs, double rate) override { return sender.queueBlock (b, startMs, rate); }
        void clearAllPendingMessages() override { sender.clearPending(); }
        bool startBackgroundThread() override   { return sender.start(); }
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

        void advance() { ppq += vantorbench::blockSize * 2.0 / vantorbench::blockSampleRate; }
    };
}

using namespace vantorbench;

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
    p.setPlayConfigDetails (2, 2, blockSampleRate, blockSize);
    p.prepareToPlay (blockSampleRate, blockSize);

    BlockInputs in;
    std::vector<StateCode> drained;
    drained.reserve (MidiCntrState::stateCodeCapacity);

    runBlocks (state, p, in,
               [&]
               {
                   const juce::ScopedLock sl (p.model.lock);
                   BlockInputs::arrive (in.synthEvents, p.model.toHostBuffer);
               },
               [&] { head.advance(); },
               [&]
               {
                   drained.clear();
                   const juce::ScopedLock sl (p.model.lock);
                   p.model.stateCodes.takeAll (drained);
               });

    p.releaseResources();
}
BENCHMARK (BM_ProcessBlock_ClockThruAndSynthMessages);

VANTOR_BENCH_RATIO (BM_ProcessBlock_ClockThruAndSynthMessages, BM_Baseline_PassThroughParsingHostMidiAndHandingOverMessages);
