/*
 * Implements one editor section. It builds its controls from SectionContents for its type, plus
 * four shape thumbnails for type 1, an envelope where SectionContents says so, and two sliders and
 * a pad for type 16. setScale lays out every child from design units and places the section itself
 * below the bar. applyValue shows a value on a control and keeps the thumbnails and envelope in
 * step. Envelope drags go to the processor, while focus requests, control changes and qualifying
 * clicks become change messages that EditorPanel turns into focus mode; paint copies the shared
 * background under the section, then draws the title.
 */
#include "GroupClass.h"

#include "EditorLayout.h"
#include "SectionContents.h"
#include "controls/Envel.h"
#include "controls/P_Pad.h"
#include "controls/P_Slider.h"
#include "controls/LateImageCache.h"
#include "controls/ParDes.h"
#include "controls/QorCont.h"
#include "controls/QorResor.h"
#include "controls/ShapeClass.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    // Truncates toward zero, so 158.5 becomes 158.
    int whole (float v) { return (int) v; }

    juce::Rectangle<int> scaled (float x, float y, float w, float h, float s)
    {
        return { whole (x * s), whole (y * s), whole (w * s), whole (h * s) };
    }

    // The envelope parameters come in groups of five, one per envelope of the voice.
    constexpr int firstAttack = 194, firstDecay = 199, firstSustain = 204, firstRelease = 209, lastRelease = 213;
    // Shape parameters 12..15 and their amounts 28..31 drive thumbnails 0..3.
    constexpr int firstShape = 12, firstShapeMod = 28;

    const juce::Colour titleBand (0xff910611);
    const juce::Colour titleText (0xfff0f0f0);
}

GroupClass::GroupClass (VantorAudioProcessor* p, int sectionType)
    : type (sectionType), processor (p)
{
    LateImageCache::bufferToImage (*this);
    setOpaque (true);

    // Without a processor, the bar height keeps its member initial value.
    if (processor != nullptr)
        barHeight = EditorLayout::barHeightFor (SettingsBlock::compactLayout (processor->model.settings));

    if (type == 1)
        buildOscillators();
    else if (type == 9)
        buildLfos();
    else
        buildControls();

    buildExtras();

    // Controls become visible and report to this section only after buildExtras has run.
    for (auto* c : controls)
    {
        c->setVisible (true);
        c->addListener (this);
    }
}

GroupClass::~GroupClass()
{
    // Controls are deleted before the remaining children are detached.
    controls.clear();
    removeAllChildren();
}

void GroupClass::buildOscillators()
{
    buildControls();
}

void GroupClass::buildLfos()
{
    buildControls();
}

void GroupClass::buildControls()
{
    // Makes one QorCont per SectionContents entry for this type, placed and ranged by its spec.
    for (const auto& spec : SectionContents::controlsOf (type))
    {
        auto* c = controls.add (new QorCont (processor));
        addChildComponent (c);
        c->setup (spec.parameter, spec.label, spec.x, spec.y, spec.width, spec.height,
                  spec.minimum, spec.maximum, spec.style, spec.displayType);
    }
}

void GroupClass::buildExtras()
{
    // Only type 1 gets thumbnails, so shapes stays null in every other section.
    if (type == 1)
    {
        for (int k = 0; k < 4; ++k)
        {
            shapes[k] = std::make_unique<ShapeClass> (SectionContents::shapeThumbnailY[k]);
            shapes[k]->designX = SectionContents::shapeThumbnailX;
            addAndMakeVisible (*shapes[k]);
            shapes[k]->drawWave();
        }
    }

    if (SectionContents::hasEnvelope (type))
    {
        envelope = std::make_unique<Envel> (processor);
        envelope->sectionType = type;
        addAndMakeVisible (*envelope);
        envelope->addChangeListener (this);
    }

    // The slider pair and the pad need the model, so a section without a processor gets none.
    if (type == 16 && processor != nullptr)
    {
        auto* model = &processor->model;
        slider1 = std::make_unique<P_Slider> (model, 1);
        slider2 = std::make_unique<P_Slider> (model, 2);
        pad = std::make_unique<P_Pad> (model);

        for (auto* c : std::initializer_list<juce::Component*> { slider1.get(), slider2.get(), pad.get() })
            addAndMakeVisible (c);

        slider1->addChangeListener (this);
        slider2->addChangeListener (this);
        pad->addChangeListener (this);
    }

    // Places every child made above at the current scale.
    setScale (scale);
}

