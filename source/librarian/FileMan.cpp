/*
 * Handles file dialogs and file bytes for the librarian. browseForFile looks up a mode's title and
 * patterns and shows a dialog through the replaceable showDialog hook. handleChosenFile then
 * settles the result into chosenFile, asking through askToReplace before an existing file is
 * overwritten. The loaders read the chosen file into fileBytes and fill a new DSI_Program: from
 * the first F0..F7 message, or from the dumps ProgramDumpScan collects. The savers build program
 * or edit-buffer dumps, write them through SafeFileIO, and record lastWriteFailed and
 * lastWriteHadOldFile. The completion callbacks hold a SafePointer and do nothing once the FileMan
 * is gone.
 */
#include "FileMan.h"
#include "ProgramDumpScan.h"

#include <algorithm>

#include "core/files/SafeFileIO.h"
#include "core/programs/Bank_Program.h"
#include "core/programs/SysexProgramCodec.h"

namespace
{
    // One dialog per mode. Modes below 100 open files and modes from 101 save them. The first
    // pattern also supplies the extension a saved name gets.
    struct ModeRow
    {
        int mode;
        const char* title;
        const char* patterns;   // separated by ';'
    };

    // The dialogs by mode: title and file patterns, in the order the dialog offers them.
    constexpr ModeRow modeTable[] =
    {
        {   1, "Load Single Pro 2 Program",   "*.p_2p;*.syx" },
        {   2, "Load Pro 2 Main Settings",    "*.p_2m;*.syx" },
        {   3, "Load Pro 2 Program Bank",     "*.p_2b;*.syx" },
        {   4, "Load Pro 2 Program Library",  "*.p_2l;*.p_2b" },
        {   5, "Load Sequence Templates",     "*.p_2s" },
        {   6, "Load Pro 2 Data",             ".did2" },
        {   7, "Load Sysex File",             "*.syx" },
        {  10, "Load FX Preset Bank",         "*.fxb" },
        {  11, "Load FX Preset",              "*.fxp" },
        { 101, "Save Pro 2 Program",          "*.p_2p;*.syx" },
        { 102, "Save Pro 2 Main Settings",    "*.p_2m;*.syx" },
        { 103, "Save Pro 2 Program Bank",     "*.p_2b;*.syx" },
        { 104, "Save Pro 2 Program Library",  "*.p_2l" },
        { 105, "Save Sequence Templates",     "*.p_2s" },
        { 106, "Save Pro 2 Data",             "*.did2" },
        { 110, "Save FX Preset Bank",         "*.fxb" },
        { 111, "Save FX Preset",              "*.fxp" },
    };

    constexpr juce::uint8 sysexStart = 0xF0, sysexEnd = 0xF7;
    // A bank file is a run of program dumps of this size, one per slot.
    constexpr int dumpSize = SysexProgramCodec::programDumpSize;
}

FileMan::FileMan()
{
    // The default hook ignores the mode and shows the real chooser. Assigning showDialog or
    // askToReplace swaps the dialogs without touching the logic in handleChosenFile.
    showDialog = [this] (int direction, int, const juce::File& initial, Picked picked)
    {
        launchChooser (direction, initial, std::move (picked));
    };

    askToReplace = [] (const juce::File& file, Done answer)
    {
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                            "File exists",
                                            "\"" + file.getFileName() + "\" already exists. Replace it?",
                                            "Replace", "Cancel", nullptr,
                                            juce::ModalCallbackFunction::create ([answer] (int result)
                                            {
                                                // The OK-Cancel box reports 1 for Replace and 0 for
                                                // Cancel or dismissal.
                                                answer (result != 0);
                                            }));
    };
}

FileMan::~FileMan() = default;

//==============================================================================
bool FileMan::modeSettings (int mode, juce::String& modeTitle, juce::StringArray& patterns)
{
    for (const auto& row : modeTable)
    {
        // For an unknown mode the method returns false and leaves both outputs as they were.
        if (row.mode == mode)
        {
            modeTitle = row.title;
            patterns = juce::StringArray::fromTokens (row.patterns, ";", "");
            return true;
        }
    }
    return false;
}

