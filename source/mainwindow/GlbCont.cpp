/*
 * Each cell binds one byte of the model's global parameter block to a control. setup picks the
 * cell's pictures from its kind, and paint reads the byte again through currentValue on every
 * repaint. The mouse handlers turn clicks, drags, wheel steps or a menu choice into setValue,
 * which clamps the value, writes the byte and sends it as an NRPN. valueText and captionOf turn
 * indices and values into the words shown in the cell, in its menu and on the panel's backdrop. A
 * list's menu opens only on a mouseUp that follows a mouseDown on the cell, and its answer arrives
 * asynchronously.
 */
#include "GlbCont.h"

#include "Global_Container.h"
#include "controls/KitImages.h"
#include "controls/ParDes.h"
#include "core/model/MidiCntrState.h"

#include <cmath>

namespace
{
    // Global index i goes out as NRPN 1024 + i, so index 5 is sent as NRPN 1029.
    constexpr int firstGlobalNrpn = 1024;

    // The named values of the list rows, by global index; rows not here (the knobs,
    // the MIDI channel and the switches) have rules of their own or none.
    const juce::StringArray& namedValues (int index)
    {
        // Returned for any index outside the table, so callers always get a valid reference to an
        // empty list.
        static const juce::StringArray none;
        // Indexed by global index: value v of a row reads as tables[index][v], so index 13 with
        // value 2 reads "Jump". Empty entries leave valueText to print the plain number.
        static const juce::StringArray tables[] = {
            {},                                                            // 0 Coarse
            {},                                                            // 1 Fine
            {},                                                            // 2 MIDI Channel
            { "OFF", "Master", "Slave", "Slave Thru", "Slave No S/S" },    // 3
            { "MIDI port", "USB", "MIDI port 2", "MIDI port 1+2" },        // 4
            { "NRPN", "CC", "OFF" },                                       // 5
            { "All", "NRPN only", "CC only", "OFF" },                      // 6
            {}, {}, 
            { "NONE", "MIDI Port", "USB" },                                // 9
            { "OFF", "MIDI", "USB", "MIDI+USB" },                          // 10
            {},
            { "Stereo", "Mono" },                                          // 12
            { "Relative", "Pass Thru", "Jump" },                           // 13
            { "Normal", "Reversed" },                                      // 14
            { "Sustain", "Arp Hold On/Off", "Sequencer Start/Stop" },      // 15
            { "Breath CC#2", "Foot Cnt CC#4", "Expression CC#11", "Master Volume",
              "Filter 1+2 Full", "Filter 1+2 Half" },                      // 16
            { "Normal", "Reversed" },                                      // 17
            {},
            { "Curve 1", "Curve 2", "Curve 3", "Curve 4" },                // 19
            { "Curve 1", "Curve 2", "Curve 3", "Curve 4" },                // 20
        };
        return juce::isPositiveAndBelow (index, (int) std::size (tables)) ? tables[index] : none;
    }
}

GlbCont::GlbCont (MidiCntrState& m) : model (m) {}

GlbCont::~GlbCont() = default;

void GlbCont::setup (int globalIndex, int cellKind, int maximum, juce::Rectangle<int> bounds)
{
    index = globalIndex;
    kind = cellKind;
    minValue = 0;
    maxValue = maximum;
    knobFrame = 0;

    if (kind == list)
    {
        fieldImage = KitImages::get (KitImage::selectorField);
        arrowImage = KitImages::get (KitImage::selectorArrow);
    }
    else if (kind == toggle)
    {
        switchImage = KitImages::get (KitImage::ledStrip);
    }
    else
    {
        // Any kind other than list or toggle gets the knob strip, and paint draws it as a knob as
        // well.
        knobStrip = KitImages::get (KitImage::knobStrip);
    }

    setBounds (bounds);
}

