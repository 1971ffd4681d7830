#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "core/programs/DSI_Program.h"

class Bank_Program;

// The plug-in's file dialogs, and the readers and writers of the two SysEx file kinds
// it loads and saves:
//
//  - a program file (".p_2p", ".syx"): one message, from the first F0 to the first F7
//    after it, of 1178 bytes (program dump), 1176 (edit-buffer dump) or 1024 (raw
//    program bytes); bytes before it hold no F0, bytes after it are ignored. We write
//    one 1176-byte edit-buffer dump.
//  - a program bank file (".p_2b", ".syx"): 1178-byte program dumps, each an F0 with an
//    F7 exactly 1177 bytes later, anything between them. We write 99 of them back to
//    back, numbered with the bank saved.
//
// Dialogs are asynchronous: each hands its result to a callback once the user has
// closed it. The readers and writers take a file (or bytes) and never a dialog, so the
// callers and the tests can use them directly. Never shown, never added to a parent.
// Message thread only.
class FileMan : public juce::Component
{
public:
    enum Direction { openDirection = 98, saveDirection = 99 };

    // Dialog modes that the plug-in requests.
    enum Mode
    {
        loadProgramMode = 1,
        loadBankMode = 3,
        loadLibraryMode = 4,
        loadPresetBankMode = 10,
        loadPresetMode = 11,
        saveProgramMode = 101,
        saveBankMode = 103,
        saveLibraryMode = 104,
        savePresetBankMode = 110,
        savePresetMode = 111
    };

    // Larger files are refused by every reader: no file of ours comes near it.
    static constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;
    // Files shorter than this hold no program.
    static constexpr int minFileBytes = 10;

    using Done = std::function<void (bool)>;

    FileMan();
    ~FileMan() override;

    //==============================================================================
    // Dialogs

    // Sets the title and patterns of a known mode (an unknown mode keeps the previous
    // title and has no pattern), then opens the dialog. `done` gets true once the user
    // confirmed a file, which is then chosenFile. A save dialog's name gets its
    // extension first, and only then is the user asked whether to replace an existing
    // file of that name. The dialog starts in startFolder when that is a folder; else a
    // save starts in the user's documents and an open wherever the system chooses.
    void browseForFile (int direction, int mode, const juce::String& defaultName, Done done,
                        const juce::File& startFolder = {});

    // The dialog's result, as the dialog hands it on: an empty file is a cancel.
    void handleChosenFile (int direction, const juce::File& picked, Done done);

    // The title and patterns of a mode; false for a mode outside the table.
    static bool modeSettings (int mode, juce::String& modeTitle, juce::StringArray& patterns);
    // The pattern string of the dialog ("*.p_2p;*.syx").
    static juce::String patternString (const juce::StringArray& patterns);
    // A saved file's name: one without an extension, or with a dot and one character
    // only, gets the first pattern's extension appended.
    static juce::File withDefaultExtension (const juce::File& named, const juce::StringArray& patterns);
    // The file name a save dialog proposes for a name (a program's, say): made a legal
    // file name without leading dots, so it can only name a file inside the folder the
    // dialog shows; the fallback when nothing is left.
    static juce::String proposedFileName (const juce::String& name, const juce::String& fallback = "Untitled");

    // Shows the system's file dialog; `picked` gets the file the user chose, or an empty
    // file when the dialog was cancelled. Tests put their own dialog here.
    using Picked = std::function<void (const juce::File&)>;
    std::function<void (int direction, int mode, const juce::File& initial, Picked picked)> showDialog;

    // Asks whether an existing file may be replaced; the answer goes to the callback.
    // Tests put their own answer here.
    std::function<void (const juce::File&, Done)> askToReplace;

    //==============================================================================
    // Readers

    // Every byte of the file; empty for a missing file, a folder, an unreadable file or
    // one larger than maxFileBytes.
    juce::Array<juce::uint8> loadFileBytes (const juce::File& file);

    // Reads a program file into `program`; false when it holds none.
    bool readProgramFile (const juce::File& file);
    bool readProgramBytes (const juce::uint8* bytes, int numBytes);

    // Reads a program bank file: the dumps found, back to back, go into the data of
    // `program`, their count into its dumpCount, and into fileBytes. False when none.
    bool readProgramBankFile (const juce::File& file);
    bool readProgramBankBytes (const juce::uint8* bytes, int numBytes);

    // The dumps a synth bank takes from the last bank read: at most 99.
    juce::Array<juce::uint8> dumpsForOneBank() const;

    // Dialog of mode 1, then the program file reader; `done` gets the reader's result.
    void loadSingleProgram (Done done);
    // Dialog of mode 3, then the bank file reader.
    void loadProgramBank (Done done);

    //==============================================================================
    // Writers. Each file is replaced whole or not at all; false when it was not written.

    // The 1176-byte edit-buffer dump of a program (shorter programs padded with zeros).
    static juce::Array<juce::uint8> programFileBytes (const juce::Array<juce::uint8>& program);
    // The 1178-byte program dump that stores a program into a slot of the synth.
    static juce::Array<juce::uint8> programDumpBytes (int bankNumber, int slot, const juce::Array<juce::uint8>& program);
    // 99 program dumps of the bank's slots, numbered with bankNumber (116,622 bytes).
    static juce::Array<juce::uint8> bankFileBytes (const Bank_Program& bank, int bankNumber);

    static bool writeFile (const juce::File& file, const juce::Array<juce::uint8>& bytes);

    // Save dialog of mode 101 under the program's name, then the packed dump written.
    // `done` gets true once the file was written; false when cancelled or failed.
    void saveProgramFile (const juce::Array<juce::uint8>& editBufferDump, const juce::String& programName, Done done);
    // Save dialog of mode 103 under the bank's name, then the file written.
    void saveProgramBankFile (const juce::Array<juce::uint8>& bankBytes, const juce::String& bankName, Done done);

    //==============================================================================
    juce::String title;
    juce::StringArray wildcards;
    juce::File chosenFile;
    juce::Array<juce::uint8> fileBytes;
    juce::Array<juce::uint8> messageBytes;
    std::unique_ptr<DSI_Program> program;

    // Whether the last save dialog reached the writer and the writer failed: the
    // caller tells the user, since the file on disk is not what was asked for. And
    // whether a file was there before, which the failed write left as it was.
    bool lastWriteFailed = false;
    bool lastWriteHadOldFile = false;

    // What a save that failed tells the user: an old file is said to be unchanged only
    // when there was one.
    static juce::String notSavedText (const juce::File& file, bool hadOldFile);

private:
    static void writeProgramDump (juce::uint8* dump, int bankNumber, int slot, const juce::uint8* program, int available);
    void launchChooser (int direction, const juce::File& initial, Picked picked);
    void saveWith (int mode, const juce::String& defaultName, juce::Array<juce::uint8> bytes, Done done);

    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileMan)
};
