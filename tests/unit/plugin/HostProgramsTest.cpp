// The host's program list: the 99 slots of the program bank.
#include <gtest/gtest.h>

#include "core/plugin/VantorAudioProcessor.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

namespace
{
    struct HostPrograms : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;
        VantorAudioProcessor p;

        juce::Array<juce::uint8>& slots() { return p.model.programBank->slots; }
        juce::Array<juce::uint8>& edit()  { return p.model.programBank->editBuffer; }

        bool editBufferIsSlot (int slot)
        {
            // The size is checked first so memcmp never reads a short edit buffer; slot s starts
            // at byte s * 1024 of the flat slot array.
            return edit().size() == 1024 && std::memcmp (edit().begin(), slots().begin() + slot * 1024, 1024) == 0;
        }

        std::string nameBytes (int slot)
        {
            // The raw 16 name bytes at offset 378 of a slot, trailing spaces kept.
            return std::string (reinterpret_cast<const char*> (slots().begin()) + slot * 1024 + 378, 16);
        }
    };
}

TEST_F (HostPrograms, TheListIsTheProgramBankByName)
{
    EXPECT_EQ (p.getNumPrograms(), 99);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.model.currentPreset, 0);

    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ (p.getProgramName (slot), juce::String (nameBytes (slot)).trimEnd()) << slot;
    EXPECT_NE (p.getProgramName (0), p.getProgramName (1));
    EXPECT_EQ (p.getProgramName (99), "");
    EXPECT_EQ (p.getProgramName (-1), "");
}

TEST_F (HostPrograms, SelectingMakesTheSlotTheEditBufferAndSendsNothing)
{
    ASSERT_TRUE (rig.connect (p.model));
    vantortest::HostRecorder host (p);
    rig.synth.waitUntilIdle();
    rig.synth.clearLogs();
    p.model.takeStateCodes();

    p.setCurrentProgram (5);
    EXPECT_TRUE (editBufferIsSlot (5));
    EXPECT_EQ (p.getCurrentProgram(), 5);
    // Selecting queues exactly one state code and sends no MIDI, as the end of the test confirms.
    EXPECT_EQ (p.model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return vantortest::joined (host.take()) == "display"; }));

    // Edits are dropped by the next selection; indices outside the list select nothing.
    p.model.setEditBufferByte (91, 3);
    // Below, at and far past the 99 slots.
    for (int outside : { -3, 99, 1000 })
        p.setCurrentProgram (outside);
    EXPECT_EQ (p.getCurrentProgram(), 5);
    EXPECT_EQ (edit()[91], 3);
    EXPECT_TRUE (p.model.takeStateCodes().empty());

    p.setCurrentProgram (98);
    EXPECT_TRUE (editBufferIsSlot (98));

    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_TRUE (rig.synth.receivedMessages().empty());
}

TEST_F (HostPrograms, RenamingStoresTheNameAndSelectsTheProgram)
{
    p.changeProgramName (2, "Warm Pad");
    // The name is padded with spaces to fill its 16 bytes.
    EXPECT_EQ (nameBytes (2), "Warm Pad        ");
    EXPECT_EQ (p.getProgramName (2), "Warm Pad");
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_TRUE (editBufferIsSlot (2));

    p.changeProgramName (3, "A Name Longer Than Sixteen");
    // Longer names keep only their first 16 characters.
    EXPECT_EQ (p.getProgramName (3), "A Name Longer Th");

    const auto before = slots();
    for (int outside : { -1, 99 })
        p.changeProgramName (outside, "Nowhere");
    // Out-of-range renames write no slot and leave slot 3 current.
    EXPECT_EQ (slots(), before);
    EXPECT_EQ (p.getCurrentProgram(), 3);
}
