// The port manager: device lists, opening and closing, the output's senders and the
// guard between port changes and senders.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "core/midi/JuceMidiBackend.h"
#include "core/model/MidiCntrState.h"
#include "support/MidiCollector.h"
#include "support/TestHome.h"
#include "support/ThreadStartFaults.h"
#include "support/VirtualSynthRig.h"

using vantortest::hex;
using vantortest::MidiBytes;

namespace
{
    // An output device that only counts what reaches it.
    struct CountingDevice
    {
        std::atomic<int> messages { 0 };
        vantortest::VirtualMidiBackend::Sink sink() { return [this] (const MidiBytes&, double) { ++messages; }; }
    };

    juce::MemoryBlock sysexOfSize (int size)
    {
        juce::MemoryBlock block (static_cast<size_t> (size), true);
        auto* b = static_cast<juce::uint8*> (block.getData());
        for (int i = 1; i < size - 1; ++i)
            b[i] = static_cast<juce::uint8> (i % 128);
        b[0] = 0xF0;
        b[size - 1] = 0xF7;
        return block;
    }

    struct Ports : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        std::unique_ptr<MidiCntrState> model = std::make_unique<MidiCntrState>();

        MIDI_PORTS_Control& ports() { return *model->ports; }
        int synthOutputIndex() { return ports().indexOfDevice (false, rig.synth.portName()); }

        std::vector<std::size_t> packetSizes()
        {
            std::vector<std::size_t> sizes;
            for (auto& p : rig.synth.receivedPackets())
                sizes.push_back (p.bytes.size());
            return sizes;
        }
    };
}

TEST_F (Ports, ADuplicateNameOpensTheFirstDeviceAndTheOtherCanBeChosen)
{
    CountingDevice other;
    rig.backend->addOutputDevice ("Pro 2", "other-pro2", other.sink(), 0);   // listed before the synth

    model->openDeviceByName (false, "Pro 2");
    EXPECT_EQ (ports().selectedOutput.load(), 0);
    EXPECT_EQ (ports().outputNames, juce::StringArray ("Pro 2", "Pro 2"));
    model->sendNoteOn (1, 60, 100);
    rig.synth.waitUntilIdle();
    EXPECT_EQ (other.messages.load(), 1);
    EXPECT_TRUE (rig.synth.receivedMessages().empty());

    // Choosing the second entry: the first stays open and idle.
    model->openDevice (false, 1);
    EXPECT_EQ (ports().selectedOutput.load(), 1);
    EXPECT_EQ (rig.backend->openOutputPorts(), 2);
    model->sendNoteOn (1, 61, 100);
    rig.synth.waitUntilIdle();
    EXPECT_EQ (other.messages.load(), 1);
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "90 3D 64");

    // Too short a name matches nothing, and nothing changes.
    rig.backend->addOutputDevice ("P2", "p2", {});
    model->openDeviceByName (false, "P2");
    EXPECT_EQ (ports().selectedOutput.load(), 1);
}

TEST_F (Ports, RefreshKeepsEntriesAndWhatTheyHoldOpen)
{
    ASSERT_TRUE (rig.connect (*model));
    auto* output = ports().outputDevices[0].get();
    auto* input = ports().inputDevices[0].get();

    ports().updateDeviceList (false);
    ports().updateDeviceList (true);
    EXPECT_EQ (ports().outputDevices[0].get(), output);
    EXPECT_EQ (ports().inputDevices[0].get(), input);
    EXPECT_NE (output->openOutput, nullptr);
    EXPECT_NE (input->openInput, nullptr);

    // A new device listed first moves the open entry; the refresh leaves the selected
    // index alone, and messages still go to the device that was opened.
    rig.backend->addOutputDevice ("New Port", "new-port", {}, 0);
    ports().updateDeviceList (false);
    ASSERT_EQ (ports().outputDevices.size(), 2);
    EXPECT_EQ (ports().outputDevices[1].get(), output);
    EXPECT_EQ (ports().selectedOutput.load(), 0);
    model->sendNoteOn (1, 60, 100);
    rig.synth.waitUntilIdle();
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "90 3C 64");

    // The open device goes away: its entry is dropped and the device closed.
    rig.backend->removeDevice (rig.synth.outputIdentifier());
    ports().updateDeviceList (false);
    EXPECT_EQ (ports().outputDevices.size(), 1);
    EXPECT_FALSE (ports().outputOpen.load());
    EXPECT_EQ (rig.backend->openOutputPorts(), 0);
    EXPECT_EQ (rig.backend->violations(), 0);
}

