#include "MidiCntrState.h"
#include "core/files/BankDataFile.h"
#include "core/files/KeptNotices.h"
#include "core/files/PortSettings.h"
#include "core/files/SafeFileIO.h"
#include "core/files/SettingsBlock.h"
#include "core/files/SharedFile.h"

#include <cstring>
#include <map>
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
        // The troubles told about each stored file (by its path, which names its settings
        // folder) since it was last read or saved well: each instance finds the same
        // trouble, and the user hears of it once; once the file works again, a trouble
        // found later is a new one.
        std::map<juce::String, juce::StringArray> told;
        int instances = 0;

        bool firstFinding (const juce::File& file, const juce::String& text)
        {
            const juce::ScopedLock sl (lock);
            auto& toldOfFile = told[file.getFullPathName()];
            if (toldOfFile.contains (text))
                return false;
            toldOfFile.add (text);
            return true;
        }

        void troubleOver (const juce::File& file)
        {
            const juce::ScopedLock sl (lock);
            told.erase (file.getFullPathName());
        }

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

juce::File MidiCntrState::getKeptNoticesFile()  { return getSettingsFolder().getChildFile (keptNoticesName); }

void MidiCntrState::postSharedFileNotice (const juce::File& file, const juce::String& text)
{
    if (! sharedNotices().firstFinding (file, text))
        return;
    sharedNotices().add (juce::StringArray (text), false);
    postStateCode ((int) StateCodes::fileNotice);
}

void MidiCntrState::storedFileWorked (const juce::File& file)
{
    sharedNotices().troubleOver (file);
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
    // Those kept by an earlier instance or process come first: they are the oldest.
    auto taken = KeptNotices::take (getKeptNoticesFile());
    taken.addArray (sharedNotices().take());
    {
        const juce::ScopedLock sl (fileNoticeLock);
        taken.addArray (fileNotices);
        fileNotices.clear();
    }
    // A trouble kept by the last process and found again by this one is told once.
    taken.removeDuplicates (false);
    return taken;
}

void MidiCntrState::handBackFileNotices (const juce::StringArray& texts)
{
    sharedNotices().add (texts, true);
}

void MidiCntrState::instanceStarted()
{
    const juce::ScopedLock sl (sharedNotices().lock);
    ++sharedNotices().instances;
}

void MidiCntrState::keepUntoldNotices()
{
    // This instance has no editor left to tell what it still holds (a save that failed
    // just now, as it ended): the next editor that opens tells it, in this process or,
    // should the host quit first, at the next start. The last instance of the process
    // keeps what the others left untold as well: no editor is open now, and the process
    // may end at any moment. Where the file cannot be written, an editor opened later in
    // this process still tells them.
    auto& shared = sharedNotices();
    bool last = false;
    {
        const juce::ScopedLock sl (shared.lock);
        last = --shared.instances == 0;
    }

    auto untold = last ? shared.take() : juce::StringArray();
    {
        const juce::ScopedLock sl (fileNoticeLock);
        untold.addArray (fileNotices);
        fileNotices.clear();
    }
    if (! KeptNotices::keep (getKeptNoticesFile(), untold))
        handBackFileNotices (untold);
}

void MidiCntrState::keepUnreadable (const juce::File& file, const juce::String& whatIsNotSaved)
{
    const auto aside = SafeFileIO::moveAside (file);
    juce::String text;

    if (aside != juce::File())
    {
        text = "\"" + file.getFileName() + "\" could not be read: it is kept as \"" + aside.getFileName() + "\"";
    }
    else if (SafeFileIO::resolve (file).kind == SafeFileIO::Target::Kind::nothing)
    {
        return;   // another instance moved it aside first
    }
    else
    {
        const juce::ScopedLock sl (fileNoticeLock);
        filesKeptInPlace.addIfNotAlreadyThere (file);
        text = "\"" + file.getFileName() + "\" could not be read and is left as it is: " + whatIsNotSaved + " are not saved";
    }

    postSharedFileNotice (file, text);
}

