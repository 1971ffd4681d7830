// The editor window and its main component on a processor with the virtual Pro 2:
// opening and closing, the listener lists, the first-open effects, the size limits, the
// About panel, and the state-code dispatch to the keyboard strip and the progress veil.
#include <gtest/gtest.h>

#include "core/files/SettingsBlock.h"
#include "core/plugin/EditorSizing.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "controls/CorButton.h"
#include "controls/QorCont.h"
#include "controls/QorResor.h"
#include "mainwindow/MainComp.h"
#include "pages/EditorLayout.h"
#include "pages/EditorPanel.h"
#include "pages/GroupClass.h"
#include "support/MessagePump.h"
#include "support/SentToSynth.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"
#include "support/EditorRig.h"

using namespace vantortest;

namespace
{
    struct EditorWindow : ::testing::Test
    {
        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        MidiCntrState& model = processor.model;
        std::unique_ptr<VantorAudioProcessorEditor> editor;

        void SetUp() override { ASSERT_TRUE (rig.connect (model)); }
        void TearDown() override { close(); }

        MainComp& open()
        {
            editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
            return main();
        }

        void close()
        {
            editor.reset();
            dispatchPendingMessages();
        }

        // Opens the window and lets it come up as a user sees it: the synth has answered
        // the opening's identity request and the pages' deferred layout has run.
        MainComp& openSettled()
        {
            auto& comp = open();
            EXPECT_TRUE (rig.settle());
            EXPECT_TRUE (pagesLaidOut (comp));
            return comp;
        }

        MainComp& main() { return *dynamic_cast<MainComp*> (editor->getContent()); }

        void storeSize (int w, int h)
        {
            SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorWidth, w);
            SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorHeight, h);
        }

        // Posts the codes from the model as the MIDI side would, and lets them arrive.
        void post (std::initializer_list<StateCode> codes)
        {
            for (auto c : codes)
                model.postStateCode ((int) c);
            dispatchPendingMessages();
        }
    };
}

// An editor opened again paints its sections from the background canvas the last one
// composed, whatever sizes it passes through while it is built.
TEST_F (EditorWindow, ReopeningPaintsFromTheCanvasAlreadyComposed)
{
    const auto paint = [this]
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    };

    open();
    paint();
    const auto canvas = QorResor::of (model).canvas();
    ASSERT_TRUE (canvas.isValid());
    close();

    open();
    paint();
    EXPECT_TRUE (QorResor::of (model).canvas() == canvas);
}

TEST_F (EditorWindow, OpensAtTheStartupSizeWithTheLayoutLimits)
{
    storeSize (1200, 800);
    open();
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 800);
    EXPECT_EQ (main().getWidth(), 1200);
    EXPECT_EQ (editor->getResizeCorner()->getBounds(), juce::Rectangle<int> (1184, 784, 16, 16));
    // The pages are laid out with the window, before any message is handled, so the
    // background canvas they start composing is ready by the time the host shows it.
    EXPECT_FALSE (main().editorPanel->isTimerRunning());

    const auto& limits = editor->getConstrainer();
    EXPECT_EQ (limits.getMinimumWidth(), 454);
    EXPECT_EQ (limits.getMinimumHeight(), 298);
    EXPECT_EQ (limits.getMaximumWidth(), 2426);
    EXPECT_EQ (limits.getMaximumHeight(), 882);

    // A change message from the content re-applies the limits of the layout now set.
    SettingsBlock::setByte (model.settings, SettingsBlock::layoutFlag, 1);
    main().sendChangeMessage();
    dispatchPendingMessages();
    EXPECT_EQ (limits.getMaximumWidth(), 1190);
    EXPECT_EQ (limits.getMaximumHeight(), 902);
}

// Each cursor of the window is made when the mouse first comes over its control: none
// while the window is built, and the control's own once the mouse is over it.
TEST_F (EditorWindow, CursorsAreMadeWhenTheMouseComesOverTheirControls)
{
    auto& comp = open();

    // (The framework's resize corner makes its own as it is made.)
    std::function<void (juce::Component&)> expectNoCursor = [&] (juce::Component& c)
    {
        if (dynamic_cast<juce::ResizableCornerComponent*> (&c) != nullptr)
            return;
        EXPECT_TRUE (c.getMouseCursor() == juce::MouseCursor::NormalCursor) << typeid (c).name();
        for (auto* child : c.getChildren())
            expectNoCursor (*child);
    };
    expectNoCursor (*editor);

    auto& strip = *comp.keyboard;
    auto& corner = *comp.editorPanel->zoomCorner;
    const std::pair<juce::Component*, juce::MouseCursor::StandardCursorType> controls[] = {
        { &strip.getPitchWheel(), juce::MouseCursor::PointingHandCursor },
        { &strip.getModulationWheel(), juce::MouseCursor::PointingHandCursor },
        { &strip.getPiano().getOverlay(), juce::MouseCursor::PointingHandCursor },
        { &strip.getOctaveStrip(), juce::MouseCursor::LeftRightResizeCursor },
        { &strip.getNotePlayer(), juce::MouseCursor::UpDownResizeCursor },
        { &corner, juce::MouseCursor::UpDownResizeCursor },
    };

    for (auto [control, cursor] : controls)
    {
        control->mouseEnter (mouseEvent (*control, (float) control->getWidth() - 2.0f, 2.0f));
        EXPECT_TRUE (control->getMouseCursor() == cursor) << typeid (*control).name();
    }

    // The zoom corner's label part keeps the plain cursor.
    corner.mouseEnter (mouseEvent (corner, 2.0f, 2.0f));
    EXPECT_TRUE (corner.getMouseCursor() == juce::MouseCursor::NormalCursor);
}