TEST_F (Ports, FailedOpensAndCloseLeaveConsistentState)
{
    ASSERT_TRUE (rig.connect (*model));

    model->openDevice (false, 5);   // no such entry
    EXPECT_EQ (ports().selectedOutput.load(), -1);
    EXPECT_FALSE (ports().outputOpen.load());
    EXPECT_EQ (ports().outputNames, juce::StringArray ("Pro 2"));

    // Listed, then gone before it is opened.
    rig.backend->addOutputDevice ("Gone", "gone", {});
    ports().updateDeviceList (false);
    rig.backend->removeDevice ("gone");
    model->openDevice (false, 1);
    EXPECT_EQ (ports().selectedOutput.load(), -1);
    EXPECT_FALSE (ports().outputOpen.load());

    model->openDevice (true, -1);
    EXPECT_EQ (ports().selectedInput.load(), -1);
    EXPECT_FALSE (ports().inputOpen.load());
    EXPECT_EQ (rig.backend->openInputPorts(), 1);   // the entry still holds the synth's input

    // Closing keeps the selection; closing again or out of range only clears the flag
    // or does nothing.
    model->openDevice (true, 0);
    ports().closeDevice (true, 0);
    EXPECT_FALSE (ports().inputOpen.load());
    EXPECT_EQ (ports().selectedInput.load(), 0);
    EXPECT_EQ (rig.backend->openInputPorts(), 0);
    ports().closeDevice (true, 0);
    ports().closeDevice (false, -1);
    ports().closeDevice (false, 9);
    EXPECT_EQ (rig.backend->openOutputPorts(), 1);   // the synth's output, still held by its entry
}

// An output whose sending thread cannot start (no memory, no thread left) is told as
// not open, as one that cannot be opened is: nothing more reaches the synth, its
// identity request goes nowhere, and the host goes on. Opened again once threads can
// be made, it works. The thread starts when the port opens, and again after the slices
// of a long SysEx (the port then stays chosen, so the saved ports still name it).
TEST_F (Ports, AnOutputWhoseThreadCannotStartIsToldNotOpenAndOpensAgainLater)
{
    using vantortest::FailingThreadStarts;
    ASSERT_TRUE (rig.connect (*model));
    const int synthOutput = ports().selectedOutput.load();

    struct Case { const char* name; std::function<void()> startThread; int selectedAfter; };
    const Case cases[] = {
        { "opening", [&] { model->openDevice (false, synthOutput); }, -1 },
        { "after a long SysEx", [&]
          {
              ports().sysexChunkMode = 1;
              EXPECT_TRUE (ports().sendSysex (sysexOfSize (300)));
          }, synthOutput },
    };

    for (const auto& c : cases)
    {
        for (const auto failure : { FailingThreadStarts::noMemory, FailingThreadStarts::noThread })
        {
            SCOPED_TRACE (juce::String (c.name) + (failure == FailingThreadStarts::noMemory ? ", no memory" : ", no thread"));
            rig.synth.waitUntilIdle();
            rig.synth.clearLogs();
            {
                const FailingThreadStarts noThreads (0, failure);
                EXPECT_NO_THROW (c.startThread());
            }
            EXPECT_FALSE (ports().outputOpen.load());
            EXPECT_EQ (ports().selectedOutput.load(), c.selectedAfter);

            rig.synth.waitUntilIdle();
            rig.synth.clearLogs();
            model->sendIdentityRequest();
            EXPECT_FALSE (ports().sendController (1, 7, 1));
            model->sendNoteOn (1, 60, 100);
            EXPECT_TRUE (rig.synth.waitUntilIdle());
            EXPECT_TRUE (rig.synth.receivedMessages().empty());
            EXPECT_FALSE (model->synthAnswered.load());

            model->openDevice (false, synthOutput);
            EXPECT_TRUE (ports().outputOpen.load());
            EXPECT_EQ (ports().selectedOutput.load(), synthOutput);
            model->sendNoteOn (1, 60, 100);
            EXPECT_TRUE (rig.synth.waitUntilIdle());
            EXPECT_EQ (hex (rig.synth.receivedMessages()), "90 3C 64");
            model->sendNoteOff (1, 60);
        }
    }
    EXPECT_EQ (rig.backend->violations(), 0);
}

TEST_F (Ports, DestructionClosesEveryOpenDevice)
{
    CountingDevice spare;
    rig.backend->addOutputDevice ("Spare", "spare", spare.sink());
    ASSERT_TRUE (rig.connect (*model));
    model->openDeviceByName (false, "Spare");   // the synth's output stays open beside it
    EXPECT_EQ (rig.backend->openOutputPorts(), 2);
    EXPECT_EQ (rig.backend->openInputPorts(), 1);

    model.reset();
    EXPECT_EQ (rig.backend->openOutputPorts(), 0);
    EXPECT_EQ (rig.backend->openInputPorts(), 0);
    EXPECT_EQ (rig.backend->violations(), 0);
}