void GroupClass::setScale (float s)
{
    scale = s;

    for (auto* c : controls)
        c->setScale (s);

    for (auto& shape : shapes)
        if (shape != nullptr)
        {
            shape->scale = s;
            // Thumbnails are 36 x 21 design units at their own design position.
            shape->setBounds (scaled ((float) shape->designX, (float) shape->designY, 36, 21, s));
        }

    if (envelope != nullptr)
    {
        envelope->scale = s;
        envelope->setBounds (scaled ((float) SectionContents::envelopeXOf (type), 46, 214, 80, s));
    }

    if (slider1 != nullptr)
    {
        slider1->scale = s;
        // Each rectangle is scaled and truncated. For example, slider1 (16, 60, 36, 130) at 0.5
        // becomes (8, 30, 18, 65).
        slider1->setBounds (scaled (16, 60, 36, 130, s));
        slider2->scale = s;
        slider2->setBounds (scaled (72, 60, 36, 130, s));
        pad->scale = s;
        pad->setBounds (scaled (18, 210, 90, 90, s));
    }

    // The section's own place comes from the design rectangle that showPage set, scaled and
    // shifted down by the bar height.
    setBounds (EditorLayout::placed ({ designX, designY, designWidth, designHeight }, s, barHeight));
}

QorCont* GroupClass::controlFor (int parameter) const
{
    // A linear search; the first control bound to the parameter wins.
    for (auto* c : controls)
        if (c->parameterIndex == parameter)
            return c;

    return nullptr;
}

void GroupClass::showThumbnail (int k, int shape, int amount)
{
    auto& thumbnail = shapes[k];

    // Only k 0..3 of a type-1 section have thumbnails; every other call returns here.
    if (thumbnail == nullptr)
        return;

    thumbnail->shape = shape;
    thumbnail->amount = amount;
    thumbnail->drawWave();
    thumbnail->repaint();
}

void GroupClass::applyValue (QorCont* control, int v)
{
    // The text comes from the control's display type.
    control->setValue (v, ParDes::valueText (control->displayType, v));

    const int p = control->parameterIndex;
    const auto valueOf = [this] (int parameter)
    {
        auto* c = controlFor (parameter);
        // A partner parameter that this section lacks counts as 0.
        return c != nullptr ? c->value : 0;
    };

    if (p >= firstShape && p < firstShape + 4)
    {
        // Example: p 13 with v 5 sets thumbnail 1 to shape 5, with the amount from parameter 29's
        // control.
        showThumbnail (p - firstShape, v, valueOf (p - firstShape + firstShapeMod));
    }
    else if (p >= firstShapeMod && p < firstShapeMod + 4)
    {
        showThumbnail (p - firstShapeMod, valueOf (p - firstShapeMod + firstShape), v);
    }
    else if (p >= firstAttack && p <= lastRelease && envelope != nullptr)
    {
        // Each group of five, one per envelope, sets one stage: 194..198 attack, 199..203 decay,
        // 204..208 sustain, 209..213 release. Any member of a group goes to this section's single
        // envelope.
        const auto stage = (float) v;

        if (p < firstDecay)         envelope->attack = stage;
        else if (p < firstSustain)  envelope->decay = stage;
        else if (p < firstRelease)  envelope->sustain = stage;
        else                        envelope->release = stage;

        envelope->buildPath();
        envelope->repaint();
    }
}

void GroupClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (envelope == nullptr || source != envelope.get())
        return;

    if (envelope->changeCode == Envel::focusRequest)
    {
        // A focus request becomes the section's change message, just as a click does.
        qorContChanged (0);
        return;
    }

    // Only stage moves are handled, and only when the four stage controls from firstStageControl
    // exist.
    if (envelope->changeCode != Envel::stageMoved || controls.size() < firstStageControl + 4)
        return;

    const float stages[] = { envelope->attack, envelope->decay, envelope->sustain, envelope->release };

    for (int i = 0; i < 4; ++i)
    {
        auto* c = controls[firstStageControl + i];
        // Each stage is truncated and clamped to its control's range, so 130.7 with a range of
        // 0..127 gives 127. The processor is called only for values that differ from the control's
        // current value.
        const int v = juce::jlimit (c->minimum, c->maximum, (int) stages[i]);
        c->pendingValue = v;

        if (v != c->value && processor != nullptr)
            processor->cableChanged (c->parameterIndex, v, false, true, true);
    }
}

void GroupClass::qorContChanged (int)
{
    sendChangeMessage();
}

void GroupClass::mouseDown (const juce::MouseEvent& e)
{
    // Sends the change message EditorPanel uses to start focus when the section is drawn below
    // focusThreshold, or on a right or Ctrl click at any scale.
    if (focusThreshold > scale || e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        sendChangeMessage();
}

void GroupClass::paint (juce::Graphics& g)
{
    // Hidden sections draw nothing.
    if (! shown)
        return;

    const int w = getWidth(), h = getHeight();

    if (processor != nullptr)
    {
        const auto& canvas = QorResor::of (processor->model).canvas();
        g.setOpacity (1.0f);

        if (focused)
        {
            // A focused section takes the background's top-left area rather than the area under
            // its position.
            QorResor::copyPicture (g, canvas, 0, 0, w, h, 0, 0);
        }
        else
        {
            const int x = getX(), y = getY();

            // The copy is skipped when the section lies wholly left of the panel or starts past
            // the background's width. When the section starts left of 0, only its part from the
            // panel's left edge, x + w wide, is copied.
            if (x + w >= 0 && canvas.getWidth() >= x)
            {
                if (x < 0)
                    QorResor::copyPicture (g, canvas, -x, 0, x + w, h, 0, y);
                else
                    QorResor::copyPicture (g, canvas, 0, 0, w, h, x, y);
            }
        }
    }

    paintSectionTitle (g);

    // Type 22 labels fifteen rows, Track 2..16, 40 design units apart starting at y 27.
    if (type == 22)
    {
        const float s = scale;
        g.setFont (juce::Font ("Arial", 12.0f * s, juce::Font::plain));
        g.setColour (juce::Colour (0xffffffff));

        for (int i = 0; i < 15; ++i)
            g.drawText ("Track " + juce::String (i + 2), whole (16 * s), whole (40.0f * (float) i * s + 27 * s),
                        whole (60 * s), whole (12 * s), juce::Justification::centredLeft, false);
    }

    // Black lines mark both side edges.
    g.setColour (juce::Colour (0xff000000));
    g.drawLine ((float) w, 0.0f, (float) w, (float) h, 1.0f);
    g.drawLine (0.0f, 0.0f, 0.0f, (float) h, 1.0f);
}

void GroupClass::paintTitle (juce::Graphics& g, int designWidthToUse, const juce::String& text)
{
    const float s = scale;
    g.setFont (juce::Font ("Arial", 12.0f * s, juce::Font::bold));
    g.setColour (titleBand);
    // The title band is 16 design units tall and spans the given design width, both scaled.
    g.fillRect (0.0f, 0.0f, (float) designWidthToUse * s, 16.0f * s);
    g.setColour (titleText);
    g.drawText (text, 0, 0, whole ((float) designWidthToUse * s), whole (16 * s), juce::Justification::centred, true);
}

void GroupClass::paintSectionTitle (juce::Graphics& g)
{
    paintTitle (g, designWidth, SectionContents::titleOf (type));
}