TEST_F (EditorWindow, WithoutStoredSizeOpensByTheScreenArea)
{
    storeSize (0, 0);
    // The opening stores the size it lays out, so what it started from is kept aside.
    const auto settingsBefore = model.settings;
    open();

    // Headless, no display answers: the fallback area stands in.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        EXPECT_EQ (model.screenArea, EditorSizing::fallbackScreenArea());

    const auto expected = EditorSizing::startupSize (settingsBefore, model.screenArea);
    EXPECT_EQ (editor->getWidth(), expected.x);
    EXPECT_EQ (editor->getHeight(), expected.y);

    // A resized window keeps its new size in the settings block: the width as given,
    // the height its content's (the pages and the keyboard strip below them).
    editor->setSize (1100, 700);
    EXPECT_EQ (SettingsBlock::readInt32 (model.settings, SettingsBlock::editorWidth), 1100);
    EXPECT_EQ (SettingsBlock::readInt32 (model.settings, SettingsBlock::editorHeight),
               main().editorPanel->getHeight() + main().keyboard->getHeight());
}

// A host may give the window a size of its own below the minimum before it asks the
// view for ours (Ardour: 1 x 1, then its toolbar's width). Nothing is laid out or stored
// at such a size, and the window asks for its own size back; a host that insists is
// not asked for ever.
TEST_F (EditorWindow, AHostSizeBelowTheMinimumIsNeitherLaidOutNorStoredAndOursIsAskedBack)
{
    model.aboutShown = true;
    storeSize (0, 0);
    auto& comp = openSettled();
    const auto opening = editor->getBounds();
    const auto stored = model.settings;

    for (const auto size : { juce::Point<int> (1, 1), { 392, 710 }, { 392, 777 }, { 1000, 200 } })
    {
        editor->setSize (size.x, size.y);
        EXPECT_EQ (comp.getBounds(), opening) << size.toString();
        EXPECT_TRUE (model.settings == stored) << size.toString();
        dispatchPendingMessages();
        EXPECT_EQ (editor->getBounds(), opening) << size.toString();
    }

    for (int round = 0; round < 10; ++round)
    {
        editor->setSize (1, 1);
        dispatchPendingMessages();
    }
    EXPECT_EQ (editor->getWidth(), 1);
    EXPECT_EQ (comp.getBounds(), opening);
    EXPECT_TRUE (model.settings == stored);

    // A size within the limits is the host's to give, and is kept.
    editor->setSize (900, 700);
    dispatchPendingMessages();
    EXPECT_EQ (SettingsBlock::readInt32 (model.settings, SettingsBlock::editorWidth), 900);
}

// A window that opens shorter than the full layout (a screen under 882 tall) with no zoom
// chosen yet: the pages take the zoom at which they and the whole keyboard strip fill it,
// rather than the full size, which would make the window taller than the screen.
TEST_F (EditorWindow, WithNoZoomStoredTheOpeningHeightSetsTheZoomAndTheStripStaysInside)
{
    storeSize (1000, 700);
    SettingsBlock::writeInt32 (model.settings, SettingsBlock::zoom, 0);

    for (int opening = 0; opening < 2; ++opening)
    {
        open();
        EXPECT_EQ (editor->getHeight(), 700);
        EXPECT_EQ (main().keyboard->getBottom(), 700);
        close();
    }
    EXPECT_LT (EditorSizing::storedZoom (model.settings), 1.0f);
}

TEST_F (EditorWindow, ListenerListsHoldTheContentExactlyWhileOpen)
{
    for (int round = 0; round < 3; ++round)
    {
        auto& comp = open();
        EXPECT_EQ (model.midiCntrStateListeners.size(), 1);
        EXPECT_EQ (model.stateListeners.size(), 1);
        EXPECT_TRUE (model.midiCntrStateListeners.contains (&comp));
        close();
        EXPECT_TRUE (model.midiCntrStateListeners.isEmpty());
        EXPECT_TRUE (model.stateListeners.isEmpty());
    }
}