TEST_F (Ports, ControllersGoOutOnTheirChannelWithSevenBitData)
{
    ASSERT_TRUE (rig.connect (*model));
    struct Case { int channel, controller, value; const char* expected; };
    const Case cases[] = {
        { 0, 7, 100, "B0 07 64" },
        { 1, 7, 100, "B0 07 64" },
        { 16, 7, 100, "BF 07 64" },
        { 1, 135, 128, "B0 07 00" },
        { 17, 7, 100, "" },
        { -1, 7, 100, "" },
    };
    for (const auto& c : cases)
    {
        rig.synth.clearLogs();
        ports().sendController (c.channel, c.controller, c.value);
        rig.synth.waitUntilIdle();
        EXPECT_EQ (hex (rig.synth.receivedMessages()), c.expected) << "channel " << c.channel;
    }

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::controllerEvent (1, 7, 1), 0);
    const auto now = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (ports().sendBlockTimed (block, now, 0.0));
    EXPECT_FALSE (ports().sendBlockTimed (block, now, -48000.0));
    EXPECT_TRUE (ports().sendBlockTimed (block, now, 1000.0));
    rig.synth.waitUntilIdle();
    EXPECT_EQ (rig.synth.receivedMessages().size(), 1u);
}

TEST_F (Ports, LongSysexGoesOutInSlicesOfTheChunkSize)
{
    ASSERT_TRUE (rig.connect (*model));
    struct Case { int mode, size; std::vector<std::size_t> slices; };
    const Case cases[] = {
        { 0, 1178, { 1178 } },
        { 0, 6000, { 6000 } },
        { 0, 6001, { 6000, 1 } },
        { 1, 256, { 256 } },
        { 1, 257, { 256, 1 } },
        { 1, 512, { 256, 256 } },
        { 1, 1176, { 256, 256, 256, 256, 152 } },
        { 2, 257, { 256, 1 } },   // any mode but 0 is the small chunk
    };
    for (const auto& c : cases)
    {
        rig.synth.waitUntilIdle();
        rig.synth.clearLogs();
        ports().sysexChunkMode = c.mode;
        const auto message = sysexOfSize (c.size);
        EXPECT_TRUE (ports().sendSysex (message));
        rig.synth.waitUntilIdle();
        EXPECT_EQ (packetSizes(), c.slices) << "mode " << c.mode << " size " << c.size;

        // The synth reads the slices as one message.
        const auto received = rig.synth.receivedMessages();
        ASSERT_EQ (received.size(), 1u);
        EXPECT_TRUE (received[0] == MidiBytes (static_cast<const juce::uint8*> (message.getData()),
                                               static_cast<const juce::uint8*> (message.getData()) + message.getSize()));
    }
}

TEST_F (Ports, ChunkedSysexDiscardsWhatWaitsInTheQueue)
{
    ASSERT_TRUE (rig.connect (*model));
    ports().sysexChunkMode = 1;

    // Due long after the test, so nothing but the discard can have taken it: once the
    // slices are out, nothing waits in the output.
    juce::MidiBuffer later;
    later.addEvent (juce::MidiMessage::controllerEvent (1, 38, 5), 0);
    ports().sendBlockTimed (later, juce::Time::getMillisecondCounterHiRes() + 60000.0, 1000.0);
    ports().sendSysex (sysexOfSize (300));
    ASSERT_TRUE (rig.backend->waitUntilOutputsIdle (vantortest::patientMs));
    rig.synth.waitUntilIdle();

    const auto received = rig.synth.receivedMessages();
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0].size(), 300u);

    // The output's thread runs again afterwards.
    ports().sendController (1, 7, 1);
    rig.synth.waitUntilIdle();
    EXPECT_EQ (rig.synth.receivedMessages().size(), 2u);
}

