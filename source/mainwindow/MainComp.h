#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "BankSendPlan.h"
#include "PanelPtr.h"
#include "controls/KeyBrd.h"
#include "controls/ProgBar.h"
#include "controls/qorbutChangeListener.h"
#include "controls/winToolListener.h"
#include "core/model/StateCode.h"
#include "core/model/stateListener.h"
#include "core/plugin/EditorContent.h"
#include "core/programs/DSI_Program.h"
#include "pages/AboutPanel.h"

class BankComp;
class EditorPanel;
class FileMan;
class LCD_Comp;
class Lib_Manager_Win;
class MIDI_Setup;
class MIDI_scan;
class MidiCntrState;
class QorGrid;
class VantorAudioProcessor;
class WinMovCan;
class WriteSnd;

// The editor window's only content: it builds and owns everything the window shows (the
// voice editor pages, the bank view, the keyboard strip and the panels opened on
// demand), lays them out for the window size, keeps the size in the settings block, and
// carries the model's events to them on the message thread.
//
// Model events arrive on any thread (MIDI input, audio, message thread) through
// midiCntrStateChanged and stateChanged, which only trigger the asynchronous update;
// handleAsyncUpdate takes the queued codes in one step and hands each to
// handleStateCode. Everything else runs on the message thread.
//
// Panels owned by other parts of the window are PanelPtr members, null while the panel
// does not exist; each is built, laid out and dispatched to in the methods named beside
// it below.
class MainComp : public EditorContent,
                 public juce::ChangeListener,
                 public stateListener,
                 public qorbutChangeListener,
                 public winToolListener,
                 public juce::Timer,
                 public juce::AsyncUpdater
{
public:
    explicit MainComp (VantorAudioProcessor*);
    ~MainComp() override;

    //==============================================================================
    // Layout
    void resized() override;
    void parentHierarchyChanged() override;
    void layoutChildren();
    // The window has been put on the screen (the host has shown it, not only built it).
    void noteOnScreen();
    // A pages height chosen with the zoom corner; the zoom it gives becomes the user's.
    void setEditorHeight (int height);
    void applyStoredZoom() override;

    // EditorContent: the window's calls while it is built.
    void placeEditorPanel (int width, int height) override;
    void showEditorPanel() override;
    void settleLayout() override;
    void openMidiScan (bool show) override;

    // The MIDI setup page: built anew on show, its ports file written and the page
    // removed on hide.
    void openMidiSetup (bool show);

    // The page-bar height (54 full, 24 compact) and the width the keyboard strip's
    // scale is measured against.
    int barHeight() const;
    int nominalWidth() const;
    // The keyboard strip across the window with its top at `top`, scaled for the
    // window's width.
    void placeKeyboard (int top);
    // Puts the window's children in their one order: the pages (editor panel, bank view)
    // at the bottom, the keyboard strip over them, the connection check's box over
    // those, and over everything the panels that cover the window (the About veil, the
    // MIDI setup page, the write dialog, a bank transfer's progress veil) in the order
    // they were opened. Every opening, layout, resize and zoom ends with it.
    void keepPanelsOnTop();

    //==============================================================================
    // Panels: 100 write dialog, 102 About (auto-closing after ms when ms > 0), 103 bank
    // view, 104 MIDI setup page.
    void showPanel (int panel, bool show, int ms);

    // The librarian window: built at the first call and kept; every call brings it to
    // the front and shows it.
    void openLibrarian();

    //==============================================================================
    // Events
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void stateChanged() override;
    void handleAsyncUpdate() override;
    void midiCntrStateChanged (MidiCntrState*) override;
    void command (int code) override;
    void winToolCommand (WinMovCan* source, int code) override;
    void qorButChanged (QorBut* sender) override;

    void handleStateCode (StateCode code);
    void handlePageCommand (int code);
    //==============================================================================
    // Toolbar commands, program menus and the write dialog (MainCompCommands.cpp). Each
    // menu is built by build…Menu and its choice handled by handle…Result.
    void handleToolCommand (int toolId, QorBut* sender);
    juce::PopupMenu buildFileMenu();
    void handleFileMenuResult (int itemId);
    juce::PopupMenu buildEditMenu();
    void handleEditMenuResult (int itemId);
    juce::PopupMenu buildSendMenu();
    void handleSendMenuResult (int itemId);
    void copyProgram();
    void copySlotProgram (int bank, int program);
    void pasteProgram (bool toBank, int bank, int program);
    // Kinds: 86 bank view category buttons, 87 the pages' program display, 88 a bank
    // grid row, 89 the write dialog's display.
    void showCategoryMenu (int kind, int bank, int program);
    void handleCategoryResult (int kind, int bank, int program, int itemId);
    void showWriteDialog (bool show);
    // WRITE: stores the edit buffer under the dialog's name and category into the
    // chosen user-bank slot, here and on the synth.
    void writeProgram();
    void saveProgramToFile (const juce::Array<juce::uint8>& program, const juce::String& name);
    void reportFailedWrite();

    //==============================================================================
    // The bank view, its menus and bank transfers (MainCompBanks.cpp).
    void setBankView (bool show);
    void arrangeBankView();
    void showBankMenu (int code);
    void selectShownBank();
    // The bank the bank view's grid shows, 0..7.
    int shownBank() const;
    juce::PopupMenu buildPresetsMenu();
    void handlePresetsMenuResult (int itemId);
    juce::PopupMenu buildBankFileMenu();
    void handleBankFileMenuResult (int itemId);
    void importBankDumps (int bank, const juce::Array<juce::uint8>& dumps);
    juce::PopupMenu buildBankMidiMenu();
    void handleBankMidiMenuResult (int itemId);
    // Kinds: 0 receive one user bank, 7 all user banks, 100 send one, 107 send all four.
    void startBankTransfer (int kind, int bank);
    // The timer's step of a send: the next dump once the previous one is due.
    void advanceBankSend (double nowMs);
    void cancelBankTransfer();

    //==============================================================================
    // Panel events (MainCompEvents.cpp).
    void handlePagesDisplayClick (LCD_Comp&);
    // The setup page's last report: "OK" closes the page, the rest are carried out.
    void handleSetupPageReport (MIDI_Setup&);
    void showEditBufferCategory (LCD_Comp&);
    juce::PopupMenu buildLocationMenu();
    void handleLocationMenuResult (int itemId);
    void handleWriteDisplayClick (int zone);
    void handleBankGridClick (QorGrid&);
    juce::PopupMenu buildGridMenu (int bank, int program);
    void handleGridMenuResult (int itemId, int bank, int program);
    void placeKeyboardDrawer();

    // Whole copies of programs, taken under the model's lock.
    juce::Array<juce::uint8> editBufferProgram() const;
    juce::Array<juce::uint8> slotProgram (int bank, int program) const;
    juce::String editBufferName() const;
    void replaceEditBuffer (const juce::Array<juce::uint8>& program);

    // A menu's result handler bound to this component: dropped once we are gone.
    std::function<void (int)> makeMenuHandler (void (MainComp::*handler) (int));
    // The voice pages' program display, while the pages exist.
    LCD_Comp* pagesProgramDisplay() const;

    // How long a bank send waits between two dumps; tests shorten it.
    double bankSendIntervalMs = BankSendPlan::intervalMs();

    //==============================================================================
    VantorAudioProcessor* processor;
    MidiCntrState& model;

    PanelPtr<Lib_Manager_Win> librarianWindow;  // made on first use (librarian opening); kept until we go
    WinMovCan* librarianStrip = nullptr;        // the window-control strip of its content
    PanelPtr<BankComp> bankView;                // constructor step 5; laid out in layoutChildren; codes 0x19
    bool bankShown = false;
    PanelPtr<EditorPanel> editorPanel;          // constructor step 7; setEditorHeight; codes 0x10, 0x11, 0x1A, 0x1B, 0x21
    PanelPtr<MIDI_Setup> setupPage;             // openMidiSetup; layoutChildren; codes 0x12, 0x13 (status line)
    PanelPtr<MIDI_scan> scanPanel;              // openMidiScan
    bool setupShown = false;
    std::unique_ptr<AboutPanel> aboutPanel;     // showPanel (102); layoutChildren
    PanelPtr<FileMan> fileMan;                  // the hidden file-dialog component of the menus
    PanelPtr<WriteSnd> writeDialog;             // showPanel (100); layoutChildren
    bool writeShown = false;
    std::unique_ptr<ProgBar> progressVeil;      // bank transfers; codes 0x16, 0x17
    std::unique_ptr<KeyBrd> keyboard;           // constructor step 6; layoutChildren; codes 0x0B, 0x0E, 0x12, 0x13
    std::unique_ptr<DSI_Program> clipboard;
    bool clipboardFull = false;
    bool aboutAutoShow = false;
    bool onScreen = false;
    bool aboutAtOpening = false;   // this window showed the first opening's About panel

    // Panels already closed and hidden whose deletion waits for the message loop: a
    // panel that reports its own closing is still inside its broadcast when we close it.
    std::vector<std::unique_ptr<juce::Component>> closedPanels;

    // The panels covering the window, in the order they were opened (keepPanelsOnTop).
    std::vector<juce::Component::SafePointer<juce::Component>> coveringPanels;

    static constexpr const char* onLineText = "DSI:  PRO 2 ON-LINE";
    static constexpr const char* offLineText = "OFF-LINE";
    // The status line after a WRITE that did not reach the synth.
    static constexpr const char* notSentText = "Not sent to synth";
    static constexpr const char* notSentNoOutputText = "Not sent to synth: no MIDI out";

    // Notices about the stored files (the model's file notices): each holds the
    // keyboard strip's status line until it has been on screen for noticeMs, then the
    // next one or the synth's state comes back. endFileNotice is what the wait ends
    // with. A notice that was never on screen for noticeReadMs (hosts make editors only
    // to see that there is one) goes back to the model when we go, with those still
    // waiting, for the next editor.
    void showFileNotices();
    void endFileNotice();
    static constexpr int noticeMs = 15000, noticeReadMs = 3000, noticeTickMs = 250;

private:
    // The display the component lies on most, or the headless fallback.
    juce::Rectangle<int> findScreenArea() const;
    void buildEditorPanel();
    void buildKeyboard();
    void closeAboutPanel();
    // The About panel, while shown, over the whole window.
    void placeAboutPanel();
    // A panel that covers the window, just added: over the rest from now on.
    void coverWindow (juce::Component& panel);
    // Hides a closed panel, takes it out of the window and deletes it once the call
    // that closed it has returned.
    void retirePanel (std::unique_ptr<juce::Component> panel);

    // What the layout and the dispatch ask of the voice editor pages.
    juce::Rectangle<int> pagesBounds() const;
    void setPagesBounds (juce::Rectangle<int>);
    int zoomCornerMode() const;
    void setZoomCornerMode (int mode);
    // The pages at a height and, by the zoom corner's mode, a zoom, with the keyboard
    // strip below them and the window as tall as both.
    void layoutPages (int panelHeight, float zoom);
    // Ends the focus mode and scrolls back to the first page.
    void returnPagesToStart();
    // The pages' scale, and the zoom corner's percentage.
    void setPagesScale (float scale);
    void refreshPages();
    void showParameterValue (int param, int value);
    void showHostSliders();
    void showSliderLatch (int which);
    void showPage (int page);

    // The bank view's program grid, rebuilt for its own mode and value.
    void refreshBankGrid();

    void showSynthState (const juce::String& text);

    juce::String synthStateText { offLineText };
    juce::String shownNotice;
    int noticeShownMs = 0;
    juce::StringArray waitingNotices;
    struct NoticeTimer final : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override   { onTick(); }
    };
    NoticeTimer noticeTimer;
    NoticeTimer bankSaveTimer;
    static constexpr int bankSaveMs = 2000;
    void showTransferProgress (int bank, int program);
    void endTransfer();

    // The section holding the touch sliders and their latches.
    static constexpr int slidersSection = 16;
    // The editor panel's height while the bank view has it shrunk to its page bar.
    int rememberedPagesHeight = 0;
    BankSendPlan bankSend;
    double nextDumpDueMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