juce::String GlbCont::valueText (int index, int value)
{
    switch (index)
    {
        // Coarse stores 0..24 for -12..+12, so 0 reads "-12" and 24 reads "12". Bytes out of that
        // range fall through to the plain number at the end.
        case 0:  if (juce::isPositiveAndNotGreaterThan (value, 24))  return juce::String (value - 12); break;
        // Fine stores 0..100 for -50..+50.
        case 1:  if (juce::isPositiveAndNotGreaterThan (value, 100)) return juce::String (value - 50); break;
        case 2:
            if (value == 0)  return "ALL CHANNELS";
            // The empty text keeps values above 16 out of the menu that buildMenu makes.
            if (value > 16)  return {};
            return "CHANNEL " + juce::String (value);
        default:
        {
            const auto& names = namedValues (index);
            if (juce::isPositiveAndBelow (value, names.size()))
                return names[value];
            break;
        }
    }

    // Reached for toggles and for any value the cases above leave unnamed: value 9 on index 13
    // prints "9".
    return juce::String (value);
}

juce::String GlbCont::captionOf (int index)
{
    // A linear search of the panel's row table; an index with no row gets an empty caption.
    for (const auto& row : Global_Container::rows)
        if (row.index == index)
            return row.caption;
    return {};
}

int GlbCont::currentValue() const
{
    // An index beyond the model's block reads as 0 instead of touching memory outside it.
    if (! juce::isPositiveAndBelow (index, (int) model.globalParams.getSize()))
        return 0;
    // The byte is read as signed, so 0xFF comes back as -1 and any byte above 127 as a negative
    // value.
    return static_cast<juce::int8> (static_cast<const juce::uint8*> (model.globalParams.getData())[index]);
}

void GlbCont::setValue (int newValue)
{
    // The value is clamped first, so a knob dragged past its end stays there: for Coarse, 30
    // becomes 24.
    const int v = juce::jlimit (minValue, maxValue, newValue);
    // An unchanged value returns early, so repeated drag events at one position send no repeated
    // NRPNs.
    if (v == currentValue() || ! juce::isPositiveAndBelow (index, (int) model.globalParams.getSize()))
        return;

    // The model byte is written before sending; paint reads it back through currentValue.
    static_cast<juce::uint8*> (model.globalParams.getData())[index] = static_cast<juce::uint8> (v);
    model.sendNrpn (firstGlobalNrpn + index, v);
    repaint();
}

void GlbCont::toggleValue()
{
    // Any nonzero byte switches to 0, and 0 switches to 1.
    setValue (currentValue() != 0 ? 0 : 1);
}

juce::PopupMenu GlbCont::buildMenu() const
{
    juce::PopupMenu menu;
    // Walks 0..maxValue and leaves out values with no text, so the MIDI Channel menu (maximum 16)
    // shows 17 items.
    for (int v = 0; v <= maxValue; ++v)
    {
        const auto text = valueText (index, v);
        if (text.isNotEmpty())
            menu.addItem (v + 1, text, true, false);
    }
    return menu;
}

void GlbCont::handleMenuResult (int itemId)
{
    // 0 is the dismissed menu's result. Any other ID r sets value r - 1, which setValue still
    // clamps.
    if (itemId > 0)
        setValue (itemId - 1);
}

void GlbCont::paintCaption (juce::Graphics& g, int shift) const
{
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // The caption uses getX and getY, so it is placed in the parent's coordinates: a 200x18 box
    // starting shift pixels left of the cell and one pixel lower.
    g.drawText (captionOf (index), getX() - shift, getY() + 1, 200, 18, juce::Justification::topLeft, false);
}

//==============================================================================
void GlbCont::mouseDown (const juce::MouseEvent& e)
{
    // A list press only marks the menu as pending and mouseUp opens it. A toggle flips at once,
    // and a knob remembers its starting value for the drag.
    pressPoint = e.getPosition();

    if (kind == list)
        menuPending = true;
    else if (kind == toggle)
        toggleValue();
    else
    {
        dragging = true;
        dragStart = currentValue();
    }
}

void GlbCont::mouseDrag (const juce::MouseEvent& e)
{
    if (kind != knob || ! dragging)
        return;

    // Pixels per step: 15 for short ranges such as Coarse (24), 2 for Fine (100).
    const int step = maxValue < 30 ? 15 : 2;
    const auto d = e.getPosition() - pressPoint;
    // Moving right or up both raise the value, and integer division truncates toward zero. For
    // example, Fine at 50 dragged 10 px right and 6 px up gives d = (10, -6), so the new value is
    // 50 + 5 + 3 = 58.
    setValue (dragStart + d.x / step - d.y / step);
}