TEST_F (Ports, SendersShareTheOutputAndOnlyAPortChangeHoldsThemOff)
{
    // An output whose device takes each message only when the test lets it.
    struct Gate
    {
        std::mutex m;
        std::condition_variable cv;
        bool entered = false, open = false;
    };
    auto gate = std::make_shared<Gate>();
    rig.backend->addOutputDevice ("Slow", "slow", [gate] (const MidiBytes&, double)
    {
        std::unique_lock<std::mutex> l (gate->m);
        gate->entered = true;
        gate->cv.notify_all();
        gate->cv.wait (l, [&] { return gate->open; });
    });
    model->openDeviceByName (false, "Slow");
    ASSERT_TRUE (ports().outputOpen.load());
    ports().sysexChunkMode = 1;

    // A chunked SysEx keeps the output until its last slice is out...
    std::thread chunked ([&] { ports().sendSysex (sysexOfSize (600)); });
    {
        std::unique_lock<std::mutex> l (gate->m);
        gate->cv.wait (l, [&] { return gate->entered; });
    }

    // ...while other senders still queue their messages,
    const MIDI_PORTS_Control::RealtimeScope realtime;
    EXPECT_TRUE (ports().sendController (1, 7, 1));

    // and a port change waits for it. Meanwhile the audio thread's sends are skipped
    // at once, and other senders wait for the change to end.
    std::thread change ([&] { ports().closeDevice (false, ports().selectedOutput.load()); });
    bool skipped = false;
    for (int i = 0; i < 5000 && ! skipped; ++i)
    {
        skipped = ! ports().sendController (1, 7, 2);
        if (! skipped)
            juce::Thread::sleep (1);
    }
    EXPECT_TRUE (skipped);

    std::atomic<int> ordinary { -1 };
    std::thread waiting ([&] { ordinary = ports().sendController (1, 7, 3) ? 1 : 0; });

    {
        const std::lock_guard<std::mutex> l (gate->m);
        gate->open = true;
    }
    gate->cv.notify_all();
    chunked.join();
    change.join();
    waiting.join();
    EXPECT_EQ (ordinary.load(), 0);   // it found the output closed
    EXPECT_FALSE (ports().outputOpen.load());
    EXPECT_EQ (rig.backend->violations(), 0);
}

TEST_F (Ports, PortChangesWhileTwoThreadsSendNeverHitAClosedOutput)
{
    CountingDevice spare;
    rig.backend->addOutputDevice ("Spare", "spare", spare.sink());
    ASSERT_TRUE (rig.connect (*model));

    std::atomic<bool> done { false };
    std::atomic<int> sendersStarted { 0 };
    std::thread changer ([&]
    {
        // A loaded machine may run every change before a sender starts: the changes
        // begin once both send.
        vantortest::waitUntil ([&] { return sendersStarted == 2; });

        for (int i = 0; i < 300; ++i)
        {
            ports().updateDeviceList (false);
            model->openDevice (false, ports().indexOfDevice (false, i % 2 == 0 ? "Spare" : "Pro 2"));
            if (i % 3 == 0)
                ports().closeDevice (false, ports().selectedOutput.load());
            if (i % 5 == 0)
            {
                ports().closeDevice (true, ports().selectedInput.load());
                ports().updateDeviceList (true);
                model->openDevice (true, 0);
            }
            if (i % 7 == 0)
            {
                // A device listed first and gone again: both refreshes rebuild the list.
                const auto id = "extra-" + juce::String (i);
                rig.backend->addOutputDevice ("Extra", id, {}, 0);
                ports().updateDeviceList (false);
                rig.backend->removeDevice (id);
                ports().updateDeviceList (false);
            }
        }
        done = true;
    });

    auto sender = [&] (bool realtime)
    {
        std::unique_ptr<MIDI_PORTS_Control::RealtimeScope> scope;
        if (realtime)
            scope = std::make_unique<MIDI_PORTS_Control::RealtimeScope>();
        ++sendersStarted;
        for (int n = 0; ! done.load(); ++n)
        {
            model->sendParameter (0, n & 0xFF, realtime ? 5 : 0, 48000.0);
            model->sendNrpn (1024 + (realtime ? 1 : 2), n & 0x7F);
            model->sendNoteOn (1, 60, n & 0x7F);
            ports().sendController (1, 7, n);
            if (n % 50 == 0)
                model->sendIdentityRequest();
        }
    };
    std::thread audioLike (sender, true), messageLike (sender, false);

    changer.join();
    audioLike.join();
    messageLike.join();
    rig.synth.waitUntilIdle();

    EXPECT_EQ (rig.backend->violations(), 0);
    EXPECT_GT (spare.messages.load() + static_cast<int> (rig.synth.receivedMessages().size()), 0);
}

TEST (ProductionMidiBackend, OpensNothingItCannotFind)
{
    JuceMidiBackend backend;
    vantortest::MidiCollector collector;
    const auto outputs = backend.availableOutputs();   // whatever this machine has
    EXPECT_EQ (backend.openOutput (""), nullptr);
    EXPECT_EQ (backend.openOutput ("no such device"), nullptr);
    EXPECT_EQ (backend.openInput ("", &collector), nullptr);
    EXPECT_EQ (backend.openInput ("no such device", &collector), nullptr);
}
