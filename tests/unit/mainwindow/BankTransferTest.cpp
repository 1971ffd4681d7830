// Bank transfers with the editor built, against the virtual synth at DIN speed: receiving
// all user banks under the veil, CANCEL halfway, and sending a bank. Each runs for
// minutes of wire time, so they carry the "slow" label (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "mainwindow/BankSendPlan.h"
#include "mainwindow/MainComp.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

#include <cstring>
#include <set>

using namespace vantortest;

namespace
{
    struct EditorWithSynth
    {
        EditorWithSynth()
        {
            rig.connect (processor.model);
            main = std::make_unique<MainComp> (&processor);
            main->setSize (1000, 800);
            rig.synth.waitUntilIdle();
            pumpMessages (50);
            rig.synth.setDinSpeed (true);
        }

        ~EditorWithSynth()
        {
            main.reset();
        }

        bool slotEqualsSynth (int bank, int program)
        {
            const auto expected = rig.synth.program (bank, program);
            const juce::ScopedLock sl (processor.model.lock);
            return std::memcmp (processor.model.banks[bank]->slots.begin() + program * 1024, expected.data(), 1024) == 0;
        }

        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        std::unique_ptr<MainComp> main;
    };
}

TEST (SlowBankTransfer, ReceiveAllUserBanksFillsU1ToU4AndTheVeilCountsEveryProgram)
{
    EditorWithSynth e;
    auto& model = e.processor.model;

    e.main->handleBankMidiMenuResult (200);
    ASSERT_NE (e.main->progressVeil, nullptr);
    EXPECT_EQ (model.transferKind.load(), 7);

    std::vector<juce::String> seen;
    ASSERT_TRUE (pumpUntil ([&]
    {
        if (e.main->progressVeil != nullptr)
        {
            const auto text = e.main->progressVeil->getLabel().getText();
            if (text != "-" && (seen.empty() || seen.back() != text))
                seen.push_back (text);
        }
        return ! model.transferRunning.load();
    }, 240000));

    pumpMessages (100);
    EXPECT_EQ (e.main->progressVeil, nullptr);
    EXPECT_EQ (model.transferKind.load(), -1);
    ASSERT_FALSE (seen.empty());
    EXPECT_EQ (seen.front(), "U1:1");
    EXPECT_EQ (seen.back(), "U4:99");

    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            EXPECT_TRUE (e.slotEqualsSynth (b, p)) << b << ":" << p;
}

TEST (SlowBankTransfer, CancelHalfwayLeavesWholeProgramsAndNoTransfer)
{
    EditorWithSynth e;
    auto& model = e.processor.model;
    Bank_Program before ("before");
    before.slots = model.banks[1]->slots;

    e.main->handleBankMidiMenuResult (2);   // receive U2
    ASSERT_TRUE (pumpUntil ([&] { return e.main->progressVeil != nullptr
                                      && e.main->progressVeil->getLabel().getText().fromFirstOccurrenceOf (":", false, false)
                                             .getIntValue() >= 50; }, 60000));
    e.main->qorButChanged (&e.main->progressVeil->getCancelButton());

    EXPECT_EQ (e.main->progressVeil, nullptr);
    EXPECT_FALSE (model.transferRunning.load());
    EXPECT_FALSE (model.transferReceiving.load());
    EXPECT_EQ (model.transferKind.load(), -1);

    // The dump on its way lands as an ordinary dump; then the wire goes quiet.
    e.rig.synth.waitUntilIdle (5000);
    pumpMessages (200);
    int received = 0;
    for (int p = 0; p < 99; ++p)
    {
        const bool fromSynth = e.slotEqualsSynth (1, p);
        const bool untouched = std::memcmp (model.banks[1]->slots.begin() + p * 1024, before.slots.begin() + p * 1024, 1024) == 0;
        EXPECT_TRUE (fromSynth || untouched) << p;   // never half a program
        received += fromSynth ? 1 : 0;
    }
    EXPECT_GE (received, 50);
    EXPECT_LE (received, 53);
}

TEST (SlowBankTransfer, SendingABankMakesTheSynthsBankEqualOurs)
{
    EditorWithSynth e;
    auto& model = e.processor.model;
    {
        const juce::ScopedLock sl (model.lock);
        model.banks[2]->loadFactoryBank (3);
    }

    e.main->handleBankMidiMenuResult (102);   // transmit U3
    EXPECT_EQ (model.transferKind.load(), 100);
    std::set<juce::String> seen;
    ASSERT_TRUE (pumpUntil ([&]
    {
        if (e.main->progressVeil != nullptr)
            seen.insert (e.main->progressVeil->getLabel().getText());
        return ! model.transferRunning.load();
    }, 120000));
    EXPECT_TRUE (seen.count ("U3:99") == 1);
    e.rig.synth.waitUntilIdle (5000);

    for (int p = 0; p < 99; ++p)
        EXPECT_TRUE (e.slotEqualsSynth (2, p)) << p;

    // One dump a slot, in order, each its own program dump.
    int dumps = 0;
    for (const auto& m : e.rig.synth.receivedMessages())
        if (m.size() == 1178 && m[3] == 0x02 && m[4] == 2)
            EXPECT_EQ (m[5], dumps++);
    EXPECT_EQ (dumps, 99);
}