TEST_F (EditorWindow, FirstOpenTurnsProgramChangeToHostOnOnce)
{
    model.programChangeToHost = false;
    open();
    EXPECT_TRUE (model.programChangeToHost.load());
    EXPECT_TRUE (model.editorCreated.load());
    close();

    model.programChangeToHost = false;   // the user turned it off
    open();
    EXPECT_FALSE (model.programChangeToHost.load());
}

TEST_F (EditorWindow, AboutShowsOncePerProcessorAndClosesOnTimerOrClick)
{
    auto& first = open();
    first.noteOnScreen();
    ASSERT_NE (first.aboutPanel, nullptr);
    EXPECT_TRUE (first.aboutPanel->autoCloseArmed);
    EXPECT_TRUE (first.aboutPanel->isCurrentlyModal());
    EXPECT_EQ (first.aboutPanel->getBounds(), first.getLocalBounds());

    // The timer's tick closes it.
    first.aboutPanel->timerCallback();
    EXPECT_TRUE (pumpUntil ([&] { return first.aboutPanel == nullptr; }));
    close();

    // A second opening shows nothing; from the menu it stays until clicked.
    auto& second = open();
    EXPECT_EQ (second.aboutPanel, nullptr);
    second.showPanel (102, true, 0);
    ASSERT_NE (second.aboutPanel, nullptr);
    EXPECT_FALSE (second.aboutPanel->autoCloseArmed);
    EXPECT_TRUE (second.aboutAutoShow);
    click (*second.aboutPanel, 5.0f, 5.0f);
    EXPECT_TRUE (pumpUntil ([&] { return second.aboutPanel == nullptr; }));
}

// The first opening's About panel veils the whole window from its first paint, the
// keyboard strip as well as the pages (as it does opened from the FILE menu), at full
// size and at a small zoom, and still once the pages' deferred layout has run. (A
// window that opens as tall as the pages and the strip is not resized again while it is
// built, as Ardour opens it on a large screen.)
TEST_F (EditorWindow, TheFirstOpeningsAboutVeilsTheKeyboardStripToo)
{
    const auto expectVeiled = [this] (MainComp& comp, const char* when)
    {
        SCOPED_TRACE (when);
        ASSERT_NE (comp.aboutPanel, nullptr);
        EXPECT_EQ (comp.aboutPanel->getBounds(), comp.getLocalBounds());
        EXPECT_GT (comp.getIndexOfChildComponent (comp.aboutPanel.get()), comp.getIndexOfChildComponent (comp.keyboard.get()));

        // A white key low in the strip shows darkened through the veil.
        auto& key = comp.keyboard->getPiano().getKey (0);
        const auto onKey = comp.getLocalPoint (&key, juce::Point<int> (key.getWidth() / 2, key.getHeight() * 4 / 5));
        EXPECT_LT (render (*editor, juce::Colours::black).getPixelAt (onKey.x, onKey.y).getBrightness(), 0.5f);
    };

    for (const auto size : { juce::Point<int> (1216, 882), { 1216, 900 }, { 760, 600 } })
    {
        SCOPED_TRACE (size.toString());
        storeSize (size.x, size.y);
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::zoom, 0);
        model.aboutShown = false;
        auto& comp = open();
        expectVeiled (comp, "at the first paint");
        EXPECT_TRUE (pagesLaidOut (comp));
        expectVeiled (comp, "once laid out");
        close();
    }
}

