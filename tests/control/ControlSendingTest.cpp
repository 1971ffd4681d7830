// Parameter changes in the control build reach the synth at once, as NRPN with the
// controllers the synth already holds left out, from whichever thread they come.
#include <gtest/gtest.h>

#include "core/plugin/VantorAudioProcessor.h"
#include "support/SentToSynth.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

#include <functional>
#include <map>
#include <set>
#include <thread>

using vantortest::hex;

namespace
{
    struct ControlSending : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        VantorAudioProcessor p;
        MidiCntrState& model = p.model;

        void SetUp() override
        {
            // A few NRPN numbers of our own, so each case reads plainly; parameter 375
            // has none.
            model.nrpnOfParameter.clearQuick();
            model.nrpnOfParameter.insertMultiple (0, 0, 1024);
            model.nrpnOfParameter.set (600, 600);
            model.nrpnOfParameter.set (10, 10);
            ASSERT_TRUE (rig.connect (model));
        }

        std::string sent (const std::function<void()>& action) { return vantortest::sentToSynth (rig.synth, action); }
    };
}

TEST_F (ControlSending, FirstSendIsWholeThenOnlyWhatChanged)
{
    const char* whole70 = "B0 63 04, B0 62 58, B0 06 00, B0 26 46";
    struct Step { int param, value; const char* expected; const char* what; };
    const Step steps[] = {
        { 600, 70, whole70, "the first send is whole" },
        { 600, 70, "", "the same value again sends nothing" },
        { 600, 71, "B0 26 47", "a new low byte alone" },
        { 600, 200, "B0 06 01, B0 26 48", "a new high byte with the low byte" },
        { 375, 9, "", "a parameter without an NRPN sends nothing" },
        { 600, 201, "B0 26 49", "... and leaves the running state alone" },
        { 1024, 9, "", "beyond the program parameters" },
        { -1, 9, "", "below them" },
        { 10, 3, "B0 63 00, B0 62 0A, B0 06 00, B0 26 03", "another parameter goes out whole" },
        { 0, 5, "B0 63 00, B0 62 00, B0 06 00, B0 26 05", "parameter 0 owns NRPN number 0" },
        { 600, 70, whole70, "and back again" },
    };
    for (const auto& s : steps)
        EXPECT_EQ (sent ([&] { model.sendParameter (s.param, s.value, 0, 0.0); }), s.expected) << s.what;
    EXPECT_EQ (rig.synth.editBuffer()[600], 70);
    EXPECT_EQ (rig.synth.editBuffer()[10], 3);

    model.synthChannel = 5;
    EXPECT_EQ (sent ([&] { model.sendParameter (10, 4, 0, 0.0); }), "B4 63 00, B4 62 0A, B4 06 00, B4 26 04");
}

TEST_F (ControlSending, WithTheOutputClosedNothingIsSentAndTheRunningStateStays)
{
    model.sendParameter (600, 70, 0, 0.0);
    model.ports->closeDevice (false, model.ports->selectedOutput.load());
    ASSERT_FALSE (model.ports->outputOpen.load());

    EXPECT_EQ (sent ([&] { model.sendParameter (600, 71, 0, 0.0); model.sendParameter (10, 1, 0, 0.0); }), "");
    EXPECT_EQ (model.lastSentParam, 600);
    EXPECT_EQ (model.lastSentLsb, 70);
}

TEST_F (ControlSending, HostAutomationAndEditorChangesGoOutAtOnceWhateverTheLatencySettings)
{
    // Latency settings stored by the instrument build have no say here.
    model.latencyPreset = 0;
    for (int i = 0; i < 7; ++i)
        model.latencies.set (i, 300);

    int index = 0;
    while (index < model.hostParameterList.size() && model.hostParameterList[index] != 600)
        ++index;
    ASSERT_LT (index, model.hostParameterList.size());

    rig.synth.waitUntilIdle();
    rig.synth.clearLogs();
    const double before = juce::Time::getMillisecondCounterHiRes();
    p.setParameter (index, 0.5f);
    ASSERT_TRUE (rig.synth.waitForMessages (4));
    for (const auto& packet : rig.synth.receivedPackets())
        EXPECT_LT (packet.dueMs, before + 100.0) << hex (packet.bytes);
    const int automated = model.editBufferByte (600);
    EXPECT_EQ (rig.synth.editBuffer()[600], automated);

    // The editor's path (the control kit through the processor's cable) sends the same
    // way, with the running state carried over from the host's send.
    ASSERT_EQ ((automated + 1) / 128, automated / 128);
    EXPECT_EQ (sent ([&] { p.cableChanged (600, automated + 1, true, true, false); }),
               hex (vantortest::MidiBytes { 0xB0, 0x26, (std::uint8_t) ((automated + 1) & 0x7F) }));
}

TEST_F (ControlSending, TwoThreadsSendingNeverInterleaveOneParametersControllers)
{
    // One thread moves parameter 600 through low values, the other parameter 10 through
    // high ones. Were a compare and its send split by the other thread, a bare CC 38
    // would land on the other parameter's NRPN number, and the synth would log a value
    // that was never sent for that number.
    constexpr int rounds = 400;
    const auto sender = [this] (int param, int base)
    {
        return std::thread ([this, param, base]
        {
            for (int i = 0; i < rounds; ++i)
                model.sendParameter (param, base + (i % 60) + 128 * ((i / 60) % 2), 0, 0.0);
        });
    };
    rig.synth.waitUntilIdle();
    rig.synth.clearLogs();
    auto a = sender (600, 0);
    auto b = sender (10, 64);
    a.join();
    b.join();
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    const std::map<int, std::pair<int, int>> lowBytes { { 600, { 0, 59 } }, { 10, { 64, 123 } } };
    const auto nrpns = rig.synth.receivedNrpns();
    ASSERT_FALSE (nrpns.empty());
    for (const auto& n : nrpns)
    {
        const auto range = lowBytes.find (n.number);
        ASSERT_NE (range, lowBytes.end()) << n.number;
        EXPECT_GE (n.value % 128, range->second.first) << n.number << " = " << n.value;
        EXPECT_LE (n.value % 128, range->second.second) << n.number << " = " << n.value;
    }

    // Each thread's last value is what the synth holds.
    const int last = rounds - 1;
    EXPECT_EQ (rig.synth.editBuffer()[600], (last % 60) + 128 * ((last / 60) % 2));
    EXPECT_EQ (rig.synth.editBuffer()[10], 64 + (last % 60) + 128 * ((last / 60) % 2));
}
