// The timed sender behind the production MIDI output: time order, whole blocks,
// long messages, clearing, stopping, and a full queue.
#include <gtest/gtest.h>

#include "core/midi/TimedMidiSender.h"
#include "support/MidiBuffers.h"
#include "support/ThreadStartFaults.h"
#include "support/VirtualPro2.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using vantortest::bufferOf;
using vantortest::hex;
using vantortest::MidiBytes;

namespace
{
    struct Recorder
    {
        struct Delivered { MidiBytes bytes; double atMs; };

        TimedMidiSender::Deliver deliver()
        {
            return [this] (const juce::MidiMessage& m)
            {
                const std::lock_guard<std::mutex> g (lock);
                delivered.push_back ({ MidiBytes (m.getRawData(), m.getRawData() + m.getRawDataSize()),
                                       juce::Time::getMillisecondCounterHiRes() });
            };
        }

        std::vector<Delivered> taken()
        {
            const std::lock_guard<std::mutex> g (lock);
            return delivered;
        }

        std::vector<MidiBytes> messages()
        {
            std::vector<MidiBytes> result;
            for (auto& d : taken())
                result.push_back (d.bytes);
            return result;
        }

        std::mutex lock;
        std::vector<Delivered> delivered;
    };

    bool waitIdle (const TimedMidiSender& s, int timeoutMs = vantortest::patientMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        while (! s.isIdle())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return true;
    }

    juce::MidiMessage cc (int number, int value) { return juce::MidiMessage::controllerEvent (1, number, value); }

    juce::MidiMessage sysex (int length, juce::uint8 fill)
    {
        std::vector<juce::uint8> bytes (static_cast<std::size_t> (length), fill);
        bytes.front() = 0xF0;
        bytes.back() = 0xF7;
        return juce::MidiMessage (bytes.data(), length);
    }

    double now() { return juce::Time::getMillisecondCounterHiRes(); }

    // Tests of order and wholeness must not lose messages to the late rule when the
    // machine is loaded and the sender's thread wakes late: a limit no run reaches.
    constexpr double patientLimitMs = 600000.0;
}

TEST (TimedMidiSender, DeliversInTimeOrderAndEqualTimesInQueueOrder)
{
    Recorder r;
    TimedMidiSender sender (r.deliver(), TimedMidiSender::defaultCapacity, patientLimitMs);
    sender.start();

    // Queued before the thread looks: later blocks may hold earlier events.
    const double t = now() + 30.0;
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 1), 0 }, { cc (1, 4), 441 } }), t, 44100.0));   // t, t + 10
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (2, 2), 0 }, { cc (2, 3), 0 } }), t + 5.0, 1000.0));
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (3, 0), 0 } }), t - 5.0, 1000.0));
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (4, 5), 0 } }), t + 10.0, 1000.0));
    ASSERT_TRUE (waitIdle (sender));

    EXPECT_EQ (hex (r.messages()), "B0 03 00, B0 01 01, B0 02 02, B0 02 03, B0 01 04, B0 04 05");

    // Nothing went out before it was due (a little slack for the counter's rounding).
    const double due[] = { t - 5.0, t, t + 5.0, t + 5.0, t + 10.0, t + 10.0 };
    const auto delivered = r.taken();
    ASSERT_EQ (delivered.size(), 6u);
    for (std::size_t i = 0; i < delivered.size(); ++i)
        EXPECT_GE (delivered[i].atMs, due[i] - 0.5) << i;
}

TEST (TimedMidiSender, LongMessagesGoWholeAndInOrder)
{
    Recorder r;
    TimedMidiSender sender (r.deliver(), TimedMidiSender::defaultCapacity, patientLimitMs);
    sender.start();

    const double t = now();
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 1), 0 }, { sysex (1178, 0x11), 0 }, { cc (1, 2), 0 },
                                                { sysex (17, 0x22), 0 }, { sysex (7, 0x33), 0 } }), t, 1000.0));
    ASSERT_TRUE (waitIdle (sender));

    const auto m = r.messages();
    ASSERT_EQ (m.size(), 5u);
    EXPECT_EQ (hex (m[0]), "B0 01 01");
    EXPECT_EQ (m[1].size(), 1178u);
    EXPECT_EQ (m[1][1], 0x11);
    EXPECT_EQ (hex (m[2]), "B0 01 02");
    EXPECT_EQ (m[3].size(), 17u);
    EXPECT_EQ (m[3][1], 0x22);
    EXPECT_EQ (hex (m[4]), "F0 33 33 33 33 33 F7");
}

TEST (TimedMidiSender, ClearStopAndRestart)
{
    Recorder r;
    TimedMidiSender sender (r.deliver(), TimedMidiSender::defaultCapacity, patientLimitMs);
    sender.start();

    // Cleared before their time (a minute away, however slowly the test runs): never sent.
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 1), 0 } }), now() + 60000.0, 1000.0));
    sender.clearPending();
    EXPECT_TRUE (sender.isIdle());

    // Stopping discards what waits; what is queued while stopped goes out on restart.
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 2), 0 } }), now() + 60000.0, 1000.0));
    EXPECT_TRUE (sender.stop());
    EXPECT_FALSE (sender.isRunning());
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 3), 0 } }), now(), 1000.0));
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_TRUE (r.messages().empty());

    // While stopped, a caller may send directly.
    sender.sendNow (cc (1, 9));
    sender.start();
    ASSERT_TRUE (waitIdle (sender));
    EXPECT_EQ (hex (r.messages()), "B0 01 09, B0 01 03");
}

