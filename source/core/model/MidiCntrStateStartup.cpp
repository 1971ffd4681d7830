#include "MidiCntrState.h"
#include "HostDetection.h"
#include "MidiCntrStateSteps.h"
#include "core/files/PortSettings.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"

void MidiCntrState::init()
{
    globalParams.setSize (100, true);
    settings.setSize (SettingsBlock::defaultSize, true);

    buildParameterTable();

    // Saves that were killed before they finished left their temporary files behind.
    SafeFileIO::removeStaleTemporaries (getSettingsFolder());
    loadOrSaveSettings (0);
    synthChannel = SettingsBlock::takeChannel (settings);

    static const char* const bankNames[] = { "User Bank 1", "User Bank 2", "User Bank 3", "User Bank 4",
                                             "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4" };
    for (auto* bankName : bankNames)
        banks.add (new Bank_Program (bankName, Bank_Program::Growth::fixedAt99));

    loadBanks();

    programBank = std::make_unique<Bank_Program> ("Program Bank");
    programBank->initBank (true);

    outgoing.ensureSize (64);
    // The input thread assembles SysEx and decodes dumps in these; they never grow.
    sysexBuffer.ensureStorageAllocated (maxSysexBytes);
    receivedProgram.insertMultiple (0, 0, Bank_Program::slotBytes);
    ports = std::make_unique<MIDI_PORTS_Control>();
    portSettings = PortSettings::initialStrings();
    loadOrSavePorts (0);
    reopenSavedPorts();

    MidiCntrStateSteps::readGlobalFlags (*this);

    restoreLatencySettings (detectHostType());

    // What start-up corrected in the block (a channel out of range, latency settings
    // without their marker) every start corrects alike: no change of this instance's
    // to write over what another saves.
    settingWorkedOut (0, settings.getSize());

    // Counted last: an instance whose start-up threw is never shut down.
    instanceStarted();
}

void MidiCntrState::reopenSavedPorts()
{
    openDeviceByName (true, portSettings[0]);
    openDeviceByName (false, portSettings[1]);
}

void MidiCntrState::stopMidiInput()
{
    if (ports != nullptr && ports->selectedInput >= 0)
        ports->closeDevice (true, ports->selectedInput);
}

void MidiCntrState::shutdown()
{
    if (programBank == nullptr)
        return;   // already shut down

    // Nothing of the model may be torn down while the synth can still reach it.
    stopMidiInput();
    owedNotices.stop();

    // A scan answer whose save has not run yet goes into this last save.
    takeScannedPorts();
    loadOrSaveSettings (1);
    saveBanks();
    // A library the librarian could not save is saved now, or it would end with us.
    if (keptLibrary != nullptr && keptLibrary->saveAtEnd != nullptr)
        if (const auto told = keptLibrary->saveAtEnd (*keptLibrary); told.isNotEmpty())
            postFileNotice (told);
    keptLibrary.reset();
    keepUntoldNotices();

    while (! banks.isEmpty())
        banks.removeLast();
    programBank.reset();

    ports.reset();
}
