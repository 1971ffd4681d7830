#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A named bank of 1024-byte program slots with one edit buffer.
//
// Stand-in: initBank, loadFactoryBank and loadFactoryBankFrom fill the slots with a
// recognisable pattern per factory bank until the bank model and its embedded factory
// image are in place; start-up and the bank data file rely only on their contracts.
class Bank_Program : public juce::Component
{
public:
    explicit Bank_Program (const juce::String& bankName) : name (bankName) {}
    ~Bank_Program() override = default;

    static constexpr int programBytes = 1024;
    static constexpr int bankBytes = 99 * programBytes;

    // true: slots = factory bank 0, edit buffer = the initial program;
    // false: 99 copies of the initial program, edit buffer = the initial program.
    void initBank (bool factory)
    {
        const auto init = initialProgram();
        if (factory)
            loadFactoryBank (0);
        else
        {
            slots.clearQuick();
            for (int s = 0; s < 99; ++s)
                slots.addArray (init);
        }
        editBuffer = init;
    }

    // slots = bank n (0..3) of the factory image; the edit buffer is unchanged.
    void loadFactoryBank (int n)
    {
        slots.clearQuick();
        slots.ensureStorageAllocated (bankBytes);
        for (int i = 0; i < bankBytes; ++i)
            slots.add (static_cast<juce::uint8> ((n * 37 + (i / programBytes) * 5 + i) & 0x7F));
    }

    // slots = the 101,376 bytes at 13 + n × 101,376 of the block; nothing changes when
    // the block does not hold them whole.
    void loadFactoryBankFrom (int n, const juce::MemoryBlock& block)
    {
        const auto offset = static_cast<std::size_t> (13 + n * bankBytes);
        if (n < 0 || block.getSize() < offset + bankBytes)
            return;
        slots.clearQuick();
        slots.addArray (static_cast<const juce::uint8*> (block.getData()) + offset, bankBytes);
    }

    juce::String name;
    juce::Array<juce::uint8> slots;
    juce::Array<juce::uint8> editBuffer;

private:
    static juce::Array<juce::uint8> initialProgram()
    {
        juce::Array<juce::uint8> program;
        program.insertMultiple (0, 0, programBytes);
        const char* programName = "Basic Program   ";
        for (int j = 0; j < 16; ++j)
            program.set (378 + j, static_cast<juce::uint8> (programName[j]));
        return program;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Program)
};
