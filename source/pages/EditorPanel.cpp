/*
 * Builds and runs the voice editor panel. The constructor makes the page bar, the program display,
 * the scroll bar, the zoom corner and one GroupClass per section type, then shows page 1. showPage
 * moves each section to its place relative to the page start, or parks it off to the left.
 * refreshLcd and showParameterValue push edit-buffer values through the parameter table to the
 * owning section's controls. Resizes are gathered by a 10 ms timer whose callback places the
 * bottom controls and rebuilds the shared background, while changeListenerCallback routes messages
 * from sections, dim overlays, the scroll bar and the channel label.
 */
#include "EditorPanel.h"

#include "AppBar.h"
#include "EditorLayout.h"
#include "GroupClass.h"
#include "GroupImg.h"
#include "controls/AppSetBarBut.h"
#include "controls/CorButton.h"
#include "controls/HorScrollClass.h"
#include "controls/KitImages.h"
#include "controls/LCD_Comp.h"
#include "controls/LateImageCache.h"
#include "controls/ParDes.h"
#include "controls/QorBut.h"
#include "controls/QorCont.h"
#include "controls/QorLabel.h"
#include "controls/QorResor.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "params/ValueText.h"

namespace
{
    constexpr int scrollHeight = 14;
    constexpr int cornerWidth = 52;
    constexpr int barLeft = 247;
    constexpr int hiddenX = -20000;

    // Program bytes the display reads besides the name.
    constexpr int arpeggiatorOnByte = 283, categoryByte = 377, sequencerLengthByte = 414, sequencerOnByte = 417;
    // refreshLcd refreshes controls only for parameters below this index.
    constexpr int firstUncontrolledParameter = 512;

    // The start-up width the page bar is laid out for.
    int startupWidth (const juce::MemoryBlock& settings, juce::Rectangle<int> screen, bool compact)
    {
        const int stored = SettingsBlock::readInt32 (settings, SettingsBlock::editorWidth);

        // A stored width is used only from 455 up to one less than the screen width. Otherwise the
        // layout's fallback is used when the screen is wider than it, else 1000. Example: a 1920
        // screen in full layout rejects 2426 and gets 1000.
        if (stored > 454 && stored < screen.getWidth())
            return stored;

        const int fallback = compact ? 1190 : 2426;
        return screen.getWidth() > fallback ? fallback : 1000;
    }

    int startupHeight (const juce::MemoryBlock& settings, juce::Rectangle<int> screen, bool compact)
    {
        const int stored = SettingsBlock::readInt32 (settings, SettingsBlock::editorHeight);

        // A stored height must lie from 299 to one below the screen height. Otherwise the fallback
        // is used if it fits under the screen, else 700.
        if (stored >= 299 && stored < screen.getHeight())
            return stored;

        const int fallback = compact ? 902 : 882;
        return fallback < screen.getHeight() ? fallback : 700;
    }
}