// Whatever covers the window stays over the keyboard strip through every resize and
// zoom: the strip shows darkened under it, and a click on a key reaches the panel, not
// the key (the click goes where the window's hit test sends it, and nowhere while a
// modal panel blocks its target, as the framework delivers a real one).
TEST_F (EditorWindow, PanelsStayOverTheKeyboardStripThroughResizesAndZooms)
{
    struct Cover
    {
        const char* name;
        std::function<void (MainComp&)> open;
        std::function<juce::Component* (MainComp&)> panel;
    };
    const Cover covers[] = {
        { "About", [] (MainComp& c) { c.showPanel (102, true, 0); },
                   [] (MainComp& c) -> juce::Component* { return c.aboutPanel.get(); } },
        { "MIDI setup page", [] (MainComp& c) { c.showPanel (104, true, 0); },
                             [] (MainComp& c) -> juce::Component* { return c.setupPage.component(); } },
        { "write dialog", [] (MainComp& c) { c.showPanel (100, true, 0); },
                          [] (MainComp& c) -> juce::Component* { return c.writeDialog.component(); } },
        // The synth never answers, so the veil stays.
        { "progress veil", [this] (MainComp& c) { rig.synth.dropReplies (1); c.handleBankMidiMenuResult (1); },
                           [] (MainComp& c) -> juce::Component* { return c.progressVeil.get(); } },
    };

    struct Change
    {
        const char* name;
        std::function<void (VantorAudioProcessorEditor&, MainComp&)> make;
    };
    const Change changes[] = {
        { "opened", [] (VantorAudioProcessorEditor&, MainComp&) {} },
        { "window made smaller", [] (VantorAudioProcessorEditor& e, MainComp&) { e.setSize (900, 640); } },
        { "window made larger", [] (VantorAudioProcessorEditor& e, MainComp&) { e.setSize (1400, 882); } },
        { "zoomed out", [] (VantorAudioProcessorEditor&, MainComp& c) { c.setEditorHeight (EditorSizing::smallestPanelHeight); } },
        { "zoomed in", [] (VantorAudioProcessorEditor&, MainComp& c) { c.setEditorHeight (EditorSizing::fullPanelHeight); } },
        { "stored zoom applied", [] (VantorAudioProcessorEditor&, MainComp& c) { c.applyStoredZoom(); } },
    };

    const auto keyPoint = [] (MainComp& comp)
    {
        auto& key = comp.keyboard->getPiano().getKey (0);
        return comp.getLocalPoint (&key, juce::Point<int> (key.getWidth() / 2, key.getHeight() * 4 / 5));
    };
    const auto keyBrightness = [&] (MainComp& comp)
    {
        const auto at = keyPoint (comp);
        return render (*editor, juce::Colours::black).getPixelAt (at.x, at.y).getBrightness();
    };

    for (const auto& cover : covers)
    {
        SCOPED_TRACE (cover.name);
        storeSize (1216, 882);
        model.aboutShown = true;
        auto& comp = openSettled();
        ASSERT_GT (keyBrightness (comp), 0.9f);   // the white key as it shows uncovered

        cover.open (comp);
        auto* panel = cover.panel (comp);
        ASSERT_NE (panel, nullptr);

        for (const auto& change : changes)
        {
            SCOPED_TRACE (change.name);
            change.make (*editor, comp);
            EXPECT_TRUE (pagesLaidOut (comp));
            ASSERT_EQ (cover.panel (comp), panel);

            EXPECT_GT (comp.getIndexOfChildComponent (panel), comp.getIndexOfChildComponent (comp.keyboard.get()));
            EXPECT_TRUE (panel->getBounds().contains (comp.keyboard->getBounds().getIntersection (comp.getLocalBounds())));
            EXPECT_LT (keyBrightness (comp), 0.5f);

            // For a person to look at: each panel over the strip once the window shrank.
            if (juce::String (change.name) == "window made smaller")
            {
                const auto name = juce::String (cover.name).toLowerCase().replaceCharacter (' ', '_') + "_over_strip_smaller";
                EXPECT_TRUE (writeGalleryPicture (*editor, name + ".png", 1.0f));
                EXPECT_TRUE (writeGalleryPicture (*editor, name + "_half.png", 0.5f));
            }
        }

        auto& key = comp.keyboard->getPiano().getKey (0);
        const auto at = keyPoint (comp);
        auto* target = comp.getComponentAt (at);
        ASSERT_NE (target, nullptr);
        EXPECT_TRUE (target == panel || panel->isParentOf (target)) << typeid (*target).name();
        const auto local = target->getLocalPoint (&comp, at).toFloat();
        EXPECT_EQ (sentToSynth (rig.synth, [&]
        {
            if (target->isCurrentlyBlockedByAnotherModalComponent())
                return;
            press (*target, local.x, local.y);
            EXPECT_FALSE (key.isPressed());
            release (*target, local.x, local.y);
        }), "");

        if (comp.progressVeil != nullptr)
            comp.cancelBankTransfer();
        close();
    }
}

