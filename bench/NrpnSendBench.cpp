// The NRPN send path of a parameter edit: MidiCntrState::sendParameter down to the
// output port, against a bare juce::MidiBuffer build of the same four controllers.
// The wire time of those controllers at DIN speed (12 bytes at 3,125 bytes/s) is
// reported alongside as "wire_ns".
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "core/model/MidiCntrState.h"

namespace
{
    constexpr double dinWireNsForFourControllers = 12.0 / 3125.0 * 1.0e9;

    struct Rig
    {
        Rig()
        {
            MidiBackend::install (backend);
            model = std::make_unique<MidiCntrState>();
            MidiBackend::install (nullptr);
            model->nrpnOfParameter.clearQuick();
            for (int p = 0; p < 1024; ++p)
                model->nrpnOfParameter.add (static_cast<juce::int16> (p));
            model->openDeviceByName (false, "Counter");
        }

        std::shared_ptr<vantorbench::CountingBackend> backend = std::make_shared<vantorbench::CountingBackend>();
        std::unique_ptr<MidiCntrState> model;
    };

    void finish (benchmark::State& state, long events)
    {
        state.counters["events_per_send"] = benchmark::Counter (static_cast<double> (events) / static_cast<double> (state.iterations()));
        state.counters["wire_ns"] = dinWireNsForFourControllers;
    }
}

// Baseline: the four controllers built into a MidiBuffer, nothing else.
static void BM_Baseline_BareMidiBufferFourControllers (benchmark::State& state)
{
    juce::MidiBuffer buffer;
    buffer.ensureSize (64);
    int value = 0;
    for (auto _ : state)
    {
        buffer.clear();
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 99, 4), 0);
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 98, 88), 0);
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 6, (value >> 7) & 0x7F), 0);
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 38, value & 0x7F), 0);
        benchmark::DoNotOptimize (buffer.data.getRawDataPointer());
        value = (value + 1) & 0x3FFF;
    }
    finish (state, 4 * static_cast<long> (state.iterations()));
}
BENCHMARK (BM_Baseline_BareMidiBufferFourControllers);

// Alternating parameters: every send is the whole NRPN.
static void BM_SendParameter_Whole (benchmark::State& state)
{
    Rig rig;
    int n = 0;
    for (auto _ : state)
    {
        rig.model->sendParameter (600 + (n & 1), n & 0xFF, 0, 0.0);
        ++n;
    }
    finish (state, rig.backend->events.load());
}
BENCHMARK (BM_SendParameter_Whole);

// One parameter dragged: the running state leaves CC 38 alone.
static void BM_SendParameter_Running (benchmark::State& state)
{
    Rig rig;
    int n = 0;
    for (auto _ : state)
    {
        rig.model->sendParameter (600, n & 0x7F, 0, 0.0);
        ++n;
    }
    finish (state, rig.backend->events.load());
}
BENCHMARK (BM_SendParameter_Running);

// Host automation on the audio thread: delayed, sample-rate form, no waiting on the guard.
static void BM_SendParameter_AudioThreadDelayed (benchmark::State& state)
{
    Rig rig;
    const MIDI_PORTS_Control::RealtimeScope realtime;
    int n = 0;
    for (auto _ : state)
    {
        rig.model->sendParameter (600 + (n & 1), n & 0xFF, 5, 48000.0);
        ++n;
    }
    finish (state, rig.backend->events.load());
}
BENCHMARK (BM_SendParameter_AudioThreadDelayed);
