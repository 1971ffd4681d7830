#include "MainComp.h"

#include <algorithm>

#include "BankComp.h"
#include "MIDI_Setup.h"
#include "MIDI_scan.h"
#include "WriteSnd.h"
#include "controls/AppSetBarBut.h"
#include "controls/CorButton.h"
#include "controls/HorScrollClass.h"
#include "controls/KitImages.h"
#include "controls/LCD_Comp.h"
#include "controls/P_Slider.h"
#include "controls/QorBut.h"
#include "controls/QorCont.h"
#include "controls/QorResor.h"
#include "controls/WinMovCan.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/EditorSizing.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/FileMan.h"
#include "librarian/Lib_Manager_Win.h"
#include "pages/AppBar.h"
#include "pages/EditorPanel.h"
#include "pages/GroupClass.h"

// How the other panels hook in (each is built in the method named, laid out in
// layoutChildren, and reached by the dispatch through the helpers at the end):
//   editorPanel      constructor step 7, after the shared images are loaded; the page
//                    helpers (pagesBounds ... showPage) call into it.
//   bankView         constructor step 5; layoutChildren; refreshBankGrid (0x19).
//   setupPage        openMidiSetup (showPanel 104); layoutChildren; showSynthState.
//   scanPanel        openMidiScan.
//   writeDialog      showWriteDialog (showPanel 100); layoutChildren.
//   librarianWindow  the librarian opening; winToolCommand.
//   fileMan          constructor; the menus' file dialogs.
//   changeListenerCallback and qorButChanged test their senders in a fixed order.
// Which child lies over which is kept by keepPanelsOnTop alone.

namespace
{
    struct PicturesDecodedAhead : EditorContentHeadStart
    {
        KitImages::DecodeAhead pictures;
    };
}

std::unique_ptr<EditorContentHeadStart> startEditorContent()
{
    return std::make_unique<PicturesDecodedAhead>();
}

std::unique_ptr<EditorContent> createEditorContent (VantorAudioProcessor& processor)
{
    return std::make_unique<MainComp> (&processor);
}

