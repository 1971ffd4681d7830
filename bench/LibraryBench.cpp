// The program library with 10,000 programs: reading the library file, staging 10,000
// programs (with copies among them) and appending them to a library of 10,000, and
// filtering by a category, each against a memcpy of the same bytes (the baseline).

#include <benchmark/benchmark.h>

#include "librarian/LibraryStore.h"
#include "BenchRatio.h"

#include <cstring>
#include <random>
#include <vector>

namespace
{
    // Each program takes 1024 bytes, so a library of 10,000 programs is 10,240,000 bytes, the size
    // every benchmark here copies, loads or filters.
    constexpr int programs = 10000;
    constexpr size_t libraryBytes = static_cast<size_t> (programs) * 1024;

    // Distinct programs with categories spread over 0..25; every fifth one of the
    // second set repeats a program staged before it.
    juce::MemoryBlock somePrograms (unsigned seed, bool withCopies)
    {
        // A fixed seed gives the same bytes on every run, so seed 1 always yields the same library
        // and seed 2 the same incoming set.
        std::mt19937 random (seed);
        juce::MemoryBlock block (libraryBytes);
        auto* bytes = static_cast<juce::uint8*> (block.getData());

        // Masking with 0x7f keeps every byte in 0..127.
        for (size_t i = 0; i < libraryBytes; ++i)
            bytes[i] = static_cast<juce::uint8> (random() & 0x7f);

        for (int k = 0; k < programs; ++k)
        {
            auto* p = bytes + static_cast<size_t> (k) * 1024;
            // Byte 377 of program k gets k % 26; program 30, for example, gets 4.
            p[377] = static_cast<juce::uint8> (k % 26);

            // Program k/2 always comes before k and is already final, so program 9 becomes a whole
            // copy of program 4, which is itself a copy of program 2. The copy also overwrites
            // byte 377, and 2,000 of the 10,000 programs end up repeating earlier ones.
            if (withCopies && k % 5 == 4)
                std::memcpy (p, bytes + static_cast<size_t> (k / 2) * 1024, 1024);
        }

        return block;
    }

    juce::File libraryFile()
    {
        // The static initialiser writes the file once per process, on first use. Later benchmarks
        // read that same file, whose contents match seed 1 without copies.
        static const juce::File file = []
        {
            auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vantor_bench_library.p_2l");
            LibraryStore store;
            store.entries = somePrograms (1, false);
            store.writeLibraryFile (f);
            return f;
        }();
        return file;
    }
}

static void Memcpy10kPrograms_Baseline (benchmark::State& state)
{
    const auto source = somePrograms (1, false);
    std::vector<juce::uint8> target (libraryBytes);
    for (auto _ : state)
    {
        std::memcpy (target.data(), source.getData(), libraryBytes);
        benchmark::DoNotOptimize (target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK (Memcpy10kPrograms_Baseline);

static void LoadLibrary10k (benchmark::State& state)
{
    const auto file = libraryFile();
    for (auto _ : state)
    {
        LibraryStore store;
        store.loadDefaultLibrary (file);
        store.filterByCategory (0);
        benchmark::DoNotOptimize (store.visibleIndex.data());
    }
}
BENCHMARK (LoadLibrary10k);
VANTOR_BENCH_RATIO (LoadLibrary10k, Memcpy10kPrograms_Baseline);

static void ImportDeduplicated10kInto10k (benchmark::State& state)
{
    LibraryStore store;
    store.entries = somePrograms (1, false);
    const auto incoming = somePrograms (2, true);

    for (auto _ : state)
    {
        store.addFromBytes (incoming, 0);
        store.commitPending (true);
        store.filterByCategory (0);
        benchmark::DoNotOptimize (store.visibleIndex.data());

        state.PauseTiming();
        // Cutting the entries back to their first 10,240,000 bytes, outside the timing, means each
        // iteration appends to the same 10,000 programs instead of a library that grows.
        store.entries.setSize (libraryBytes);
        state.ResumeTiming();
    }
}
BENCHMARK (ImportDeduplicated10kInto10k);
VANTOR_BENCH_RATIO (ImportDeduplicated10kInto10k, Memcpy10kPrograms_Baseline);

static void FilterByCategory10k (benchmark::State& state)
{
    LibraryStore store;
    store.entries = somePrograms (1, false);
    store.currentCategory = 3;
    for (auto _ : state)
    {
        store.filterByCategory (1);
        benchmark::DoNotOptimize (store.visibleIndex.data());
    }
}
BENCHMARK (FilterByCategory10k);
VANTOR_BENCH_RATIO (FilterByCategory10k, Memcpy10kPrograms_Baseline);