// On a display (run under scripts/with-xvfb.sh; skipped without one): typed keys go to
// the focused component whatever lies over it, so a panel that covers the window takes
// the focus from the computer-keyboard player, and a note key typed then plays nothing.
TEST (KeysUnderAPanel, TheComputerKeyboardPlayerPlaysNothingUnderAPanel)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display: run under scripts/with-xvfb.sh";

    struct Cover { const char* name; std::function<void (EditorRig&)> open; };
    const Cover covers[] = {
        { "About", [] (EditorRig& e) { e.main().showPanel (102, true, 0); } },
        { "MIDI setup page", [] (EditorRig& e) { e.main().showPanel (104, true, 0); } },
        { "write dialog", [] (EditorRig& e) { e.main().showPanel (100, true, 0); } },
        { "progress veil", [] (EditorRig& e) { e.rig.synth.dropReplies (1); e.main().handleBankMidiMenuResult (1); } },
    };

    for (const auto& cover : covers)
    {
        SCOPED_TRACE (cover.name);
        EditorRig e;
        e.editor->addToDesktop (0);
        e.editor->setVisible (true);
        auto& player = e.main().keyboard->getNotePlayer();
        ASSERT_TRUE (pumpUntil ([&] { player.grabKeyboardFocus(); return player.hasKeyboardFocus (false); }));

        // Uncovered, the player plays the note key it is given.
        const auto typeNote = [&]
        {
            return sentToSynth (e.rig.synth, [&]
            {
                e.editor->getPeer()->handleKeyPress (juce::KeyPress ('z', {}, 'z'));
            });
        };
        EXPECT_EQ (typeNote(), "90 24 64");
        player.isKeyDown = [] (int) { return false; };
        player.keyStateChanged (false);

        // (A modal panel's opening may hand the focus back to the player, but typed keys
        // then go to the panel.)
        cover.open (e);
        e.settle();
        EXPECT_FALSE (player.hasKeyboardFocus (false) && ! player.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_EQ (typeNote(), "");

        if (e.main().progressVeil != nullptr)
            e.main().cancelBankTransfer();
        e.editor->removeFromDesktop();
    }
}

TEST_F (EditorWindow, OctaveStripStartsAtTheOctaveTheKeysPlay)
{
    model.keyboardOctave = 4;
    auto& comp = open();
    EXPECT_EQ (comp.keyboard->getOctaveStrip().startNote, 48);
}

TEST_F (EditorWindow, OpeningAsksForTheSynthAndItsAnswerPutsTheStripOnLine)
{
    rig.synth.waitUntilIdle();
    rig.synth.clearLogs();
    auto& comp = open();

    ASSERT_TRUE (rig.synth.waitUntilIdle());
    EXPECT_EQ (hex (rig.synth.receivedMessages()), "F0 7E 7F 06 01 F7");
    EXPECT_TRUE (pumpUntil ([&] { return comp.keyboard->getStatusText() == "DSI:  PRO 2 ON-LINE"; }));
}

TEST_F (EditorWindow, DispatchMovesWheelsAndShowsTheSynthState)
{
    auto& comp = openSettled();
    auto& strip = *comp.keyboard;

    EXPECT_EQ (sentToSynth (rig.synth, [&] { post ({ StateCodes::controller (1, 1, 127) }); }), "");
    EXPECT_EQ (strip.getModulationWheel().getValue(), 127);

    post ({ StateCodes::controller (1, 7, 20) });
    EXPECT_EQ (strip.getModulationWheel().getValue(), 127);

    EXPECT_EQ (sentToSynth (rig.synth, [&] { post ({ StateCodes::pitchBend (1, 0, 100) }); }), "");
    EXPECT_EQ (strip.getPitchWheel().getValue(), 100);

    post ({ StateCodes::identitySent });
    EXPECT_EQ (strip.getStatusText(), "OFF-LINE");
    post ({ StateCodes::synthAnswered });
    EXPECT_EQ (strip.getStatusText(), "DSI:  PRO 2 ON-LINE");

    // Codes of no interest, and a parameter outside the table, change nothing.
    post ({ 0x10000000u | (2000u << 8) | 5u, StateCodes::noteOn (1, 60, 100), 0x21000000u | 0x2DDu });
    EXPECT_EQ (strip.getStatusText(), "DSI:  PRO 2 ON-LINE");
}

TEST_F (EditorWindow, DispatchDrivesTheTransferVeil)
{
    auto& comp = open();

    // Without a veil, the end of a transfer still clears the flags.
    model.transferRunning = true;
    model.transferReceiving = true;
    post ({ StateCodes::programReceived (0, 5), StateCodes::transferFinished });
    EXPECT_FALSE (model.transferRunning.load());
    EXPECT_FALSE (model.transferReceiving.load());

    comp.progressVeil = std::make_unique<ProgBar> (comp.getWidth(), comp.getHeight());
    model.transferKind = 7;

    post ({ StateCodes::programReceived (0, 0) });
    EXPECT_EQ (comp.progressVeil->text, "U1:1");
    EXPECT_EQ (comp.progressVeil->getFillBounds().getWidth(), 0);

    post ({ StateCodes::programReceived (1, 0) });
    EXPECT_EQ (comp.progressVeil->text, "U2:1");

    post ({ StateCodes::programReceived (7, 98) });
    EXPECT_EQ (comp.progressVeil->text, "F4:99");
    EXPECT_EQ (comp.progressVeil->getFillBounds().getWidth(), 382);

    post ({ StateCodes::transferFinished });
    EXPECT_EQ (comp.progressVeil, nullptr);
    EXPECT_EQ (model.transferKind.load(), -1);
}

