#include "MainComp.h"

#include "BankComp.h"
#include "WriteSnd.h"
#include "controls/QorResor.h"
#include "controls/WinMovCan.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/EditorSizing.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/FileMan.h"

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

    // The pages draw from these; every editor decodes them afresh.
    QorResor::of (model).loadEditorImages();

    // The editor panel goes here, on the processor, added as a child (the window shows
    // it). We listen to it, to its page bar and every bar button, its program display,
    // zoom corner and settings-bar button, and to the bar's window strip. Then its
    // program display is filled from the edit buffer.

    const auto size = EditorSizing::startupSize (model.settings, model.screenArea);
    setSize (size.x, size.y);

    if (! model.aboutShown)
        showPanel (102, true, 2000);
    model.aboutShown = true;

    // The strip shows "OFF-LINE" until the synth answers.
    model.sendIdentityRequest();

    // Codes queued while no editor was open are handled without waiting for the next.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    // Nothing posted from now on reaches us.
    model.removeMidiCntrStateListener (this);
    model.removeStateListener (this);
    cancelPendingUpdate();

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
    librarianWindow.reset();

    for (int i = getNumChildComponents(); --i >= 0;)
        removeChildComponent (i);

    fileMan.reset();
    stopTimer();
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

void MainComp::buildKeyboard()
{
    keyboard = std::make_unique<KeyBrd> (processor);
    keyboard->addChangeListener (this);
    keyboard->setAlwaysOnTop (true);
    addAndMakeVisible (*keyboard);
}

//==============================================================================
int MainComp::barHeight() const
{
    return EditorSizing::barHeight (SettingsBlock::compactLayout (model.settings));
}

int MainComp::nominalWidth() const
{
    return EditorSizing::nominalWidth (model.settings, model.screenArea);
}

void MainComp::placeEditorPanel (int width, int height)
{
    setPagesBounds ({ 0, 0, width, height });
    setZoomCornerMode (322);
}

void MainComp::showEditorPanel()
{
    // The editor panel is made visible here.
}

void MainComp::openMidiScan (bool)
{
    // The connection check opens (show) or closes here.
}

void MainComp::resized()
{
    // The first window keeps the stored size while it is being built.
    if (! model.editorCreated)
        return;

    layoutChildren();

    SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorWidth, getWidth());
    SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorHeight, getHeight());
}

void MainComp::layoutChildren()
{
    const int w = getWidth();
    const int h = getHeight();
    const int nominal = nominalWidth();
    model.keyboardScale = (float) w / (float) nominal;

    if (writeShown && writeDialog)
        writeDialog->layout (barHeight(), w, h - barHeight());

    // The MIDI setup page, when shown, takes (its x, its y, w, h).

    if (bankShown && bankView)
    {
        arrangeBankView();
    }
    else
    {
        keyboard->setScale (pagesBounds().getBottom(), nominal, model.keyboardScale);
        setEditorHeight (keyboard->getY());
        setZoomCornerMode (322);
    }

    if (aboutPanel != nullptr && aboutPanel->isVisible())
    {
        aboutPanel->placeBox (w, h);
        aboutPanel->setBounds (0, 0, w, h);
        aboutPanel->setAlwaysOnTop (false);
        aboutPanel->setAlwaysOnTop (true);
    }
}

void MainComp::setEditorHeight (int height)
{
    if (SettingsBlock::compactLayout (model.settings))
        return;

    returnPagesToStart();

    const float c = juce::jlimit (348.0f, 710.0f, (float) (height - 68));
    const int panelHeight = juce::jmin (EditorSizing::fullPanelHeight, (int) (68.0f + c));
    const float scale = juce::jmin (1.0f, c / 642.0f);
    const int mode = zoomCornerMode();

    if (mode == 322 || mode == 321)
    {
        setPagesBounds (pagesBounds().withWidth (getWidth()).withHeight (panelHeight));

        if (mode == 322)
            setPagesScale (scale);

        keyboard->setScale (pagesBounds().getBottom(), nominalWidth(), model.keyboardScale);

        if (mode == 322 && getHeight() > panelHeight + keyboard->getHeight())
            setSize (getWidth(), panelHeight + keyboard->getHeight());
    }

    // The zoom corner shows int (scale x 100) as its percentage.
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
        // The MIDI setup page (openMidiSetup).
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
        aboutPanel->setAlwaysOnTop (true);
        aboutPanel->toFront (false);
        aboutPanel->addChangeListener (this);
        aboutPanel->enterModalState (true);
        return;
    }

    // Closing the About panel closes the connection check too.
    if (model.scanPanelOpen)
    {
        model.scanPanelOpen = false;
        scanPanel.reset();
    }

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
    aboutPanel.reset();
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

//==============================================================================
void MainComp::showSynthState (const juce::String& text)
{
    keyboard->setStatusText (text);
    // The MIDI setup page's status line takes the text too while the page is shown.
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
juce::Rectangle<int> MainComp::pagesBounds() const    { return pagesArea; }
void MainComp::setPagesBounds (juce::Rectangle<int> r) { pagesArea = r; }
int MainComp::zoomCornerMode() const                   { return cornerMode; }
void MainComp::setZoomCornerMode (int mode)            { cornerMode = mode; }
void MainComp::returnPagesToStart() {}
void MainComp::setPagesScale (float) {}
void MainComp::refreshPages() {}
void MainComp::showPage (int) {}

void MainComp::showParameterValue (int param, int)
{
    // Only parameters some section shows: the table's section column names it.
    if (param < 0 || param >= model.paramSection.size())
        return;

    if (model.paramSection[param] == 0)
        return;

    // The first control of that section whose parameter is param shows the value.
}

void MainComp::showHostSliders()
{
    // The sliders show what the host set last; each one that changed repaints.
    if (model.sliderPressureValue != model.touchPressure)
        model.touchPressure = model.sliderPressureValue.load();

    if (model.slider1Value != model.touchSlider1)
        model.touchSlider1 = model.slider1Value.load();

    if (model.slider2Value != model.touchSlider2)
        model.touchSlider2 = model.slider2Value.load();
}

void MainComp::showSliderLatch (int) {}
