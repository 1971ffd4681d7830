// The plug-in's state chunks, byte for byte.
#include <gtest/gtest.h>

#include "core/programs/DSI_Program.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/HostRecorder.h"
#include "support/MessagePump.h"
#include "support/SentToSynth.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

namespace
{
    // A bank chunk is a 24-byte header, 99 slots of 1024 bytes ending at 101400, the 1024-byte
    // edit buffer ending at 102424, then one current-slot byte: 24 + 101376 + 1024 + 1 = 102425. A
    // program chunk is a 28-byte header plus one program: 1052.
    constexpr int bankChunk = 102425, programChunk = 1052;

    struct StateChunks : ::testing::Test
    {
        vantortest::TestHome home;
        vantortest::VirtualSynthRig rig;   // no real MIDI devices
        VantorAudioProcessor a, b;

        static juce::MemoryBlock bankOf (VantorAudioProcessor& p)
        {
            juce::MemoryBlock block;
            p.getStateInformation (block);
            return block;
        }

        static juce::MemoryBlock programOf (VantorAudioProcessor& p)
        {
            juce::MemoryBlock block;
            p.getCurrentProgramStateInformation (block);
            return block;
        }

        static std::string text (const juce::MemoryBlock& block, int offset, int length)
        {
            return std::string (static_cast<const char*> (block.getData()) + offset, (size_t) length);
        }

        // Returns false when store is shorter than start + length, so memcmp never reads past its
        // end.
        static bool same (const juce::MemoryBlock& block, int offset, const juce::Array<juce::uint8>& store, int start, int length = 1024)
        {
            return store.size() >= start + length
                && std::memcmp (static_cast<const juce::uint8*> (block.getData()) + offset, store.begin() + start, (size_t) length) == 0;
        }

        static juce::uint8 at (const juce::MemoryBlock& block, int offset) { return static_cast<const juce::uint8*> (block.getData())[offset]; }

        // Everything a chunk may change, to show that nothing did.
        struct Snapshot
        {
            juce::Array<juce::uint8> slots, edit;
            int preset;
            // Compares all three, so a call that changed slots, edit buffer or selected slot fails
            // the check.
            bool operator== (const Snapshot& o) const { return slots == o.slots && edit == o.edit && preset == o.preset; }
        };
        static Snapshot snapshot (VantorAudioProcessor& p)
        {
            return { p.model.programBank->slots, p.model.programBank->editBuffer, p.model.currentPreset.load() };
        }
    };
}

TEST_F (StateChunks, HeadersAreTheirTextsOneBytePerCharacter)
{
    EXPECT_EQ (VantorAudioProcessor::bankChunkHeader(), "Did2VantorBankVersion100");
    EXPECT_EQ (VantorAudioProcessor::programChunkHeader(), "Did2VantorSettingsVersion100");

    juce::MemoryBlock block ("x", 1);
    // block already holds "x", so the three characters land at offsets 1 to 3.
    VantorAudioProcessor::appendHeader (juce::String (juce::CharPointer_UTF8 ("A\xc3\xa9\xe2\x82\xac")), block);   // A, é, €
    ASSERT_EQ (block.getSize(), 4u);
    EXPECT_EQ (at (block, 1), 0x41);
    // One byte per character: é is U+00E9, so 0xE9.
    EXPECT_EQ (at (block, 2), 0xE9);
    EXPECT_EQ (at (block, 3), 0xAC);   // the low eight bits of U+20AC
}

TEST_F (StateChunks, AFreshInstanceStoresItsEditBufferIntoSlot0)
{
    // Copied before saving, since the save changes slot 0.
    const auto slotsBefore = a.model.programBank->slots;
    const auto chunk = bankOf (a);

    ASSERT_EQ (chunk.getSize(), (size_t) bankChunk);
    EXPECT_EQ (text (chunk, 0, 24), "Did2VantorBankVersion100");
    for (int slot = 0; slot < 99; ++slot)
        EXPECT_TRUE (same (chunk, 24 + slot * 1024, slotsBefore, slot * 1024)) << slot;   // slot 0 as it was
    // The edit buffer follows the slots at 101400 and, never edited, is the initial program.
    EXPECT_TRUE (std::memcmp (static_cast<const char*> (chunk.getData()) + 101400, DSI_Program::initProgram().data(), 1024) == 0);
    // The last byte is the current slot, 0 with no slot selected yet.
    EXPECT_EQ (at (chunk, 102424), 0);

    EXPECT_EQ (a.model.currentPreset, 0);
    // After the save, the model's slot 0 holds the edit buffer written into the chunk.
    EXPECT_TRUE (same (chunk, 101400, a.model.programBank->slots, 0));
}