EditorPanel::EditorPanel (VantorAudioProcessor* p)
    : processor (p)
{
    auto& model = getModel();
    const bool compact = SettingsBlock::compactLayout (model.settings);
    // The compact flag picks the bar height used for the page bar and for the bottom layout in
    // timerCallback.
    barHeightUnits = EditorLayout::barHeightFor (compact);

    scrollBar = std::make_unique<HorScrollClass>();
    // Scroll positions run 0..11, and changeListenerCallback maps position p to page p + 1.
    scrollBar->range = EditorLayout::numPages - 1;
    scrollBar->pageStep = 2;
    scrollBar->thumbWidth = 60;
    scrollBar->position = 0;
    scrollBar->setSize (40, scrollHeight);
    // The scroll bar and the zoom corner show once the deferred layout has placed them
    // at the pages' bottom, never at the top left where they are made.
    addChildComponent (*scrollBar);
    scrollBar->addChangeListener (this);

    zoomCorner = std::make_unique<CorButton>();
    zoomCorner->zoomPercent = 100;
    zoomCorner->setSize (cornerWidth, scrollHeight);
    addChildComponent (*zoomCorner);
    zoomCorner->addChangeListener (this);

    // buildLayout must run before showPage, which reads sectionX..sectionHeight and pageStart.
    buildLayout();
    titleImage = KitImages::get (KitImage::editorTitle);

    pageBar = std::make_unique<AppBar> (barHeightUnits, &model);
    addAndMakeVisible (*pageBar);
    // The bar runs from x 247 to the start-up width; timerCallback later stretches it to the
    // panel's width.
    pageBar->setBounds (barLeft, 0, startupWidth (model.settings, model.screenArea, compact) - barLeft, barHeightUnits);
    pageBar->channelLabel->addChangeListener (this);
    // Needs pageBar, so it comes after the bar is made.
    refreshChannelLabel();

    settingsButton = std::make_unique<AppSetBarBut>();
    addAndMakeVisible (*settingsButton);
    settingsButton->setBounds (4, 4, 36, 36);

    programDisplay = std::make_unique<LCD_Comp>();
    addAndMakeVisible (*programDisplay);
    programDisplay->setTopLeftPosition (44, 2);

    // Listening to each tab routes its clicks to qorButChanged.
    for (auto* tab : pageBar->tabs)
        tab->addListener (this);

    LateImageCache::bufferToImage (*this);
    setOpaque (true);

    for (int t = 0; t < numSections; ++t)
    {
        // Sections are added in type order, so sections[t]->type equals t; controlFor and
        // showParameterValue index sections by this number.
        auto* section = sections.add (new GroupClass (processor, t));
        addChildComponent (section);
        section->addChangeListener (this);
    }

    // showPage needs the sections made above; the overlays made below are not touched by it.
    showPage (1);

    snapshotOverlay = std::make_unique<GroupImg> (0);
    addChildComponent (*snapshotOverlay);

    for (auto& dim : dimOverlays)
    {
        // A change message from a dim overlay ends focus mode in changeListenerCallback.
        dim = std::make_unique<GroupImg> (0x77000000);
        addChildComponent (*dim);
        dim->addChangeListener (this);
    }

    arrivalVeil = std::make_unique<GroupImg> (0x77000000);
    addChildComponent (*arrivalVeil);

    // The resize this causes starts the layout timer.
    setSize (1216, startupHeight (model.settings, model.screenArea, compact) + 18);
}

EditorPanel::~EditorPanel()
{
    // The timer is stopped first so no layout tick runs on a half-destroyed panel. Animations are
    // cancelled before the sections they move are deleted.
    stopTimer();
    animator.cancelAllAnimations (false);
    sections.clear();
    removeAllChildren();
}

MidiCntrState& EditorPanel::getModel() const
{
    return processor->model;
}

void EditorPanel::buildLayout()
{
    for (int t = 0; t < numSections; ++t)
    {
        // Types past the table's end have no place: (0, 0, 0, 0) like type 0.
        if (t >= 25)
            continue;

        const auto r = EditorLayout::sectionRect (t);
        // juce::Array yields 0 for an index past its end, so types 25..27, which are never added,
        // read 0 for x, y, width and height in showPage.
        sectionX.add (r.getX());
        sectionY.add (r.getY());
        sectionWidth.add (r.getWidth());
        sectionHeight.add (r.getHeight());
    }

    // This adds 13 entries: the twelve page starts and the canvas's right edge.
    for (int page = 1; page <= EditorLayout::numPages + 1; ++page)
        pageStart.add (EditorLayout::pageStart (page));
}

