/*
 * Turns mouse gestures on one parameter control into a clamped candidate value for the processor,
 * and paints the control from the value and text the model echoes back through setValue. setup
 * fixes the style, range, design rectangle and the images the style paints with, and setScale
 * turns the design rectangle into pixel bounds. Mouse handlers record the press point and drag
 * state, then hand candidates to sendCandidate, which drops any that equal the value already
 * shown. Right or control clicks, and any click below the focus scale, only notify listeners
 * through requestFocus. The selector's menu opens asynchronously, and its result comes back
 * through handleValueMenuResult.
 */
#include "QorCont.h"
#include "QorResor.h"

#include <cmath>

#include "KitImages.h"
#include "ParDes.h"
#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    // A translucent tint that each switch style fills over a lit LED.
    const juce::Colour ledGlow (0x33814141);
    // Images are drawn with the opacity of the current colour, so each painter sets this fully
    // opaque colour before drawing an image.
    const juce::Colour opaqueBlack (0xff000000);
    const juce::Colour white (0xffffffff);

    // Truncates toward zero, so 17.9 scaled pixels become 17.
    int whole (float v) { return (int) v; }

    juce::Font arial (float height) { return juce::Font ("Arial", height, juce::Font::plain); }
}

QorCont::QorCont (VantorAudioProcessor* p)
    : processor (p)
{
}

QorCont::~QorCont() = default;

void QorCont::setup (int index, const juce::String& newLabel, int x, int y, int width, int height,
                     int newMinimum, int newMaximum, int newStyle, int newDisplayType)
{
    parameterIndex = index;
    label = newLabel;
    minimum = newMinimum;
    maximum = newMaximum;
    style = newStyle;
    displayType = newDisplayType;

    designX = (float) x;
    // The stored top is 16 units above the caption line y, matching the bounds set below.
    designY = (float) (y - 16);
    designWidth = width;
    designHeight = height;

    // Bounds stay at scale 1 until the section calls setScale.
    value = 0;
    setBounds (x, y - 16, width, height);

    switch (style)
    {
        case selector:
            selectorBackground = KitImages::get (KitImage::selectorField);
            selectorArrow = KitImages::get (KitImage::selectorArrow);
            break;

        case switchLed:
        case threeState:
        case imageSwitch:
            ledImage = KitImages::get (KitImage::ledStrip);
            break;

        case knob:
            knobFrame = 0;
            // For example, minimum 0 and maximum 127 give a range of 127.
            range = maximum - minimum;
            break;

        case strip:
            stripZeroBand = 31;
            // A strip narrower than 61 steps still moves one step per pixel.
            range = juce::jmax (1, (maximum - minimum) / 61);
            break;

        default:
            break;
    }
}

int QorCont::knobFrameFor (int v, int lo, int hi)
{
    const int span = hi - lo;

    // A range of one value has nothing to sweep over.
    if (span == 0)
        return 0;

    // Maps the minimum to frame 0 and the maximum to 290 / 5.35, about 54.2, which rounds to 54;
    // the clamp to 0..56 covers values outside the range.
    const double frame = (290.0 - (double) (hi - v) * (290.0 / (double) span)) / 5.35;
    return (int) std::nearbyint (juce::jlimit (0.0, 56.0, frame));
}

void QorCont::setValue (int newValue, const juce::String& text)
{
    // The clamp comes before the comparison, so an out-of-range echo that limits to the shown
    // value repaints nothing.
    newValue = juce::jmax (juce::jmin (newValue, maximum), minimum);

    if (newValue == value)
        return;

    value = newValue;

    // Only a knob keeps a frame; other styles paint straight from value.
    if (style == knob)
        knobFrame = knobFrameFor (value, minimum, maximum);

    valueText = text;
    repaint();
}

void QorCont::setScale (float newScale)
{
    scale = newScale;
    // Each coordinate is truncated separately, so a width of 45 at scale 1.5 gives 67 pixels.
    setBounds (whole (designX * scale), whole (designY * scale),
               whole ((float) designWidth * scale), whole ((float) designHeight * scale));
}

juce::Rectangle<float> QorCont::getDesignBounds() const noexcept
{
    return { designX, designY, (float) designWidth, (float) designHeight };
}

void QorCont::setDesignBounds (juce::Rectangle<float> r) noexcept
{
    designX = r.getX();
    designY = r.getY();
    designWidth = (int) r.getWidth();
    designHeight = (int) r.getHeight();
}

void QorCont::addListener (QorContListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    // The lock guards the array against concurrent adds; addIfNotAlreadyThere keeps a listener
    // from being told twice.
    listeners.addIfNotAlreadyThere (listener);
}