void MidiCntrState::leaveAsItIs (const juce::File& file, const SafeFileIO::ReadResult& found, const juce::String& whatIsTaken)
{
    {
        const juce::ScopedLock sl (fileNoticeLock);
        filesKeptInPlace.addIfNotAlreadyThere (file);
    }

    // The status line shows one line: what happened to which file comes first.
    postSharedFileNotice (file, "\"" + file.getFileName() + "\" "
                                + (found.found == SafeFileIO::Found::notRead ? "could not be read" : "is not used")
                                + " (" + found.why + "): left as it is, " + whatIsTaken);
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

    // After a save of a file the instances share: one that wrote, or found nothing to
    // write, is the file working again; any other is told.
    bool savedOrTold (MidiCntrState& model, SharedFile::Result result, const juce::String& what, const juce::File& file)
    {
        if (result == SharedFile::Result::written || result == SharedFile::Result::left)
        {
            MidiCntrState::storedFileWorked (file);
            return true;
        }
        model.postFileNotice (notSavedNotice (what, file) + SharedFile::whyNotSaved (result));
        return false;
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
            settingsAsStored = settings;
            storedFileWorked (file);
            return true;
        }

        settings = SettingsBlock::makeDefault();
        settingsAsStored = settings;
        if (found.leftAlone())
        {
            leaveAsItIs (file, found, "default settings in use");
            return true;
        }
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
    if (mode != 1 && file.existsAsFile())
        return true;

    // A save keeps what is in memory; only a load, or a block never loaded, starts from
    // the defaults.
    if (settings.getSize() < SettingsBlock::defaultSize)
        settings = SettingsBlock::makeDefault();

    // Instances share the file: each writes the settings it changed over the file as
    // the others left it, and one that changed nothing writes nothing.
    const auto parts = SettingsBlock::parts (settings.getSize());
    const auto changed = [&] (std::size_t p) { return SharedFile::differs (parts[p], settings, settingsAsStored); };
    bool anyChanged = false, latencyChanged = false;
    for (std::size_t p = 0; p < parts.size(); ++p)
    {
        const bool partChanged = changed (p);
        anyChanged = anyChanged || partChanged;
        latencyChanged = latencyChanged || (partChanged && SettingsBlock::isLatencyPart (parts[p]));
    }
    if (! anyChanged && file.existsAsFile())
        return true;

    const auto result = SharedFile::save (file, SettingsBlock::maxFileBytes, [&] (SafeFileIO::ReadResult& onDisk)
    {
        if (onDisk.found == SafeFileIO::Found::missing || (onDisk.found == SafeFileIO::Found::file && onDisk.bytes.isEmpty()))
            return SharedFile::Update::write (settings);

        // What is there but is no settings block is kept aside, as at a load.
        if (onDisk.unreadable() || (onDisk.found == SafeFileIO::Found::file && onDisk.bytes.getSize() < SettingsBlock::defaultSize))
        {
            keepUnreadable (file, "the settings");
            return mayReplace (file) ? SharedFile::Update::write (settings) : SharedFile::Update::fail();
        }
        if (onDisk.found != SafeFileIO::Found::file)
            return SharedFile::Update::fail();

        // Latency values on disk without their marker are no settings: one latency
        // written takes this instance's others with it, as start-up worked them out.
        const bool diskHasLatencies = SettingsBlock::hasLatencyMarker (onDisk.bytes);

        auto merged = onDisk.bytes;
        SharedFile::putChangedParts (merged, settings, parts, [&] (std::size_t p)
        {
            return changed (p) || (latencyChanged && ! diskHasLatencies && SettingsBlock::isLatencyPart (parts[p]));
        });
        if (merged == onDisk.bytes)
            return SharedFile::Update::leave();
        return SharedFile::Update::write (std::move (merged));
    });

    if (! savedOrTold (*this, result, "The settings", file))
        return false;
    settingsAsStored = settings;
    return true;
}

void MidiCntrState::settingWorkedOut (std::size_t offset, std::size_t size)
{
    const juce::ScopedLock sl (settingsLock);
    if (settingsAsStored.getSize() < offset + size)
        settingsAsStored.setSize (offset + size, true);
    for (auto i = offset; i < offset + size; ++i)
        settingsAsStored[i] = i < settings.getSize() ? settings[i] : 0;
}

//==============================================================================
namespace
{
    void completePortStrings (juce::StringArray& strings)
    {
        while (strings.size() < PortSettings::numStrings)
            strings.add (PortSettings::initialStrings()[strings.size()]);
    }
}

