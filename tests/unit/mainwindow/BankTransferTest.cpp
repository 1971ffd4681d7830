// Bank transfers with the editor built, against the virtual synth: receiving all user
// banks under the veil, CANCEL halfway, and sending a bank. The synth answers at once
// and the send paces its dumps a few milliseconds apart, so each case runs in moments;
// the wire-speed figures are the benchmark's.
#include <gtest/gtest.h>

#include "controls/ProgBar.h"
#include "core/model/MidiCntrState.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "mainwindow/MainComp.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

#include <cstring>
#include <tuple>

using namespace vantortest;

namespace
{
    // "U3:7" as a running count over the four banks.
    int countOf (const juce::String& text)
    {
        return (text.substring (1).getIntValue() - 1) * 99 + text.fromFirstOccurrenceOf (":", false, false).getIntValue();
    }

    // Notes each text the veil shows, when it shows it. Its bar moves with every count,
    // so a listener on its parts hears each one: a look between two message deliveries
    // would miss those that a loaded machine handles in one delivery.
    struct VeilTexts : juce::ComponentListener
    {
        VeilTexts (ProgBar& v, std::vector<juce::String>& texts) : veil (&v), seen (texts)
        {
            for (auto* part : veil->getChildren())
                part->addComponentListener (this);
            note();
        }

        ~VeilTexts() override
        {
            if (veil != nullptr)
                for (auto* part : veil->getChildren())
                    part->removeComponentListener (this);
        }

        void componentMovedOrResized (juce::Component&, bool, bool) override   { note(); }

        void note()
        {
            if (veil == nullptr)
                return;
            const auto text = veil->getLabel().getText();
            if (text != "-" && (seen.empty() || seen.back() != text))
                seen.push_back (text);
        }

        juce::Component::SafePointer<ProgBar> veil;
        std::vector<juce::String>& seen;
    };

    struct EditorWithSynth
    {
        EditorWithSynth()
        {
            rig.connect (processor.model);
            editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
            main = dynamic_cast<MainComp*> (editor->getContent());
            main->setSize (1000, 800);
            main->bankSendIntervalMs = 2.0;
            EXPECT_TRUE (rig.settle());
            rig.synth.clearLogs();
        }

        bool slotEqualsSynth (int bank, int program)
        {
            const auto expected = rig.synth.program (bank, program);
            const juce::ScopedLock sl (processor.model.lock);
            return std::memcmp (processor.model.banks[bank]->slots.begin() + program * 1024, expected.data(), 1024) == 0;
        }

        bool slotEquals (int bank, int program, const juce::Array<juce::uint8>& slots)
        {
            const juce::ScopedLock sl (processor.model.lock);
            return std::memcmp (processor.model.banks[bank]->slots.begin() + program * 1024, slots.begin() + program * 1024, 1024) == 0;
        }

        // Pumps until the transfer ends, noting each new text the veil shows.
        bool runTransfer (std::vector<juce::String>& seen)
        {
            if (main->progressVeil == nullptr)
                return false;
            VeilTexts texts (*main->progressVeil, seen);
            return pumpUntil ([&] { return ! processor.model.transferRunning.load(); });
        }

        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        std::unique_ptr<VantorAudioProcessorEditor> editor;
        MainComp* main = nullptr;
    };
}

TEST (BankTransfer, TheVeilCountsEachProgramAndGoesAtTheEnd)
{
    EditorWithSynth e;
    auto& model = e.processor.model;
    e.rig.synth.dropReplies (1);   // the first program never comes: we post the counts
    e.main->handleBankMidiMenuResult (200);
    ASSERT_NE (e.main->progressVeil, nullptr);

    for (auto [bank, program, text] : { std::tuple { 0, 0, "U1:1" }, { 1, 41, "U2:42" }, { 3, 98, "U4:99" } })
    {
        model.postStateCode ((int) StateCodes::programReceived (bank, program));
        dispatchPendingMessages();
        ASSERT_NE (e.main->progressVeil, nullptr);
        EXPECT_EQ (e.main->progressVeil->getLabel().getText(), text);
    }

    model.postStateCode ((int) StateCodes::transferFinished);
    dispatchPendingMessages();
    EXPECT_EQ (e.main->progressVeil, nullptr);
    EXPECT_FALSE (model.transferRunning.load());
    EXPECT_FALSE (model.transferReceiving.load());
    EXPECT_EQ (model.transferKind.load(), -1);
}

TEST (BankTransfer, ReceiveAllUserBanksFillsU1ToU4AndTheVeilCountsEveryProgram)
{
    EditorWithSynth e;
    auto& model = e.processor.model;

    e.main->handleBankMidiMenuResult (200);
    ASSERT_NE (e.main->progressVeil, nullptr);
    EXPECT_EQ (model.transferKind.load(), 7);

    std::vector<juce::String> seen;
    ASSERT_TRUE (e.runTransfer (seen));

    ASSERT_TRUE (e.rig.settle());
    EXPECT_EQ (e.main->progressVeil, nullptr);
    EXPECT_EQ (model.transferKind.load(), -1);

    // The synth answers at once, so several counts may land in one update: those the
    // veil showed come in order, from U1 on.
    ASSERT_FALSE (seen.empty());
    EXPECT_TRUE (seen.front().startsWith ("U1:")) << seen.front();
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT (countOf (seen[i - 1]), countOf (seen[i])) << seen[i - 1] << " then " << seen[i];

    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            EXPECT_TRUE (e.slotEqualsSynth (b, p)) << b << ":" << p;

    // One request a program, in order.
    int requests = 0;
    for (const auto& m : e.rig.synth.receivedMessages())
        if (m.size() == 7 && m[3] == 0x05)
            ++requests;
    EXPECT_EQ (requests, 396);
}