juce::String FileMan::patternString (const juce::StringArray& patterns)
{
    return patterns.joinIntoString (";");
}

juce::File FileMan::withDefaultExtension (const juce::File& named, const juce::StringArray& patterns)
{
    // The extension counts only when it is longer than two characters, dot included. "Bass"
    // becomes "Bass.p_2p", "Bass.x" becomes "Bass.x.p_2p", and "Bass.wav" is kept as it is.
    if (patterns.isEmpty() || named.getFileExtension().length() > 2)
        return named;
    return juce::File (named.getFullPathName() + patterns[0].substring (1));
}

juce::String FileMan::proposedFileName (const juce::String& name, const juce::String& fallback)
{
    // A program name may hold any character, "/" and ".." included.
    auto legal = juce::File::createLegalFileName (name.trim());
    // Leading dots are removed so the name cannot make a hidden file. A name made only of dots
    // ends up empty and takes the fallback.
    while (legal.startsWithChar ('.'))
        legal = legal.substring (1);
    return legal.isEmpty() ? fallback : legal;
}

void FileMan::browseForFile (int direction, int mode, const juce::String& defaultName, Done done,
                             const juce::File& startFolder)
{
    // Clearing first means an unknown mode offers no patterns, while the title from the previous
    // call stays.
    wildcards.clear();
    juce::String modeTitle;
    if (modeSettings (mode, modeTitle, wildcards))
        title = modeTitle;

    if (direction != openDirection && direction != saveDirection)
    {
        if (done)
            done (false);
        return;
    }

    const bool saving = direction == saveDirection;
    // An open dialog without a usable folder gets an empty File, leaving the starting place to the
    // chooser.
    const auto folder = startFolder.isDirectory() ? startFolder
                      : saving ? juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                               : juce::File();
    const auto initial = saving ? folder.getChildFile (proposedFileName (defaultName)) : folder;

    juce::Component::SafePointer<FileMan> self (this);
    showDialog (direction, mode, initial, [self, direction, done] (const juce::File& picked)
    {
        // If the FileMan was destroyed before the dialog closed, done is never called.
        if (self != nullptr)
            self->handleChosenFile (direction, picked, done);
    });
}

void FileMan::launchChooser (int direction, const juce::File& initial, Picked picked)
{
    // The chooser is kept as a member because it must outlive launchAsync. A new call replaces and
    // destroys the previous one.
    chooser = std::make_unique<juce::FileChooser> (title, initial, patternString (wildcards), true, false, nullptr);

    // The overwrite question is ours, asked once the extension is on the name.
    const int chooserFlags = direction == openDirection
        ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
        : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;

    // getResult gives an empty File on cancel, which handleChosenFile treats as no choice.
    chooser->launchAsync (chooserFlags, [picked] (const juce::FileChooser& fc) { picked (fc.getResult()); });
}

void FileMan::handleChosenFile (int direction, const juce::File& picked, Done done)
{
    auto finish = [done] (bool ok) { if (done) done (ok); };

    if (picked == juce::File())
    {
        finish (false);
        return;
    }

    if (direction != saveDirection)
    {
        chosenFile = picked;
        finish (true);
        return;
    }

    // The overwrite check is made on the name with its extension added, since that is the file
    // that will actually be written.
    const auto target = withDefaultExtension (picked, wildcards);
    if (! target.exists())
    {
        chosenFile = target;
        finish (true);
        return;
    }

    juce::Component::SafePointer<FileMan> self (this);
    // chosenFile changes only when Replace is confirmed. After Cancel it keeps its earlier value
    // and done gets false.
    askToReplace (target, [self, target, finish] (bool replace)
    {
        if (self != nullptr && replace)
            self->chosenFile = target;
        finish (self != nullptr && replace);
    });
}