MainComp::MainComp (VantorAudioProcessor* p)
    : processor (p), model (p->model)
{
    model.addStateListener (this);
    model.screenArea = findScreenArea();

    // No bank transfer survives an editor close.
    model.transferRunning = false;
    model.transferReceiving = false;

    fileMan.reset (std::make_unique<FileMan>());

    // The bank view waits hidden until BANKS; we hear its codes, its grid and its "OK".
    auto& view = bankView.reset (std::make_unique<BankComp> (&model));
    addChildComponent (view);
    view.addChangeListener (this);
    view.grid->addChangeListener (this);
    view.okButton->addListener (this);

    buildKeyboard();

    // Until a zoom is stored, the pages take the zoom at which they and the whole strip
    // fill the window as it opens (by the screen area): on a screen too short for the
    // full size, the strip stays on the screen. From then on the stored zoom holds.
    if (! SettingsBlock::hasStoredZoom (model.settings) && ! SettingsBlock::compactLayout (model.settings))
    {
        const auto opening = EditorSizing::startupSize (model.settings, model.screenArea);
        const float stripScale = juce::jmin (1.0f, (float) opening.x / (float) nominalWidth());
        const int pagesHeight = opening.y - KeyBrd::heightAtScale (stripScale);
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::zoom,
                                   EditorSizing::zoomToStore (EditorSizing::zoomForPanelHeight (pagesHeight)));
        model.settingWorkedOut (SettingsBlock::zoom, 4);
    }

    // The pages draw from these; every editor decodes them afresh.
    QorResor::of (model).loadEditorImages();

    buildEditorPanel();
    keepPanelsOnTop();

    const auto size = EditorSizing::startupSize (model.settings, model.screenArea);
    setSize (size.x, size.y);

    if (! model.aboutShown)
    {
        showPanel (102, true, 2000);
        aboutAtOpening = true;
    }
    model.aboutShown = true;

    // The strip shows "OFF-LINE" until the synth answers.
    model.sendIdentityRequest();

    // What start-up found wrong with the stored files is told in the strip's status line.
    noticeTimer.onTick = [this]
    {
        if (keyboard->isShowing())
            noticeShownMs += noticeTickMs;
        if (noticeShownMs >= noticeMs)
            endFileNotice();
    };
    showFileNotices();

    // While the editor is open, banks that changed (received, written, loaded) are saved
    // within moments, where a failure is told in the status line and the user can act;
    // a transfer in progress is saved once it ends.
    bankSaveTimer.onTick = [this]
    {
        if (progressVeil == nullptr)
            model.saveBanks (false);
    };
    bankSaveTimer.startTimer (bankSaveMs);

    // Codes queued while no editor was open are handled without waiting for the next.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    // Nothing posted from now on reaches us.
    model.removeMidiCntrStateListener (this);
    model.removeStateListener (this);
    cancelPendingUpdate();

    // Hosts build a window only to learn that there is one (Ardour, and hosts on the
    // framework's own hosting, when they ask whether the plug-in has an editor) and
    // delete it unseen: what the first opening shows is then left to the window the
    // user gets.
    if (! onScreen)
    {
        if (aboutAtOpening)
            model.aboutShown = false;
        if (scanPanel != nullptr)
            model.scanPanelOpen = false;
    }

    noticeTimer.stopTimer();
    // Tried once more as the editor closes: what fails is told when it next opens.
    bankSaveTimer.stopTimer();
    model.saveBanks();
    // The librarian saves its library as it closes; what it tells is handed on with the rest.
    librarianStrip = nullptr;
    librarianWindow.reset();
    auto untold = waitingNotices;
    if (shownNotice.isNotEmpty() && noticeShownMs < noticeReadMs)
        untold.insert (0, shownNotice);
    untold.addArray (model.takeFileNotices());
    if (! untold.isEmpty())
        model.handBackFileNotices (untold);

    bankView.reset();
    editorPanel.reset();
    setupPage.reset();
    scanPanel.reset();
    closeAboutPanel();
    writeDialog.reset();

    if (progressVeil != nullptr)
        progressVeil->exitModalState (0);
    progressVeil.reset();

    keyboard.reset();
    clipboard.reset();

    for (int i = getNumChildComponents(); --i >= 0;)
        removeChildComponent (i);

    fileMan.reset();
    stopTimer();
    closedPanels.clear();
}

juce::Rectangle<int> MainComp::findScreenArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    if (displays.displays.isEmpty())
        return EditorSizing::fallbackScreenArea();

    const auto* display = displays.getDisplayForRect (getScreenBounds());

    if (display == nullptr)
        display = displays.getPrimaryDisplay();

    if (display == nullptr || display->userArea.isEmpty())
        return EditorSizing::fallbackScreenArea();

    return display->userArea;
}

void MainComp::buildEditorPanel()
{
    // Added hidden: the window shows it once it has placed it.
    auto& panel = editorPanel.reset (std::make_unique<EditorPanel> (processor));
    addChildComponent (panel);

    panel.addChangeListener (this);
    panel.pageBar->addChangeListener (this);
    panel.programDisplay->addChangeListener (this);
    panel.zoomCorner->addChangeListener (this);
    panel.settingsButton->addChangeListener (this);

    // Only the tools' commands are ours; the tabs' come along and are ignored.
    for (auto* tab : panel.pageBar->tabs)
        tab->addListener (this);

    for (auto* tool : panel.pageBar->tools)
        tool->addListener (this);

    panel.pageBar->windowStrip->addListener (this);
    panel.refreshLcd();
}

void MainComp::buildKeyboard()
{
    keyboard = std::make_unique<KeyBrd> (processor);
    keyboard->addChangeListener (this);
    addAndMakeVisible (*keyboard);
}