TEST_F (StateChunks, TheBankChunkHoldsTheEditsAndTheProgramChunkStoresThem)
{
    a.setCurrentProgram (7);
    const auto slot7 = a.model.programBank->slots;
    a.cableChanged (91, 33, true, false, false);   // an edit since the selection

    const auto bank = bankOf (a);
    EXPECT_EQ (at (bank, 102424), 7);
    EXPECT_TRUE (same (bank, 101400, a.model.programBank->editBuffer, 0));
    EXPECT_EQ (at (bank, 101400 + 91), 33);
    EXPECT_EQ (a.model.programBank->slots, slot7);   // the slot is not touched
    EXPECT_TRUE (same (bank, 24 + 7 * 1024, slot7, 7 * 1024));

    const auto program = programOf (a);
    ASSERT_EQ (program.getSize(), (size_t) programChunk);
    EXPECT_EQ (text (program, 0, 28), "Did2VantorSettingsVersion100");
    EXPECT_TRUE (same (program, 28, a.model.programBank->editBuffer, 0));
    EXPECT_EQ (at (program, 28 + 91), 33);
    // Saving the program chunk stores the edit buffer into the current slot, which the bank save
    // did not.
    EXPECT_EQ (a.model.programBank->slots[7 * 1024 + 91], 33);   // and stored into slot 7
}

TEST_F (StateChunks, ABankChunkBringsBackTheSlotsTheCurrentSlotAndTheEdits)
{
    ASSERT_TRUE (rig.connect (b.model));
    a.changeProgramName (4, "Restored Four");
    a.setCurrentProgram (7);
    a.cableChanged (91, 33, true, false, false);
    const auto slotsSaved = a.model.programBank->slots;
    auto bank = bankOf (a);
    // Restoring still succeeds with the start of the header overwritten.
    std::memcpy (bank.getData(), "SomethingElse!", 14);   // the header is not compared

    // b starts with its own edit at byte 91 so the restore has something to overwrite.
    b.model.setEditBufferByte (91, 44);
    b.model.takeStateCodes();
    vantortest::HostRecorder host (b);

    const auto sent = vantortest::sentToSynth (rig.synth, [&] { b.setStateInformation (bank.getData(), (int) bank.getSize()); });
    EXPECT_EQ (sent, "");   // as with a host program change, the synth is not told
    EXPECT_EQ (b.model.programBank->slots, slotsSaved);
    EXPECT_EQ (b.getProgramName (4), "Restored Four");
    EXPECT_EQ (b.model.programBank->editBuffer, a.model.programBank->editBuffer);
    EXPECT_EQ (b.model.editBufferByte (91), 33);
    EXPECT_EQ (b.model.currentPreset, 7);
    // One code, as for a program selection, and the host hears of it through the message loop.
    EXPECT_EQ (b.model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });
    EXPECT_FLOAT_EQ (b.getParameter (b.model.paramHostIndex[91]), a.getParameter (a.model.paramHostIndex[91]));
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return vantortest::joined (host.take()) == "display"; }));

    // Saved again, the chunk comes out as it went in.
    const auto again = bankOf (b);
    ASSERT_EQ (again.getSize(), bank.getSize());
    // Compared from byte 24 on, past the overwritten header: slots, edit buffer and current byte
    // all round-trip.
    EXPECT_EQ (std::memcmp (static_cast<const char*> (again.getData()) + 24, static_cast<const char*> (bank.getData()) + 24, (size_t) bankChunk - 24), 0);
}

TEST_F (StateChunks, ABankChunkWithoutAWholeCurrentProgramOrSlotRestoresOnlyTheSlots)
{
    a.setCurrentProgram (7);
    a.cableChanged (91, 33, true, false, false);
    auto bank = bankOf (a);
    auto* bytes = static_cast<juce::uint8*> (bank.getData());

    b.model.setEditBufferByte (91, 44);
    b.model.takeStateCodes();
    const auto editBefore = b.model.programBank->editBuffer;

    // 101400 holds the slots only, bankChunk - 1 lacks the current byte, and the full size carries
    // 99, one past the last slot.
    for (const int size : { 101400, bankChunk - 1, bankChunk })
    {
        bytes[102424] = size == bankChunk ? 99 : 7;   // 99 names no slot
        b.setStateInformation (bank.getData(), size);
        EXPECT_EQ (b.model.programBank->slots, a.model.programBank->slots) << size;
        EXPECT_EQ (b.model.programBank->editBuffer, editBefore) << size;
        // No slot is selected afterwards, and neither the edit buffer nor the state codes change.
        EXPECT_EQ (b.model.currentPreset, -1) << size;
        EXPECT_TRUE (b.model.takeStateCodes().empty()) << size;
    }
}

