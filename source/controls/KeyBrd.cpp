#include "KeyBrd.h"

#include "KitImages.h"
#include "QorResor.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    const juce::Rectangle<float> pitchWheelDesign { 110.0f, 45.0f, 31.0f, 112.0f };
    const juce::Rectangle<float> modulationWheelDesign { 170.0f, 45.0f, 31.0f, 112.0f };

    juce::Rectangle<int> scaled (juce::Rectangle<float> r, float s)
    {
        return { (int) (r.getX() * s), (int) (r.getY() * s), (int) (r.getWidth() * s), (int) (r.getHeight() * s) };
    }
}

KeyBrd::KeyBrd (VantorAudioProcessor* processor)
    : model (&processor->model)
{
    setOpaque (true);
    wheelWell = KitImages::get (KitImage::wheelWell);
    topBand = KitImages::get (KitImage::drawerBand);

    velocityFader = std::make_unique<VelIndClass> (model);
    addAndMakeVisible (*velocityFader);
    velocityFader->setVelocity (model->keyboardVelocity.load());

    piano = std::make_unique<PianoPad> (model);
    addChildComponent (*piano);
    piano->setBounds (232, 20, 900, 151);
    piano->setScale (1.0f);
    piano->setVisible (true);

    pitchWheel = std::make_unique<WheelCnt> (model, WheelCnt::centre, true);
    pitchWheel->designBounds = pitchWheelDesign;
    addAndMakeVisible (*pitchWheel);
    pitchWheel->setBounds (scaled (pitchWheelDesign, 1.0f));

    modulationWheel = std::make_unique<WheelCnt> (model, 0, false);
    modulationWheel->designBounds = modulationWheelDesign;
    addAndMakeVisible (*modulationWheel);
    modulationWheel->setBounds (scaled (modulationWheelDesign, 1.0f));

    octaveStrip = std::make_unique<OctaveKeyClass> (model);
    addChildComponent (*octaveStrip);
    {
        const float u = 0.5f * scale;
        octaveStrip->scale = 0.5f;
        octaveStrip->setBounds ((int) (55 * u), (int) (37 * u), (int) ((float) (int) (269 * scale) * u), (int) (16 * u));
    }
    // The octave the keys play outlives the editor: a reopened strip shades that one.
    octaveStrip->startNote = juce::jlimit (0, 6, model->keyboardOctave.load()) * 12;
    octaveStrip->repaint();
    octaveStrip->setVisible (true);

    // A key held while the octave moves would end on another note: end it first.
    octaveStrip->onOctaveChange = [this] { piano->releaseAllKeys(); };

    notePlayer = std::make_unique<KeyPlayClass> (model, 100);
    notePlayer->hoverCursor = juce::MouseCursor::UpDownResizeCursor;
    notePlayer->addListener (this);
    addAndMakeVisible (*notePlayer);
    notePlayer->setWantsKeyboardFocus (true);
    notePlayer->backgroundColour = juce::Colour (0x000a0a0a);
    notePlayer->textColour = juce::Colour (0xffffffff);
    notePlayer->fontHeight = 10.0f;
    notePlayer->setBounds (400, 4, 200, 12);
}

KeyBrd::~KeyBrd()
{
    // Last added first; the piano's keys end their notes as they go.
    notePlayer.reset();
    octaveStrip.reset();
    modulationWheel.reset();
    pitchWheel.reset();
    piano.reset();
    velocityFader.reset();
}

void KeyBrd::bringToFront()
{
    // Never kept always on top: in front of its siblings, but under those that are (the
    // main window's panels), so placing or grabbing the drawer never brings it over one.
    toFront (false);
}