//==============================================================================
juce::Array<juce::uint8> FileMan::loadFileBytes (const juce::File& file)
{
    // Every read starts from an empty fileBytes. A missing or unnamed file gives an empty array.
    fileBytes.clearQuick();
    juce::Array<juce::uint8> bytes;
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return bytes;

    const auto block = SafeFileIO::readWhole (file, maxFileBytes);
    bytes.addArray (static_cast<const juce::uint8*> (block.getData()), static_cast<int> (block.getSize()));
    return bytes;
}

bool FileMan::readProgramFile (const juce::File& file)
{
    messageBytes.clearQuick();
    fileBytes = loadFileBytes (file);
    return readProgramBytes (fileBytes.begin(), fileBytes.size());
}

bool FileMan::readProgramBytes (const juce::uint8* bytes, int numBytes)
{
    messageBytes.clearQuick();
    if (bytes == nullptr || numBytes < minFileBytes)
        return false;

    const auto* end = bytes + numBytes;
    // The message runs from the first F0 to the first F7 after it, both included. Only the first
    // dump in a file is loaded, and loadFromMessage then tells the dump type by this length.
    const auto* start = std::find (bytes, end, sysexStart);
    if (start == end)
        return false;
    const auto* last = std::find (start, end, sysexEnd);
    if (last == end)
        return false;

    const int length = static_cast<int> (last - start) + 1;
    messageBytes.addArray (start, length);

    // The old program is replaced even when loading fails.
    program = std::make_unique<DSI_Program>();
    return program->loadFromMessage (messageBytes.begin(), length);
}

bool FileMan::readProgramBankFile (const juce::File& file)
{
    auto bytes = loadFileBytes (file);
    const bool found = readProgramBankBytes (bytes.begin(), bytes.size());
    // On success fileBytes holds the collected dumps; otherwise it holds the raw file.
    if (! found)
        fileBytes = std::move (bytes);
    return found;
}

bool FileMan::readProgramBankBytes (const juce::uint8* bytes, int numBytes)
{
    // The program is replaced before any check, so a short input leaves a fresh initial program
    // with dumpCount 0.
    program = std::make_unique<DSI_Program>();
    if (bytes == nullptr || numBytes < minFileBytes)
        return false;

    int count = 0;
    program->data = ProgramDumpScan::collectDumps (bytes, (size_t) numBytes, count);
    program->dumpCount = count;

    if (program->dumpCount == 0)
        return false;

    fileBytes = program->data;
    return true;
}

juce::Array<juce::uint8> FileMan::dumpsForOneBank() const
{
    juce::Array<juce::uint8> dumps;
    if (program != nullptr)
    {
        // Only whole dumps that both were counted and are present are returned, up to one bank.
        // For example, dumpCount 5 with 3 × 1178 bytes of data gives 3 dumps.
        const int count = juce::jmin (program->dumpCount, Bank_Program::numSlots, program->data.size() / dumpSize);
        dumps.addArray (program->data.begin(), count * dumpSize);
    }
    return dumps;
}

void FileMan::loadSingleProgram (Done done)
{
    // Cleared before the dialog, so a cancelled load leaves messageBytes empty.
    messageBytes.clearQuick();
    juce::Component::SafePointer<FileMan> self (this);
    browseForFile (openDirection, loadProgramMode, {}, [self, done] (bool picked)
    {
        const bool read = picked && self != nullptr && self->readProgramFile (self->chosenFile);
        if (done)
            done (read);
    });
}

void FileMan::loadProgramBank (Done done)
{
    juce::Component::SafePointer<FileMan> self (this);
    browseForFile (openDirection, loadBankMode, {}, [self, done] (bool picked)
    {
        const bool read = picked && self != nullptr && self->readProgramBankFile (self->chosenFile);
        if (done)
            done (read);
    });
}

//==============================================================================
juce::Array<juce::uint8> FileMan::programFileBytes (const juce::Array<juce::uint8>& programBytes)
{
    juce::Array<juce::uint8> dump;
    // A single-program file is an edit-buffer dump, not a program dump with bank and slot.
    DSI_Program::toEditBufferDump (dump, programBytes);
    return dump;
}

