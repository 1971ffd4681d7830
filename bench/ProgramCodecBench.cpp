// Packing a program into an edit-buffer dump and decoding it again, against copying
// 1 KB with memcpy (the baseline).

#include <benchmark/benchmark.h>

#include "core/programs/DSI_Program.h"
#include "core/programs/SysexProgramCodec.h"
#include "BenchRatio.h"

#include <cstring>
#include <random>

namespace
{
    juce::Array<juce::uint8> randomProgram()
    {
        // The fixed seed gives every run, and both benchmarks, the same 1024 bytes; each 32-bit
        // draw keeps only its low byte.
        std::mt19937 rng (1);
        juce::Array<juce::uint8> p;
        for (int i = 0; i < 1024; ++i)
            p.add (static_cast<juce::uint8> (rng()));
        return p;
    }
}

static void Memcpy1KB_Baseline (benchmark::State& state)
{
    const auto source = randomProgram();
    juce::uint8 target[1024];
    for (auto _ : state)
    {
        // Copies exactly sizeof (target), 1024 bytes, the same size as the random program.
        std::memcpy (target, source.begin(), sizeof (target));
        // DoNotOptimize and ClobberMemory together stop the compiler from dropping the copy as
        // unused.
        benchmark::DoNotOptimize (target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (Memcpy1KB_Baseline);

static void PackAndUnpackProgram (benchmark::State& state)
{
    DSI_Program program;
    program.data = randomProgram();
    juce::Array<juce::uint8> message;
    for (auto _ : state)
    {
        DSI_Program::toEditBufferDump (message, program.data);
        // Decoding starts editBufferDumpBody bytes into the message, past what comes before the
        // body, and reads packedSize bytes from there.
        program.unpackSysex (message.begin() + SysexProgramCodec::editBufferDumpBody, SysexProgramCodec::packedSize);
        benchmark::DoNotOptimize (program.data.getRawDataPointer());
        benchmark::ClobberMemory();
    }
}
BENCHMARK (PackAndUnpackProgram);
VANTOR_BENCH_RATIO (PackAndUnpackProgram, Memcpy1KB_Baseline);