void KeyBrd::setScale (int y, int width, float newScale)
{
    if (newScale <= 1.0f)
        scale = newScale;

    // The width is rounded: a width times the scale that makes it the window's width
    // must come out as that width, not one pixel short.
    const float s = scale;
    setBounds (0, y, juce::roundToInt ((float) width * newScale), heightAtScale (s));

    const auto t = (float) (0.7 * (double) s);
    octaveStrip->scale = t;
    octaveStrip->setBounds ((int) (55 * t), (int) (37 * t), (int) (269 * t), (int) (16 * t));

    for (auto* wheel : { pitchWheel.get(), modulationWheel.get() })
    {
        wheel->scale = s;
        wheel->setBounds (scaled (wheel->designBounds, s));
    }

    // The keys run from their place to the drawer's right edge, whatever its width.
    piano->setScale (s, getWidth() - (int) (232 * s));

    velocityFader->scale = s;
    velocityFader->setBounds ((int) ((float) velocityFader->designX * s), (int) ((float) velocityFader->designY * s),
                              (int) ((float) velocityFader->designWidth * s), (int) ((float) velocityFader->designHeight * s));

    bringToFront();
}

void KeyBrd::setStatusText (const juce::String& text)
{
    // The whole line: a long notice reaches far past the synth's state, and what it
    // drew there must go with it.
    statusText = text;
    repaint (statusTextArea());
}

juce::Rectangle<int> KeyBrd::statusTextArea() const
{
    // A notice about the stored files is longer than the synth's state: it may use the band.
    const float s = scale;
    return { (int) (20 * s), 0, juce::jmax ((int) (200 * s), getWidth() - (int) (40 * s)), (int) (20 * s) };
}

//==============================================================================
float KeyBrd::lowestTop() const
{
    // The drawer may not go below the bottom edge of the editor pages.
    const auto& settings = model->settings;
    const int storedHeight = SettingsBlock::readInt32 (settings, SettingsBlock::editorHeight);
    const int screenHeight = model->screenArea.getHeight();
    const bool compact = SettingsBlock::compactLayout (settings);

    if (299 <= storedHeight && storedHeight < screenHeight)
        return (float) (storedHeight + 18) * scale;

    int designHeight = compact ? 902 : 882;

    if (screenHeight <= designHeight)
        designHeight = 700;

    return (float) (designHeight + 18) * scale;
}

int KeyBrd::highestTop() const
{
    // Below the editor's top bar.
    return SettingsBlock::compactLayout (model->settings) ? 24 : 54;
}

void KeyBrd::moveTo (int y)
{
    int top = y - pressY + getY();
    const float bound = lowestTop();

    if ((float) top > bound)
        top = (int) bound;

    top = juce::jmax (top, highestTop());
    setBounds (0, top, getWidth(), getHeight());
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    const bool onBand = (float) e.y < 20.0f * scale && e.x < getWidth() - 60;
    setMouseCursor (onBand ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    bringToFront();
    dragging = false;

    if ((float) e.y < 20.0f * scale)
    {
        pressY = e.y;
        dragging = true;
    }
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    if (e.x > getWidth() - 60)
    {
        dragging = false;
        return;
    }

    if (dragging)
        moveTo (e.y);
}

void KeyBrd::mouseUp (const juce::MouseEvent&)
{
    if (dragging)
        sendChangeMessage();
}

void KeyBrd::keyPlayMouseDown (int, int y)
{
    bringToFront();
    pressY = y;
    dragging = true;
}

void KeyBrd::keyPlayMouseDrag (int, int y)
{
    if (dragging)
        moveTo (y);
}

void KeyBrd::keyPlayMouseUp (int, int)
{
    if (dragging)
        sendChangeMessage();
}

//==============================================================================
void KeyBrd::paint (juce::Graphics& g)
{
    const float s = scale;
    g.fillAll (juce::Colour (0xff111214));

    g.setColour (juce::Colour (0xff000000));
    QorResor::drawScaled (model, g, topBand, 0, 0, getWidth(), (int) (20 * s), 0, 0, 100, 20);
    QorResor::drawScaled (model, g, wheelWell, (int) (109 * s), (int) (43 * s), (int) (43 * s), (int) (116 * s), 0, 0, 81, 206);
    QorResor::drawScaled (model, g, wheelWell, (int) (169 * s), (int) (43 * s), (int) (43 * s), (int) (116 * s), 0, 0, 81, 206);

    g.setColour (juce::Colour (0xfff0e5e5));
    g.setFont (juce::Font ("Arial", 12 * s, juce::Font::plain));
    g.drawText (statusText, statusTextArea(), juce::Justification::centredLeft, true);
}
