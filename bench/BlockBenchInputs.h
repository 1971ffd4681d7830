#pragma once

// One audio block as a host hands it over, shared by the block benchmarks of both builds
// and their common baseline: 512 samples of stereo, 16 host events (notes,
// controllers, pitch bend, pressure) and 500 messages waiting for the host.
#include <benchmark/benchmark.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "AllocationCounter.h"

namespace vantorbench
{
    constexpr int blockSize = 512;
    constexpr double blockSampleRate = 44100.0;
    constexpr int messagesForHost = 500;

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
            for (int i = 0; i < messagesForHost; ++i)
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

    inline void reportBlocks (benchmark::State& state, long allocations, long blocks)
    {
        state.counters["allocs_per_block"] = benchmark::Counter (blocks > 0 ? static_cast<double> (allocations) / static_cast<double> (blocks) : 0.0);
        state.counters["block_us_at_44k1"] = blockSize * 1.0e6 / blockSampleRate;
    }

    // The block benchmarks' loop, after one warm-up block (the host's MIDI buffer grows
    // once to hold the messages): before each block the host's events are written and
    // `arrive` puts the synth's messages where the processor takes them; the block runs
    // with its heap allocations on this thread counted; `afterBlock` follows it (the
    // transport moving on); every 256 blocks `drain` empties the queue for the interface,
    // untimed, as an open editor does now and then.
    template <typename Processor, typename Arrive, typename AfterBlock, typename Drain>
    void runBlocks (benchmark::State& state, Processor& processor, BlockInputs& in,
                    Arrive&& arrive, AfterBlock&& afterBlock, Drain&& drain)
    {
        const auto refill = [&] { in.writeHostEvents(); arrive(); };
        refill();
        processor.processBlock (in.audio, in.midi);
        afterBlock();

        long allocations = 0, blocks = 0;
        for (auto _ : state)
        {
            refill();
            const long before = allocationsCountedOnThisThread();
            {
                const CountAllocationsHere counting;
                processor.processBlock (in.audio, in.midi);
            }
            allocations += allocationsCountedOnThisThread() - before;
            ++blocks;
            afterBlock();
            benchmark::DoNotOptimize (in.midi.data.getRawDataPointer());

            if ((blocks & 255) == 0)
            {
                state.PauseTiming();
                drain();
                state.ResumeTiming();
            }
        }
        reportBlocks (state, allocations, blocks);
        state.counters["events_to_host"] = in.midi.getNumEvents();
    }
}
