#include "MidiCntrState.h"
#include "core/files/BankDataFile.h"
#include "core/files/PortSettings.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"

//==============================================================================
juce::File MidiCntrState::getSettingsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("VantorSettings");
}

juce::File MidiCntrState::getSettingsFile()  { return getSettingsFolder().getChildFile ("did2vantorst.dat"); }
juce::File MidiCntrState::getPortsFile()     { return getSettingsFolder().getChildFile ("did2vantorports.dat"); }
juce::File MidiCntrState::getBankDataFile()  { return getSettingsFolder().getChildFile ("Vir2_oded.dat"); }

//==============================================================================
juce::MemoryBlock MidiCntrState::loadFileData (const juce::File& file, juce::int64 maxBytes)
{
    return SafeFileIO::readWhole (file, maxBytes);
}

bool MidiCntrState::writeFileData (const juce::MemoryBlock& block, const juce::File& file)
{
    return SafeFileIO::replaceWith (block, file);
}

bool MidiCntrState::writeFileWith (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writer)
{
    return SafeFileIO::replaceWith (file, writer);
}

//==============================================================================
bool MidiCntrState::loadOrSaveSettings (int mode)
{
    // The block is used on the message thread; the lock keeps a load (which replaces the
    // storage) and a save (which reads it) from ever overlapping.
    const juce::ScopedLock sl (settingsLock);
    const auto file = getSettingsFile();

    if (! file.existsAsFile())
    {
        // A save keeps what is in memory; only a load, or a block never loaded, starts
        // from the defaults.
        if (mode == 0 || settings.getSize() < SettingsBlock::defaultSize)
            settings = SettingsBlock::makeDefault();
        return writeFileData (settings, file);
    }

    if (mode == 1)
        return SafeFileIO::replaceIfDifferent (settings, file);

    if (mode == 0)
    {
        if (file.getSize() > SettingsBlock::maxFileBytes)
        {
            // Not a settings file: work with the defaults, and leave the file alone until
            // the next save replaces it.
            settings = SettingsBlock::makeDefault();
            return true;
        }

        auto data = loadFileData (file, SettingsBlock::maxFileBytes);
        if (data.getSize() < SettingsBlock::defaultSize)
        {
            settings = SettingsBlock::makeDefault();
            settingsWereReset = true;
        }
        else
        {
            settings = std::move (data);
        }
    }
    return true;
}

//==============================================================================
bool MidiCntrState::loadOrSavePorts (int mode)
{
    while (portSettings.size() < PortSettings::numStrings)
        portSettings.add (PortSettings::initialStrings()[portSettings.size()]);

    const auto file = getPortsFile();

    if (! file.existsAsFile())
        return savePorts();

    if (mode == 1)
        return savePorts();

    if (mode == 0)
    {
        // Not a ports file: keep the current strings, and leave the file alone.
        if (file.getSize() > PortSettings::maxFileBytes)
            return true;

        const auto data = loadFileData (file, PortSettings::maxFileBytes);
        if (data.getSize() < PortSettings::minUsableFileBytes)
            return savePorts();

        auto fields = PortSettings::parse (data, portSettings);
        portSettings = fields.strings;
        if (fields.chunkMode.has_value() && ports != nullptr)
            ports->sysexChunkMode = *fields.chunkMode;
    }
    return true;
}

bool MidiCntrState::savePorts()
{
    while (portSettings.size() < PortSettings::numStrings)
        portSettings.add (PortSettings::initialStrings()[portSettings.size()]);

    if (ports != nullptr)
        portSettings.set (3, juce::String (ports->sysexChunkMode.load()));

    return SafeFileIO::replaceIfDifferent (PortSettings::build (portSettings), getPortsFile());
}

//==============================================================================
void MidiCntrState::loadBanks()
{
    juce::FileInputStream in (getBankDataFile());
    juce::MemoryInputStream none (nullptr, 0, false);
    BankDataFile::read (in.openedOk() ? static_cast<juce::InputStream&> (in) : none, banks);
}

bool MidiCntrState::saveBanks() const
{
    // Every instance saves its banks when it goes, and mostly nothing changed: the file
    // is compared with the banks as it is read, and only a difference builds the new
    // file and replaces the old one.
    const auto file = getBankDataFile();
    {
        juce::FileInputStream onDisk (file);
        if (onDisk.openedOk() && BankDataFile::matches (onDisk, banks))
            return true;
    }
    return SafeFileIO::replaceWith (BankDataFile::build (banks), file);
}
