// The three threads that touch the model, all at once: the synth's MIDI input (knob
// moves, program buttons, dumps), the host's audio thread (blocks with notes, bank
// select and program change, parameter automation) and the message thread (change
// messages, state saved and restored, programs selected, values read). Run under
// ThreadSanitizer as well (vantor_tsan_tests), where any unsynchronised access fails.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "controls/ParDes.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

namespace
{
    juce::MemoryBlock bankOf (VantorAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    // The 99 slots of a bank chunk.
    juce::MemoryBlock slotsOf (const juce::MemoryBlock& chunk)
    {
        return { static_cast<const char*> (chunk.getData()) + 24, 99 * 1024 };
    }
}

// A host reads values on its own threads while the synth's dumps replace the edit
// buffer: each read is one program's value or the other's. The reads take the model's
// lock, which the ThreadSanitizer build checks (unlocked, they raced with the writer).
TEST (Concurrency, HostReadsValuesWhileDumpsReplaceTheEditBuffer)
{
    vantortest::TestHome home;
    vantortest::VirtualSynthRig rig;
    VantorAudioProcessor p;
    ASSERT_TRUE (rig.connect (p.model));

    const int cutoff = p.model.paramName.indexOf ("Cutoff");   // 0..164
    ASSERT_GE (cutoff, 0);
    const int hostIndex = p.model.paramHostIndex[cutoff];
    auto a = vantortest::VirtualPro2::defaultProgram (0, 0), b = a;
    a[(size_t) cutoff] = 20;
    b[(size_t) cutoff] = 140;
    rig.synth.setEditBuffer (a);
    rig.synth.sendEditBufferDump();
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 }, odd { 0 };
    std::thread synth ([&]
    {
        // A loaded machine may not run the host's thread before every dump has gone,
        // so the dumps start once the host is reading.
        vantortest::waitUntil ([&] { return reads > 0; });

        for (int i = 1; i <= 300; ++i)
        {
            rig.synth.setEditBuffer (i % 2 == 0 ? a : b);
            rig.synth.sendEditBufferDump();
        }
        rig.synth.waitUntilIdle();
        done = true;
    });

    // The host's thread reads while this, the message thread, goes on with its work.
    const auto max = static_cast<float> (p.model.paramMax[cutoff]);
    std::thread host ([&]
    {
        while (! done)
        {
            const auto v = p.getParameter (hostIndex);
            odd += (v != 20.0f / max && v != 140.0f / max) ? 1 : 0;
            ++reads;
        }
    });
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return done.load(); }));
    synth.join();
    host.join();
    EXPECT_GT (reads.load(), 0);
    EXPECT_EQ (odd.load(), 0);
    EXPECT_EQ (p.getParameterText (hostIndex), ParDes::valueText (p.model.paramDisplayType[cutoff], 20));
}