TEST_F (StateChunks, AProgramChunkGoesIntoTheCurrentSlotAndTheEditBuffer)
{
    a.setCurrentProgram (9);
    a.cableChanged (91, 12, true, false, false);
    const auto program = programOf (a);

    // A fresh instance has no slot selected: slot 0 takes it.
    b.model.takeStateCodes();
    vantortest::HostRecorder host (b);
    b.setCurrentProgramStateInformation (program.getData(), (int) program.getSize());
    // With no slot selected, slot 0 becomes current and takes the program.
    EXPECT_EQ (b.model.currentPreset, 0);
    EXPECT_EQ (b.model.programBank->editBuffer, a.model.programBank->editBuffer);
    EXPECT_TRUE (same (program, 28, b.model.programBank->slots, 0));
    EXPECT_EQ (b.model.takeStateCodes(), std::vector<StateCode> { 0x11000000u });
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return vantortest::joined (host.take()) == "display"; }));

    // As the librarian applies a library program: the header, then the program.
    b.setCurrentProgram (3);
    juce::MemoryBlock library;
    VantorAudioProcessor::appendHeader (VantorAudioProcessor::programChunkHeader(), library);
    // Slot 20 of a, taken from the slots directly, after a header built as the processor builds
    // its own.
    library.append (a.model.programBank->slots.begin() + 20 * 1024, 1024);
    b.setCurrentProgramStateInformation (library.getData(), (int) library.getSize());
    // It goes into slot 3, the one just selected, as well as into the edit buffer.
    EXPECT_TRUE (same (library, 28, b.model.programBank->slots, 3 * 1024));
    EXPECT_TRUE (same (library, 28, b.model.programBank->editBuffer, 0));
}

TEST_F (StateChunks, ANegativeCurrentSlotReadsAsSlot0AndIsStoredBack)
{
    // The bank chunk's current program is the edit buffer either way; -1 (none selected
    // yet) also stores it into slot 0, any other negative value is plainly slot 0.
    for (const int preset : { -1, -4 })
    {
        // Clears byte 91 of slot 0, also undoing the previous pass, so a store of the edit buffer
        // there shows.
        a.model.programBank->slots.set (91, 0);
        a.setCurrentProgram (5);
        // After selecting slot 5, the edit buffer holds 77 at byte 91, unlike slot 0.
        a.model.setEditBufferByte (91, 77);
        const auto slot0 = a.model.programBank->slots;

        // Forced after the selection; the save below treats it as slot 0 and resets it to 0.
        a.model.currentPreset = preset;
        const auto bank = bankOf (a);
        EXPECT_EQ (at (bank, 102424), 0) << preset;
        EXPECT_EQ (a.model.currentPreset, 0) << preset;
        EXPECT_TRUE (same (bank, 101400, a.model.programBank->editBuffer, 0)) << preset;
        // Only -1 stores the edit buffer into slot 0 on a bank save; -4 leaves slot 0 as it was.
        EXPECT_EQ (a.model.programBank->slots[91] == 77, preset == -1) << preset;
        EXPECT_EQ (a.model.programBank->slots == slot0, preset != -1) << preset;

        a.model.currentPreset = preset;
        // getCurrentProgram also turns a negative preset into 0.
        EXPECT_EQ (a.getCurrentProgram(), 0);
        EXPECT_EQ (a.model.currentPreset, 0);

        a.model.currentPreset = preset;
        const auto program = programOf (a);
        EXPECT_EQ (a.model.currentPreset, 0);
        // The program save stores into slot 0 for both -1 and -4.
        EXPECT_EQ (a.model.programBank->slots[91], 77);

        b.model.currentPreset = preset;
        b.setCurrentProgramStateInformation (program.getData(), (int) program.getSize());
        EXPECT_EQ (b.model.currentPreset, 0);
        EXPECT_TRUE (same (program, 28, b.model.programBank->slots, 0));
        EXPECT_TRUE (same (program, 28, b.model.programBank->editBuffer, 0));
    }
}

TEST_F (StateChunks, ShortAndGarbageChunksChangeNothing)
{
    a.setCurrentProgram (6);
    a.model.takeStateCodes();
    const auto before = snapshot (a);

    const auto bank = bankOf (b);
    const auto program = programOf (b);
    // Fixed seed, so the garbage is the same on every run.
    juce::Random random (42);
    juce::MemoryBlock garbage (900);
    random.fillBitsRandomly (garbage.getData(), garbage.getSize());

    // Too short for the 99 slots, a program chunk, garbage, zero and negative sizes, and null
    // data.
    const std::pair<const void*, int> bankCalls[] = {
        { bank.getData(), 101399 },            // one byte short of the 99 slots
        { program.getData(), programChunk },   // a program chunk
        { garbage.getData(), 900 },
        { bank.getData(), 0 },
        { bank.getData(), -5 },
        { nullptr, bankChunk },
    };
    for (auto [data, size] : bankCalls)
        a.setStateInformation (data, size);

    const std::pair<const void*, int> programCalls[] = {
        { program.getData(), programChunk - 1 },
        { garbage.getData(), 900 },
        { program.getData(), -1 },
        { nullptr, programChunk },
    };
    for (auto [data, size] : programCalls)
        a.setCurrentProgramStateInformation (data, size);

    // No call changed slots, edit buffer or current slot, or queued a state code.
    EXPECT_TRUE (snapshot (a) == before);
    EXPECT_TRUE (a.model.takeStateCodes().empty());
}
