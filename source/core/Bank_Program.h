#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A named bank of 1024-byte program slots with one edit buffer.
class Bank_Program : public juce::Component
{
public:
    explicit Bank_Program (const juce::String& bankName) : name (bankName) {}
    ~Bank_Program() override = default;

    juce::String name;
    juce::Array<juce::uint8> slots;
    juce::Array<juce::uint8> editBuffer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Program)
};
