/*
 * The panel owns one GlbCont per row of its static table and paints a backdrop image holding the
 * frame, the title, the list and toggle captions and the close box. That image is rebuilt in
 * resized from the cells that exist at that moment, so buildCells must run before the panel gets
 * its size. A timer polls the model's count of received global dumps and repaints the cells when
 * it changes. A press on the close box is passed to every registered Global_Listener.
 */
#include "Global_Container.h"

#include "PanelFrame.h"
#include "controls/KitImages.h"
#include "core/model/MidiCntrState.h"

// Each row holds the global index, caption, kind, maximum value and bounds on the panel. Row 11
// sits at -1000, -1000, outside the panel, so it is never seen and resized draws no caption for
// it.
const Global_Container::GlobalRow Global_Container::rows[21] =
{
    {  0, "Coarse",                 GlbCont::knob,    24, {   44,    50,  64, 65 } },
    {  1, "Fine",                   GlbCont::knob,   100, {  114,    50,  64, 65 } },
    {  2, "MIDI Channel:",          GlbCont::list,    16, {  340,    50, 100, 30 } },
    {  3, "MIDI Clock Mode",        GlbCont::list,     4, {  580,    50, 100, 30 } },
    {  4, "MIDI Clock Cable",       GlbCont::list,     2, {  580,    78, 100, 30 } },
    {  5, "MIDI Param Send",        GlbCont::list,     2, {  140,   128, 100, 30 } },
    {  6, "MIDI Param Recv.",       GlbCont::list,     3, {  140,   162, 100, 30 } },
    {  7, "MIDI Controller Enable", GlbCont::toggle,   1, {  410,   128,  40, 30 } },
    {  8, "MIDI SysEx Enable",      GlbCont::toggle,   1, {  170,   196,  40, 30 } },
    {  9, "MIDI SysEx Cable",       GlbCont::list,     2, {  140,   230, 100, 30 } },
    { 10, "MIDI Out Select",        GlbCont::list,     3, {  140,   264, 100, 30 } },
    { 11, "Local Control",          GlbCont::toggle,   1, { -1000, -1000, 40, 30 } },
    { 12, "Audio Output",           GlbCont::list,     1, {  340,    78, 100, 30 } },
    { 13, "Pot Mode",               GlbCont::list,     2, {  620,   128, 100, 30 } },
    { 14, "Footswitch Polarity",    GlbCont::list,     1, {  620,   230, 100, 30 } },
    { 15, "Footswitch Function",    GlbCont::list,     2, {  620,   264, 100, 30 } },
    { 16, "Pedal Function",         GlbCont::list,     5, {  620,   162, 100, 30 } },
    { 17, "Pedal Polarity",         GlbCont::list,     1, {  620,   196, 100, 30 } },
    { 18, "Pressure Enable",        GlbCont::toggle,   1, {  410,   196,  40, 24 } },
    { 19, "Pressure Curve",         GlbCont::list,     3, {  380,   264, 100, 30 } },
    { 20, "Velocity Curve",         GlbCont::list,     3, {  380,   230, 100, 30 } },
};

Global_Container::Global_Container (MidiCntrState& m) : model (m)
{
    closeImage = KitImages::get (KitImage::closeBox);
    // Starting from the current count means only dumps that arrive after the panel opened trigger
    // a repaint.
    dumpsSeen = model.globalDumpsReceived.load();
    // The count is polled every 100 ms; nothing tells the panel directly.
    startTimer (100);
}

Global_Container::~Global_Container()
{
    stopTimer();
}

void Global_Container::buildCells()
{
    for (const auto& row : rows)
    {
        // The OwnedArray owns the cells, which are added in table order.
        auto* cell = cells.add (new GlbCont (model));
        cell->setup (row.index, row.kind, row.maximum, row.bounds);
        addAndMakeVisible (cell);
    }
}

void Global_Container::addListener (Global_Listener* l)
{
    const juce::ScopedLock sl (listenerLock);
    // Registering the same listener twice has no effect.
    listeners.addIfNotAlreadyThere (l);
}

void Global_Container::removeListener (Global_Listener* l)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (l);
}

GlbCont* Global_Container::cellFor (int globalIndex) const
{
    // A linear search; returns null when no cell has that index.
    for (auto* c : cells)
        if (c->index == globalIndex)
            return c;
    return nullptr;
}

void Global_Container::mouseDown (const juce::MouseEvent& e)
{
    // The hit area is 9..24 inclusive on both axes: one pixel around the 15x15 close picture drawn
    // at 10,10.
    if (e.x < 9 || e.x > 24 || e.y < 9 || e.y > 24)
        return;

    // A listener may remove itself (or later delete the panel) during the call.
    const juce::ScopedLock sl (listenerLock);
    // The loop runs from the end, so a listener that removes itself does not make it skip another.
    // A JUCE CriticalSection is re-entrant, so removeListener can take the lock again from inside
    // the call.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->globalEvent (Global_Listener::closeBoxCode);
}

void Global_Container::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}

void Global_Container::resized()
{
    // The image is at least 1x1, since an image cannot have a zero size.
    background = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    juce::Graphics g (background);

    paintPanelFrame (g, getLocalBounds().toFloat().reduced (1.5f), juce::Colour (0xdd000000), juce::Colour (0xdd457089));

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
    g.drawText ("Global Settings:", 14, 4, 200, 30, juce::Justification::topLeft, true);

    // Knobs draw their own captions inside the cell. List captions start 120 px left of their cell
    // and toggle captions 150 px left, and cells outside the panel are skipped.
    for (auto* cell : cells)
        if (cell->kind != GlbCont::knob && getLocalBounds().intersects (cell->getBounds()))
            cell->paintCaption (g, cell->kind == GlbCont::list ? 120 : 150);

    // The close picture is scaled to 15x15, whatever its own size.
    g.drawImage (closeImage, 10, 10, 15, 15, 0, 0, closeImage.getWidth(), closeImage.getHeight());
}

void Global_Container::timerCallback()
{
    const int dumps = model.globalDumpsReceived.load();
    if (dumps != dumpsSeen)
    {
        dumpsSeen = dumps;
        // The cells read the model on every paint, so a repaint is enough to show the new values.
        for (auto* c : cells)
            c->repaint();
    }
}
