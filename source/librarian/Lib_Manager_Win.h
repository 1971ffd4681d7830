#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LibBut.h"
#include "mainwindow/KeyPlayListener.h"

class KeyPlayClass;
class LibClass;
class Lib_Manager_Win;
class Plugin_Bank;
class VantorAudioProcessor;
class WinMovCan;

// The librarian window's content: its own title bar (the window has none), by which
// the window is dragged; the PRESET BANK and LIBRARY tabs; a window-control strip; a
// computer-keyboard note player; and a hint line. Each page is made the first time it
// is shown and kept while the window lives. A page's DONE (or a double click in its
// list) asks the strip's listeners to hide the window. Message thread only.
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public KeyPlayListener,
                         public juce::ChangeBroadcaster
{
public:
    static constexpr int presetBankTabId = 1218;
    static constexpr int libraryTabId = 1217;
    static constexpr int doneId = 1201;
    static constexpr int titleBarBottom = 20;

    explicit Lib_Manager_Comp (VantorAudioProcessor* processor);
    ~Lib_Manager_Comp() override;

    void showLibrary();
    void showPresetBank();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void libButClicked (LibBut* button, int id) override;
    void libButEntered (LibBut* button, int id) override;
    void libButExited (LibBut* button, int id) override;

    void keyPlayEvent() override {}
    void keyPlayMouseDown (int x, int y) override;
    void keyPlayMouseUp (int, int) override {}
    void keyPlayMouseDrag (int x, int y) override;

    VantorAudioProcessor* processor;
    Lib_Manager_Win* window = nullptr;
    juce::OwnedArray<LibBut> tabs;
    std::unique_ptr<WinMovCan> windowStrip;
    std::unique_ptr<KeyPlayClass> keyPlayer;
    std::unique_ptr<juce::Label> hintLabel;
    juce::String pageName;
    std::unique_ptr<LibClass> libraryPage;
    std::unique_ptr<Plugin_Bank> presetBankPage;
    bool dragArmed = false;
    int pressX = 0, pressY = 0;

private:
    void moveWindowBy (int x, int y);
    static void park (juce::Component&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};

// The librarian's desktop window: no native title bar or buttons (the content draws
// its own), a black background, and a content whose size is set explicitly.
//
// It keeps with the editor's window: while that is off the screen (hidden by the host,
// which may keep the editor alive, or taken off the desktop) this one is hidden too, and
// it comes back, on the page it showed, with the editor's window, if it was shown when
// that went. Hidden by the user, it stays hidden. Nothing tells a window that the host
// has hidden the one it embeds it in: while the librarian is shown, or waits for the
// editor's window, it looks a few times a second. Message thread only.
class Lib_Manager_Win : public juce::DocumentWindow,
                       private juce::Timer
{
public:
    explicit Lib_Manager_Win (VantorAudioProcessor* processor);
    ~Lib_Manager_Win() override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

    Lib_Manager_Comp& content() const   { return *static_cast<Lib_Manager_Comp*> (getContentComponent()); }

    // Shows the window in front of the others, kept above the host's windows.
    void showInFront();

    // From now on the window keeps with the window that holds `editor`.
    void followEditor (juce::Component& editor);

    // How often the editor's window is looked at.
    static constexpr int followMs = 200;

private:
    void timerCallback() override;

    juce::Component::SafePointer<juce::Component> editor;
    bool editorOnScreen = false;
    bool hiddenWithEditor = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