TEST_F (EditorWindow, DispatchReachesTheVoicePages)
{
    auto& comp = openSettled();
    ASSERT_NE (comp.editorPanel.get(), nullptr);
    auto& panel = *comp.editorPanel;
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (comp.getIndexOfChildComponent (&panel) >= 0, true);

    // One parameter's value reaches its control; the whole edit buffer reaches them all.
    const int cutoff = model.paramName.indexOf ("Cutoff");
    auto* control = panel.controlFor (cutoff);
    ASSERT_NE (control, nullptr);
    post ({ *StateCodes::parameter (cutoff, 77) });
    EXPECT_EQ (control->value, 77);

    {
        const juce::ScopedLock sl (model.lock);
        model.programBank->editBuffer.set (cutoff, 12);
    }
    post ({ StateCodes::editBufferReplaced });
    EXPECT_EQ (control->value, 12);

    // The player's digit keys pick pages: "2" is the filters' page.
    const auto shownOn = [&] (int page)
    {
        for (auto* s : panel.sections)
            if (EditorLayout::isShownOnPage (s->type, page) && ! EditorLayout::isShownOnPage (s->type, 1))
                return s;
        return (GroupClass*) nullptr;
    };
    auto* filterSection = shownOn (6);
    ASSERT_NE (filterSection, nullptr);
    EXPECT_FALSE (filterSection->shown);
    post ({ StateCodes::command (0x2D8) });
    EXPECT_TRUE (filterSection->shown);

    // The latches show on the SLIDERS section's first two controls.
    auto& sliders = panel.sections[16]->controls;
    ASSERT_GE (sliders.size(), 2);
    sliders[0]->setValue (0, "");
    sliders[1]->setValue (0, "");
    model.sliderLatch1 = 1;
    model.sliderLatch2 = 1;
    post ({ StateCodes::sliderLatch1 });
    EXPECT_EQ (sliders[0]->value, 1);
    EXPECT_EQ (sliders[1]->value, 0);
    post ({ StateCodes::sliderLatch2 });
    EXPECT_EQ (sliders[1]->value, 1);
}

TEST_F (EditorWindow, TheZoomCornerSizesThePagesAndShowsTheirScale)
{
    storeSize (1216, 900);
    auto& comp = openSettled();
    auto& corner = *comp.editorPanel->zoomCorner;

    // A drag to 500 pixels: the pages' part is 432 of 642, 67 %.
    corner.changeCode = CorButton::dragCode;
    corner.reportedHeight = 500;
    corner.sendSynchronousChangeMessage();
    EXPECT_EQ (comp.editorPanel->getHeight(), 500);
    EXPECT_EQ (corner.zoomPercent, 67);

    // Further down the pages stop at their smallest: 68 + 348.
    corner.reportedHeight = 389;
    corner.sendSynchronousChangeMessage();
    EXPECT_EQ (comp.editorPanel->getHeight(), 416);
    EXPECT_EQ (corner.zoomPercent, 54);

    // The release scales the pages and stores the zoom; the height never leaves 348..710 + 68.
    corner.changeCode = CorButton::releaseCode;
    corner.reportedHeight = 5000;
    corner.sendSynchronousChangeMessage();
    EXPECT_EQ (comp.editorPanel->getHeight(), 710);
    EXPECT_EQ (corner.zoomPercent, 100);
}

// Smaller pages leave room under the keyboard strip; the window shortens with its content
// rather than showing an empty band below the strip, whether the zoom corner or a resize
// of the window itself left the room; pages made larger again take the room back.
TEST_F (EditorWindow, TheWindowShortensWithItsContent)
{
    storeSize (1216, 900);
    auto& comp = openSettled();
    const auto fitsItsContent = [&]
    {
        return editor->getHeight() == comp.getHeight() && comp.keyboard->getBottom() == comp.getHeight();
    };

    auto& corner = *comp.editorPanel->zoomCorner;
    corner.changeCode = CorButton::releaseCode;

    for (const int height : { 5000, 0, 500 })
    {
        corner.reportedHeight = height;
        corner.sendSynchronousChangeMessage();
        EXPECT_TRUE (fitsItsContent()) << height << ": " << editor->getHeight() << " " << comp.getHeight();
    }

    EXPECT_EQ (comp.editorPanel->getHeight(), 500);

    // A window made taller than the pages and strip need follows once its resize is over.
    editor->setSize (700, 882);
    dispatchPendingMessages();
    EXPECT_EQ (editor->getWidth(), 700);
    EXPECT_LT (editor->getHeight(), 882);
    EXPECT_TRUE (fitsItsContent()) << editor->getHeight() << " " << comp.getHeight();
}

