/*
 * Implements the latency panel. fill keeps its own copy of the model's form, preset, rate index
 * and per-slot delays, and sets which fields are visible. In the buffer-range form, rateIndex is
 * replaced by userValueIndex, so the slider edits the USER slot rather than the host rate's slot.
 * A click on the preset field opens the preset menu; a menu choice or a slider move updates the
 * copy, adjusts visibility and broadcasts, and the owner copies the values into the model.
 */
#include "MIDI_Sync.h"

#include "FieldLabel.h"
#include "controls/ParDes.h"
#include "core/files/SettingsBlock.h"
#include "core/midi/MidiLatency.h"
#include "core/model/MidiCntrState.h"

#include <cmath>

namespace
{
    const juce::Colour labelText { 0xfff3f3f3 };
    const juce::Colour fieldFill { 0xff282828 };
    const juce::Colour fieldOutline { 0xff575757 };
}

MIDI_Sync::MIDI_Sync()
{
    styleFieldLabel (presetField, fieldFill, fieldOutline, { 216, 30, 60, 14 });
    addChildComponent (presetField);
    presetField.addChangeListener (this);

    styleFieldLabel (rateField, fieldFill, fieldOutline, { 76, 30, 60, 14 });
    addAndMakeVisible (rateField);
    rateField.addChangeListener (this);

    delayLabel.setText ("Delay:", juce::dontSendNotification);
    delayLabel.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    delayLabel.setColour (juce::Label::textColourId, labelText);
    delayLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    delayLabel.setJustificationType (juce::Justification::centredLeft);
    delayLabel.setEditable (false, false, false);
    delayLabel.setBounds (26, 48, 150, 24);
    addAndMakeVisible (delayLabel);

    // Whatever the maximum is, the slider's full range spans 164 pixels.
    delaySlider.maximum = (float) SettingsBlock::maxLatencyMs;
    delaySlider.pixelsPerStep = 164.0f / delaySlider.maximum;
    delaySlider.setBounds (76, 50, 200, 18);
    addAndMakeVisible (delaySlider);
    delaySlider.addChangeListener (this);

    // Starts with numValues zeros, so the index checks pass before the first fill.
    latencies.insertMultiple (0, 0, LatencyValues::numValues);
}

MIDI_Sync::~MIDI_Sync() = default;

juce::String MIDI_Sync::rateName (int index)
{
    static const char* const names[] = { "44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz" };
    // Any index outside the six names gives an empty string.
    return juce::isPositiveAndBelow (index, (int) std::size (names)) ? names[index] : "";
}

juce::String MIDI_Sync::presetName (int p)
{
    switch (p)
    {
        case MidiLatency::presetUser:   return "USER";
        case MidiLatency::presetSmall:  return "SMALL";
        case MidiLatency::presetMedium: return "MEDIUM";
        case MidiLatency::presetLarge:  return "LARGE";
        default:                        return {};
    }
}

void MIDI_Sync::fillFromModel (const MidiCntrState& model)
{
    juce::Array<int> values;
    for (int i = 0; i < LatencyValues::numValues; ++i)
        values.add (model.latencies[i]);
    fill (model.usesLatencyPresets.load(), model.latencyPreset.load(), model.rateIndex.load(), values);
}

void MIDI_Sync::fill (bool bufferRangeForm, int newPreset, int modelRateIndex, const juce::Array<int>& values)
{
    hostIsLogic = bufferRangeForm;
    preset = newPreset;
    rateIndex = modelRateIndex;
    latencies = values;

    // Shows the model's rate before the buffer-range branch below overwrites rateIndex.
    rateField.text = rateName (rateIndex);
    rateField.repaint();

    if (hostIsLogic)
    {
        // From here on, the slider reads and writes slot 6 (the USER delay) instead of the rate's
        // slot.
        rateIndex = userValueIndex;
        presetField.text = presetName (preset);
        presetField.setVisible (true);
        // The delay is editable only under the USER preset.
        showDelay (preset == MidiLatency::presetUser);
    }
    else
    {
        presetField.setVisible (false);
        showDelay (true);
    }

    // A missing slot reads as 0, and the stored value is clamped to 0..maximum before it is shown.
    const int stored = juce::isPositiveAndBelow (rateIndex, latencies.size()) ? latencies[rateIndex] : 0;
    delaySlider.setValue (juce::jlimit (0, (int) delaySlider.maximum, stored));
    repaint();
}

void MIDI_Sync::showDelay (bool show)
{
    delaySlider.setVisible (show);
    delayLabel.setVisible (show);
}

juce::PopupMenu MIDI_Sync::buildPresetMenu()
{
    juce::PopupMenu menu;
    // The item IDs are the preset constants themselves, so handlePresetMenuResult uses the result
    // directly as the preset.
    for (int p = MidiLatency::presetUser; p <= MidiLatency::presetLarge; ++p)
        menu.addItem (p, presetName (p), true, false);
    return menu;
}

void MIDI_Sync::handlePresetMenuResult (int itemId)
{
    // Rejects every ID outside the preset range, including a dismissed menu's result.
    if (itemId < MidiLatency::presetUser || itemId > MidiLatency::presetLarge)
        return;

    if (itemId == MidiLatency::presetUser)
    {
        showDelay (true);
        // Choosing USER resets that slot's delay to 0.
        if (juce::isPositiveAndBelow (rateIndex, latencies.size()))
            latencies.set (rateIndex, 0);
        // The slider shows the value now in force.
        delaySlider.setValue (0);
    }
    else
    {
        showDelay (false);
    }

    presetField.text = presetName (itemId);
    presetField.repaint();
    preset = itemId;
    // preset is stored before the broadcast, so the owner reads the new value.
    sendChangeMessage();
}

void MIDI_Sync::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &presetField)
    {
        juce::Component::SafePointer<MIDI_Sync> self (this);
        ParDes::showMenuAsync (buildPresetMenu(), juce::PopupMenu::Options().withMousePosition(),
                               [self] (int result)
                               {
                                   if (self != nullptr)
                                       self->handlePresetMenuResult (result);
                               });
    }
    else if (source == &delaySlider)
    {
        // Writes into the current slot; in the buffer-range form, that is the USER slot.
        if (juce::isPositiveAndBelow (rateIndex, latencies.size()))
            latencies.set (rateIndex, delaySlider.getValue());
        // In the buffer-range form, moving the slider switches the preset to USER.
        if (hostIsLogic)
        {
            preset = MidiLatency::presetUser;
            presetField.text = presetName (preset);
            presetField.repaint();
        }
        sendChangeMessage();
    }
}

void MIDI_Sync::paint (juce::Graphics& g)
{
    g.setColour (labelText);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // Captions line up with the rate and preset fields at y 30.
    g.drawSingleLineText ("Latency settings:", 20, 14);
    g.drawSingleLineText ("S.Rate: ", 30, 41);
    if (hostIsLogic)
        g.drawSingleLineText ("Buffer Range: ", 145, 41);
}
