#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "CatContainer.h"
#include "FileMan.h"
#include "LibBut.h"
#include "QorFile.h"
#include "TextInputCont.h"

class Bank_Program;
struct KeptLibrary;
class VantorAudioProcessor;

// The LIBRARY page of the librarian window: the program library as a list, a category
// chooser that filters it, a caption with the chosen category, a column of buttons, a
// hint line, and the question box laid over the page while a question is open. The
// user loads programs into the library (library and bank files, the synth's banks,
// the plug-in's presets), saves it, clears it, renames and deletes programs and adds
// the current one; a click on a row makes that program the current one at once.
//
// Menus and file dialogs are asynchronous; each hands its result to a named handler
// (handleLoadMenuResult, libraryFileChosen, programBankFileChosen, saveFileChosen),
// which tests call directly. The file dialogs are the plug-in's one dialog path
// (FileMan), so a save asks before it replaces a file under the name it will write.
// The destructor writes the library back to the default library file. Message thread
// only.
class LibClass : public juce::Component,
                 public LibButListener,
                 public textmsgListener,
                 public QorFileListener,
                 public CatListener
{
public:
    // Positions in `buttons`.
    enum ButtonIndex { loadButton, saveButton, clearButton, applyButton, renameButton, deleteButton,
                       addCurrentButton, doneButton, buttonCount };

    // Button ids.
    static constexpr int loadId = 1319, saveId = 1209, clearId = 1205, applyId = 1206, renameId = 1203,
                         deleteId = 1204, addCurrentId = 1207, doneId = 1201;

    // Question codes handed to the box and back.
    static constexpr int appendOrSave = 256, clearQuestion = 768, deleteQuestion = 1024, renameBox = 1280,
                         nameBox = 1536, notice = 0;

    // File dialog modes.
    static constexpr int openLibraryDialog = FileMan::loadLibraryMode, openBankDialog = FileMan::loadBankMode,
                         saveLibraryDialog = FileMan::saveLibraryMode;

    explicit LibClass (VantorAudioProcessor* processor);
    ~LibClass() override;

    static juce::File defaultLibraryFile();

    // The one read of the default library file, when the page is first shown. A file
    // there that gives no program is moved aside (or, when it cannot be moved, left
    // alone and never written), and a notice says so. A library the instance kept (one
    // a page could not save, or one that went to a file beside the default one) is
    // taken up instead, and the notice names the file it lives in.
    void loadDefaultLibrary();

    // Tells the user about the library's files (one that could not be read, a save that
    // failed) in the hint line, which holds it, whatever the mouse passes over, until
    // the user next acts on the page (a button, a row, a category, an answer): a notice
    // stays until it has been seen. Longer notices take up to three lines.
    void showNotice (const juce::String& text);

    // Writes the library to its default file when it changed there (within moments of
    // each change, and as the page closes). A failure, or a save beside a file another
    // instance changed too, is told; a library the page could not save as it closes is
    // kept in the instance, and taken up again at the next opening, or saved as the
    // instance ends. So is, as the page closes, a library that went beside the default
    // file: the instance goes on in that one file.
    void saveLibrary (bool closing);
    // Saves a library kept after a failed save, as the instance ends: to its file, or,
    // where that cannot be written, to a new file beside it. What to tell.
    static juce::String saveKeptLibrary (const KeptLibrary&);

    void refresh();
    void applySelected();

    void showTextInput (const juce::String& message, const juce::String& text, int category,
                        const juce::String& cancelCaption, const juce::String& okCaption, int mode);
    void showQuestion (const juce::String& message, const juce::String& cancelCaption, const juce::String& okCaption,
                       const juce::String& noCaption, int mode, int value);

    //==============================================================================
    // The LOAD menu and the file dialogs' results (an empty file: cancelled). The save
    // handler writes the file as named: the dialog has added the extension and asked
    // before replacing a file.
    juce::PopupMenu buildLoadMenu() const;
    void handleLoadMenuResult (int itemId);
    void libraryFileChosen (const juce::File& file);
    void programBankFileChosen (const juce::File& file);
    void saveFileChosen (const juce::File& file);

    // The page's file dialogs; tests answer them through its showDialog and
    // askToReplace.
    FileMan fileMan;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void textMsgAccepted (int mode, int value) override;
    void textMsgDeclined (int mode, int value) override;
    void textMsgCancelled (int mode, int value) override;
    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut* button, int id) override;
    void libButExited (LibBut* button, int id) override;
    void qorFileChanged (int code, int value) override;
    void qorFileDoubleClicked (int, int) override;
    void categorySelected (int category) override;

    //==============================================================================
    VantorAudioProcessor* processor;
    juce::uint32 backgroundColour = 0xff373535;
    QorFile list;
    SimpleLabel categoryLabel;
    juce::OwnedArray<LibBut> buttons;
    CatContainer categoryChooser;
    juce::Label hintLabel;
    std::unique_ptr<TextInputCont> textBox;

private:
    // What follows a save asked for by a question: the library is replaced by the
    // staged programs or cleared only once the save was written.
    enum class AfterSave { nothing, replacement, clearing };

    // The user acted on the page: a held notice has been seen.
    void releaseNotice();
    void layoutHintLine();
    bool hasRows() const;
    int selectedEntryIndex() const;          // -1 unless an entry is selected
    void closeBox();
    void appendStep();
    void startSave (AfterSave then);
    void stageBankDumps (const juce::MemoryBlock& fileBytes);
    void clearLibrary();
    void deleteSelected();
    void renameSelected();
    void addCurrentProgram();
    void openFileDialog (int mode);
    juce::Array<juce::uint8> copySlots (const Bank_Program& bank) const;
    juce::MemoryBlock copyEditBuffer() const;

    AfterSave afterSave = AfterSave::nothing;
    juce::String heldNotice;

    struct SaveTimer final : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override   { onTick(); }
    };
    SaveTimer saveTimer;
    static constexpr int saveAfterMs = 2000;
    // The library as it was when a save last failed (0 after one that did not), told and
    // tried once until it changes.
    juce::uint64 failedSaveFingerprint = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