void EditorPanel::showPage (int page)
{
    QorResor::of (getModel()).makeBackground (getWidth(), getHeight());
    // Page p starts at pageStart[p - 1]; for example, page 3 starts at 420.
    const int start = pageStart[page - 1];

    for (auto* s : sections)
    {
        const int t = s->type;
        const int x = sectionX[t], y = sectionY[t], w = sectionWidth[t], h = sectionHeight[t];

        if (EditorLayout::isShownOnPage (t, page))
        {
            // Design x becomes relative to the page start. For example, the amplifier at 130 on
            // page 3 gets -290 and shows cut off at the left.
            s->designX = x - start;
            s->designY = y;
            s->designWidth = w;
            s->designHeight = h;
            s->shown = true;
            // Reapplying the current scale recomputes the child bounds and the section's own
            // bounds from the new design rectangle.
            s->setScale (s->scale);
            s->setVisible (true);
        }
        else
        {
            s->setVisible (false);
            s->shown = false;
            // The section is parked far left, keeping its y and size, until a later page shows it.
            s->setBounds (hiddenX, s->getY(), s->getWidth(), s->getHeight());
        }
    }

    // Sections are repainted only after every one is placed, since each paint copies the
    // background at its own position.
    for (auto* s : sections)
        if (s->shown)
            s->repaint();
}

QorCont* EditorPanel::controlFor (int parameter) const
{
    const auto& column = getModel().paramSection;

    // paramSection maps a parameter to its section index; 0, or any index outside the section
    // list, means the parameter has no control.
    if (parameter < 0 || parameter >= column.size())
        return nullptr;

    const int s = column[parameter];

    if (s <= 0 || s >= sections.size())
        return nullptr;

    // Returns the first control of that section bound to this parameter, or nullptr.
    return sections[s]->controlFor (parameter);
}

void EditorPanel::showParameterValue (int parameter, int value)
{
    // Goes through the section's applyValue, so the shape thumbnails and the envelope follow the
    // control.
    if (auto* c = controlFor (parameter))
        sections[getModel().paramSection[parameter]]->applyValue (c, value);
}

void EditorPanel::refreshLcd()
{
    auto& model = getModel();
    juce::Array<juce::uint8> e;
    juce::String name;

    {
        // The edit buffer and name are copied under the model lock; everything below works on the
        // copies without holding it.
        const juce::ScopedLock sl (model.lock);
        e = model.programBank->editBuffer;
        name = model.programBank->getEditBufferName();
    }

    const int n = e.size();
    // Bytes past the buffer's end read as 0.
    const auto byte = [&] (int i) { return i < n ? (int) e[i] : 0; };

    const int category = byte (categoryByte);
    juce::String categoryText;

    // A buffer too short to hold the category shows category 0's name. A category byte at or past
    // numCategories leaves the text empty, yet the raw byte still goes to the display.
    if (n <= categoryByte)
        categoryText = ValueText::categoryName (0);
    else if (category < ValueText::numCategories)
        categoryText = ValueText::categoryName (category);

    juce::String sequencerText;

    // With the sequencer on, length 0 shows S-16 and length 1 shows S-32; any other length leaves
    // the text empty.
    if (n > sequencerOnByte && byte (sequencerOnByte) != 0)
    {
        if (byte (sequencerLengthByte) == 0)       sequencerText = "S-16";
        else if (byte (sequencerLengthByte) == 1)  sequencerText = "S-32";
    }

    const juce::String arpeggiatorText = (n > arpeggiatorOnByte && byte (arpeggiatorOnByte) != 0) ? "(A)" : "";

    programDisplay->setProgramInfo (model.currentBank, model.currentProgram, category, name,
                                    categoryText, sequencerText, arpeggiatorText);

    for (int p = 0; p < firstUncontrolledParameter; ++p)
    {
        if (auto* c = controlFor (p))
        {
            // The control's value is set to -1, outside the byte range 0..255, before byte p is
            // applied; parameters past the buffer get 0.
            c->value = -1;
            sections[model.paramSection[p]]->applyValue (c, byte (p));
        }
    }
}

void EditorPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff141414));
    g.setColour (juce::Colour (0xbbffffff));

    // The title is drawn scaled, which the renderer does through the whole clip region;
    // the panel's spans the window, so it is narrowed to the title's own box first.
    const juce::Graphics::ScopedSaveState titleOnly (g);
    g.reduceClipRegion (762, 6, 232, 42);
    g.drawImage (titleImage, 762, 6, 232, 42, 0, 0, titleImage.getWidth(), titleImage.getHeight());
}

