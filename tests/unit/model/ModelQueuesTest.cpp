/*
 * Exercises MidiCntrState's outgoing queues and listener lists. State codes posted from any thread
 * come out of takeStateCodes in posting order up to a fixed capacity, and NRPN entries are bounded
 * the same way. Listeners of three kinds are called newest first, with duplicate adds ignored.
 * Further tests check that cable listeners run without the model's lock held, that the
 * program-number parameter and out-of-range edit-buffer writes are refused, and which values a new
 * model starts with.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/model/MidiCntrState.h"
#include "support/TestHome.h"

namespace
{
    // Implements all three listener interfaces so one object can join every list. Each callback
    // bumps its own counter and, when an order vector is given, appends the listener's id so a
    // test can read the calling sequence.
    struct CountingListener : MidiCntrStateListener, stateListener, CableListener
    {
        explicit CountingListener (std::vector<int>* orderToUse = nullptr, int idToUse = 0) : order (orderToUse), id (idToUse) {}
        void midiCntrStateChanged (MidiCntrState*) override { ++modelCalls; if (order) order->push_back (id); }
        void stateChanged() override                        { ++stateCalls; if (order) order->push_back (id); }
        void command (int) override {}
        // Keeps the last parameter and value so a test can check what a cable notification
        // carried; the three flags are ignored.
        void cableChanged (int p, int v, bool, bool, bool) override { ++cableCalls; lastParam = p; lastValue = v; if (order) order->push_back (id); }

        std::vector<int>* order;
        int id;
        std::atomic<int> modelCalls { 0 }, stateCalls { 0 }, cableCalls { 0 };
        int lastParam = -1, lastValue = -1;
    };

    struct ModelFixture : ::testing::Test
    {
        vantortest::TestHome home;
        // Declared after home, so the model is built once the test home exists and is destroyed
        // before it.
        MidiCntrState model;
    };
}

TEST_F (ModelFixture, StateCodesComeOutInPostingOrderAndQueueEmpties)
{
    model.postStateCode (0x11000000);
    model.postNoteOffCode (1, 60);
    model.postNoteOffCode (1, 128);   // no such note: nothing posted
    model.postStateCodeToStateListeners (0x210002D7);

    const auto first = model.takeStateCodes();
    ASSERT_EQ (first.size(), 3u);
    EXPECT_EQ (first[0], 0x11000000u);
    // noteOff (1, 60) as a code: 60 is 0x3C in the low byte.
    EXPECT_EQ (first[1], 0x0810003Cu);
    EXPECT_EQ (first[2], 0x210002D7u);
    // A take hands over everything queued and leaves the queue empty, so a second take returns
    // nothing.
    EXPECT_TRUE (model.takeStateCodes().empty());
}

TEST_F (ModelFixture, QueuesAreBoundedAndDropNewestWhenFull)
{
    // Posts ten codes past capacity. The queue keeps the first stateCodeCapacity codes and drops
    // each one that arrives while it is full, so front is the first code posted and back is the
    // last one accepted.
    for (std::size_t i = 0; i < MidiCntrState::stateCodeCapacity + 10; ++i)
        model.postStateCode (static_cast<int> (0x19000000 + i));

    const auto codes = model.takeStateCodes();
    ASSERT_EQ (codes.size(), MidiCntrState::stateCodeCapacity);
    EXPECT_EQ (codes.front(), 0x19000000u);
    EXPECT_EQ (codes.back(), 0x19000000u + MidiCntrState::stateCodeCapacity - 1);

    for (std::size_t i = 0; i < MidiCntrState::nrpnQueueCapacity + 1; ++i)
        model.queueNrpnEntry (static_cast<NrpnQueueEntry> (i));
    EXPECT_EQ (model.takeNrpnEntries().size(), MidiCntrState::nrpnQueueCapacity);
}

TEST_F (ModelFixture, ThreeProducersOneConsumerLoseNothingBelowTheBound)
{
    constexpr int perThread = 2000;   // 3 x 2000 stays below the bound
    // Holds the producers in a spin until all three exist, so their posts overlap.
    std::atomic<bool> go { false };
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t)
        producers.emplace_back ([&, t] {
            while (! go) std::this_thread::yield();
            for (int i = 0; i < perThread; ++i)
                model.postStateCode (0x10000000 | (t << 16) | i);
        });

    std::vector<StateCode> received;
    go = true;
    // Drains while the producers run; with 6000 codes below the bound none are dropped, so the
    // loop ends once all of them have arrived.
    while (received.size() < 3u * perThread)
    {
        auto batch = model.takeStateCodes();
        received.insert (received.end(), batch.begin(), batch.end());
    }
    for (auto& p : producers)
        p.join();
    // A last take after the joins collects anything posted after the loop's final batch.
    auto rest = model.takeStateCodes();
    received.insert (received.end(), rest.begin(), rest.end());

    ASSERT_EQ (received.size(), 3u * perThread);
    // Each producer's codes arrive in its own order.
    int next[3] = { 0, 0, 0 };
    for (auto code : received)
    {
        // Unpacks the producer and sequence number packed at posting. Each producer's counter must
        // step by one per code, so a reorder within one producer fails, while interleaving between
        // producers is allowed.
        const int t = static_cast<int> ((code >> 16) & 0xFF);
        EXPECT_EQ (static_cast<int> (code & 0xFFFF), next[t]);
        ++next[t];
    }
}

TEST_F (ModelFixture, ListenersHaveNoDuplicatesAndAreCalledLastAddedFirst)
{
    std::vector<int> order;
    CountingListener a (&order, 1), b (&order, 2);
    model.addMidiCntrStateListener (&a);
    model.addMidiCntrStateListener (&b);
    // Adding a again is ignored: a is called once, as its count of 1 below shows.
    model.addMidiCntrStateListener (&a);
    model.postStateCode (0x12000000);
    // b, added last, is called before a.
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
    EXPECT_EQ (a.modelCalls, 1);

    order.clear();
    model.addStateListener (&a);
    model.addStateListener (&b);
    model.postStateCodeToStateListeners (0x210002D8);
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));

    // Once b is removed from both lists, only a is called, once per list, and b's counts stay at
    // the single call each from before.
    model.removeMidiCntrStateListener (&b);
    model.removeStateListener (&b);
    order.clear();
    model.postStateCode (0x12000000);
    model.postStateCodeToStateListeners (0x210002D8);
    EXPECT_EQ (order, (std::vector<int> { 1, 1 }));
    EXPECT_EQ (b.modelCalls, 1);
    EXPECT_EQ (b.stateCalls, 1);
    // Removes a before the stack listeners go out of scope, since the fixture's model outlives
    // them.
    model.removeMidiCntrStateListener (&a);
    model.removeStateListener (&a);
}

TEST_F (ModelFixture, CableListenersAreCalledOutsideTheLockLastAddedFirst)
{
    std::vector<int> order;
    CountingListener a (&order, 1), b (&order, 2);
    model.addCableListener (&a);
    model.addCableListener (&b);
    // The duplicate add of b is ignored, so b appears once in the order.
    model.addCableListener (&b);

    std::atomic<bool> otherThreadGotLock { false };
    struct LockProbe : CableListener
    {
        MidiCntrState* m; std::atomic<bool>* got;
        void cableChanged (int, int, bool, bool, bool) override
        {
            // Takes the model's lock on a second thread and waits for it. If notifyCableListeners
            // still held the lock, the join would never return, so got being set shows the lock is
            // released while callbacks run.
            std::thread t ([this] { const juce::ScopedLock sl (m->lock); *got = true; });
            t.join();
        }
    } probe;
    probe.m = &model;
    probe.got = &otherThreadGotLock;
    // The probe is added last, so it runs first; it pushes nothing to order.
    model.addCableListener (&probe);

    model.notifyCableListeners (1025, 64, false, true, true);
    EXPECT_TRUE (otherThreadGotLock);
    // b then a: last added first, with the probe not recorded.
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
    EXPECT_EQ (a.lastParam, 1025);
    EXPECT_EQ (a.lastValue, 64);
}

TEST_F (ModelFixture, TheProgramNumberSpecialPostsNoParameterCode)
{
    // Whatever the program number, a parameter code for it would be read as some
    // parameter's value; the edit-buffer code reports a selection.
    EXPECT_FALSE (model.postParameterCode (1024, 5));
    // Parameter 1024 is refused whatever the value, whether it fits a byte or not.
    EXPECT_FALSE (model.postParameterCode (1024, 300));
    EXPECT_TRUE (model.postParameterCode (1025, 64));
    // An accepted code is 0x10000000 plus the parameter times 256 plus the value: 1025 × 256 + 64
    // on top of the base.
    EXPECT_EQ (model.takeStateCodes(), std::vector<StateCode> { 0x10000000u + 1025u * 256u + 64u });
}

TEST_F (ModelFixture, EditBufferByteRules)
{
    auto& eb = model.programBank->editBuffer;
    const auto before = eb;
    // Indexes 1024 and -1 lie outside the buffer, so both writes are ignored and the buffer still
    // equals the copy.
    model.setEditBufferByte (1024, 5);
    model.setEditBufferByte (-1, 5);
    EXPECT_EQ (eb, before);
    model.setEditBufferByte (10, 300);
    // 300 keeps only its low byte: 300 − 256 = 44.
    EXPECT_EQ (eb[10], 44);
}

TEST_F (ModelFixture, ConstructionValues)
{
    EXPECT_EQ (model.currentBank, 0);
    EXPECT_EQ (model.currentProgram, 0);
    EXPECT_EQ (model.currentPreset, -1);
    EXPECT_EQ (model.keyboardOctave, 2);
    EXPECT_EQ (model.keyboardVelocity, 100);
    EXPECT_FLOAT_EQ (model.zoom, 1.0f);
    EXPECT_EQ (model.hostChannel, 65535);
    EXPECT_EQ (model.transferKind, -1);
    EXPECT_EQ (model.rxNrpnLsb, 255);
    EXPECT_EQ (model.rxNrpnMsb, 255);
    EXPECT_EQ (model.lastSentParam, -1);
    EXPECT_DOUBLE_EQ (model.sampleRate, 44100.0);
    ASSERT_EQ (model.banks.size(), 8);
    // Index 4 is the first factory bank and index 3 the fourth user bank.
    EXPECT_EQ (model.banks[4]->name, "Factory Bank 1");
    EXPECT_EQ (model.banks[3]->name, "User Bank 4");
    EXPECT_EQ (model.programBank->name, "Program Bank");
    EXPECT_EQ (model.globalParams.getSize(), 100u);
    // Only a lower bound on the settings size is fixed.
    EXPECT_GE (model.settings.getSize(), 400u);
}
