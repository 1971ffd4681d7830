// The baseline of the block benchmarks: a bare pass-through JUCE processor given the
// same block, with the same host work around it (the host's events written into the
// MIDI buffer, the messages for the host arriving in a locked buffer).
// "allocs_per_block" counts heap allocations made on the audio thread inside
// processBlock.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "BlockBenchInputs.h"

using namespace vantorbench;

static void BM_Baseline_BarePassThroughBlock (benchmark::State& state)
{
    vantorbench::BarePassThrough bare;
    bare.setPlayConfigDetails (2, 2, blockSampleRate, blockSize);
    bare.prepareToPlay (blockSampleRate, blockSize);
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
    reportBlocks (state, allocations, blocks);
}
BENCHMARK (BM_Baseline_BarePassThroughBlock);

