#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
class Lib_Manager_Win;
class MIDI_Setup;
class MIDI_scan;
class MidiCntrState;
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
    void layoutChildren();
    void setEditorHeight (int height) override;

    // EditorContent: the window's calls while it is built.
    void placeEditorPanel (int width, int height) override;
    void showEditorPanel() override;
    void openMidiScan (bool show) override;

    // The page-bar height (54 full, 24 compact) and the width the keyboard strip's
    // scale is measured against.
    int barHeight() const;
    int nominalWidth() const;

    //==============================================================================
    // Panels: 100 write dialog, 102 About (auto-closing after ms when ms > 0), 103 bank
    // view, 104 MIDI setup page.
    void showPanel (int panel, bool show, int ms);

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
    VantorAudioProcessor* processor;
    MidiCntrState& model;

    PanelPtr<Lib_Manager_Win> librarianWindow;  // made on first use (librarian opening); kept until we go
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

    static constexpr const char* onLineText = "DSI:  PRO 2 ON-LINE";
    static constexpr const char* offLineText = "OFF-LINE";

private:
    // The display the component lies on most, or the headless fallback.
    juce::Rectangle<int> findScreenArea() const;
    void buildKeyboard();
    void closeAboutPanel();

    // What the layout and the dispatch ask of the voice editor pages. Until the pages
    // exist these keep the pages' area and the zoom corner's mode themselves.
    juce::Rectangle<int> pagesBounds() const;
    void setPagesBounds (juce::Rectangle<int>);
    int zoomCornerMode() const;
    void setZoomCornerMode (int mode);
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
    void showTransferProgress (int bank, int program);
    void endTransfer();

    juce::Rectangle<int> pagesArea;
    int cornerMode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