// The zoom is what the user chose, to the thousandth; the pages' height is worked out
// from it and never read back into it. Neither the zoom nor the window's size drifts
// however often the window opens, whether the zoom was stored or just chosen with the
// corner.
TEST_F (EditorWindow, ReopeningKeepsTheZoomAndTheWindowSizeExactly)
{
    model.aboutShown = true;
    storeSize (1000, 882);
    const auto storedZoom = [&] { return SettingsBlock::readInt32 (model.settings, SettingsBlock::zoom); };
    const auto storedSize = [&]
    {
        return juce::Point<int> (SettingsBlock::readInt32 (model.settings, SettingsBlock::editorWidth),
                                 SettingsBlock::readInt32 (model.settings, SettingsBlock::editorHeight));
    };
    const auto openAtItsSize = [&]
    {
        auto& comp = open();
        pumpUntil ([&] { return editor->getHeight() == comp.getHeight() && ! comp.editorPanel->isTimerRunning(); });
        return &comp;
    };

    struct Case { int zoomBytes; int cornerHeight; };   // a corner height of 0: the zoom as stored
    const Case cases[] = { { 900, 0 }, { 777, 0 }, { 1000, 0 }, { 600, 0 }, { 1000, 645 }, { 1000, 500 }, { 1000, 600 } };

    for (const auto& c : cases)
    {
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::zoom, c.zoomBytes);
        auto* comp = openAtItsSize();

        if (c.cornerHeight > 0)
        {
            auto& corner = *comp->editorPanel->zoomCorner;
            corner.changeCode = CorButton::releaseCode;
            corner.reportedHeight = c.cornerHeight;
            corner.sendSynchronousChangeMessage();
            pumpUntil ([&] { return editor->getHeight() == comp->getHeight(); });
            EXPECT_EQ (comp->editorPanel->getHeight(), c.cornerHeight);
        }

        const int zoom = storedZoom();
        const int pagesHeight = comp->editorPanel->getHeight();
        const auto windowSize = editor->getBounds().getBottomRight();
        editor->setSize (windowSize.x + 1, windowSize.y);   // the size is stored when the window is resized
        editor->setSize (windowSize.x, windowSize.y);
        pumpUntil ([&] { return editor->getHeight() == comp->getHeight(); });
        const auto size = storedSize();
        if (c.cornerHeight == 0)
            EXPECT_EQ (zoom, c.zoomBytes);

        for (int round = 0; round < 20; ++round)
        {
            close();
            comp = openAtItsSize();
            ASSERT_EQ (storedZoom(), zoom) << c.zoomBytes << " " << c.cornerHeight << ", opening " << round;
            ASSERT_EQ (storedSize(), size) << c.zoomBytes << " " << c.cornerHeight << ", opening " << round;
            ASSERT_EQ (comp->editorPanel->getHeight(), pagesHeight);
            ASSERT_EQ (editor->getBounds().getBottomRight(), windowSize);
            ASSERT_EQ (comp->editorPanel->zoomCorner->zoomPercent, juce::roundToInt (zoom / 10.0f));
        }

        close();
    }
}

// The keyboard strip's size follows the window's width alone, measured against one fixed
// width: the same width gives the same strip however the window got there, and after
// it is closed and opened again. The window stays as tall as the pages and the whole
// strip, so no key is cut off at the bottom.
TEST_F (EditorWindow, TheKeyboardStripFollowsTheWidthAlone)
{
    model.aboutShown = true;
    storeSize (1000, 882);
    auto* comp = &open();
    const int reference = model.screenArea.getWidth() > 2426 ? 2426 : 1000;

    const auto check = [&] (int width, const char* when)
    {
        const float s = juce::jmin (1.0f, (float) width / (float) reference);
        EXPECT_EQ (comp->keyboard->getWidth(), width) << when << " " << width;
        EXPECT_EQ (comp->keyboard->getHeight(), (int) (172.0f * s)) << when << " " << width;
        EXPECT_EQ (comp->keyboard->getY(), comp->editorPanel->getBottom()) << when << " " << width;
        EXPECT_EQ (comp->keyboard->getBottom(), comp->getHeight()) << when << " " << width;
        EXPECT_EQ (editor->getBounds().getBottomRight(), comp->getBounds().getBottomRight()) << when << " " << width;
    };

    for (const int width : { 700, 1000, 600, 1400, 1000, 454, 900, 2426, 800 })
    {
        editor->setSize (width, editor->getHeight());
        pumpUntil ([&] { return editor->getHeight() == comp->getHeight(); });
        check (width, "resized to");

        close();
        comp = &open();
        pumpUntil ([&] { return editor->getHeight() == comp->getHeight(); });
        check (width, "reopened at");
    }
}