bool MidiCntrState::loadOrSavePorts (int mode)
{
    completePortStrings (portSettings);
    const auto file = getPortsFile();

    if (mode == 0)
    {
        const auto found = SafeFileIO::read (file, PortSettings::maxFileBytes);
        if (found.found == SafeFileIO::Found::file && found.bytes.getSize() >= PortSettings::minUsableFileBytes)
        {
            auto fields = PortSettings::parse (found.bytes, portSettings);
            portSettings = fields.strings;
            portsAsStored = portSettings;
            if (fields.chunkMode.has_value() && ports != nullptr)
                ports->sysexChunkMode = *fields.chunkMode;

            if (fields.whole)
            {
                storedFileWorked (file);
            }
            else
            {
                // Cut short before its last field's end: kept whole beside it, told, and
                // written whole, so the next start finds it whole.
                const auto copy = SafeFileIO::copyAside (file, "incomplete");
                postSharedFileNotice (file, "\"" + file.getFileName() + "\" is cut short: default MIDI ports fill the rest"
                                            + (copy != juce::File() ? "; kept as \"" + copy.getFileName() + "\"" : juce::String()));
                if (copy != juce::File())
                    return savePorts (true);
            }
            return true;
        }

        portsAsStored = portSettings;
        if (found.leftAlone())
        {
            leaveAsItIs (file, found, "default MIDI ports in use");
            return true;
        }

        // Anything shorter is written anew, from the current strings.
        if (found.holdsBytes() || found.unreadable())
            keepUnreadable (file, "the MIDI ports");
        return savePorts (true);
    }

    if (! file.existsAsFile() || mode == 1)
        return savePorts();
    return true;
}

bool MidiCntrState::savePorts (bool whole)
{
    completePortStrings (portSettings);
    completePortStrings (portsAsStored);

    if (ports != nullptr)
        portSettings.set (3, juce::String (ports->sysexChunkMode.load()));

    const auto file = getPortsFile();
    if (! mayReplace (file))
        return false;

    // Instances share the file: the setup page of one that changed nothing must not
    // write back the ports it read over those another instance chose meanwhile.
    std::array<bool, PortSettings::numStrings> changed {};
    bool anyChanged = false;
    for (int i = 0; i < PortSettings::numStrings; ++i)
        anyChanged |= (changed[(size_t) i] = whole || portSettings[i] != portsAsStored[i]);
    if (! anyChanged && file.existsAsFile())
        return true;

    const auto result = SharedFile::save (file, PortSettings::maxFileBytes, [&] (SafeFileIO::ReadResult& onDisk)
    {
        const auto mine = PortSettings::build (portSettings);
        if (onDisk.found == SafeFileIO::Found::missing
            || (onDisk.found == SafeFileIO::Found::file && onDisk.bytes.getSize() < PortSettings::minUsableFileBytes))
            return SharedFile::Update::write (mine);

        // What is there but is no ports file is kept aside, as at a load.
        if (onDisk.unreadable())
        {
            keepUnreadable (file, "the MIDI ports");
            return mayReplace (file) ? SharedFile::Update::write (mine) : SharedFile::Update::fail();
        }
        if (onDisk.found != SafeFileIO::Found::file)
            return SharedFile::Update::fail();

        auto merged = PortSettings::parse (onDisk.bytes, PortSettings::initialStrings()).strings;
        for (int i = 0; i < PortSettings::numStrings; ++i)
            if (changed[(size_t) i])
                merged.set (i, portSettings[i]);

        auto bytes = PortSettings::build (merged);
        if (bytes == onDisk.bytes)
            return SharedFile::Update::leave();
        return SharedFile::Update::write (std::move (bytes));
    });

    if (! savedOrTold (*this, result, "The MIDI ports", file))
        return false;
    portsAsStored = portSettings;
    return true;
}

//==============================================================================
namespace
{
    // The bank data file read into the banks as far as it holds them (the rest from the
    // factory image); `found` says what lay at the path, a read that failed part-way
    // included, and `holdsBytes` whether it held any.
    BankDataFile::ReadResult readBankDataFile (const juce::File& file, const juce::OwnedArray<Bank_Program>& banks,
                                               SafeFileIO::ReadResult& found, bool& holdsBytes)
    {
        auto in = SafeFileIO::openForReading (file, BankDataFile::maxFileBytes, found.found, found.why);
        juce::MemoryInputStream none (nullptr, 0, false);

        holdsBytes = in != nullptr && in->getTotalLength() > 0;
        const auto read = BankDataFile::read (in != nullptr ? static_cast<juce::InputStream&> (*in) : none, banks);
        if (in != nullptr && in->failed())
        {
            found.found = SafeFileIO::Found::notRead;
            found.why = in->whyFailed();
        }
        return read;
    }
}