//==============================================================================
int MainComp::barHeight() const
{
    return EditorSizing::barHeight (SettingsBlock::compactLayout (model.settings));
}

int MainComp::nominalWidth() const
{
    return EditorSizing::nominalWidth (SettingsBlock::compactLayout (model.settings), model.screenArea);
}

void MainComp::placeKeyboard (int top)
{
    // The strip spans the window. Its scale is the window's width against the fixed
    // nominal width, full size at most: never the scale an earlier layout left.
    const int nominal = nominalWidth();
    model.keyboardScale = (float) getWidth() / (float) nominal;

    if (model.keyboardScale < 1.0f)
        keyboard->setScale (top, nominal, model.keyboardScale);
    else
        keyboard->setScale (top, getWidth(), 1.0f);

    keepPanelsOnTop();
}

void MainComp::placeAboutPanel()
{
    if (aboutPanel == nullptr || ! aboutPanel->isVisible())
        return;

    aboutPanel->placeBox (getWidth(), getHeight());
    aboutPanel->setBounds (getLocalBounds());
}

void MainComp::coverWindow (juce::Component& panel)
{
    coveringPanels.emplace_back (&panel);
    keepPanelsOnTop();
}

void MainComp::keepPanelsOnTop()
{
    // The panels that are gone or taken out of the window are forgotten.
    coveringPanels.erase (std::remove_if (coveringPanels.begin(), coveringPanels.end(),
                                          [this] (const auto& p) { return p == nullptr || p->getParentComponent() != this; }),
                          coveringPanels.end());

    // Each in turn is put above the one before it, and moved only when it is not: a
    // layout that changes nothing of the order repaints nothing for it. The pages and
    // the strip are never kept always on top, so a strip that brings itself forward
    // (placed anew, or grabbed to be pulled up) stops under every panel.
    int above = -1;
    const auto keep = [this, &above] (juce::Component* child, bool onTop)
    {
        if (child == nullptr || child->getParentComponent() != this)
            return;

        child->setAlwaysOnTop (onTop);
        if (getIndexOfChildComponent (child) < above)
            child->toFront (false);
        above = getIndexOfChildComponent (child);
    };

    keep (editorPanel.component(), false);
    keep (bankView.component(), false);
    keep (keyboard.get(), false);
    // The connection check's box lies over the pages; the panels cover it too.
    keep (scanPanel.component(), true);

    for (const auto& panel : coveringPanels)
        keep (panel.getComponent(), true);

    // Typed keys go to the focused component whatever lies over it: the computer-keyboard
    // player under a panel lets the focus go (and its notes end with it).
    if (! coveringPanels.empty() && keyboard != nullptr)
        keyboard->giveAwayKeyboardFocus();
}

void MainComp::placeEditorPanel (int width, int height)
{
    setPagesBounds ({ 0, 0, width, height });
    setZoomCornerMode (322);
}

void MainComp::showEditorPanel()
{
    editorPanel->setVisible (true);
}

void MainComp::settleLayout()
{
    editorPanel->layOutPending();
}

void MainComp::openMidiScan (bool show)
{
    model.scanPanelOpen = show;

    if (! show)
    {
        retirePanel (scanPanel.release());
        return;
    }

    auto& panel = scanPanel.reset (std::make_unique<MIDI_scan> (model));
    addChildComponent (panel);
    panel.addChangeListener (this);
    keepPanelsOnTop();
    panel.setVisible (true);
    panel.start();
}

void MainComp::openMidiSetup (bool show)
{
    setupShown = show;

    if (! show)
    {
        model.loadOrSavePorts (1);
        retirePanel (setupPage.release());
        return;
    }

    // Every opening builds the page anew, with the devices listed now.
    retirePanel (setupPage.release());

    auto& page = setupPage.reset (std::make_unique<MIDI_Setup> (model));
    addChildComponent (page);
    page.addChangeListener (this);
    page.fillFromModel();
    page.setBounds (0, 0, getWidth(), getHeight());
    coverWindow (page);
    page.setVisible (true);

    if (auto* latency = page.latencyBroadcaster())
        latency->addChangeListener (this);

    // The status line reports anew once the synth answers or not.
    model.sendIdentityRequest();
}