void EditorPanel::resized()
{
    // Each resize restarts the 10 ms countdown, so only the last size of a drag reaches
    // timerCallback.
    startTimer (10);
}

void EditorPanel::layOutPending()
{
    // Runs the pending layout at once; timerCallback stops the timer, so the same layout does not
    // run again later.
    if (isTimerRunning())
        timerCallback();
}

void EditorPanel::timerCallback()
{
    stopTimer();
    const int w = getWidth(), h = getHeight();

    // The bar keeps its x and y and stretches to the panel's right edge.
    pageBar->setBounds (pageBar->getX(), pageBar->getY(), w - pageBar->getX(), barHeightUnits);

    // The scroll bar and zoom corner appear only when the panel is taller than the bar. They fill
    // the bottom 14 pixels, with the corner taking the right 52.
    if (h > barHeightUnits)
    {
        scrollBar->setBounds (0, h - scrollHeight, w - cornerWidth, scrollHeight);
        zoomCorner->setBounds (w - cornerWidth, h - scrollHeight, cornerWidth, scrollHeight);

        for (juce::Component* c : { (juce::Component*) scrollBar.get(), (juce::Component*) zoomCorner.get() })
        {
            c->setVisible (true);
            // Both are kept always on top and brought forward so that sections do not cover them.
            c->setAlwaysOnTop (true);
            c->toFront (false);
        }
    }
    else
    {
        scrollBar->setVisible (false);
        zoomCorner->setVisible (false);
    }

    zoomCorner->baseWidth = w;
    zoomCorner->baseHeight = h;

    auto& images = QorResor::of (getModel());
    // The shared background is rebuilt at the new size before the sections repaint, since each
    // paint copies from it.
    images.makeBackground (w, h);
    images.composeAhead();

    for (auto* s : sections)
        s->repaint();
}

void EditorPanel::qorButChanged (QorBut* button)
{
    // Only page tabs switch pages; a tab's command id is its page number.
    if (pageBar->tabs.contains (button))
        showPage (button->getCommandId());
}

void EditorPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Sections are checked first: a section's change message starts focus mode on that section.
    for (auto* s : sections)
    {
        if (source == s)
        {
            startFocus (*s);
            return;
        }
    }

    // A message from any dim overlay ends focus mode.
    for (auto& dim : dimOverlays)
    {
        if (source == dim.get())
        {
            endFocus();
            return;
        }
    }

    // Scroll position 0..11 becomes page 1..12.
    if (source == scrollBar.get())
        showPage (scrollBar->position + 1);
    else if (source == pageBar->channelLabel.get())
        showChannelMenu();
}

void EditorPanel::showChannelMenu()
{
    juce::PopupMenu menu;

    // Item ids equal the channel numbers 1..16; juce reports 0 when the menu is dismissed.
    for (int i = 1; i <= 16; ++i)
        menu.addItem (i, "Channel " + juce::String (i));

    // The menu is asynchronous, and the SafePointer drops the result if the panel is gone by then.
    juce::Component::SafePointer<EditorPanel> self (this);
    ParDes::showMenuAsync (menu, juce::PopupMenu::Options().withTargetComponent (pageBar->channelLabel.get()),
                           [self] (int result)
                           {
                               if (self != nullptr)
                                   self->handleChannelMenuResult (result);
                           });
}

void EditorPanel::handleChannelMenuResult (int itemId)
{
    auto& model = getModel();

    // Results outside 1..16, such as a dismissed menu's 0, leave the channel unchanged but still
    // refresh the label.
    if (itemId > 0 && itemId <= 16)
    {
        model.synthChannel = itemId;
        // The channel is stored in the settings block as well as in the model.
        SettingsBlock::setByte (model.settings, SettingsBlock::channel, itemId);
    }

    refreshChannelLabel();
}

void EditorPanel::refreshChannelLabel()
{
    auto& label = *pageBar->channelLabel;
    const auto text = "Channel: " + juce::String (getModel().synthChannel.load());

    // The label is repainted only when its text changes.
    if (label.text != text)
    {
        label.text = text;
        label.repaint();
    }
}