TEST_F (EditorWindow, HostSliderValuesReachTheInterfaceValues)
{
    open();
    model.slider1Value = 10;
    model.sliderPressureValue = 20;
    model.slider2Value = 30;
    post ({ StateCodes::sliderChanged });
    EXPECT_EQ (model.touchSlider1.load(), 10);
    EXPECT_EQ (model.touchPressure.load(), 20);
    EXPECT_EQ (model.touchSlider2.load(), 30);
}

TEST_F (EditorWindow, CodesQueuedWhileClosedArriveAtTheNextOpening)
{
    open();
    close();
    model.postStateCode ((int) StateCodes::controller (1, 1, 90));
    auto& comp = openSettled();
    EXPECT_EQ (comp.keyboard->getModulationWheel().getValue(), 90);
}

// Pictures of the window at its first opening (About over it) and after, at zoom 1.0
// and 0.5, and at its narrowest with a stored file's notice in the status line, written
// into gallery/ beside the test program for a person to look at.
TEST_F (EditorWindow, WritesPicturesOfTheWindow)
{
    auto write = [&] (const juce::String& name, float zoom) { return writeGalleryPicture (*editor, name, zoom); };

    storeSize (1216, 900);
    auto* first = &open();
    EXPECT_TRUE (pagesLaidOut (*first));
    EXPECT_TRUE (write ("main_window_first_open.png", 1.0f));
    first->noteOnScreen();
    close();
    auto& comp = open();
    // As a user sees it: after the pages' deferred layout.
    EXPECT_TRUE (pagesLaidOut (comp));
    EXPECT_TRUE (write ("main_window.png", 1.0f));
    EXPECT_TRUE (write ("main_window_half.png", 0.5f));

    // The keyboard strip's keys at the window's edge, at widths on either side of the
    // width its zoom is measured against.
    for (const int width : { 760, 1000, 1400 })
    {
        editor->setSize (width, editor->getHeight());
        EXPECT_TRUE (pagesLaidOut (comp));
        EXPECT_TRUE (write ("main_window_" + juce::String (width) + ".png", 1.0f));
    }

    // The longest notice about a stored file in the status line, at the narrowest width.
    editor->setSize (760, editor->getHeight());
    model.postFileNotice ("The library kept after a failed save could not be saved to \"p2Lib.p_2l\" this time either: "
                          "it is saved beside it as \"p2Lib (this instance, 2026-12-15 20-07-27).p_2l\"");
    dispatchPendingMessages();
    EXPECT_TRUE (pagesLaidOut (comp));
    EXPECT_TRUE (write ("main_window_760_notice.png", 1.0f));
    EXPECT_TRUE (write ("main_window_760_notice_half.png", 0.5f));
}

// Each of the six tab pages as the window shows it when picked with the player's digit
// keys, wide enough to show the whole page, and one page at the pages' smallest zoom;
// written into gallery/ for a person to look at.
TEST_F (EditorWindow, WritesPicturesOfEachPage)
{
    model.screenArea = { 0, 0, 2560, 1400 };
    model.aboutShown = true;
    storeSize (1900, 900);
    auto& comp = open();
    EXPECT_TRUE (pagesLaidOut (comp));
    const auto pages = comp.editorPanel->getBounds();

    const char* names[] = { "oscillators", "filters", "delay_lfo", "modulation", "sequencer", "sliders" };
    for (int digit = 0; digit < 6; ++digit)
    {
        post ({ StateCodes::command (0x2D7 + digit) });   // keys 1 to 6
        EXPECT_TRUE (writeGalleryPicture (*editor, juce::String ("page_") + names[digit] + ".png", 1.0f, pages)) << names[digit];
    }

    post ({ StateCodes::command (0x2D7) });
    EXPECT_TRUE (writeGalleryPicture (*editor, "page_oscillators_half.png", 0.5f, pages));

    auto& corner = *comp.editorPanel->zoomCorner;
    corner.changeCode = CorButton::releaseCode;
    corner.reportedHeight = 0;
    corner.sendSynchronousChangeMessage();
    post ({ StateCodes::command (0x2D7) });
    EXPECT_TRUE (pagesLaidOut (comp));
    EXPECT_LT (comp.editorPanel->getHeight(), pages.getHeight());
    EXPECT_TRUE (writeGalleryPicture (*editor, "page_oscillators_smallest.png", 1.0f, comp.editorPanel->getBounds()));
    // The whole window at that zoom: the keyboard strip right under the pages, nothing below.
    EXPECT_TRUE (writeGalleryPicture (*editor, "main_window_smallest_half.png", 0.5f));
}