void MainComp::retirePanel (std::unique_ptr<juce::Component> panel)
{
    if (panel == nullptr)
        return;

    panel->setVisible (false);
    removeChildComponent (panel.get());
    closedPanels.push_back (std::move (panel));

    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<MainComp> (this)]
                                     {
                                         if (self != nullptr)
                                             self->closedPanels.clear();
                                     });
}

void MainComp::resized()
{
    // The veil covers the window at every size, the first window's while it is built too.
    placeAboutPanel();
    keepPanelsOnTop();

    // The first window keeps the stored size while it is being built.
    if (! model.editorCreated)
        return;

    layoutChildren();

    SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorWidth, getWidth());
    SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorHeight, getHeight());
}

void MainComp::parentHierarchyChanged()
{
    if (getPeer() != nullptr && ! onScreen)
        noteOnScreen();
}

void MainComp::noteOnScreen()
{
    onScreen = true;

    // The check owed since the settings were reset is now in front of the user.
    if (scanPanel != nullptr)
        MidiCntrState::setConnectionCheckOwed (MidiCntrState::getSettingsFile(), false);
}

void MainComp::layoutChildren()
{
    const int w = getWidth();
    const int h = getHeight();
    model.keyboardScale = (float) w / (float) nominalWidth();

    if (writeShown && writeDialog)
        writeDialog->layout (barHeight(), w, h - barHeight());

    if (setupShown && setupPage)
        setupPage->setBounds (setupPage->getX(), setupPage->getY(), w, h);

    if (progressVeil != nullptr)
        progressVeil->setBounds (getLocalBounds());

    if (bankShown && bankView)
    {
        arrangeBankView();
    }
    else
    {
        placeKeyboard (pagesBounds().getBottom());
        applyStoredZoom();
        setZoomCornerMode (322);
    }

    placeAboutPanel();
    keepPanelsOnTop();
}

void MainComp::setEditorHeight (int height)
{
    layoutPages (juce::jlimit (EditorSizing::smallestPanelHeight, EditorSizing::fullPanelHeight, height),
                 EditorSizing::zoomForPanelHeight (height));
}

void MainComp::applyStoredZoom()
{
    const float zoom = EditorSizing::storedZoom (model.settings);
    layoutPages (EditorSizing::panelHeightForZoom (zoom), zoom);
}

void MainComp::layoutPages (int panelHeight, float zoom)
{
    if (SettingsBlock::compactLayout (model.settings))
        return;

    returnPagesToStart();
    const int mode = zoomCornerMode();

    if (mode == 322 || mode == 321)
    {
        setPagesBounds (pagesBounds().withWidth (getWidth()).withHeight (panelHeight));

        if (mode == 322)
            setPagesScale (zoom);

        placeKeyboard (pagesBounds().getBottom());

        // The window is as tall as the pages and the whole strip below them: no empty
        // band under the strip, and no key cut off at the bottom.
        const int contentHeight = juce::jmin (panelHeight + keyboard->getHeight(),
                                              EditorSizing::maximumSize (false).y);

        if (mode == 322 && ! bankShown && getHeight() != contentHeight)
            setSize (getWidth(), contentHeight);
    }

    editorPanel->zoomCorner->zoomPercent = juce::roundToInt (zoom * 100.0f);
    editorPanel->zoomCorner->repaint();
}

