// Codes posted from other threads while editors open and close: the posting threads
// only trigger the content's update, and a closed content leaves the model's lists
// before it is freed, so no post reaches a destroyed listener. Run under
// ThreadSanitizer as well (vantor_tsan_tests).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/plugin/VantorAudioProcessor.h"
#include "mainwindow/MainComp.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"

TEST (MainCompThreads, CodesPostedWhileMainCompIsBuiltAndDestroyed)
{
    vantortest::TestHome home;
    VantorAudioProcessor processor;
    auto& model = processor.model;
    model.editorCreated = true;
    model.aboutShown = true;

    std::atomic<bool> done { false };
    std::atomic<int> posted { 0 };

    // The MIDI input side: wheels and parameters; the note player's side: page commands.
    std::thread midiInput ([&]
    {
        for (int i = 0; ! done; ++i)
        {
            model.postStateCode ((int) StateCodes::controller (1, 1, i & 0x7F));
            model.postStateCode ((int) StateCodes::pitchBend (1, 0, i & 0x7F));
            ++posted;
            // Faster than a MIDI cable can deliver (about three messages a millisecond).
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
    });

    std::thread player ([&]
    {
        while (! done)
        {
            // A held digit key repeats a few dozen times a second; each flips a page, which
            // takes the message thread several milliseconds (more under sanitizers).
            model.postStateCodeToStateListeners ((int) StateCodes::command (0x2D7));
            std::this_thread::sleep_for (std::chrono::milliseconds (30));
        }
    });

    // A loaded machine may not run the MIDI side before every round is over: the
    // rounds begin once it posts.
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return posted > 0; }));
    for (int round = 0; round < 100; ++round)
    {
        auto comp = std::make_unique<MainComp> (&processor);
        model.addMidiCntrStateListener (comp.get());
        vantortest::dispatchPendingMessages();
        comp.reset();
    }

    done = true;
    midiInput.join();
    player.join();
    vantortest::dispatchPendingMessages();

    EXPECT_GT (posted.load(), 0);
    EXPECT_TRUE (model.midiCntrStateListeners.isEmpty());
    EXPECT_TRUE (model.stateListeners.isEmpty());
}
