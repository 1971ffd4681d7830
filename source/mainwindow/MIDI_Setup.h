#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "Global_Listener.h"
#include "SetupCode.h"
#include "controls/Check_But.h"
#include "controls/QorBut.h"
#include "controls/QorLabel.h"
#include "controls/qorbutChangeListener.h"

class MidiCntrState;
class Global_Container;
class MIDI_Sync;

// The MIDI setup page: an overlay over the whole main window where the user picks the
// synth's ports, the SysEx buffer size and the options, reads the connection state and
// opens the synth's global settings. It changes almost nothing itself: each action is
// left in `code` and `value` and broadcast, and the owner carries it out. Only the
// SysEx buffer size (written into the port manager) and the global settings (sent by
// their panel) act directly.
//
// The clock and thru boxes and the latency panel exist only in the instrument build:
// addInstrumentParts and fillInstrumentParts come from a file per build, and every
// other operation treats those parts as possibly absent. Message thread only.
class MIDI_Setup : public juce::Component,
                   public juce::Timer,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public qorbutChangeListener,
                   public Global_Listener
{
public:
    explicit MIDI_Setup (MidiCntrState& model);
    ~MIDI_Setup() override;

    // Reads the device names, the ports in force and the options from the model,
    // without reporting anything.
    void fillFromModel();

    // The build's own parts: clock and thru boxes and the latency panel.
    void addInstrumentParts();
    void fillInstrumentParts();
    // The latency panel as its owner listens to it; null when the build has none.
    juce::ChangeBroadcaster* latencyBroadcaster() const;

    void showPortMenu (int portCode);
    juce::PopupMenu buildPortMenu (int portCode) const;
    void handlePortMenuResult (int portCode, int itemId);

    void showSysexSizeMenu();
    static juce::PopupMenu buildSysexSizeMenu();
    void handleSysexMenuResult (int itemId);
    void updateSysexField();

    void showGlobals();
    void hideGlobals();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void qorButChanged (QorBut*) override;
    void globalEvent (int code) override;
    void timerCallback() override;

    MidiCntrState* model;
    int code = 0;
    int value = 0;

    QorLabel statusLabel;
    juce::Label glbLabel { "glbLabel" };
    QorLabel sysexField;
    QorBut okButton { "OK", 1111 };
    QorBut globalsButton { "GLOBALS", 999 };
    Check_But programChangeBox;
    std::unique_ptr<Check_But> clockBox, thruHostToOutBox, thruInToHostBox;   // instrument build

    juce::StringArray inputList, outputList;
    int chosenInput = 0, chosenOutput = 0;
    bool inputOpen = false, outputOpen = false;

    MIDI_Sync* sync = nullptr;                       // the latency panel, owned below
    std::unique_ptr<juce::Component> latencyPanel;
    std::unique_ptr<Global_Container> globals;
    bool globalsShown = false;

    // Where the port fields and their lights lie on the page.
    static juce::Rectangle<int> portFieldArea (bool isInput)   { return { 60, isInput ? 60 : 110, 290, 24 }; }

private:
    void report (int newCode, int newValue);
    static void setupCheckBox (Check_But&, const juce::String& label, float labelHeight, juce::Rectangle<int> bounds);
    void paintPortField (juce::Graphics&, bool isInput) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
