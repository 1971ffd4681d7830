#include "MidiCntrState.h"
#include "core/files/BankDataFile.h"
#include "core/files/PortSettings.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"

#include <mutex>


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
namespace
{
    // A stored file kept under another name concerns every instance that uses the same
    // settings folder: the instance that found it may be one a host made only to scan
    // the plug-in, whose editor never opens. Whichever editor in the process opens first
    // tells the user.
    struct SharedNotices
    {
        juce::CriticalSection lock;
        juce::StringArray folders, texts;

        void add (const juce::StringArray& newTexts, bool atFront)
        {
            const auto folder = MidiCntrState::getSettingsFolder().getFullPathName();
            const juce::ScopedLock sl (lock);
            int at = atFront ? 0 : texts.size();
            for (const auto& text : newTexts)
            {
                folders.insert (at, folder);
                texts.insert (at++, text);
            }
        }

        juce::StringArray take()
        {
            const auto folder = MidiCntrState::getSettingsFolder().getFullPathName();
            juce::StringArray taken;
            const juce::ScopedLock sl (lock);
            for (int i = 0; i < texts.size();)
            {
                if (folders[i] != folder)
                {
                    ++i;
                    continue;
                }
                taken.add (texts[i]);
                folders.remove (i);
                texts.remove (i);
            }
            return taken;
        }
    };

    SharedNotices& sharedNotices()
    {
        static SharedNotices notices;
        return notices;
    }
}

void MidiCntrState::postFileNotice (const juce::String& text)
{
    {
        const juce::ScopedLock sl (fileNoticeLock);
        fileNotices.add (text);
    }
    postStateCode ((int) StateCodes::fileNotice);
}

juce::StringArray MidiCntrState::takeFileNotices()
{
    auto taken = sharedNotices().take();
    const juce::ScopedLock sl (fileNoticeLock);
    taken.addArray (fileNotices);
    fileNotices.clear();
    return taken;
}

void MidiCntrState::handBackFileNotices (const juce::StringArray& texts)
{
    sharedNotices().add (texts, true);
}

void MidiCntrState::keepUnreadable (const juce::File& file, const juce::String& whatIsNotSaved)
{
    const auto aside = SafeFileIO::moveAside (file);
    juce::String text;

    if (aside != juce::File())
    {
        text = "\"" + file.getFileName() + "\" could not be read: it is kept as \"" + aside.getFileName() + "\"";
    }
    else if (! SafeFileIO::resolveLinks (file).exists())
    {
        return;   // another instance moved it aside first
    }
    else
    {
        const juce::ScopedLock sl (fileNoticeLock);
        filesKeptInPlace.addIfNotAlreadyThere (file);
        text = "\"" + file.getFileName() + "\" could not be read and is left as it is: " + whatIsNotSaved + " are not saved";
    }

    sharedNotices().add (juce::StringArray (text), false);
    postStateCode ((int) StateCodes::fileNotice);
}

bool MidiCntrState::mayReplace (const juce::File& file) const
{
    const juce::ScopedLock sl (fileNoticeLock);
    return ! filesKeptInPlace.contains (file);
}

namespace
{
    juce::String notSavedNotice (const juce::String& what, const juce::File& file)
    {
        return what + " could not be saved to \"" + file.getFileName() + "\"";
    }
}

//==============================================================================
namespace
{
    std::mutex owedChecksLock;
    juce::StringArray owedChecks;   // settings files, by full path
}

bool MidiCntrState::connectionCheckOwed (const juce::File& settingsFile)
{
    const std::lock_guard<std::mutex> lock (owedChecksLock);
    return owedChecks.contains (settingsFile.getFullPathName());
}

void MidiCntrState::setConnectionCheckOwed (const juce::File& settingsFile, bool owed)
{
    const std::lock_guard<std::mutex> lock (owedChecksLock);
    if (owed)
        owedChecks.addIfNotAlreadyThere (settingsFile.getFullPathName());
    else
        owedChecks.removeString (settingsFile.getFullPathName());
}

