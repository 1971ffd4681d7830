/*
 * Builds the librarian window and its content, and keeps the window with the editor's window. The
 * content makes the two tab buttons, then clicks the first so the PRESET BANK page opens. Each tab
 * click parks the other page off-screen and hidden, then shows its own page, making it the first
 * time. A press in the title strip or on the key player arms a drag, which moves the owning window
 * through the window pointer that the window sets on its content. The window polls whether the
 * editor is on screen and hides or reshows itself only when that state changes.
 */
#include "Lib_Manager_Win.h"

#include "LibClass.h"
#include "Plugin_Bank.h"
#include "WindowOnScreen.h"
#include "controls/WinMovCan.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "mainwindow/KeyPlayClass.h"

namespace
{
    // Parked pages sit here, outside the content's area. resized lays out only visible pages, so a
    // parked page keeps these bounds until it is shown again.
    const juce::Rectangle<int> hiddenPage { -1000, -1000, 20, 20 };
}

Lib_Manager_Comp::Lib_Manager_Comp (VantorAudioProcessor* p)
    : processor (p)
{
    // PRESET BANK is added first, so it is tabs[0], the tab clicked below to open the first page.
    for (auto [caption, id] : { std::pair<const char*, int> { "PRESET BANK", presetBankTabId }, { "LIBRARY", libraryTabId } })
    {
        auto* tab = tabs.add (new LibBut (caption, id));
        addAndMakeVisible (tab);
        tab->addListener (this);
    }

    windowStrip = std::make_unique<WinMovCan> (false, false);
    addAndMakeVisible (*windowStrip);

    setSize (500, 620);
    // This runs showPresetBank while keyPlayer and hintLabel are still null, which is why resized
    // and the hover handlers check hintLabel for null.
    tabs[0]->callListeners (&LibButListener::libButClicked);

    keyPlayer = std::make_unique<KeyPlayClass> (&processor->model, 101);
    addAndMakeVisible (*keyPlayer);
    keyPlayer->addListener (this);
    keyPlayer->hoverCursor = juce::MouseCursor::DraggingHandCursor;
    keyPlayer->backgroundColour = juce::Colour (0x000a0a0a);
    keyPlayer->textColour = juce::Colour (0xffffffff);
    keyPlayer->setBounds (100, 4, 200, 20);

    hintLabel = std::make_unique<juce::Label>();
    styleHintLabel (*hintLabel);
    addAndMakeVisible (*hintLabel);
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // The library page writes the library back within moments of each change, and once
    // more as it goes.
    libraryPage.reset();
    presetBankPage.reset();
}

void Lib_Manager_Comp::park (juce::Component& page)
{
    page.setBounds (hiddenPage);
    page.setVisible (false);
}

void Lib_Manager_Comp::showLibrary()
{
    if (presetBankPage != nullptr)
        park (*presetBankPage);

    pageName = "LIBRARY";

    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass> (processor);
        addAndMakeVisible (*libraryPage);
        // Its DONE reaches libButClicked with doneId, which asks the window strip to close.
        libraryPage->buttons[LibClass::doneButton]->addListener (this);
        // The only read of the default library while the window lives.
        libraryPage->loadDefaultLibrary();
    }

    libraryPage->setVisible (true);
    resized();
    repaint();
}

void Lib_Manager_Comp::showPresetBank()
{
    if (libraryPage != nullptr)
        park (*libraryPage);

    pageName = "PRESET BANK";

    if (presetBankPage == nullptr)
    {
        presetBankPage = std::make_unique<Plugin_Bank> (processor);
        addAndMakeVisible (*presetBankPage);
        // The page's last button reports to libButClicked, which acts only on the tab ids and
        // doneId.
        presetBankPage->buttons.getLast()->addListener (this);
    }

    // Each time the page is shown, its list selects the processor's current program.
    const int slot = processor->getCurrentProgram();
    presetBankPage->list->selectSlot (slot);

    presetBankPage->setVisible (true);
    resized();
    repaint();
}

//==============================================================================
void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.y < titleBarBottom ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)
{
    pressX = e.x;
    pressY = e.y;
    // Only a press above titleBarBottom (20) arms a drag. A press lower down disarms it, so later
    // drags there do nothing.
    dragArmed = e.y < titleBarBottom;
}

void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)
{
    if (dragArmed)
        moveWindowBy (e.x, e.y);
}