TEST (BankTransfer, CancelHalfwayLeavesWholeProgramsAndNoTransfer)
{
    EditorWithSynth e;
    auto& model = e.processor.model;
    juce::Array<juce::uint8> before;
    {
        const juce::ScopedLock sl (model.lock);
        before = model.banks[1]->slots;
    }

    // The synth answers each request only once it is let through, so CANCEL lands
    // while the 50th dump is on its way.
    e.rig.synth.setDinSpeed (true);
    e.main->handleBankMidiMenuResult (2);   // receive U2
    ASSERT_TRUE (pumpUntil ([&] { return e.main->progressVeil != nullptr
                                      && e.main->progressVeil->getLabel().getText().fromFirstOccurrenceOf (":", false, false)
                                             .getIntValue() >= 5; }, 20000));
    e.main->qorButChanged (&e.main->progressVeil->getCancelButton());

    EXPECT_EQ (e.main->progressVeil, nullptr);
    EXPECT_FALSE (model.transferRunning.load());
    EXPECT_FALSE (model.transferReceiving.load());
    EXPECT_EQ (model.transferKind.load(), -1);

    // The dump on its way lands as an ordinary dump; then the wire goes quiet.
    ASSERT_TRUE (e.rig.settle());
    int received = 0;
    for (int p = 0; p < 99; ++p)
    {
        const bool fromSynth = e.slotEqualsSynth (1, p);
        EXPECT_TRUE (fromSynth || e.slotEquals (1, p, before)) << p;   // never half a program
        received += fromSynth ? 1 : 0;
    }
    EXPECT_GE (received, 5);
    EXPECT_LE (received, 8);
}

TEST (BankTransfer, SendingABankMakesTheSynthsBankEqualOurs)
{
    EditorWithSynth e;
    auto& model = e.processor.model;
    {
        const juce::ScopedLock sl (model.lock);
        model.banks[2]->loadFactoryBank (3);
    }

    e.main->handleBankMidiMenuResult (102);   // transmit U3
    EXPECT_EQ (model.transferKind.load(), 100);
    std::vector<juce::String> seen;
    ASSERT_TRUE (e.runTransfer (seen));
    EXPECT_TRUE (seen.front().startsWith ("U3:")) << seen.front();   // a busy machine may show two counts in one update
    EXPECT_EQ (seen.back(), "U3:99");
    ASSERT_TRUE (e.rig.settle());

    for (int p = 0; p < 99; ++p)
        EXPECT_TRUE (e.slotEqualsSynth (2, p)) << p;

    // One dump a slot, in order, each its own program dump.
    int dumps = 0;
    for (const auto& m : e.rig.synth.receivedMessages())
    {
        if (m.size() == 1178 && m[3] == 0x02 && m[4] == 2)
        {
            EXPECT_EQ (m[5], dumps++);
        }
    }
    EXPECT_EQ (dumps, 99);
}

TEST (BankTransfer, CancelStopsASendAfterTheDumpOnItsWay)
{
    EditorWithSynth e;
    e.main->bankSendIntervalMs = 20.0;
    e.main->handleBankMidiMenuResult (300);   // transmit all four
    EXPECT_EQ (e.processor.model.transferKind.load(), 107);
    ASSERT_TRUE (pumpUntil ([&] { return e.processor.model.transferStep.load() >= 3; }));
    e.main->qorButChanged (&e.main->progressVeil->getCancelButton());
    const int sent = e.processor.model.transferStep.load();

    // Long enough for the send's timer to have ticked many times, had it gone on.
    EXPECT_TRUE (pumpTimersDueWithin (200));
    ASSERT_TRUE (e.rig.settle());
    int dumps = 0;
    for (const auto& m : e.rig.synth.receivedMessages())
        dumps += m.size() == 1178 ? 1 : 0;
    EXPECT_EQ (dumps, sent);
    EXPECT_FALSE (e.processor.model.transferRunning.load());
}

TEST (BankTransfer, WithNoOutputASendCountsNothingAndWaitsForCancel)
{
    TestHome home;
    VantorAudioProcessor processor;   // no synth connected
    std::unique_ptr<VantorAudioProcessorEditor> editor (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
    auto& main = *dynamic_cast<MainComp*> (editor->getContent());
    main.bankSendIntervalMs = 2.0;

    main.handleBankMidiMenuResult (100);
    EXPECT_TRUE (pumpTimersDueWithin (100));   // the send's timer has ticked, many times
    EXPECT_TRUE (processor.model.transferRunning.load());
    EXPECT_EQ (processor.model.transferStep.load(), 0);
    ASSERT_NE (main.progressVeil, nullptr);
    EXPECT_EQ (main.progressVeil->getLabel().getText(), "-");

    main.qorButChanged (&main.progressVeil->getCancelButton());
    EXPECT_FALSE (processor.model.transferRunning.load());
    EXPECT_EQ (main.progressVeil, nullptr);
}