bool QorCont::isPopupClick (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

void QorCont::requestFocus()
{
    // Clears any drag, so a later drag event cannot edit after a focus click.
    dragging = false;

    // A section may rebuild itself, deleting this control, when it takes the focus.
    const auto copy = listeners;
    const juce::Component::SafePointer<QorCont> self (this);

    // Walks the copy from the end and stops as soon as the SafePointer reports this control
    // deleted, because after that no member may be touched.
    for (int i = copy.size(); --i >= 0;)
    {
        copy.getUnchecked (i)->qorContChanged (listenerTag);

        if (self == nullptr)
            return;
    }
}

void QorCont::sendCandidate (int candidate, bool endGesture)
{
    // The candidate is limited to the range before the comparison, so a drag past an end stops
    // sending once the shown value reaches that end.
    candidate = juce::jmax (juce::jmin (candidate, maximum), minimum);

    if (candidate == value || processor == nullptr)
        return;

    // The control's own value is left alone; it changes only when the model echoes the new value
    // back through setValue.
    processor->cableChanged (parameterIndex, candidate, endGesture, true, true);
}

void QorCont::mouseDown (const juce::MouseEvent& e)
{
    // A scale below focusThreshold (0.6) makes any click a focus request, as does a popup click.
    if (isPopupClick (e) || focusThreshold > scale)
    {
        requestFocus();
        return;
    }

    pressX = e.x;
    pressY = e.y;
    const float s = scale;
    // Toggles: from 0 the click asks for the given state, and from any other state it asks for 0.
    const auto flipped = [this] (int on) { return value == 0 ? on : 0; };

    switch (style)
    {
        case knob:
        case strip:
        case dragValue:
            dragging = true;
            dragStartValue = value;
            break;

        case selector:
            // Only a press on the top 18 units, the value field, arms the menu; mouseUp opens it.
            if (18.0f * s > (float) e.y)
                menuArmed = true;
            break;

        case switchLed:
            // The LED and its glow take the first 25 units; a click on the caption does nothing.
            if (25.0f * s > (float) e.x)
                sendCandidate (flipped (1), false);
            break;

        case toggle:
            sendCandidate (flipped (1), false);
            break;

        case threeState:
            // The left LED asks for 1 and the right LED for 2; a click in the gap between 28 and
            // 35 units does nothing. From state 2 a left click asks for 0, not 1.
            if (28.0f * s > (float) e.x)
                sendCandidate (flipped (1), false);
            else if ((float) e.x > 35.0f * s)
                sendCandidate (flipped (2), false);
            break;

        case imageSwitch:
        {
            // Centres the 20-unit LED: a design width of 60 gives c = 20, so clicks between 20 and
            // 40 units hit it.
            const int c = (designWidth - 20) / 2;

            if ((float) e.x > (float) c * s && (float) e.x < (float) (c + 20) * s)
                sendCandidate (flipped (1), false);
            break;
        }

        default:
            break;
    }
}

void QorCont::mouseDrag (const juce::MouseEvent& e)
{
    if (focusThreshold > scale || ! dragging)
        return;

    if (style == knob)
    {
        // A range with a maximum below 15 needs 15 pixels per step: with maximum 7, dragging 30
        // pixels right and 15 up adds 2 + 1 = 3. Larger ranges move one step per pixel, and right
        // or up increases.
        const int t = maximum < 15 ? 15 : 1;
        sendCandidate (dragStartValue + (e.x - pressX) / t - (e.y - pressY) / t, false);
    }
    else if (style == strip)
    {
        // Pointer heights at or above half the zero band (15 pixels) give the maximum; each pixel
        // lower takes away range steps. With range 2, e.y = 25 asks for the maximum less 20.
        sendCandidate (maximum - juce::jmax (0, (e.y - stripZeroBand / 2) * range), false);
    }
}

void QorCont::mouseUp (const juce::MouseEvent& e)
{
    // A popup click leaves dragging and menuArmed as they were, since requestFocus has already
    // cleared the drag.
    if (isPopupClick (e))
        return;

    // The menu opens only if the release is still inside the value field that armed it.
    if (style == selector && menuArmed && 18.0f * scale > (float) e.y)
        showValueMenu();

    dragging = false;
    menuArmed = false;
}

void QorCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Wheel up asks for one step more and wheel down one step less; sendCandidate limits both
    // ends.
    if (wheel.deltaY > 0.0f)
        sendCandidate (value < maximum ? value + 1 : maximum, false);
    else if (wheel.deltaY < 0.0f)
        sendCandidate (value - 1, false);
}

juce::PopupMenu QorCont::buildValueMenu() const
{
    juce::PopupMenu menu;

    // Items run from 0, not from the minimum; the id is offset by one because a result of 0 means
    // the menu was dismissed.
    for (int v = 0; v <= maximum; ++v)
        menu.addItem (v + 1, ParDes::valueText (displayType, v), true, false);

    return menu;
}

void QorCont::handleValueMenuResult (int itemId)
{
    // The menu's choice goes out as a finished gesture.
    if (itemId != 0)
        sendCandidate (itemId - 1, true);
}

void QorCont::showValueMenu()
{
    // The callback runs after the menu closes, so it checks that this control still exists before
    // using it.
    const juce::Component::SafePointer<QorCont> self (this);

    ParDes::showMenuAsync (buildValueMenu(), juce::PopupMenu::Options().withTargetComponent (this),
                           [self] (int itemId)
    {
        if (self != nullptr)
            self->handleValueMenuResult (itemId);
    });
}