// A sending thread that cannot be made (no memory, no thread left) ends nothing: the
// start says so and throws nothing, the sender stays stopped while sendNow still
// delivers and what was queued waits, and a later start, once threads can be made,
// sends it.
TEST (TimedMidiSender, AThreadThatCannotStartIsToldAndALaterStartSends)
{
    using vantortest::FailingThreadStarts;

    for (const auto failure : { FailingThreadStarts::noMemory, FailingThreadStarts::noThread })
    {
        SCOPED_TRACE (failure == FailingThreadStarts::noMemory ? "no memory" : "no thread");
        Recorder r;
        TimedMidiSender sender (r.deliver(), TimedMidiSender::defaultCapacity, patientLimitMs);
        ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 3), 0 } }), now(), 1000.0));
        {
            const FailingThreadStarts noThreads (0, failure);
            bool started = true;
            EXPECT_NO_THROW (started = sender.start());
            EXPECT_FALSE (started);
            EXPECT_FALSE (sender.isRunning());

            sender.sendNow (cc (1, 9));
            EXPECT_EQ (hex (r.messages()), "B0 01 09");
            EXPECT_FALSE (sender.isIdle());
        }

        EXPECT_TRUE (sender.start());
        EXPECT_TRUE (sender.isRunning());
        ASSERT_TRUE (waitIdle (sender));
        EXPECT_EQ (hex (r.messages()), "B0 01 09, B0 01 03");
    }
}

TEST (TimedMidiSender, MessagesFarPastTheirTimeAreDropped)
{
    // A limit wide enough that no slow wake-up of the thread can push the message
    // that is only a little late past it.
    Recorder r;
    TimedMidiSender sender (r.deliver(), TimedMidiSender::defaultCapacity, 20000.0);
    sender.start();
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 1), 0 } }), now() - 60000.0, 1000.0));
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 2), 0 } }), now() - 50.0, 1000.0));
    ASSERT_TRUE (waitIdle (sender));
    EXPECT_EQ (hex (r.messages()), "B0 01 02");
}

TEST (TimedMidiSender, AFullQueueRefusesTheWholeBlock)
{
    Recorder r;
    TimedMidiSender sender (r.deliver(), 8, patientLimitMs);   // not started: nothing is taken out
    const double t = now();
    ASSERT_TRUE (sender.queueBlock (bufferOf ({ { cc (1, 1), 0 }, { cc (1, 2), 0 }, { cc (1, 3), 0 },
                                                { cc (1, 4), 0 }, { cc (1, 5), 0 }, { cc (1, 6), 0 } }), t, 1000.0));
    EXPECT_FALSE (sender.queueBlock (bufferOf ({ { cc (2, 1), 0 }, { cc (2, 2), 0 }, { cc (2, 3), 0 } }), t, 1000.0));
    EXPECT_FALSE (sender.queueBlock (bufferOf ({ { sysex (40, 1), 0 }, { cc (2, 2), 0 }, { cc (2, 3), 0 } }), t, 1000.0));
    EXPECT_TRUE (sender.queueBlock (bufferOf ({ { cc (3, 1), 0 }, { sysex (40, 2), 0 } }), t, 1000.0));
    EXPECT_FALSE (sender.queueBlock (bufferOf ({ { cc (1, 1), 0 } }), t, 0.0));

    sender.start();
    ASSERT_TRUE (waitIdle (sender));
    const auto m = r.messages();
    ASSERT_EQ (m.size(), 8u);
    EXPECT_EQ (hex (m[6]), "B0 03 01");
    EXPECT_EQ (m[7].size(), 40u);
    EXPECT_EQ (m[7][1], 2);   // the refused block's SysEx was not left behind
}

TEST (TimedMidiSender, BlocksFromManyThreadsAreNeverInterleaved)
{
    Recorder r;
    TimedMidiSender sender (r.deliver(), 1024, patientLimitMs);
    sender.start();

    constexpr int threads = 4, blocksPerThread = 500;
    std::atomic<int> refused { 0 };
    std::vector<std::thread> producers;
    for (int p = 0; p < threads; ++p)
    {
        producers.emplace_back ([&, p]
        {
            for (int b = 0; b < blocksPerThread; ++b)
            {
                // Three controllers that belong together, all due at the same time.
                const auto block = bufferOf ({ { cc (20 + p, b & 0x7F), 0 }, { cc (20 + p, (b >> 7) & 0x7F), 0 },
                                              { cc (20 + p, 127), 0 } });
                while (! sender.queueBlock (block, now(), 1000.0))
                {
                    ++refused;
                    std::this_thread::yield();
                }
            }
        });
    }
    for (auto& th : producers)
        th.join();
    ASSERT_TRUE (waitIdle (sender));

    const auto m = r.messages();
    ASSERT_EQ (m.size(), static_cast<std::size_t> (threads * blocksPerThread * 3));
    std::vector<int> nextBlock (threads, 0);
    for (std::size_t i = 0; i < m.size(); i += 3)
    {
        const int p = m[i][1] - 20;
        ASSERT_TRUE (p >= 0 && p < threads);
        EXPECT_EQ (m[i + 1][1], m[i][1]) << i;
        EXPECT_EQ (m[i + 2][1], m[i][1]) << i;
        EXPECT_EQ (m[i + 2][2], 127) << i;
        const int b = nextBlock[static_cast<std::size_t> (p)]++;
        EXPECT_EQ (m[i][2], b & 0x7F) << i;
        EXPECT_EQ (m[i + 1][2], (b >> 7) & 0x7F) << i;
    }
}
