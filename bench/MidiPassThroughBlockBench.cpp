// The baselines of the block benchmarks: a pass-through JUCE processor given the same
// block, with the same host work around it (the host's events written into the MIDI
// buffer, the synth's messages arriving in a locked buffer), doing the same MIDI job as
// the plug-in's block with plain JUCE: under one lock, it parses each of the host's
// channel messages into a 32-bit word in a bounded queue (drained now and then, as an
// open editor drains the plug-in's), clears the host's MIDI and hands the host the
// waiting messages, spread over the block by their millisecond stamps. The control
// build's block discards the host's events, so its baseline does too. What they leave
// out is the plug-in's own work: the instrument build's clock and forwarded notes to
// the synth, and the program selection.
// "allocs_per_block" counts heap allocations made on the audio thread inside
// processBlock.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "BlockBenchInputs.h"

#include <vector>

using namespace vantorbench;

namespace
{
    class MidiPassThrough final : public BarePassThrough
    {
    public:
        explicit MidiPassThrough (bool parsesHostEvents) : parses (parsesHostEvents)
        {
            queue.reserve (queueCapacity);
            waiting.ensureSize (16384);
        }

        using AudioProcessor::processBlock;
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
        {
            {
                const juce::ScopedLock sl (lock);

                if (parses)
                    for (const auto meta : midi)
                        if (meta.numBytes >= 2 && meta.data[0] >= 0x80 && meta.data[0] < 0xF0 && queue.size() < queueCapacity)
                            queue.push_back ((juce::uint32) meta.data[0] << 16 | (juce::uint32) meta.data[1] << 8
                                             | (juce::uint32) (meta.numBytes > 2 ? meta.data[2] : 0));

                midi.clear();
                handOver (buffer.getNumSamples(), midi);
                waiting.clear();
            }

            BarePassThrough::processBlock (buffer, midi);
        }

        // The "MIDI input thread" side and the "message thread" side.
        juce::CriticalSection lock;
        juce::MidiBuffer waiting;
        std::vector<juce::uint32> queue;

    private:
        static constexpr size_t queueCapacity = 8192;
        const bool parses;

        // The waiting messages are in time order, so their records are copied whole into
        // the emptied buffer and only their positions rewritten, in one pass (adding
        // them one by one would scan the buffer from its start for each).
        void handOver (int numSamples, juce::MidiBuffer& midi) const
        {
            if (waiting.isEmpty() || numSamples < 1)
                return;

            const double first = waiting.getFirstEventTime(), last = waiting.getLastEventTime();
            const double scale = numSamples / (last - first + 1.0);

            midi.data.clearQuick();
            midi.data.addArray (waiting.data.begin(), waiting.data.size());
            auto* bytes = midi.data.getRawDataPointer();
            constexpr int header = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
            for (int offset = 0; offset + header <= midi.data.size();
                 offset += header + juce::readUnaligned<juce::uint16> (bytes + offset + sizeof (juce::int32)))
            {
                const auto time = juce::readUnaligned<juce::int32> (bytes + offset);
                juce::writeUnaligned<juce::int32> (bytes + offset, juce::jlimit (0, numSamples - 1, juce::roundToInt ((time - first) * scale)));
            }
        }
    };

    void passThroughBlocks (benchmark::State& state, bool parsesHostEvents)
    {
        MidiPassThrough processor (parsesHostEvents);
        processor.setPlayConfigDetails (2, 2, blockSampleRate, blockSize);
        processor.prepareToPlay (blockSampleRate, blockSize);
        BlockInputs in;
        runBlocks (state, processor, in,
                   [&]
                   {
                       const juce::ScopedLock sl (processor.lock);
                       BlockInputs::arrive (in.synthEvents, processor.waiting);
                   },
                   [] {},
                   [&]
                   {
                       const juce::ScopedLock sl (processor.lock);
                       processor.queue.clear();
                   });
    }
}

static void BM_Baseline_PassThroughParsingHostMidiAndHandingOverMessages (benchmark::State& state)
{
    passThroughBlocks (state, true);
}
BENCHMARK (BM_Baseline_PassThroughParsingHostMidiAndHandingOverMessages);

static void BM_Baseline_PassThroughHandingOverMessages (benchmark::State& state)
{
    passThroughBlocks (state, false);
}
BENCHMARK (BM_Baseline_PassThroughHandingOverMessages);
