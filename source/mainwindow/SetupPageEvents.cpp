/*
 * Carries out the setup page's reports on the model. apply reads the page's code and value and
 * passes them on: port codes go to choosePort, clock and program change to setOption, thru codes
 * to setThruOption. Each handled code then runs closingSteps, which sends an identity request and
 * calls loadOrSaveSettings (1). An option sets an atomic model flag first and then, under
 * settingsLock, its settings byte. storeLatency takes the same lock for the settings block, and
 * choosePort writes the port outcome back to the page.
 */
#include "SetupPageEvents.h"

#include "MIDI_Setup.h"
#include "core/files/SettingsBlock.h"
#include "core/midi/MidiLatency.h"
#include "core/model/MidiCntrState.h"

namespace SetupPageEvents
{
void closingSteps (MidiCntrState& model)
{
    model.sendIdentityRequest();
    model.loadOrSaveSettings (1);
}

bool apply (MidiCntrState& model, MIDI_Setup& page)
{
    switch (page.code)
    {
        case SetupCode::inputPort:
        case SetupCode::outputPort:
            // One branch serves both directions; the code picks the direction and the value is the
            // list index.
            choosePort (model, page, page.code == SetupCode::inputPort, page.value);
            break;

        case SetupCode::clock:
        case SetupCode::programChange:
            // Only a value of exactly 1 turns the option on; any other value turns it off.
            setOption (model, page.code, page.value == 1);
            break;

        case SetupCode::thruHostToOut:
        case SetupCode::thruInToHost:
            // An unhandled thru code returns here, before closingSteps, so nothing is sent or
            // saved.
            if (! setThruOption (model, page.code, page.value == 1))
                return false;
            break;

        default:
            // This includes OK (203), so OK changes nothing and skips closingSteps.
            return false;
    }

    closingSteps (model);
    return true;
}

bool setOption (MidiCntrState& model, int code, bool on)
{
    if (code == SetupCode::clock)
        storeOption (model, model.clockOn, SettingsBlock::clockFlag, on);
    else if (code == SetupCode::programChange)
        storeOption (model, model.programChangeToHost, SettingsBlock::programChangeFlag, on);
    else
        return false;
    return true;
}

void storeOption (MidiCntrState& model, std::atomic<bool>& flag, std::size_t settingsByte, bool on)
{
    // The flag is atomic, so it is set outside the lock; only the settings block needs
    // settingsLock.
    flag = on;
    const juce::ScopedLock sl (model.settingsLock);
    SettingsBlock::setByte (model.settings, settingsByte, on ? 1 : 0);
}

void choosePort (MidiCntrState& model, MIDI_Setup& page, bool isInput, int index)
{
    auto& ports = *model.ports;
    const auto& list = isInput ? page.inputList : page.outputList;
    // Slot of portSettings for this direction: 0 input, 1 output.
    const int entry = isInput ? 0 : 1;

    // The device is the one the user saw in the list: found by that name in the
    // devices available now, so a device that came or went since the page was built
    // never gets another one opened in its place.
    const bool listed = juce::isPositiveAndBelow (index, list.size());
    // Index 0 stores "NONE"; an index outside the list leaves the stored name as it was.
    if (index == 0)
        model.portSettings.set (entry, "NONE");
    else if (listed)
        model.portSettings.set (entry, list[index]);

    // A negative selection means nothing is open. The open port is closed whatever the index is,
    // so an unlisted index leaves this direction closed.
    const int open = isInput ? ports.selectedInput.load() : ports.selectedOutput.load();
    if (open >= 0)
        ports.closeDevice (isInput, open);

    if (index >= 1 && listed)
    {
        // The list is refreshed first, so the index i passed to openDevice matches the devices
        // present now.
        ports.updateDeviceList (isInput);
        const auto& devices = isInput ? ports.inputDevices : ports.outputDevices;
        // The first device whose name matches is opened; if none matches, this direction stays
        // closed.
        for (int i = 0; i < devices.size(); ++i)
            if (devices.getUnchecked (i)->info.name == list[index])
            {
                model.openDevice (isInput, i);
                break;
            }
    }

    if (isInput)
    {
        page.chosenInput = index;
        // The page keeps the chosen index and whether the port actually opened.
        page.inputOpen = ports.inputOpen.load();
    }
    else
    {
        page.chosenOutput = index;
        page.outputOpen = ports.outputOpen.load();
    }

    // Only the port area is redrawn, clipped to the page so a smaller page is not asked to paint
    // outside itself.
    page.repaint (juce::Rectangle<int> (40, 20, 750, 250).getIntersection (page.getLocalBounds()));
}

void storeLatency (MidiCntrState& model, int preset, const juce::Array<int>& values)
{
    model.latencyPreset = preset;

    // A juce::Array gives 0 for an index past its end, and jmax turns negatives into 0; e.g.
    // values {5, -3} store 5, 0, then 0 for the rest.
    const auto valueAt = [&values] (int i) { return juce::jmax (0, values[i]); };   // 0 where missing
    for (int i = 0; i < LatencyValues::numValues; ++i)
        model.latencies.set (i, valueAt (i));

    const juce::ScopedLock sl (model.settingsLock);
    // The marker is written together with the values under one lock.
    SettingsBlock::writeInt32 (model.settings, SettingsBlock::latencyMarker, SettingsBlock::markerValue);
    for (int i = 0; i < MidiLatency::numRates; ++i)
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::rateLatencies + 4 * (std::size_t) i, valueAt (i));
    SettingsBlock::writeInt32 (model.settings, SettingsBlock::latencyPreset, preset);
    // The user latency is the entry that follows the rate values, at index numRates.
    SettingsBlock::writeInt32 (model.settings, SettingsBlock::userLatency, valueAt (MidiLatency::numRates));
}
}