void Lib_Manager_Comp::keyPlayMouseDown (int x, int y)
{
    pressX = x;
    pressY = y;
    // A press on the key player always arms a drag, so dragging it moves the window too.
    dragArmed = true;
}

void Lib_Manager_Comp::keyPlayMouseDrag (int x, int y)
{
    if (dragArmed)
        moveWindowBy (x, y);
}

void Lib_Manager_Comp::moveWindowBy (int x, int y)
{
    // The content moves with the window, so the press point stays under the mouse. Pressed at x 50
    // and dragged to 60, the window moves 10 right and the mouse is back at 50, which keeps pressX
    // a fixed anchor.
    if (window != nullptr)
        window->setTopLeftPosition (window->getX() + x - pressX, window->getY() + y - pressY);
}

//==============================================================================
void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRect (0, 4, getWidth(), 20);
    g.setColour (juce::Colour (0xffede9e9));
    g.setFont (juce::Font (15.0f));
    g.drawText ("PRO 2 : " + pageName, 0, 4, getWidth(), 20, juce::Justification::centred, true);
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();

    windowStrip->setBounds (2, 3, 54, 22);

    // With a height of 620, a page spans 528 pixels from y 50, leaving the bottom 42 pixels for
    // the hint line at h - 30.
    for (auto* page : { static_cast<juce::Component*> (libraryPage.get()), static_cast<juce::Component*> (presetBankPage.get()) })
        if (page != nullptr && page->isVisible())
            page->setBounds (0, 50, w, h - 92);

    for (int i = 0; i < tabs.size(); ++i)
    {
        // Tabs are 100 wide on a 110 pitch, so they sit at x 20 and 130.
        tabs[i]->setBounds (20 + 110 * i, 22, 100, 34);
        tabs[i]->repaint();
    }

    if (hintLabel != nullptr)
        hintLabel->setBounds (w - 400, h - 30, 400, 24);
}

//==============================================================================
void Lib_Manager_Comp::libButClicked (LibBut*, int id)
{
    switch (id)
    {
        case presetBankTabId: showPresetBank(); break;
        case libraryTabId:    showLibrary(); break;
        case doneId:          windowStrip->sendCommand (WinMovCan::closeCode); break;
        default:              break;
    }
}

void Lib_Manager_Comp::libButEntered (LibBut* button, int)
{
    if (hintLabel != nullptr && button != nullptr)
        hintLabel->setText (button->hintText, juce::dontSendNotification);
}

void Lib_Manager_Comp::libButExited (LibBut*, int)
{
    if (hintLabel != nullptr)
        hintLabel->setText ({}, juce::dontSendNotification);
}

//==============================================================================
Lib_Manager_Win::Lib_Manager_Win (VantorAudioProcessor* processor)
    : juce::DocumentWindow ({}, juce::Colour (0xff000000), 0, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);

    auto* content = new Lib_Manager_Comp (processor);
    setContentOwned (content, true);
    // moveWindowBy moves the window through this pointer; while it is null, a drag moves nothing.
    content->window = this;

    // This replaces the 500 width that the content's constructor set.
    content->setSize (1000, 620);
    centreWithSize (1000, 620);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    stopTimer();
    clearContentComponent();
}

void Lib_Manager_Win::showInFront()
{
    // Off and on again brings it to the front and keeps it above the host's windows.
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (true);
}

void Lib_Manager_Win::followEditor (juce::Component& editorToFollow)
{
    editor = &editorToFollow;
    // The editor's state at this moment is the baseline, and the timer acts only on a later
    // change. A window shown while the editor is off-screen is therefore not hidden at once.
    editorOnScreen = isWindowOnScreen (editorToFollow);
    hiddenWithEditor = false;
    startTimer (followMs);
}

void Lib_Manager_Win::timerCallback()
{
    // An editor that has been deleted counts as off-screen.
    const bool onScreen = editor != nullptr && isWindowOnScreen (*editor);

    if (onScreen != editorOnScreen)
    {
        editorOnScreen = onScreen;

        // Only a window that was visible when the editor went is marked, so only that window comes
        // back with it.
        if (! onScreen && isVisible())
        {
            hiddenWithEditor = true;
            setVisible (false);
        }
        else if (onScreen && hiddenWithEditor)
        {
            hiddenWithEditor = false;
            showInFront();
        }
    }

    // Hidden by the user: nothing to follow until it is opened again.
    if (! isVisible() && ! hiddenWithEditor)
        stopTimer();
}
