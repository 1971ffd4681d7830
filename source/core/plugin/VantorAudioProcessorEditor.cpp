#include "VantorAudioProcessorEditor.h"

#include "EditorContent.h"
#include "EditorSizing.h"
#include "VantorAudioProcessor.h"
#include "core/files/SettingsBlock.h"

VantorAudioProcessorEditor::VantorAudioProcessorEditor (VantorAudioProcessor& p)
    : AudioProcessorEditor (p), processor (p), headStart (startEditorContent())
{
    auto& model = p.model;
    headStart.reset();
    auto content = createEditorContent (p);

    // From here on every code the model posts reaches the content.
    model.addMidiCntrStateListener (content.get());

    content->placeEditorPanel (content->getWidth(),
                               SettingsBlock::compactLayout (model.settings) ? 730 : EditorSizing::fullPanelHeight);
    content->applyStoredZoom();
    content->showEditorPanel();

    // After a start-up that had to reset the settings (this instance's, or one the host
    // made before it in this process), an editor opened while no synth has answered
    // shows the connection check.
    const bool settingsReset = model.settingsWereReset
                               || MidiCntrState::connectionCheckOwed (MidiCntrState::getSettingsFile());
    if (settingsReset && ! model.synthAnswered)
        content->openMidiScan (! model.scanPanelOpen);

    // Only the first editor of an instance turns the option on, so a user who turned
    // it off keeps it off across reopenings.
    if (! model.editorCreated)
        model.programChangeToHost = true;
    model.editorCreated = true;

    mainComp = content.release();
    addAndMakeVisible (mainComp);
    mainComp->addChangeListener (this);

    resizeCorner = new juce::ResizableCornerComponent (this, &constrainer);
    addAndMakeVisible (resizeCorner);

    applySizeLimits();

    const auto size = EditorSizing::startupSize (model.settings, model.screenArea);
    // The size an editor works out for itself, with none stored, is the one the window
    // keeps until someone resizes it; as no change of this instance's, it never goes over
    // a size another instance stored.
    if (! SettingsBlock::hasStoredEditorSize (model.settings))
    {
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorWidth, size.x);
        SettingsBlock::writeInt32 (model.settings, SettingsBlock::editorHeight, size.y);
        model.settingWorkedOut (SettingsBlock::editorWidth, SettingsBlock::editorSizeBytes);
    }
    setSize (size.x, size.y);
    mainComp->settleLayout();

    processor.addChangeListener (this);
}

VantorAudioProcessorEditor::~VantorAudioProcessorEditor()
{
    processor.removeChangeListener (this);

    // The content leaves the model's listener lists in its destructor, before any of it
    // is freed, so no code posted later reaches it.
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        std::unique_ptr<juce::Component> child (getChildComponent (i));
        removeChildComponent (child.get());
    }

    mainComp = nullptr;
    resizeCorner = nullptr;
}

void VantorAudioProcessorEditor::applySizeLimits()
{
    const auto maximum = EditorSizing::maximumSize (SettingsBlock::compactLayout (processor.model.settings));
    constrainer.setSizeLimits (EditorSizing::minimumWidth, EditorSizing::minimumHeight, maximum.x, maximum.y);
}

void VantorAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void VantorAudioProcessorEditor::parentHierarchyChanged()
{
    // Once the host has put the window on the screen, it is drawn as soon as the host
    // hands the message thread back rather than at the framework's next frame tick.
    // The framework counts a new window's first tick from its timer thread's last pass;
    // with this instance's own timers running, that tick comes a whole frame period
    // after the window, and the editor's first frame would wait for it.
    if (paintPosted || getPeer() == nullptr)
        return;

    paintPosted = true;
    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<VantorAudioProcessorEditor> (this)]
    {
        if (self == nullptr)
            return;

        self->paintPosted = false;

        if (auto* peer = self->getPeer())
            peer->performAnyPendingRepaintsNow();
    });
}

void VantorAudioProcessorEditor::resized()
{
    const juce::ScopedValueSetter<bool> resizing (inResized, true);

    if (resizeCorner != nullptr)
        resizeCorner->setBounds (getWidth() - 16, getHeight() - 16, 16, 16);

    // A host may hand the window a size of its own below our minimum: Ardour's plug-in
    // window gives the embedded window its own size (1 x 1, then the width of its
    // toolbar) before it has asked the view for ours. The content keeps the size it has
    // (so nothing below the minimum is laid out or stored) and the host is asked for
    // ours back.
    if (getWidth() < EditorSizing::minimumWidth || getHeight() < EditorSizing::minimumHeight)
    {
        askHostForOwnSize();
        return;
    }

    // Only a size the host chose itself ends a series of asks; one that answers our ask
    // may be undone again by a host that insists.
    ownSize = { getWidth(), getHeight() };
    if (! askingHost)
        sizeRequests = 0;

    if (mainComp != nullptr)
        mainComp->setSize (getWidth(), getHeight());
}

void VantorAudioProcessorEditor::askHostForOwnSize()
{
    // A host that keeps insisting is not argued with for ever.
    if (sizeRequestPosted || sizeRequests >= maximumSizeRequests)
        return;

    sizeRequestPosted = true;
    ++sizeRequests;

    // Not from inside the host's own resize, which would not take a nested one.
    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<VantorAudioProcessorEditor> (this)]
    {
        if (self == nullptr)
            return;

        self->sizeRequestPosted = false;

        if (self->getWidth() >= EditorSizing::minimumWidth && self->getHeight() >= EditorSizing::minimumHeight)
            return;

        // Our own size, or the nearest one within the limits should we have none yet.
        auto size = self->ownSize;
        if (size.x < EditorSizing::minimumWidth || size.y < EditorSizing::minimumHeight)
            size = { juce::jmax (EditorSizing::minimumWidth, self->getWidth()),
                     juce::jmax (EditorSizing::minimumHeight, self->getHeight()) };

        const juce::ScopedValueSetter<bool> asking (self->askingHost, true);
        self->setSize (size.x, size.y);
    });
}

void VantorAudioProcessorEditor::childBoundsChanged (juce::Component* child)
{
    // The content shortens itself when smaller pages leave room under the keyboard strip
    // (a zoom, or a window made taller than the pages and strip need), and grows when the
    // zoom corner makes the pages larger; the window follows, so no empty band stays below
    // the strip and the strip stays whole. While the window is itself being resized (a
    // drag of its corner, or the host sizing it), the host is in the middle of its own
    // resize and would not take a nested one: the window follows once that is over.
    if (child == nullptr || child != mainComp || mainComp->getHeight() == getHeight())
        return;

    if (! inResized)
    {
        followContentHeight();
        return;
    }

    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<VantorAudioProcessorEditor> (this)]
    {
        if (self != nullptr)
            self->followContentHeight();
    });
}

void VantorAudioProcessorEditor::parentSizeChanged()
{
    // The host's window has taken a new size (ours, after we grew or shrank, or its own).
    // The framework repaints a window that grows before its native window has the new
    // size, so the band it grew into is left to the display's exposure events, which a
    // host built on JUCE's own hosting passes on only with the next input: repaint now
    // that the native window has the size.
    repaint();
}

void VantorAudioProcessorEditor::followContentHeight()
{
    if (mainComp != nullptr && mainComp->getHeight() != getHeight())
        setSize (getWidth(), mainComp->getHeight());
}

void VantorAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (mainComp == nullptr || source != static_cast<juce::ChangeBroadcaster*> (mainComp))
        return;

    // The limits are read by the host's resize calls; change them between audio blocks.
    const juce::ScopedLock audioLock (processor.getCallbackLock());
    applySizeLimits();
}