//==============================================================================
void MainComp::showPanel (int panel, bool show, int ms)
{
    if (panel == 100)
        showWriteDialog (show);

    // No other panel opens over the write dialog.
    if (writeShown)
        return;

    if (panel == 103)
    {
        setBankView (show);
        return;
    }

    if (panel == 104)
    {
        openMidiSetup (show);
        return;
    }

    if (panel != 102)
        return;

    aboutAutoShow = show;

    if (show)
    {
        closeAboutPanel();
        aboutPanel = std::make_unique<AboutPanel> ("2.3.0");

        if (ms > 0)
            aboutPanel->armAutoClose (ms);

        aboutPanel->placeBox (getWidth(), getHeight());
        aboutPanel->setBounds (0, 0, getWidth(), getHeight());
        addAndMakeVisible (*aboutPanel);
        coverWindow (*aboutPanel);
        aboutPanel->addChangeListener (this);
        aboutPanel->enterModalState (true);
        return;
    }

    // The connection check opened with the first About panel needs longer than that
    // panel stays, and what it finds is for the user to read: it closes on its own
    // report or the user's click, never with the About panel.
    closeAboutPanel();
}

void MainComp::closeAboutPanel()
{
    if (aboutPanel == nullptr)
        return;

    aboutPanel->stopTimer();
    aboutPanel->autoCloseArmed = false;
    aboutPanel->setVisible (false);
    aboutPanel->exitModalState (0);
    retirePanel (std::move (aboutPanel));
}

//==============================================================================
void MainComp::timerCallback()
{
    advanceBankSend (juce::Time::getMillisecondCounterHiRes());
}

void MainComp::stateChanged()
{
    triggerAsyncUpdate();
}

void MainComp::midiCntrStateChanged (MidiCntrState*)
{
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    for (const auto code : model.takeStateCodes())
        handleStateCode (code);
}

void MainComp::command (int code)
{
    if (StateCodes::kindOf ((StateCode) code) == StateCodes::kindCommand)
        handlePageCommand (code);
}

void MainComp::handleStateCode (StateCode code)
{
    using namespace StateCodes;

    switch (kindOf (code))
    {
        case kindController:
            if (((code >> 7) & 0x7F) == 1)
                keyboard->getModulationWheel().setValue ((int) (code & 0x7F), false);
            break;

        case kindPitchBend:
            keyboard->getPitchWheel().setValue ((int) ((code >> 7) & 0x7F), false);
            break;

        case kindParameter:          showParameterValue ((int) ((code >> 8) & 0x7FF), (int) (code & 0xFF)); break;
        case kindEditBufferReplaced: refreshPages(); break;
        case kindSynthAnswered:      showSynthState (onLineText); break;
        case kindIdentitySent:       showSynthState (offLineText); break;
        case kindTransferFinished:   endTransfer(); break;
        case kindProgramReceived:    showTransferProgress ((int) ((code >> 8) & 0xFF), (int) (code & 0xFF)); break;
        case kindBankChanged:        refreshBankGrid(); break;
        case kindSliderChanged:      showHostSliders(); break;
        case kindSliderLatch:        showSliderLatch ((int) ((code >> 20) & 0xF)); break;
        case kindCommand:            handlePageCommand ((int) code); break;
        case kindFileNotice:         showFileNotices(); break;
        default:                     break;
    }
}

void MainComp::handlePageCommand (int code)
{
    // The computer-keyboard player's digit keys 1 to 6.
    static constexpr int pages[] = { 2, 6, 9, 10, 11, 1 };
    const int index = code - (int) StateCodes::command (0x2D7);

    if (index >= 0 && index < (int) std::size (pages))
        showPage (pages[index]);
}

void MainComp::winToolCommand (WinMovCan* source, int code)
{
    // The page bar's strip reports here too; only the librarian window's own acts.
    auto* window = dynamic_cast<juce::ResizableWindow*> (librarianWindow.component());

    if (window == nullptr || source == nullptr || source != librarianStrip)
        return;

    switch (code)
    {
        case 120: window->setMinimised (true); break;
        case 121: window->setFullScreen (! window->isFullScreen()); break;
        case 122: window->setVisible (false); break;
        default:  break;
    }
}

