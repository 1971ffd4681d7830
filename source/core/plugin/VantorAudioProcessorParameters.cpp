// The host's parameters: 873 bytes of the edit buffer and six specials (program
// number, the two performance sliders, slider pressure, the two slider latches),
// through the index-based parameter interface. Host index i stands for entry i of the
// model's host parameter list.
#include "VantorAudioProcessor.h"
#include "params/ValueText.h"

#include <optional>

namespace
{
    constexpr int firstSpecial = MidiCntrState::firstSpecialParameter;
    constexpr int programNumberSpecial = MidiCntrState::programNumberParameter;
    constexpr int slider1Special = 1025, slider2Special = 1026, sliderPressureSpecial = 1027;
    constexpr int latch1Special = 1028, latch2Special = 1029;
    constexpr int programsPerBank = MidiCntrState::programsPerBank;
    constexpr int userBanks = 4;

    // What the plug-in makes of a host value: 0..1, anything else (NaN included)
    // clamped into that range.
    float clampHostValue (float x) noexcept
    {
        return x >= 0.0f ? juce::jmin (x, 1.0f) : 0.0f;
    }

    // max × x to the nearest integer, halves to the even neighbour; the product is
    // formed in single precision.
    int valueFromHost (int maximum, float x) noexcept
    {
        return juce::roundToInt (static_cast<float> (maximum) * x);
    }

    template <typename Model>   // MidiCntrState, const or not
    auto* heldValueOf (Model& model, int special) noexcept
    {
        using Held = decltype (&model.slider1Value);
        switch (special)
        {
            case slider1Special:         return &model.slider1Value;
            case slider2Special:         return &model.slider2Value;
            case sliderPressureSpecial:  return &model.sliderPressureValue;
            case latch1Special:          return &model.sliderLatch1;
            case latch2Special:          return &model.sliderLatch2;
            default:                     return Held {};
        }
    }
}

//==============================================================================
int VantorAudioProcessor::rowOfHostIndex (int index) const noexcept
{
    if (! juce::isPositiveAndBelow (index, numHostParameters))
        return -1;

    const int param = model.hostParameterList.getUnchecked (index);
    return model.rowOfParameter (param);
}

int VantorAudioProcessor::globalProgramNumber() const noexcept
{
    const auto current = model.currentSelection.load();
    return current.bank * programsPerBank + current.program;
}

float VantorAudioProcessor::hostValueOf (int index) const noexcept
{
    const int row = rowOfHostIndex (index);
    if (row < 0)
        return 0.0f;

    const int maximum = model.paramMax[row];
    if (maximum <= 0)
        return 0.0f;

    const int param = model.hostParameterList.getUnchecked (index);
    int held = 0;
    if (param < firstSpecial)
        held = model.editBufferByte (param);
    else if (param == programNumberSpecial)
        held = globalProgramNumber();
    else if (auto* value = heldValueOf (model, param))
        held = value->load();

    // A byte may lie above its row's maximum (a few programs hold such values): the
    // host is never shown more than 1.
    return clampHostValue (static_cast<float> (held) / static_cast<float> (maximum));
}

//==============================================================================
int VantorAudioProcessor::getNumParameters()
{
    return numHostParameters;
}

const juce::String VantorAudioProcessor::getParameterName (int index)
{
    const int row = rowOfHostIndex (index);
    return row < 0 ? juce::String() : model.paramName[row];
}

float VantorAudioProcessor::getParameter (int index)
{
    return hostValueOf (index);
}

const juce::String VantorAudioProcessor::getParameterText (int index)
{
    const int row = rowOfHostIndex (index);
    if (row < 0)
        return {};

    const int param = model.hostParameterList.getUnchecked (index);
    if (param < firstSpecial)
        return ValueText::valueText (model.paramDisplayType[row], model.editBufferByte (param));

    if (param == programNumberSpecial)
    {
        if (! model.programChangeToHost.load())
            return "Disabled";

        const int global = globalProgramNumber();
        if (global < 0 || global > model.paramMax[row])
            return {};

        const int bank = global / programsPerBank;
        const int program = global - programsPerBank * bank;
        return (bank < userBanks ? "U" + juce::String (bank + 1) : "F" + juce::String (bank - (userBanks - 1)))
             + ":" + juce::String (program + 1);
    }

    const int held = heldValueOf (model, param)->load();
    if (param == latch1Special || param == latch2Special)
        return held != 0 ? "ON" : "OFF";
    return juce::String (held);
}

//==============================================================================
void VantorAudioProcessor::setParameter (int index, float newValue)
{
    const int row = rowOfHostIndex (index);
    if (row < 0)
        return;

    // A host that writes back what it read changes nothing, even where a byte lies
    // above its row's maximum and so reads as 1.
    const float x = clampHostValue (newValue);
    if (x == hostValueOf (index))
        return;

    // Host automation arrives on the audio thread: there, a send never waits for a
    // port change (other threads off the message thread lose nothing by it either).
    std::optional<MIDI_PORTS_Control::RealtimeScope> realtime;
    if (! juce::MessageManager::existsAndIsCurrentThread())
        realtime.emplace();

    const int param = model.hostParameterList.getUnchecked (index);
    const int value = valueFromHost (model.paramMax[row], x);

    if (param < firstSpecial)
    {
        if (model.editBufferByte (param) == value)
            return;

        model.setEditBufferByte (param, value);
        model.sendParameter (param, value, model.currentLatency(), model.sampleRate.load());
        model.postParameterCode (param, value);
        return;
    }

    if (param == programNumberSpecial)
    {
        // Automation of the program number only acts while the option is on.
        if (value == globalProgramNumber() || ! model.programChangeToHost.load())
            return;

        model.selectProgram (value, true, false);
        return;
    }

    auto& held = *heldValueOf (model, param);
    if (held.load() == value)
        return;
    held = value;

    switch (param)
    {
        case latch1Special:
            model.postStateCode (static_cast<int> (StateCodes::sliderLatch1));
            break;
        case latch2Special:
            model.postStateCode (static_cast<int> (StateCodes::sliderLatch2));
            break;
        default:
        {
            model.postStateCode (static_cast<int> (StateCodes::sliderChanged));
            const int controller = param == slider1Special ? 14 : param == slider2Special ? 15 : 17;
            if (model.ports != nullptr)
                model.ports->sendController (model.synthChannel.load(), controller, value);
            break;
        }
    }
}
