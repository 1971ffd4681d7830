#include "StressRun.h"
#include "HostReport.h"
#include "HostState.h"
#include "InstanceReport.h"
#include "support/MessagePump.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace hostreport;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    constexpr int numPluginParameters = 879;   // the plug-in's own; bypass and program follow

    // What each round must have done before it ends.
    constexpr int minStateTrips = 3, minBlocks = 60, minAutomation = 300;
    constexpr juce::uint32 roundTimeoutMs = 60000;

    using Instance = std::unique_ptr<juce::AudioPluginInstance>;

    struct Counters
    {
        std::atomic<int> blocks { 0 }, automation { 0 }, stateTrips { 0 };
        std::atomic<int> stateMismatches { 0 }, audioFaults { 0 };
        std::atomic<int> editorsOpened { 0 };
    };

    // The audio thread: one block at a time through each instance, with host notes, a
    // controller and now and then bank select and program change. Blocks run as fast as
    // they can, but the program changes come at most ten times a second, as a player or
    // a sequence sends them: each one makes an open editor redraw every control, and at
    // thousands a second the message thread would do nothing else.
    void processBlocks (std::array<juce::AudioPluginInstance*, 2> instances, const std::atomic<bool>& stop, Counters& counters)
    {
        juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
        juce::MidiBuffer midi;
        constexpr juce::uint32 programChangeMs = 100;
        auto lastProgramChange = juce::Time::getMillisecondCounter();
        int programChanges = 0;

        for (int n = 0; ! stop; ++n)
        {
            const auto now = juce::Time::getMillisecondCounter();
            const bool changeProgram = n == 0 || now - lastProgramChange >= programChangeMs;
            if (changeProgram)
            {
                lastProgramChange = now;
                ++programChanges;
            }

            for (auto* plugin : instances)
            {
                const int ins = plugin->getTotalNumInputChannels();
                const int outs = plugin->getTotalNumOutputChannels();
                for (int ch = 0; ch < 2; ++ch)
                    for (int s = 0; s < blockSize; ++s)
                        input.setSample (ch, s, 0.25f * std::sin (0.03f * (float) (n % 1024 * blockSize + s) + (float) ch));
                buffer.makeCopyOf (input, true);

                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + n % 24, (juce::uint8) 100), 0);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, n % 128), 64);
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + n % 24), blockSize - 1);
                if (changeProgram)
                {
                    midi.addEvent (juce::MidiMessage::controllerEvent (1, 32, programChanges % 8), 10);
                    midi.addEvent (juce::MidiMessage::programChange (1, programChanges * 50 % 99), 11);
                }

                plugin->processBlock (buffer, midi);

                bool passed = true;
                for (int ch = 0; ch < juce::jmin (ins, outs, 2); ++ch)
                    for (int s = 0; s < blockSize; ++s)
                        passed = passed && buffer.getSample (ch, s) == input.getSample (ch, s);
                if (! passed)
                    ++counters.audioFaults;
                ++counters.blocks;
            }
        }
    }

    // The plug-in's own parameters of one instance, taken on the message thread before
    // the round's threads start, as a host holds its parameter objects.
    using Lanes = std::vector<juce::AudioProcessorParameter*>;

    Lanes lanesOf (juce::AudioPluginInstance& plugin)
    {
        const auto& params = plugin.getParameters();
        return Lanes (params.begin(), params.begin() + juce::jmin (numPluginParameters, params.size()));
    }

    // The automation thread: values of the plug-in's own parameters (the program number
    // among them), as a host plays back automation lanes. The lane and value step on
    // by a prime each pass, wrapping, so a long round (an editor slow to open) never
    // runs a counter past its range.
    void automate (std::array<Lanes, 2> lanes, const std::atomic<bool>& stop, Counters& counters)
    {
        size_t lane = 0;
        int value = 0;
        for (int n = 0; ! stop; n = (n + 1) % 8)
        {
            for (const auto& params : lanes)
            {
                if (params.empty())
                    continue;
                params[lane % params.size()]->setValue (static_cast<float> (value) / 100.0f);
                ++counters.automation;
            }
            lane = (lane + 7919) % (size_t) numPluginParameters;
            value = (value + 37) % 101;
            if (n == 0)
                std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    // Delivers messages one at a time for about the given time (at least one pass). An
    // open editor repainting what the other threads keep changing can keep the queue
    // from ever running empty, so this never waits for an empty queue.
    void deliverMessagesFor (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        do
        {
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        } while (juce::Time::getMillisecondCounter() < end);
    }

    // The state thread: the older instance's state, restored into the newer one, must
    // save back with the same slots.
    void carryState (juce::AudioPluginInstance& from, juce::AudioPluginInstance& to, const std::atomic<bool>& stop, Counters& counters)
    {
        while (! stop)
        {
            juce::MemoryBlock saved, again;
            from.getStateInformation (saved);
            to.setStateInformation (saved.getData(), (int) saved.getSize());
            to.getStateInformation (again);

            const auto slots = hoststate::slotsOf (saved);
            if (slots.isEmpty() || slots != hoststate::slotsOf (again))
                ++counters.stateMismatches;
            ++counters.stateTrips;
        }
    }

    // A new instance as a host inserts one: made, prepared, and its state taken once
    // (hosts keep it for undo). A fresh instance stores its edit buffer into slot 0 on
    // that first save, so what is restored later is not overwritten by it.
    Instance insert (InstanceReport& host, const juce::PluginDescription& description)
    {
        auto plugin = host.create (description);
        if (plugin != nullptr)
        {
            plugin->prepareToPlay (sampleRate, blockSize);
            juce::MemoryBlock snapshot;
            plugin->getStateInformation (snapshot);
        }
        return plugin;
    }

    void remove (Instance& plugin)
    {
        plugin->releaseResources();
        plugin.reset();
    }

    // Runs the three threads over both instances until each has done its share, with
    // the message thread delivering meanwhile. False when the round stalls.
    bool runRound (juce::AudioPluginInstance& older, juce::AudioPluginInstance& newer, Counters& total, bool withEditor)
    {
        Counters round;
        std::atomic<bool> stop { false };
        std::atomic<int> running { 3 };
        const std::array<juce::AudioPluginInstance*, 2> both { &older, &newer };

        std::thread audio ([&] { processBlocks (both, stop, round); --running; });
        std::thread automation ([&, lanes = std::array<Lanes, 2> { lanesOf (older), lanesOf (newer) }]
                                { automate (lanes, stop, round); --running; });
        std::thread state ([&] { carryState (older, newer, stop, round); --running; });

        const auto deadline = juce::Time::getMillisecondCounter() + roundTimeoutMs;
        auto stalled = [&] { return juce::Time::getMillisecondCounter() > deadline; };

        // With a display, the newer instance's editor opens while the threads run and
        // closes before they stop, as a user opens and closes the window mid-playback.
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        if (withEditor)
        {
            editor.reset (newer.createEditorIfNeeded());
            if (editor != nullptr)
            {
                editor->addToDesktop (0);
                editor->setVisible (true);
                ++total.editorsOpened;
            }
        }

        while (! (round.stateTrips >= minStateTrips && round.blocks >= minBlocks && round.automation >= minAutomation) && ! stalled())
            deliverMessagesFor (0);

        if (editor != nullptr)
        {
            deliverMessagesFor (20);
            editor.reset();
        }
        stop = true;

        // The state thread may be waiting for the message thread's lock: keep delivering.
        while (running > 0 && ! stalled())
            deliverMessagesFor (0);

        if (running > 0)
        {
            error ("a round stalled for " + juce::String (roundTimeoutMs / 1000) + " s: blocks "
                   + juce::String (round.blocks.load()) + ", automation " + juce::String (round.automation.load())
                   + ", state trips " + juce::String (round.stateTrips.load()));
            std::cout.flush();
            std::_Exit (3);   // the threads cannot be joined
        }

        audio.join();
        automation.join();
        state.join();

        total.blocks += round.blocks.load();
        total.automation += round.automation.load();
        total.stateTrips += round.stateTrips.load();
        total.stateMismatches += round.stateMismatches.load();
        total.audioFaults += round.audioFaults.load();
        return true;
    }
}

bool runStress (InstanceReport& host, const juce::PluginDescription& description, int rounds, bool withEditor)
{
    int created = 0, destroyed = 0;
    Counters total;

    auto older = insert (host, description);
    if (older == nullptr)
        return false;
    ++created;

    // The project: the first instance's state with other programs in its slots (the
    // slots in reverse order), restored into it as a host opens a project.
    juce::MemoryBlock fresh;
    older->getStateInformation (fresh);
    const auto freshSlots = hoststate::slotsOf (fresh);
    if (freshSlots.isEmpty())
    {
        error ("the plug-in's state holds no slots");
        return false;
    }
    const auto projectSlots = hoststate::reversedSlots (freshSlots);
    const auto project = hoststate::withSlots (fresh, projectSlots);
    older->setStateInformation (project.getData(), (int) project.getSize());

    for (int r = 0; r < rounds; ++r)
    {
        auto newer = insert (host, description);
        if (newer == nullptr)
            break;
        ++created;

        runRound (*older, *newer, total, withEditor);

        remove (older);
        ++destroyed;
        older = std::move (newer);
    }

    juce::MemoryBlock last;
    older->getStateInformation (last);
    const bool projectKept = hoststate::slotsOf (last) == projectSlots;
    remove (older);
    ++destroyed;

    number ("stress.rounds", rounds);
    number ("stress.instances.created", created);
    number ("stress.instances.destroyed", destroyed);
    flag ("stress.instances.balanced", created == destroyed && created == rounds + 1);
    number ("stress.blocks", total.blocks.load());
    number ("stress.automation", total.automation.load());
    number ("stress.state.roundTrips", total.stateTrips.load());
    number ("stress.state.mismatches", total.stateMismatches.load());
    flag ("stress.state.projectKept", projectKept);
    flag ("stress.audioPassedThrough", total.audioFaults.load() == 0);
    if (withEditor)
        flag ("stress.editors.openedEveryRound", total.editorsOpened.load() == rounds);

    return created == destroyed && created == rounds + 1 && total.stateMismatches.load() == 0
        && projectKept && total.audioFaults.load() == 0 && (! withEditor || total.editorsOpened.load() == rounds);
}