bool MidiCntrState::loadOrSaveSettings (int mode)
{
    // The block is used on the message thread; the lock keeps a load (which replaces the
    // storage) and a save (which reads it) from ever overlapping.
    const juce::ScopedLock sl (settingsLock);
    const auto file = getSettingsFile();

    if (mode == 0)
    {
        auto found = SafeFileIO::read (file, SettingsBlock::maxFileBytes);
        if (found.found == SafeFileIO::Found::file && found.bytes.getSize() >= SettingsBlock::defaultSize)
        {
            settings = std::move (found.bytes);
            return true;
        }

        settings = SettingsBlock::makeDefault();
        if (found.found == SafeFileIO::Found::file || found.unreadable())
        {
            settingsWereReset = true;
            setConnectionCheckOwed (file, true);
            // An empty file holds nothing to keep: the next save replaces it.
            if (! found.holdsBytes() && ! found.unreadable())
                return true;
            keepUnreadable (file, "the settings");
        }
    }

    if (! mayReplace (file))
        return false;

    bool saved = true;
    if (! file.existsAsFile())
    {
        // A save keeps what is in memory; only a load, or a block never loaded, starts
        // from the defaults.
        if (settings.getSize() < SettingsBlock::defaultSize)
            settings = SettingsBlock::makeDefault();
        saved = writeFileData (settings, file);
    }
    else if (mode == 1)
    {
        saved = SafeFileIO::replaceIfDifferent (settings, file);
    }

    if (! saved)
        postFileNotice (notSavedNotice ("The settings", file));
    return saved;
}

//==============================================================================
bool MidiCntrState::loadOrSavePorts (int mode)
{
    while (portSettings.size() < PortSettings::numStrings)
        portSettings.add (PortSettings::initialStrings()[portSettings.size()]);

    const auto file = getPortsFile();

    if (mode == 0)
    {
        const auto found = SafeFileIO::read (file, PortSettings::maxFileBytes);
        if (found.found == SafeFileIO::Found::file && found.bytes.getSize() >= PortSettings::minUsableFileBytes)
        {
            auto fields = PortSettings::parse (found.bytes, portSettings);
            portSettings = fields.strings;
            if (fields.chunkMode.has_value() && ports != nullptr)
                ports->sysexChunkMode = *fields.chunkMode;
            return true;
        }

        // Anything shorter is written anew, from the current strings.
        if (found.holdsBytes() || found.unreadable())
            keepUnreadable (file, "the MIDI ports");
        return savePorts();
    }

    if (! file.existsAsFile() || mode == 1)
        return savePorts();
    return true;
}

bool MidiCntrState::savePorts()
{
    while (portSettings.size() < PortSettings::numStrings)
        portSettings.add (PortSettings::initialStrings()[portSettings.size()]);

    if (ports != nullptr)
        portSettings.set (3, juce::String (ports->sysexChunkMode.load()));

    const auto file = getPortsFile();
    if (! mayReplace (file))
        return false;

    if (SafeFileIO::replaceIfDifferent (PortSettings::build (portSettings), file))
        return true;

    postFileNotice (notSavedNotice ("The MIDI ports", file));
    return false;
}

//==============================================================================
void MidiCntrState::loadBanks()
{
    const auto file = getBankDataFile();
    auto found = SafeFileIO::Found::missing;
    auto in = SafeFileIO::openForReading (file, BankDataFile::maxFileBytes, found);
    juce::MemoryInputStream none (nullptr, 0, false);

    const bool holdsBytes = in != nullptr && in->getTotalLength() > 0;
    const auto read = BankDataFile::read (in != nullptr ? static_cast<juce::InputStream&> (*in) : none, banks);
    in.reset();

    storedBanksFingerprint = read.fingerprint;

    // A file that gave no bank at all is kept; one read as far as it holds whole banks
    // stays, and is written over only by banks that changed.
    if ((holdsBytes && read.banksFromFile == 0) || SafeFileIO::unreadable (found))
        keepUnreadable (file, "the banks");
}

juce::uint64 MidiCntrState::banksFingerprint() const
{
    return BankDataFile::fingerprint (banks);
}

bool MidiCntrState::saveBanks()
{
    // Several instances share the file: one that changed nothing must not write back
    // what it read over what another saved meanwhile. Compared with what this instance
    // read or wrote, never with the disk.
    const auto now = banksFingerprint();
    if (now == storedBanksFingerprint)
        return true;

    const auto file = getBankDataFile();
    if (! mayReplace (file))
        return false;

    if (! writeFileWith (file, [this] (juce::OutputStream& out) { return BankDataFile::write (out, banks); }))
    {
        postFileNotice (notSavedNotice ("The banks", file));
        return false;
    }

    storedBanksFingerprint = now;
    return true;
}