void FileMan::writeProgramDump (juce::uint8* dump, int bankNumber, int slot, const juce::uint8* programBytes, int available)
{
    dump[0] = sysexStart;
    dump[1] = 0x01;
    dump[2] = 0x2C;
    dump[3] = 0x02;
    // Bank and slot keep only their low seven bits, so bank 130 is written as 2.
    dump[4] = static_cast<juce::uint8> (bankNumber & 0x7F);
    dump[5] = static_cast<juce::uint8> (slot & 0x7F);
    // Nothing available packs an all-zero program, and a short program is zero-padded by pack. The
    // dump buffer must hold dumpSize bytes.
    SysexProgramCodec::pack (available > 0 ? programBytes : nullptr, available, dump + SysexProgramCodec::programDumpBody);
    dump[dumpSize - 1] = sysexEnd;
}

juce::Array<juce::uint8> FileMan::programDumpBytes (int bankNumber, int slot, const juce::Array<juce::uint8>& programBytes)
{
    juce::Array<juce::uint8> dump;
    dump.resize (dumpSize);
    writeProgramDump (dump.getRawDataPointer(), bankNumber, slot, programBytes.begin(),
                      juce::jmin (programBytes.size(), Bank_Program::slotBytes));
    return dump;
}

juce::Array<juce::uint8> FileMan::bankFileBytes (const Bank_Program& bank, int bankNumber)
{
    juce::Array<juce::uint8> bytes;
    // Slot s is written at byte s × dumpSize, and every slot is written whether or not the bank
    // holds data for it.
    bytes.resize (Bank_Program::numSlots * dumpSize);

    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
    {
        const int from = slot * Bank_Program::slotBytes;
        // A slot past the end of the bank's data gets available 0 and becomes an all-zero program.
        // A partly filled slot is zero-padded.
        const int available = juce::jlimit (0, Bank_Program::slotBytes, bank.slots.size() - from);
        writeProgramDump (bytes.getRawDataPointer() + slot * dumpSize, bankNumber, slot,
                          available > 0 ? bank.slots.begin() + from : nullptr, available);
    }
    return bytes;
}

bool FileMan::writeFile (const juce::File& file, const juce::Array<juce::uint8>& bytes)
{
    return SafeFileIO::replaceWith (juce::MemoryBlock (bytes.begin(), static_cast<size_t> (bytes.size())), file);
}

juce::String FileMan::notSavedText (const juce::File& file, bool hadOldFile)
{
    // For a file named "Bass.p_2p" that already existed, this gives "Could not save Bass.p_2p. The
    // old file is unchanged."
    return "Could not save " + file.getFileName() + "." + (hadOldFile ? " The old file is unchanged." : "");
}

void FileMan::saveWith (int mode, const juce::String& defaultName, juce::Array<juce::uint8> bytes, Done done)
{
    // The failure flag is reset before the dialog, so a cancelled save leaves it false.
    lastWriteFailed = false;
    juce::Component::SafePointer<FileMan> self (this);
    // The bytes are captured by value, so later changes to the caller's array do not affect what
    // gets written.
    browseForFile (saveDirection, mode, defaultName.trim(), [self, bytes, done] (bool picked)
    {
        bool written = false;
        if (picked && self != nullptr)
        {
            // This is sampled before the write so notSavedText can tell whether an older file was
            // there.
            self->lastWriteHadOldFile = self->chosenFile.existsAsFile();
            written = writeFile (self->chosenFile, bytes);
            self->lastWriteFailed = ! written;
        }
        if (done)
            done (written);
    });
}

void FileMan::saveProgramFile (const juce::Array<juce::uint8>& editBufferDump, const juce::String& programName, Done done)
{
    // The name proposed in the save dialog comes from the program name, cleaned by
    // proposedFileName.
    saveWith (saveProgramMode, programName, editBufferDump, std::move (done));
}

void FileMan::saveProgramBankFile (const juce::Array<juce::uint8>& bankBytes, const juce::String& bankName, Done done)
{
    // Writes the bank bytes exactly as given, typically the output of bankFileBytes.
    saveWith (saveBankMode, bankName, bankBytes, std::move (done));
}