void MidiCntrState::loadBanks()
{
    const auto file = getBankDataFile();
    SafeFileIO::ReadResult found;
    bool holdsBytes = false;
    const auto read = readBankDataFile (file, banks, found, holdsBytes);

    storedBankFingerprints = read.fingerprints;

    // A file that could not be read just now, or is not ours, stays as it is and is
    // never written over by this instance: the good file is there at the next start.
    // What a read that failed part-way gave is not used either.
    if (found.leftAlone())
    {
        juce::MemoryInputStream none (nullptr, 0, false);
        storedBankFingerprints = BankDataFile::read (none, banks).fingerprints;
        leaveAsItIs (file, found, "factory banks in use");
        return;
    }

    const auto name = "\"" + file.getFileName() + "\"";
    if (found.found == SafeFileIO::Found::file && ! holdsBytes)
    {
        postSharedFileNotice (file, name + " is empty: factory banks in use");
        return;
    }

    // A file that gave no program at all is kept; one read as far as it holds whole
    // programs stays, and is copied aside whole before the banks are next saved.
    if ((holdsBytes && read.programsFromFile[0] == 0) || found.unreadable())
    {
        keepUnreadable (file, "the banks");
        return;
    }

    if (read.endedInsideABank())
    {
        // The file ends at one place: everything from there on comes from the factory image.
        const auto bank = read.banksFromFile;
        postSharedFileNotice (file, name + " is cut short: factory programs from " + banks[bank]->name + ", program "
                                    + juce::String (read.programsFromFile[(size_t) bank] + 1) + " on; the whole file is kept at the next save");
        return;
    }

    storedFileWorked (file);
}

bool MidiCntrState::saveBanks (bool againAfterFailure)
{
    // Several instances share the file: one that changed nothing must not write back
    // what it read over what another saved meanwhile. Compared with what this instance
    // read or wrote, never with the disk. The input thread writes banks during dumps
    // and the audio thread takes the model's lock: each bank is copied under the lock
    // into storage made beforehand, one bank at a time, and looked at outside it.
    juce::MemoryBlock mine (BankDataFile::fileBytes, true);
    std::array<juce::uint64, BankDataFile::numBanks> now {};
    bool changed = false;
    for (int n = 0; n < BankDataFile::numBanks && n < banks.size(); ++n)
    {
        auto* copy = mine.begin() + BankDataFile::bankOffset (n);
        std::size_t copied = 0;
        {
            const juce::ScopedLock sl (lock);
            const auto& slots = banks[n]->slots;
            copied = juce::jmin (BankDataFile::bankBytes, (std::size_t) slots.size());
            std::memcpy (copy, slots.getRawDataPointer(), copied);
        }
        now[(size_t) n] = BankDataFile::fingerprint (copy, copied);
        changed = changed || now[(size_t) n] != storedBankFingerprints[(size_t) n];
    }
    if (! changed)
        return true;
    if (! againAfterFailure && now == failedBankFingerprints)
        return false;
    failedBankFingerprints = now;

    const auto file = getBankDataFile();
    if (! mayReplace (file))
        return false;

    juce::String why;
    const auto result = SharedFile::save (file, BankDataFile::maxFileBytes, [&] (SafeFileIO::ReadResult& found)
    {
        if (found.found != SafeFileIO::Found::file && found.found != SafeFileIO::Found::missing)
        {
            why = " (" + found.why + ")";
            return SharedFile::Update::fail();
        }

        // The banks on disk now, as a start-up would read them: those this instance did
        // not change are written back as another instance may have saved them meanwhile.
        juce::OwnedArray<Bank_Program> onDisk;
        for (auto* bank : banks)
            onDisk.add (new Bank_Program (bank->name, Bank_Program::Growth::fixedAt99));
        juce::MemoryInputStream in (found.bytes, false);
        const auto disk = BankDataFile::read (in, onDisk);

        // What the file held in part is kept whole before it is replaced.
        if (found.holdsBytes() && disk.banksFromFile < BankDataFile::numBanks)
        {
            const auto copy = SafeFileIO::copyAside (file, "incomplete");
            if (copy == juce::File())
            {
                why = ": it is cut short and could not be copied aside first";
                return SharedFile::Update::fail();
            }
            postFileNotice ("\"" + file.getFileName() + "\" was cut short: it is kept as \"" + copy.getFileName() + "\"");
        }

        auto merged = BankDataFile::build (onDisk);
        const auto parts = BankDataFile::parts();
        SharedFile::putChangedParts (merged, mine, parts, [&] (std::size_t n)
        {
            return now[n] != storedBankFingerprints[n] || disk.programsFromFile[n] < BankDataFile::slotsPerBank;
        });
        return SharedFile::Update::write (std::move (merged));
    });

    if (result != SharedFile::Result::written)
    {
        postFileNotice (notSavedNotice ("The banks", file) + (why.isNotEmpty() ? why : SharedFile::whyNotSaved (result)));
        return false;
    }

    storedFileWorked (file);
    // A bank changed since it was copied above is saved at the next change.
    storedBankFingerprints = now;
    failedBankFingerprints = {};
    return true;
}
