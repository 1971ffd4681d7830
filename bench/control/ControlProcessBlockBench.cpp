// One audio block of the control build, as a host runs it: 512 samples of stereo, the
// host's 16 events (discarded) and 500 messages queued for the host, far more than the
// on-screen pitch wheel queues in the half second it keeps them. Baseline: a pass-through
// JUCE processor given the same block that hands the host the same messages spread over
// the block, in the same run (MidiPassThroughBlockBench.cpp).
// "allocs_per_block" counts heap allocations made on the audio thread inside
// processBlock, after one warm-up block.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "BlockBenchInputs.h"

#include "core/plugin/VantorAudioProcessor.h"

using namespace vantorbench;

static void BM_ControlProcessBlock_QueuedMessagesForTheHost (benchmark::State& state)
{
    VantorAudioProcessor p;
    p.setPlayConfigDetails (2, 2, blockSampleRate, blockSize);
    p.prepareToPlay (blockSampleRate, blockSize);

    BlockInputs in;
    runBlocks (state, p, in,
               [&]
               {
                   const juce::ScopedLock sl (p.model.lock);
                   BlockInputs::arrive (in.synthEvents, p.model.toHostBuffer);
               },
               [] {}, [] {});

    p.releaseResources();
}
BENCHMARK (BM_ControlProcessBlock_QueuedMessagesForTheHost);

VANTOR_BENCH_RATIO (BM_ControlProcessBlock_QueuedMessagesForTheHost, BM_Baseline_PassThroughHandingOverMessages);
