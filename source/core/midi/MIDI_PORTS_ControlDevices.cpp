// The port manager's device lists and port changes.
#include "MIDI_PORTS_Control.h"
#include "core/files/PortSettings.h"

MIDI_PORTS_Control::MIDI_PORTS_Control (std::shared_ptr<MidiBackend> backendToUse)
    : backend (backendToUse != nullptr ? std::move (backendToUse) : MidiBackend::current())
{
    // Reserved here, before any sender can run, so that sendShortMessagesNow finds room in the
    // block and does not allocate on the parameter or audio thread.
    controllerBlock.ensureSize (64);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    // The input is closed first and outside the guard, because stopping it waits for its callback,
    // which may itself be sending through the output.
    closeDevice (true, selectedInput.load());

    std::unique_ptr<MidiOutputPort> closing;
    {
        // Senders are held out while the output is taken away, so none can still be using it when
        // it is destroyed below.
        const PortChangeGuard::ScopedChange change (guard);
        const int index = selectedOutput.load();
        if (index >= 0 && index < outputDevices.size())
            closing = detachOutput (*outputDevices.getUnchecked (index));
        activeOutput = nullptr;
        outputOpen = false;
    }
    // The output is destroyed only after the guard is left, since destroying it stops its sending
    // thread, which is slow work that senders should not wait on.
    closing.reset();

    // Entries go last to first; each closes whatever it still holds.
    inputDevices.clear();
    outputDevices.clear();
}

//==============================================================================
juce::StringArray MIDI_PORTS_Control::namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& d : devices)
        names.add (d.name);
    return names;
}

MIDI_PORTS_Control::DeviceListing MIDI_PORTS_Control::listDevices (bool isInput)
{
    const auto available = isInput ? backend->availableInputs() : backend->availableOutputs();
    auto& names = isInput ? inputNames : outputNames;
    names = namesOf (available);

    DeviceListing listing { names, -1 };
    const int selected = isInput ? selectedInput.load() : selectedOutput.load();
    const auto& devices = isInput ? inputDevices : outputDevices;

    // The selected index counts entries of the list as it was at the last updateDeviceList, so it
    // is matched against the devices available now by name and identifier. For example, if the
    // list held [A, B] with B selected and now only [B] is available, the selected index becomes
    // 0.
    if (juce::isPositiveAndBelow (selected, devices.size()))
    {
        const auto& info = devices.getUnchecked (selected)->info;
        for (int i = 0; i < available.size(); ++i)
            if (available.getReference (i).name == info.name && available.getReference (i).identifier == info.identifier)
            {
                listing.selectedIndex = i;
                break;
            }
    }

    return listing;
}

std::unique_ptr<MidiOutputPort> MIDI_PORTS_Control::detachOutput (MidiDeviceListEntry& entry)
{
    auto detached = std::move (entry.openOutput);
    // activeOutput is cleared only when it is this entry's own output; an output active through
    // another entry stays reachable by senders.
    if (detached != nullptr && detached.get() == activeOutput)
        activeOutput = nullptr;
    return detached;
}

void MIDI_PORTS_Control::openDevice (bool isInput, int index, juce::MidiInputCallback* callback)
{
    if (isInput)
    {
        // The selection is cleared before anything is tried, so every early return or failed open
        // leaves the index at -1 and the flag false.
        selectedInput = -1;
        inputOpen = false;
        inputNames = namesOf (backend->availableInputs());

        // The index counts entries of inputDevices, not the name list just refreshed above.
        if (! juce::isPositiveAndBelow (index, inputDevices.size()))
            return;

        const MidiDeviceListEntry::Ptr entry = inputDevices.getUnchecked (index);
        std::unique_ptr<MidiInputPort> opened;
        if (entry->info.identifier.isNotEmpty() && callback != nullptr)
            opened = backend->openInput (entry->info.identifier, callback);

        // The new input is stored before the old one is destroyed.
        auto previous = std::move (entry->openInput);
        entry->openInput = std::move (opened);
        previous.reset();

        if (entry->openInput != nullptr)
        {
            inputOpen = true;
            // The input is started before its index is published as selected.
            entry->openInput->start();
            selectedInput = index;
        }
        return;
    }

    outputNames = namesOf (backend->availableOutputs());
    {
        // Senders test outputOpen inside the guard, so once this change ends no sender gets the
        // old output, even though activeOutput still points at it.
        const PortChangeGuard::ScopedChange change (guard);
        selectedOutput = -1;
        outputOpen = false;
    }

    if (! juce::isPositiveAndBelow (index, outputDevices.size()))
        return;

    const MidiDeviceListEntry::Ptr entry = outputDevices.getUnchecked (index);
    std::unique_ptr<MidiOutputPort> opened;
    // An empty identifier leaves nothing opened, which takes the failure path.
    if (entry->info.identifier.isNotEmpty())
        opened = backend->openOutput (entry->info.identifier);

    // An output whose sending thread cannot start (no thread or memory left) is one that
    // cannot be opened: nothing would leave it on time.
    if (opened != nullptr && ! opened->startBackgroundThread())
        opened.reset();

    std::unique_ptr<MidiOutputPort> previous;
    {
        const PortChangeGuard::ScopedChange change (guard);
        // Only this entry's previous output is replaced here; it is destroyed at 503, outside the
        // guard.
        previous = detachOutput (*entry);
        entry->openOutput = std::move (opened);   // not reachable by senders until activated below
    }
    previous.reset();

    // The output is made active in a second change, after the old one is gone, so senders never
    // reach two outputs from one entry.
    if (entry->openOutput != nullptr)
    {
        const PortChangeGuard::ScopedChange change (guard);
        activeOutput = entry->openOutput.get();
        outputOpen = true;
        selectedOutput = index;
    }
}