void GlbCont::mouseUp (const juce::MouseEvent&)
{
    if (kind == list && menuPending)
    {
        // The menu answers after this call has returned. The SafePointer becomes null if the cell
        // is deleted in the meantime, and the result is then dropped.
        juce::Component::SafePointer<GlbCont> self (this);
        ParDes::showMenuAsync (buildMenu(), juce::PopupMenu::Options().withTargetComponent (this),
                               [self] (int result)
                               {
                                   if (self != nullptr)
                                       self->handleMenuResult (result);
                               });
    }

    // Both flags are cleared on every release, so a release with no press on this cell opens
    // nothing.
    menuPending = false;
    dragging = false;
}

void GlbCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // One step per wheel event, whatever its size; setValue stops at the ends.
    if (wheel.deltaY > 0.0f)
        setValue (currentValue() + 1);
    else if (wheel.deltaY < 0.0f)
        setValue (currentValue() - 1);
}

int GlbCont::knobFrameFor (int value, int minimum, int maximum)
{
    // A zero maximum would divide by zero below, so it shows frame 0 instead.
    if (maximum <= 0)
        return 0;

    // Maps minimum..maximum onto 0..290 and divides by 5.35. For Coarse (0..24) at value 12: (0 -
    // 12 + 24) * 290 / 24 = 145 in integer division, 290 - 145 = 145, 145 / 5.35 ≈ 27.1, so frame
    // 27. Value 24 gives 54 and value 0 gives 0.
    const double frame = (290 - (minimum - value + maximum) * 290 / maximum) / 5.35;
    return juce::jlimit (0, 56, (int) std::nearbyint (frame));
}

void GlbCont::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int value = currentValue();

    if (kind == list)
    {
        // The field picture is drawn at a fixed 200x18 size, and the arrow sits at the cell's
        // right edge.
        g.drawImage (fieldImage, 0, 0, 200, 18, 0, 0, 200, 18);
        g.drawImage (arrowImage, w - 14, 0, 14, 18, 0, 0, 14, 18);
        g.setColour (juce::Colour (0xffb6fffd));
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        // Left of the arrow, squeezed a little rather than cut when a long name
        // ("Expression CC#11", "Arp Hold On/Off") needs it.
        g.drawFittedText (valueText (index, value), 0, 0, w - 14, 18, juce::Justification::centred, 1, 0.8f);
    }
    else if (kind == toggle)
    {
        // Value 1 shows the strip's right half with a faint glow over it, and 0 shows the left
        // half; any other value leaves the switch undrawn.
        if (value == 1)
        {
            g.drawImage (switchImage, 4, 4, 20, 12, 20, 0, 20, 12);
            g.setColour (juce::Colour (0x33814141));
            g.fillEllipse (0.0f, 0.0f, 28.0f, 20.0f);
        }
        else if (value == 0)
        {
            g.drawImage (switchImage, 4, 4, 20, 12, 0, 0, 20, 12);
        }
    }
    else
    {
        knobFrame = knobFrameFor (value, minValue, maxValue);
        g.setColour (juce::Colour (0x44000000));
        // The shadow sits 8 px right of and below the knob picture's corner.
        g.fillEllipse ((float) (w / 2 - 15 + 8), 8.0f, 30.0f, 30.0f);
        // In range the frames run 0..54, the strip's own; a value from the synth above the
        // range asks for up to 56, which the strip has not: it stays on its last frame
        // rather than leave the cell without a knob.
        const int lastFrame = juce::jmax (0, (knobStrip.getWidth() + 2) / 58 - 1);
        g.setOpacity (1.0f);   // the knob itself is solid; only its shadow is faint
        // Frames are 56 px wide at a 58 px pitch, so frame n starts at x = 58 * n in the strip.
        g.drawImage (knobStrip, w / 2 - 15, 0, 50, 50, juce::jmin (knobFrame, lastFrame) * 58, 0, 56, 56);
        g.setColour (juce::Colour (0xffffffff));
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
        // The value is drawn near the top and the caption below it, both centred on the whole cell
        // width.
        g.drawText (valueText (index, value), 0, 9, w, h, juce::Justification::centred, false);
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        g.drawText (captionOf (index), 0, 26, w, h, juce::Justification::centred, false);
    }
}