//==============================================================================
void QorCont::paint (juce::Graphics& g)
{
    // The strip, toggle and drag-value styles paint nothing.
    switch (style)
    {
        case selector:     paintSelector (g);    break;
        case switchLed:    paintSwitch (g);      break;
        case knob:         paintKnob (g);        break;
        case threeState:   paintThreeState (g);  break;
        case imageSwitch:  paintImageSwitch (g); break;
        default:           break;
    }
}

void QorCont::paintSelector (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (opaqueBlack);
    // The value field is always drawn 200 units wide, and the arrow sits at its right end, 14
    // units from the control's right edge.
    g.drawImage (selectorBackground, 0, 0, whole (200 * s), whole (18 * s), 0, 0, 200, 18);
    g.drawImage (selectorArrow, whole ((float) (designWidth - 14) * s), 0, whole (14 * s), whole (18 * s),
                 0, 0, 14, 18);

    g.setFont (arial (12 * s));
    g.setColour (juce::Colour (0xffb6fffd));
    g.drawText (valueText, 0, 0, whole ((float) designWidth * s), whole (18 * s), juce::Justification::centred, false);

    g.setColour (white);
    g.drawText (label, 0, whole (10 * s), whole ((float) designWidth * s), whole ((float) designHeight * s),
                juce::Justification::centred, false);
}

void QorCont::paintSwitch (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (opaqueBlack);

    // The LED image holds unlit and lit frames side by side, 20 by 12 pixels each; values other
    // than 0 and 1 draw no LED.
    if (value == 1)
    {
        g.drawImage (ledImage, 4, 4, whole (20 * s), whole (12 * s), 20, 0, 20, 12);
        g.setColour (ledGlow);
        g.fillEllipse (0, 0, 28 * s, 20 * s);
    }
    else if (value == 0)
    {
        g.drawImage (ledImage, 4, 4, whole (20 * s), whole (12 * s), 0, 0, 20, 12);
    }

    g.setFont (arial (12 * s));
    g.setColour (white);
    g.drawText (label, whole (32 * s), 0, whole ((float) designWidth * s), whole ((float) designHeight * s),
                juce::Justification::centredLeft, false);
}

void QorCont::paintKnob (juce::Graphics& g)
{
    const float s = scale;
    // The knob's horizontal offset is computed in whole design units before scaling: a width of 61
    // gives 15 units.
    const int k = whole ((float) (designWidth / 2 - 15) * s);

    // Without a processor the knob is drawn with no model.
    QorResor::drawKnob (processor != nullptr ? &processor->model : nullptr, g, knobFrame, k, s);

    g.setColour (white);
    g.setFont (arial (11 * s));
    g.drawText (valueText, 0, whole (9 * s), whole ((float) designWidth * s), whole ((float) designHeight * s),
                juce::Justification::centred, false);
    // A caption a little wider than its knob ("Quad Velocity") is narrowed to fit rather
    // than cut.
    g.setFont (arial (12 * s));
    // One line, narrowed to at most 80 percent of normal width before any text is cut.
    g.drawFittedText (label, 0, whole (22 * s), whole ((float) designWidth * s), whole ((float) designHeight * s),
                      juce::Justification::centred, 1, 0.8f);
}

void QorCont::paintThreeState (juce::Graphics& g)
{
    const float s = scale;
    const auto led = [&] (int x, bool lit)
    {
        g.drawImage (ledImage, x, 0, whole (20 * s), whole (12 * s), lit ? 20 : 0, 0, 20, 12);
    };

    g.setColour (opaqueBlack);

    if (value == 2)
    {
        led (0, false);
        led (whole (40 * s), true);
        g.setColour (ledGlow);
        g.fillEllipse (36 * s, 0, 28 * s, 20 * s);
    }
    else if (value == 1)
    {
        led (0, true);
        g.setColour (ledGlow);
        g.fillEllipse (0, 0, 28 * s, 20 * s);
        // The glow left a translucent colour in place, so the colour is reset before the second
        // LED is drawn.
        g.setColour (opaqueBlack);
        led (whole (40 * s), false);
    }
    else if (value == 0)
    {
        led (0, false);
        led (whole (40 * s), false);
    }
}

void QorCont::paintImageSwitch (juce::Graphics& g)
{
    const float s = scale;
    // The same centring as the click test in mouseDown, so the drawn LED and its hit area match.
    const int c = (designWidth - 20) / 2;

    g.setColour (opaqueBlack);

    if (value == 1)
    {
        g.drawImage (ledImage, whole ((float) c * s), 0, whole (20 * s), whole (12 * s), 20, 0, 20, 12);
        g.setColour (ledGlow);
        g.fillEllipse ((float) (c - 4) * s, 0, 28 * s, 16 * s);
    }
    else if (value == 0)
    {
        g.drawImage (ledImage, whole ((float) c * s), 0, whole (20 * s), whole (12 * s), 0, 0, 20, 12);
    }

    g.setFont (arial (12 * s));
    g.setColour (white);
    g.drawText (label, 0, whole (10 * s), whole ((float) designWidth * s), whole ((float) designHeight * s),
                juce::Justification::centred, false);
}