TEST (Concurrency, MidiInputAudioThreadAndMessageThreadAtOnce)
{
    vantortest::TestHome home;
    vantortest::VirtualSynthRig rig;
    VantorAudioProcessor p;
    vantortest::HostRecorder host (p);

    rig.synth.setNrpnMap ([&p] (int n)
    {
        const int param = p.model.parameterOfNrpn[n];
        return (param == 0 && n != 0) ? -1 : param;
    });
    ASSERT_TRUE (rig.connect (p.model));
    p.model.thruInToHost = true;
    p.model.programChangeToHost = true;
    p.model.clockOn = true;
    p.prepareToPlay (48000.0, 256);

    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 }, synthRounds { 0 };

    std::thread synth ([&]
    {
        for (int i = 0; ! done; ++i)
        {
            rig.synth.moveKnob ((i * 37) % 400, (i * 13) % 128);
            if (i % 25 == 0)
                rig.synth.selectOnPanel (i % 8, (i / 25) % 99);
            if (i % 40 == 10)
                rig.synth.sendEditBufferDump();
            if (i % 40 == 30)
                rig.synth.sendProgramDump (i % 4, i % 99);
            rig.synth.emit ({ 0x90, static_cast<std::uint8_t> (36 + i % 48), 100 });
            rig.synth.emit ({ 0x80, static_cast<std::uint8_t> (36 + i % 48), 0 });
            ++synthRounds;
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int i = 0; ! done; ++i)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i % 12, (juce::uint8) 90), 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, 60 + i % 12), 200);
            if (i % 50 == 0)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 32, i / 50 % 8), 10);
            if (i % 50 == 1)
                midi.addEvent (juce::MidiMessage::programChange (1, i % 99), 20);
            p.processBlock (buffer, midi);

            // Automation arrives between blocks, on the same thread.
            p.setParameter (i % 873, static_cast<float> (i % 100) / 99.0f);
            p.setParameter (874 + i % 5, static_cast<float> (i % 7) / 6.0f);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    // The message thread: what a host and the interface do meanwhile, until each of the
    // three threads has done its share of rounds alongside the others (on a loaded
    // machine that takes longer; the bound only ends a run that makes no progress).
    constexpr int enoughBlocks = 2000, enoughSynthRounds = 2000, enoughMessageRounds = 1000;
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (vantortest::patientMs);
    int messageRounds = 0;
    for (; (blocks < enoughBlocks || synthRounds < enoughSynthRounds || messageRounds < enoughMessageRounds)
               && juce::Time::getMillisecondCounter() < end; ++messageRounds)
    {
        const int i = messageRounds;
        vantortest::dispatchPendingMessages();
        p.model.takeStateCodes();

        const auto saved = bankOf (p);
        p.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        juce::MemoryBlock program;
        p.getCurrentProgramStateInformation (program);
        p.setCurrentProgramStateInformation (program.getData(), static_cast<int> (program.getSize()));

        p.setCurrentProgram (i % 99);
        for (int h = 0; h < 879; h += 7)
        {
            p.getParameter (h);
            p.getParameterText (h);
        }
        p.getProgramName (i % 99);
        host.take();
    }

    done = true;
    synth.join();
    audio.join();
    ASSERT_TRUE (rig.settle());

    EXPECT_GE (blocks.load(), enoughBlocks);
    EXPECT_GE (synthRounds.load(), enoughSynthRounds);
    EXPECT_GE (messageRounds, enoughMessageRounds);
    EXPECT_EQ (rig.backend->violations(), 0);
    EXPECT_EQ (p.model.programBank->editBuffer.size(), 1024);

    // Once the threads are gone, what is saved is what a second instance restores.
    const auto saved = bankOf (p);
    VantorAudioProcessor second;
    second.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_TRUE (slotsOf (bankOf (second)) == slotsOf (saved));
    EXPECT_TRUE (slotsOf (bankOf (p)) == slotsOf (saved));
}

// Two threads select programs at once while a host reads the program number: every
// read is one selection or the other, never one's bank with the other's program.
TEST (Concurrency, SelectionsOnTwoThreadsNeverMixBankAndProgram)
{
    vantortest::TestHome home;
    VantorAudioProcessor p;
    constexpr int programNumberIndex = 873;   // host value global / 791: 0 or 1 here

    std::atomic<bool> done { false };
    std::atomic<int> mixed { 0 };
    auto select = [&] (int global)
    {
        for (int i = 0; i < 20000; ++i)
            p.model.selectProgram (global, false, false);
    };

    std::thread reader ([&]
    {
        while (! done.load())
        {
            const float v = p.getParameter (programNumberIndex);
            if (v != 0.0f && v != 1.0f)
                ++mixed;
        }
    });
    std::thread first (select, 0), last (select, 791);
    first.join();
    last.join();
    done = true;
    reader.join();

    EXPECT_EQ (mixed.load(), 0);
    const float final = p.getParameter (programNumberIndex);
    EXPECT_TRUE (final == 0.0f || final == 1.0f) << final;
}
