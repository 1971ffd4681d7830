// The control build hands the host none of the synth's MIDI; the editor still hears all
// of it.
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

TEST (ControlMidiInput, SynthMidiReachesTheEditorButNeverTheHost)
{
    vantortest::TestHome home;
    vantortest::VirtualSynthRig rig;
    MidiCntrState model;
    ASSERT_TRUE (rig.connect (model));
    // Drains the state codes the connect produced, so the check below sees only the codes the
    // emitted messages cause.
    model.takeStateCodes();

    // The last four controllers select NRPN number 4 * 128 + 88 = 600 with CC 99 and CC 98, and
    // set its value 0 * 128 + 70 = 70 with CC 6 and CC 38.
    for (const vantortest::MidiBytes& m : { vantortest::MidiBytes { 0x90, 60, 100 }, { 0xE0, 0x00, 0x40 }, { 0xB0, 1, 64 },
                                            { 0xB0, 123, 0 }, { 0xF8 },
                                            { 0xB0, 99, 4 }, { 0xB0, 98, 88 }, { 0xB0, 6, 0 }, { 0xB0, 38, 70 } })
        rig.synth.emit (m);
    rig.synth.sendEditBufferDump();
    ASSERT_TRUE (rig.synth.waitUntilIdle());

    EXPECT_EQ (model.takeStateCodes(), (std::vector<StateCode> { 0x09101E64u, 0x0E102000u, 0x0B1000C0u, 0x11000000u }));
    // The four NRPN controllers arrive as one queued entry, packed as number times 4095 plus
    // value.
    EXPECT_EQ (model.takeNrpnEntries(), (std::vector<NrpnQueueEntry> { 600 * 4095 + 70 }));
    const juce::ScopedLock sl (model.lock);
    EXPECT_TRUE (model.toHostBuffer.isEmpty());
    EXPECT_EQ (model.programBank->editBuffer[600], rig.synth.editBuffer()[600]);
}

namespace
{
    // Records only the parameter and value of each cable change; the three flags are ignored.
    struct CableRecorder : CableListener
    {
        void cableChanged (int p, int v, bool, bool, bool) override { calls.push_back ({ p, v }); }
        std::vector<std::pair<int, int>> calls;
    };
}

TEST (ControlMidiInput, SynthProgramChangeMovesTheHostsProgramParameterButSendsTheHostNoMidi)
{
    // A fresh home, rig and model for each pass keeps the two option values apart.
    for (const bool option : { true, false })
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        MidiCntrState model;
        ASSERT_TRUE (rig.connect (model));
        CableRecorder cable;
        model.addCableListener (&cable);
        model.programChangeToHost = option;
        model.hostChannel = 1;   // even with a host channel, nothing is queued for the host

        // Bank select, then program change: each selects.
        rig.synth.selectOnPanel (2, 40);
        ASSERT_TRUE (rig.synth.waitUntilIdle());

        EXPECT_EQ (model.currentBank, 2);
        EXPECT_EQ (model.currentProgram, 40);
        using Calls = std::vector<std::pair<int, int>>;
        // With the option on, bank 2 moves parameter 1024 to 2 * 99 = 198, then program 40 moves
        // it to 198 + 40 = 238; with it off the listener hears nothing, though bank and program
        // are still tracked.
        const Calls expected = option ? Calls { { 1024, 2 * 99 }, { 1024, 2 * 99 + 40 } } : Calls {};
        EXPECT_EQ (cable.calls, expected) << option;
        const juce::ScopedLock sl (model.lock);
        EXPECT_TRUE (model.toHostBuffer.isEmpty()) << option;
    }
}