void MainComp::openLibrarian()
{
    if (! librarianWindow)
    {
        auto& window = librarianWindow.reset (std::make_unique<Lib_Manager_Win> (processor));
        librarianStrip = window.content().windowStrip.get();
        librarianStrip->addListener (this);
    }

    librarianWindow->showInFront();
    librarianWindow->followEditor (*this);
}

//==============================================================================
void MainComp::showSynthState (const juce::String& text)
{
    synthStateText = text;
    if (shownNotice.isEmpty())
        keyboard->setStatusText (text);

    if (setupShown && setupPage && setupPage->statusLabel.text != text)
    {
        setupPage->statusLabel.text = text;
        setupPage->statusLabel.repaint();
    }
}

void MainComp::showFileNotices()
{
    waitingNotices.addArray (model.takeFileNotices());
    if (shownNotice.isEmpty())
        endFileNotice();
}

void MainComp::endFileNotice()
{
    noticeShownMs = 0;
    shownNotice = waitingNotices[0];
    waitingNotices.remove (0);

    if (shownNotice.isEmpty())
    {
        noticeTimer.stopTimer();
        keyboard->setStatusText (synthStateText);
        return;
    }

    keyboard->setStatusText (shownNotice);
    noticeTimer.startTimer (noticeTickMs);
}

void MainComp::showTransferProgress (int bank, int program)
{
    if (progressVeil != nullptr)
        progressVeil->setProgress (bank, program);
}

void MainComp::endTransfer()
{
    stopTimer();
    model.transferRunning = false;
    model.transferReceiving = false;

    if (progressVeil == nullptr)
        return;

    progressVeil->setVisible (false);
    progressVeil->exitModalState (0);
    model.transferKind = -1;
    progressVeil.reset();
}

void MainComp::refreshBankGrid()
{
    if (bankView == nullptr)
        return;

    auto& grid = *bankView->grid;
    grid.setMode (grid.mode, grid.modeValue);
}

//==============================================================================
// The voice editor pages.
juce::Rectangle<int> MainComp::pagesBounds() const    { return editorPanel->getBounds(); }
void MainComp::setPagesBounds (juce::Rectangle<int> r) { editorPanel->setBounds (r); }
int MainComp::zoomCornerMode() const                   { return editorPanel->zoomCorner->changeCode; }
void MainComp::setZoomCornerMode (int mode)            { editorPanel->zoomCorner->changeCode = mode; }
void MainComp::setPagesScale (float scale)             { editorPanel->setScale (scale); }
void MainComp::refreshPages()                          { editorPanel->refreshLcd(); }
void MainComp::showPage (int page)                     { editorPanel->showPage (page); }

void MainComp::returnPagesToStart()
{
    editorPanel->endFocus();

    // The panel follows its scroll bar back to the first page before the new size is
    // laid out.
    auto& bar = *editorPanel->scrollBar;
    bar.position = 0;
    bar.sendSynchronousChangeMessage();
    bar.repaint();
}

void MainComp::showParameterValue (int param, int value)
{
    editorPanel->showParameterValue (param, value);
}

void MainComp::showHostSliders()
{
    // The sliders show what the host set last; each one that changed repaints.
    auto* sliders = editorPanel->sections[slidersSection];
    const auto take = [] (std::atomic<int>& shown, const std::atomic<int>& host, juce::Component* slider)
    {
        if (shown == host)
            return;

        shown = host.load();

        if (slider != nullptr)
            slider->repaint();
    };

    take (model.touchPressure, model.sliderPressureValue, sliders->slider1.get());
    take (model.touchSlider1, model.slider1Value, sliders->slider1.get());
    take (model.touchSlider2, model.slider2Value, sliders->slider2.get());
}

void MainComp::showSliderLatch (int which)
{
    auto& controls = editorPanel->sections[slidersSection]->controls;

    if (which == 0 && controls.size() > 0)
        controls[0]->setValue (model.sliderLatch1, "");
    else if (which == 1 && controls.size() > 1)
        controls[1]->setValue (model.sliderLatch2, "");
}