void MIDI_PORTS_Control::closeDevice (bool isInput, int index)
{
    if (isInput)
    {
        if (! juce::isPositiveAndBelow (index, inputDevices.size()))
            return;

        const MidiDeviceListEntry::Ptr entry = inputDevices.getUnchecked (index);
        if (entry->openInput != nullptr)
        {
            entry->openInput->stop();
            entry->openInput.reset();
        }
        inputOpen = false;
        return;
    }

    if (! juce::isPositiveAndBelow (index, outputDevices.size()))
        return;

    std::unique_ptr<MidiOutputPort> closing;
    {
        const PortChangeGuard::ScopedChange change (guard);
        // If the entry at this index is not the active one, senders are not affected, yet
        // outputOpen is cleared anyway.
        closing = detachOutput (*outputDevices.getUnchecked (index));
        outputOpen = false;
    }
    closing.reset();   // stops its thread, outside the guard
}

void MIDI_PORTS_Control::updateDeviceList (bool isInput)
{
    const auto available = isInput ? backend->availableInputs() : backend->availableOutputs();
    auto& list = isInput ? inputDevices : outputDevices;

    // When the same devices are listed in the same order, the list and everything it holds open
    // are left untouched.
    bool same = available.size() == list.size();
    for (int i = 0; same && i < available.size(); ++i)
        same = available.getReference (i) == list.getUnchecked (i)->info;
    if (same)
        return;

    juce::ReferenceCountedArray<MidiDeviceListEntry> fresh;
    std::vector<bool> carried (static_cast<std::size_t> (list.size()), false);

    for (const auto& device : available)
    {
        MidiDeviceListEntry::Ptr found;
        for (int i = 0; i < list.size(); ++i)
        {
            // Each old entry is carried over at most once, so two devices with equal info each
            // keep their own entry. For example, old [A, B] and available [B, C] give fresh [B
            // (old), C (new)], and A is dropped.
            if (! carried[static_cast<std::size_t> (i)] && list.getUnchecked (i)->info == device)
            {
                carried[static_cast<std::size_t> (i)] = true;
                found = list.getUnchecked (i);
                break;
            }
        }
        fresh.add (found != nullptr ? found : MidiDeviceListEntry::Ptr (new MidiDeviceListEntry (device)));
    }

    {
        const PortChangeGuard::ScopedChange change (guard);

        // A dropped entry closes what it holds; the flags must not claim a device
        // that no longer exists.
        for (int i = 0; i < list.size(); ++i)
        {
            if (carried[static_cast<std::size_t> (i)])
                continue;
            auto* entry = list.getUnchecked (i).get();
            // The input flag is cleared only when the dropped entry is the selected one and is
            // open.
            if (isInput && entry->openInput != nullptr && selectedInput.load() == i)
                inputOpen = false;
            if (! isInput && entry->openOutput != nullptr && entry->openOutput.get() == activeOutput)
            {
                activeOutput = nullptr;
                outputOpen = false;
            }
        }
        // After the swap, fresh holds the old list, including the dropped entries.
        list.swapWith (fresh);
    }

    // The old list goes outside the guard: an input's stop waits for its callback,
    // which may be sending.
    fresh.clear();
}

int MIDI_PORTS_Control::indexOfDevice (bool isInput, const juce::String& name) const
{
    // The names are built from the devices available now; inputNames and outputNames are not
    // changed.
    return PortSettings::findSavedPort (namesOf (isInput ? backend->availableInputs() : backend->availableOutputs()), name);
}

