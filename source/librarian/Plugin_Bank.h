#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "FileMan.h"
#include "LibBut.h"
#include "PlugFileListener.h"
#include "Plugin_File.h"
#include "TextInputCont.h"
#include "TextSetCurCont.h"

class VantorAudioProcessor;

// The PRESET BANK page of the librarian window: the plug-in's 99 presets (the host's
// programs). It lists the slots, makes a clicked slot the current program, loads and
// saves preset (".fxp") and preset bank (".fxb") files as the processor's own state
// chunks, fills the slots from a program bank file or a synth bank, renames a slot and
// stores the current program into a chosen slot. Menus and file dialogs are
// asynchronous; each hands its result to a handler below, which tests call directly.
// The file dialogs are the plug-in's one dialog path (FileMan), started in the folder
// used last. Message thread only.
class Plugin_Bank : public juce::Component,
                    public LibButListener,
                    public textmsgListener,
                    public PlugFileListener,
                    public juce::ChangeBroadcaster,
                    public textSetCurListener
{
public:
    enum ButtonId
    {
        loadId = 1211, saveId = 1209, applyId = 1206, renameId = 1203, setCurrentId = 1316, doneId = 1201
    };
    enum MenuId
    {
        loadBankFileItem = 10, loadPresetFileItem = 11, loadProgramBankItem = 14,
        savePresetBankItem = 20, savePresetItem = 21, firstSynthBankItem = 100
    };
    static constexpr int doneCode = 1113;
    // Synth banks offered by the LOAD menu: the four user banks and factory banks 1 and 2.
    static constexpr int offeredSynthBanks = 6;

    explicit Plugin_Bank (VantorAudioProcessor* processor);
    ~Plugin_Bank() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut* button, int id) override;
    void libButExited (LibBut* button, int id) override;

    void textMsgAccepted (int mode, int value) override;
    void textMsgDeclined (int mode, int value) override;
    void textMsgCancelled (int mode, int value) override;

    void plugFileChanged (int code, int value) override;
    void plugFileDoubleClicked (int, int) override;

    void textSetCurAccepted (int slot) override;
    void textSetCurCancelled() override;

    void updateButtons();
    void renameSelected (int slot);

    // Menu items collected for the next menu; id -1 with an empty text is a separator.
    void addMenuItem (int id, const juce::String& text);
    juce::PopupMenu buildMenu() const;
    void collectLoadMenu();
    void collectSaveMenu();

    // The menus' results (0: dismissed).
    void handleLoadMenuResult (int itemId);
    void handleSaveMenuResult (int itemId);

    // The file operations, by file. Loads return whether the processor was given the
    // file; saves whether the file was written (a failed save keeps the old file and
    // says so in the page's notice box). A preset file holds the current program as the
    // user hears it, edits included; saving it stores nothing into a slot (SET CURRENT
    // does that, asking which).
    bool loadPresetFile (const juce::File&);
    bool loadPresetBankFile (const juce::File&);
    bool importProgramBankFile (const juce::File&);
    bool savePresetFile (const juce::File&);
    bool savePresetBankFile (const juce::File&);
    // All 99 slots take the programs of synth bank k.
    void loadFromSynthBank (int k);

    // The current slot (a negative one is made 0).
    int currentSlot() const;
    // The current program's name as the page shows and proposes it: without trailing
    // blanks, "Untitled" for none (or the init program's "---").
    juce::String currentProgramName() const;
    // The current program as a preset file holds it.
    juce::MemoryBlock currentProgramChunk() const;

    // Shows a message with an OK button in the page's question box.
    void showNotice (const juce::String& message);
    bool noticeShown() const;

    VantorAudioProcessor* processor;
    std::unique_ptr<TextSetCurCont> chooser;
    std::unique_ptr<juce::Label> hintLabel;
    int changeCode = 0;
    juce::OwnedArray<LibBut> buttons;
    std::unique_ptr<Plugin_File> list;
    juce::StringArray menuTexts;
    juce::Array<int> menuIds;
    std::unique_ptr<TextInputCont> textBox;
    // The page's file dialogs; tests answer them through its showDialog and
    // askToReplace.
    FileMan fileMan;
    // Where the page's dialogs start: the folder of the last file chosen in one.
    juce::File lastFolder;

    static constexpr int noticeMode = 1;

private:
    LibBut* button (int id) const;
    // A state file handed to the processor, or refused with a notice when it is shorter
    // than the processor takes; a state chunk written to a file, or a notice.
    bool loadStateFile (const juce::File&, size_t shortest, const juce::String& kind,
                        void (VantorAudioProcessor::*give) (const void*, int));
    bool writeStateFile (const juce::File&, const juce::MemoryBlock& chunk);
    void closeBox (juce::Component*);
    void showMenuAt (LibBut* anchor, std::function<void (int)> handler);
    void browse (int direction, int mode, const juce::String& defaultName,
                 std::function<void (const juce::File&)> handler);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
