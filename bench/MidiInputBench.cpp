// The MIDI input side of a bank receive.
//
// 1. One user bank received from the virtual Pro 2 at DIN speed (3,125 bytes/s both
//    ways), against the same 99 requests and 99 dumps sent over the same paced wires
//    with nothing at either end but a reply to each request: the wire time of the
//    bank's bytes, measured in this run. "wire_ms" gives the bare arithmetic,
//    99 x (7 + 1178) bytes at 3,125 bytes/s.
// 2. The CPU time of the model's handling of one dump during a receive (decode, store,
//    progress code, next request), against the framework's own copy of the message
//    before our callback sees it. "dump_wire_ns" is the dump's time on the wire.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "BenchRatio.h"
#include "BenchSupport.h"

#include "core/midi/MidiBackend.h"
#include "core/model/MidiCntrState.h"
#include "support/VirtualSynthRig.h"

namespace
{
    constexpr int programsPerBank = MidiCntrState::programsPerBank;
    constexpr int requestBytes = 7, dumpBytes = 1178;
    constexpr double dinBytesPerSecond = vantortest::VirtualMidiWire::dinBytesPerSecond;
    constexpr double bankWireMs = programsPerBank * (requestBytes + dumpBytes) * 1000.0 / dinBytesPerSecond;
    constexpr double dumpWireNs = dumpBytes * 1.0e9 / dinBytesPerSecond;

    vantortest::MidiBytes programDump (int bank, int program)
    {
        vantortest::MidiBytes m { 0xF0, 0x01, 0x2C, 0x02, static_cast<std::uint8_t> (bank), static_cast<std::uint8_t> (program) };
        const auto packed = vantortest::pro2::pack (vantortest::VirtualPro2::defaultProgram (bank, program));
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (0xF7);
        return m;
    }

    // Counts what the model posts and wakes a waiter once a number of posts arrived.
    struct PostCounter : MidiCntrStateListener
    {
        void midiCntrStateChanged (MidiCntrState*) override
        {
            {
                const std::lock_guard<std::mutex> g (lock);
                ++posts;
            }
            changed.notify_all();
        }

        void waitFor (int count)
        {
            std::unique_lock<std::mutex> g (lock);
            changed.wait (g, [&] { return posts >= count; });
        }

        std::mutex lock;
        std::condition_variable changed;
        int posts = 0;
    };

    // An output that takes whatever it is handed and does nothing with it.
    class NullOutput final : public MidiOutputPort
    {
    public:
        void sendMessageNow (const juce::MidiMessage&) override {}
        bool sendBlockOfMessages (const juce::MidiBuffer&, double, double) override { return true; }
        void clearAllPendingMessages() override {}
        bool startBackgroundThread() override { return true; }
        void stopBackgroundThread() override {}
    };
}

//==============================================================================
static void BM_Baseline_DinWireOneBank (benchmark::State& state)
{
    const vantortest::VirtualMidiWire::Packet request (requestBytes, 0x05);
    const vantortest::VirtualMidiWire::Packet dump (dumpBytes, 0x11);

    for (auto _ : state)
    {
        std::mutex lock;
        std::condition_variable changed;
        int replies = 0;

        std::unique_ptr<vantortest::VirtualMidiWire> toSynth, fromSynth;
        fromSynth = std::make_unique<vantortest::VirtualMidiWire> ([&] (const auto&)
        {
            bool more;
            {
                const std::lock_guard<std::mutex> g (lock);
                more = ++replies < programsPerBank;
            }
            if (more)
                toSynth->push (request);
            changed.notify_all();
        });
        toSynth = std::make_unique<vantortest::VirtualMidiWire> ([&] (const auto&) { fromSynth->push (dump); });
        toSynth->setBytesPerSecond (dinBytesPerSecond);
        fromSynth->setBytesPerSecond (dinBytesPerSecond);

        toSynth->push (request);
        {
            std::unique_lock<std::mutex> g (lock);
            changed.wait (g, [&] { return replies >= programsPerBank; });
        }
        toSynth->shutdown();
        fromSynth->shutdown();
    }
    state.counters["wire_ms"] = bankWireMs;
}
BENCHMARK (BM_Baseline_DinWireOneBank)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_ReceiveOneBankAtDinSpeed (benchmark::State& state)
{
    vantortest::VirtualSynthRig rig;
    MidiCntrState model;
    if (! rig.connect (model))
    {
        state.SkipWithError ("the virtual synth's ports did not open");
        return;
    }
    rig.synth.setDinSpeed (true);

    for (auto _ : state)
    {
        PostCounter counter;
        model.addMidiCntrStateListener (&counter);
        model.transferRunning = true;
        model.transferReceiving = true;
        model.transferKind = 0;
        model.transferBank = 1;
        model.sendDumpRequest (5, 1, 0);
        counter.waitFor (programsPerBank + 2);   // 99 programs, bank changed, finished
        model.removeMidiCntrStateListener (&counter);
    }

    for (int p = 0; p < programsPerBank; ++p)
    {
        const auto expected = rig.synth.program (1, p);
        const juce::ScopedLock sl (model.lock);
        if (std::memcmp (model.banks[1]->slots.begin() + p * 1024, expected.data(), 1024) != 0)
            state.SkipWithError ("the received bank differs from the synth's");
    }
    model.takeStateCodes();
    state.counters["wire_ms"] = bankWireMs;
}
BENCHMARK (BM_ReceiveOneBankAtDinSpeed)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
VANTOR_BENCH_RATIO (BM_ReceiveOneBankAtDinSpeed, BM_Baseline_DinWireOneBank);

//==============================================================================
static void BM_Baseline_FrameworkCopiesADump (benchmark::State& state)
{
    const auto dump = programDump (1, 5);
    for (auto _ : state)
    {
        juce::MidiMessage message (dump.data(), static_cast<int> (dump.size()), 0.0);
        benchmark::DoNotOptimize (message.getRawData());
    }
    state.counters["dump_wire_ns"] = dumpWireNs;
}
BENCHMARK (BM_Baseline_FrameworkCopiesADump)->Unit (benchmark::kNanosecond);

static void BM_HandleDumpDuringAReceive (benchmark::State& state)
{
    auto backend = std::make_shared<vantorbench::OneOutputBackend> ("Null", [] { return std::make_unique<NullOutput>(); });
    MidiBackend::install (backend);
    MidiCntrState model;
    MidiBackend::install (nullptr);
    model.openDeviceByName (false, "Null");

    model.transferRunning = true;
    model.transferReceiving = true;
    model.transferKind = 0;

    const auto dump = programDump (1, 5);
    const juce::MidiMessage message (dump.data(), static_cast<int> (dump.size()), 0.0);
    std::int64_t n = 0;
    for (auto _ : state)
    {
        model.handleIncomingMidiMessage (nullptr, message);
        if ((++n & 1023) == 0)
        {
            state.PauseTiming();
            model.takeStateCodes();
            state.ResumeTiming();
        }
    }
    state.counters["dump_wire_ns"] = dumpWireNs;
}
BENCHMARK (BM_HandleDumpDuringAReceive)->Unit (benchmark::kNanosecond);
VANTOR_BENCH_RATIO (BM_HandleDumpDuringAReceive, BM_Baseline_FrameworkCopiesADump);
