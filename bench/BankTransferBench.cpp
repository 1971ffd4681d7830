// Bank transfers with the editor open, against the virtual Pro 2 at DIN speed.
//
// 1. Receiving the four user banks (396 requests and dumps) through the editor's
//    "Receive All User Banks", the progress veil counting, against the same requests
//    and dumps over the same paced wires with nothing at either end but a reply to
//    each request: the wire time, measured in this run.
// 2. Sending one bank (99 program dumps) through the editor's "Transmit Program Bank",
//    against the same dumps pushed over the paced wire one after another, each after
//    the previous one arrived plus the synth's store pause.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

#include "BenchRatio.h"

#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "mainwindow/BankSendPlan.h"
#include "mainwindow/MainComp.h"
#include "support/MessagePump.h"
#include "support/VirtualSynthRig.h"

namespace
{
    constexpr int requestBytes = 7, dumpBytes = 1178;
    constexpr int userPrograms = 4 * MidiCntrState::programsPerBank;
    constexpr double dinBytesPerSecond = vantortest::VirtualMidiWire::dinBytesPerSecond;

    // Sends `count` packets over a DIN-paced wire, each once the previous one has
    // arrived and after a pause; with a reply wire, each packet is answered first.
    void runPacedExchange (int count, int firstBytes, int replyBytes, double pauseMs)
    {
        std::mutex lock;
        std::condition_variable changed;
        int done = 0;

        std::unique_ptr<vantortest::VirtualMidiWire> out, back;
        auto next = [&]
        {
            bool more;
            {
                const std::lock_guard<std::mutex> g (lock);
                more = ++done < count;
            }
            if (more)
            {
                if (pauseMs > 0)
                    juce::Thread::sleep ((int) pauseMs);
                out->push (vantortest::VirtualMidiWire::Packet ((size_t) firstBytes, 0x05));
            }
            changed.notify_all();
        };

        if (replyBytes > 0)
            back = std::make_unique<vantortest::VirtualMidiWire> ([&] (const auto&) { next(); });
        out = std::make_unique<vantortest::VirtualMidiWire> ([&] (const auto&)
        {
            if (back != nullptr)
                back->push (vantortest::VirtualMidiWire::Packet ((size_t) replyBytes, 0x11));
            else
                next();
        });
        out->setBytesPerSecond (dinBytesPerSecond);
        if (back != nullptr)
            back->setBytesPerSecond (dinBytesPerSecond);

        out->push (vantortest::VirtualMidiWire::Packet ((size_t) firstBytes, 0x05));
        {
            std::unique_lock<std::mutex> g (lock);
            changed.wait (g, [&] { return done >= count; });
        }
        out->shutdown();
        if (back != nullptr)
            back->shutdown();
    }

    struct EditorOnSynth
    {
        EditorOnSynth()
        {
            connected = rig.connect (processor.model);
            editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
            main = dynamic_cast<MainComp*> (editor->getContent());
            rig.settle();
            rig.synth.setDinSpeed (true);
        }

        vantortest::VirtualSynthRig rig;
        VantorAudioProcessor processor;
        std::unique_ptr<VantorAudioProcessorEditor> editor;
        MainComp* main = nullptr;
        bool connected = false;
    };
}

//==============================================================================
static void BM_Baseline_DinWireFourUserBanks (benchmark::State& state)
{
    for (auto _ : state)
        runPacedExchange (userPrograms, requestBytes, dumpBytes, 0.0);
    state.counters["wire_ms"] = userPrograms * (requestBytes + dumpBytes) * 1000.0 / dinBytesPerSecond;
}
BENCHMARK (BM_Baseline_DinWireFourUserBanks)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_ReceiveFourUserBanksEditorOpen (benchmark::State& state)
{
    EditorOnSynth e;
    if (! e.connected)
    {
        state.SkipWithError ("the virtual synth's ports did not open");
        return;
    }

    for (auto _ : state)
    {
        e.main->handleBankMidiMenuResult (200);
        vantortest::pumpUntil ([&] { return ! e.processor.model.transferRunning.load(); }, 600000);
    }

    if (e.main->progressVeil != nullptr)
        state.SkipWithError ("the veil did not close");
}
BENCHMARK (BM_ReceiveFourUserBanksEditorOpen)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
VANTOR_BENCH_RATIO (BM_ReceiveFourUserBanksEditorOpen, BM_Baseline_DinWireFourUserBanks);

//==============================================================================
static void BM_Baseline_DinWireOneBankWithStorePauses (benchmark::State& state)
{
    for (auto _ : state)
    {
        runPacedExchange (MidiCntrState::programsPerBank, dumpBytes, 0, BankSendPlan::storePauseMs);
        juce::Thread::sleep ((int) BankSendPlan::storePauseMs);   // the last dump's pause
    }
    state.counters["planned_ms"] = BankSendPlan (100, 0).totalMs();
}
BENCHMARK (BM_Baseline_DinWireOneBankWithStorePauses)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_SendOneBankEditorOpen (benchmark::State& state)
{
    EditorOnSynth e;
    if (! e.connected)
    {
        state.SkipWithError ("the virtual synth's ports did not open");
        return;
    }

    for (auto _ : state)
    {
        e.main->handleBankMidiMenuResult (101);
        vantortest::pumpUntil ([&] { return ! e.processor.model.transferRunning.load(); }, 600000);
    }
}
BENCHMARK (BM_SendOneBankEditorOpen)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
VANTOR_BENCH_RATIO (BM_SendOneBankEditorOpen, BM_Baseline_DinWireOneBankWithStorePauses);
