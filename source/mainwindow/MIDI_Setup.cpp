/*
 * Builds and runs the MIDI setup page. The constructor lays out the fixed children, calls
 * addInstrumentParts, and only then subscribes to every control that exists. fillFromModel later
 * copies device lists, port choices, open state and options from the model into the page. User
 * actions come in through mouseDown, the popup menus, changeListenerCallback and qorButChanged,
 * and end in report, which sets code and value and broadcasts; only the SysEx size menu writes to
 * the model itself. The globals panel is created by showGlobals and destroyed by hideGlobals, and
 * its close box reaches hideGlobals through a short one-shot timer.
 */
#include "MIDI_Setup.h"

#include "FieldLabel.h"
#include "Global_Container.h"
#include "PanelFrame.h"
#include "controls/KitImages.h"
#include "controls/ParDes.h"
#include "core/model/MidiCntrState.h"

namespace
{
    const juce::Colour frameFill { 0xdd15222a };
    const juce::Colour frameLine { 0xdd457089 };
    const juce::Colour lightText { 0xfff3f3f3 };

    // Shown in glbLabel whenever the globals panel is not open; the panel takes the same area.
    const char* const hintText =
        "Pro 2 Global Settings should be set manually as follows:\n\n"
        "MIDI Channel = ALL\nMIDI Param Send = NRPN\nMIDI Param Receive = NRPN\nMIDI Controller Enable = ON\n"
        "MIDI SysEx Enable = ON\nMIDI SysEx Cable = USB or MIDI depending on connection\n"
        "MIDI Out Select = USB or MIDI depending on connection\n";

    // Both frames in paint go through here, so they share one fill and one outline colour.
    void paintFrame (juce::Graphics& g, juce::Rectangle<float> area)
    {
        paintPanelFrame (g, area, frameFill, frameLine);
    }

    // Black caption that turns white while pressed, drawn over the shared button18 image.
    void setupButton (QorBut& button, juce::Rectangle<int> bounds)
    {
        button.setup (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                      KitImages::get (KitImage::button18));
        button.textColour = juce::Colour (0xff000000);
        button.pressedTextColour = juce::Colour (0xffffffff);
        button.fontHeight = 12.0f;
    }
}

MIDI_Setup::MIDI_Setup (MidiCntrState& m) : model (&m)
{
    statusLabel.text = "------";
    statusLabel.fontName = "Arial";
    statusLabel.textHeight = 13.0f;
    statusLabel.justification = juce::Justification::centred;
    statusLabel.textColour = juce::Colour (0xffffffff);
    statusLabel.frame = 0;
    statusLabel.setBounds (40, 30, 400, 14);
    addAndMakeVisible (statusLabel);

    setupCheckBox (programChangeBox, "Control Program Change with Automation", 13.0f, { 390, 60, 300, 18 });
    addAndMakeVisible (programChangeBox);

    styleFieldLabel (sysexField, juce::Colour (0xff000000), juce::Colour (0xff9f9f9f), { 180, 152, 100, 16 });
    // Reads model->ports->sysexChunkMode, so the model's port manager must already exist when the
    // page is constructed.
    updateSysexField();
    addAndMakeVisible (sysexField);

    setupButton (globalsButton, { 690, 200, 74, 18 });
    setupButton (okButton, { 690, 240, 74, 18 });
    addAndMakeVisible (globalsButton);
    addAndMakeVisible (okButton);

    glbLabel.setText (hintText, juce::dontSendNotification);
    glbLabel.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    glbLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    glbLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    glbLabel.setJustificationType (juce::Justification::centredLeft);
    glbLabel.setEditable (false, false, false);
    glbLabel.setBounds (50, 310, 730, 160);
    addAndMakeVisible (glbLabel);

    // Must come before the listener loop below: the optional boxes are still null until this runs.
    addInstrumentParts();

    sysexField.addChangeListener (this);
    programChangeBox.addChangeListener (this);
    // A null entry is a box this build does not have, and it is skipped.
    for (auto* box : { clockBox.get(), thruHostToOutBox.get(), thruInToHostBox.get() })
        if (box != nullptr)
            box->addChangeListener (this);
    okButton.addListener (this);
    globalsButton.addListener (this);
}

MIDI_Setup::~MIDI_Setup()
{
    // Stopped first, so a pending close-box hide cannot fire into a page that is being destroyed.
    stopTimer();
    // The listener is removed before the panel is freed, so the panel cannot call back while it is
    // being torn down.
    if (globals != nullptr)
        globals->removeListener (this);
    globals.reset();
}

// The label lies outside the box (labelInside false), so paint draws it through paintLabel rather
// than the box itself.
void MIDI_Setup::setupCheckBox (Check_But& box, const juce::String& label, float labelHeight, juce::Rectangle<int> bounds)
{
    box.label = label;
    box.labelColour = juce::Colour (0xffffffff);
    box.labelHeight = labelHeight;
    box.labelInside = false;
    box.setBounds (bounds);
}

void MIDI_Setup::fillFromModel()
{
    // model->ports must be non-null here.
    auto& ports = *model->ports;

    // Each port is shown by its own device in the list read now, so a device that came
    // or went since the port was opened never stands in for it; a port whose device has
    // gone shows as "NONE", its lamp dark.
    const auto fill = [&ports] (bool isInput, juce::StringArray& list, int& chosen, bool& open)
    {
        const auto listing = ports.listDevices (isInput);
        // "NONE" takes index 0 and shifts every device up by one. A selectedIndex of -1 (no
        // device) gives chosen 0, which is "NONE"; a selectedIndex of 2 gives chosen 3.
        list = juce::StringArray ("NONE");
        list.addArray (listing.names);
        chosen = listing.selectedIndex + 1;
        // The lamp is lit only when a device is selected and the model flags that direction as
        // open.
        open = listing.selectedIndex >= 0 && (isInput ? ports.inputOpen.load() : ports.outputOpen.load());
    };
    fill (true, inputList, chosenInput, inputOpen);
    fill (false, outputList, chosenOutput, outputOpen);

    const auto tick = [] (Check_But* box, bool on)
    {
        if (box != nullptr)
        {
            box->ticked = on;
            box->repaint();
        }
    };
    tick (&programChangeBox, model->programChangeToHost.load());
    // Fills the build's own parts, and must run after addInstrumentParts has created them.
    fillInstrumentParts();
    updateSysexField();
    repaint();
}

//==============================================================================
void MIDI_Setup::report (int newCode, int newValue)
{
    // The owner reads code and value when the broadcast arrives. Change messages are delivered
    // asynchronously and coalesced, so two reports before delivery leave only the second in these
    // fields.
    code = newCode;
    value = newValue;
    sendChangeMessage();
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    // Only clicks inside the port fields open a menu. The fields span x 60..350, and these bounds
    // exclude the 1-pixel outline.
    if (e.x < 61 || e.x > 349)
        return;

    // The input field spans y 60..84 and the output field y 110..134; the tests below keep to
    // their interiors.
    if (e.y >= 61 && e.y <= 83)
        showPortMenu (SetupCode::inputPort);
    else if (e.y >= 111 && e.y <= 133)
        showPortMenu (SetupCode::outputPort);
}

// The item ID is the list index plus one, because a dismissed menu returns 0. "NONE" is ID 1 and
// the first device is ID 2.
juce::PopupMenu MIDI_Setup::buildPortMenu (int portCode) const
{
    const auto& list = portCode == SetupCode::inputPort ? inputList : outputList;
    juce::PopupMenu menu;
    for (int i = 0; i < list.size(); ++i)
        menu.addItem (i + 1, list[i], true, false);
    return menu;
}

void MIDI_Setup::showPortMenu (int portCode)
{
    const auto& list = portCode == SetupCode::inputPort ? inputList : outputList;
    // A list of size 1 holds only "NONE", meaning no devices were found, so no menu is shown.
    if (list.size() < 2)
        return;

    // The page may be deleted while the menu is open; the SafePointer turns the late callback into
    // a no-op.
    juce::Component::SafePointer<MIDI_Setup> self (this);
    ParDes::showMenuAsync (buildPortMenu (portCode), juce::PopupMenu::Options().withMousePosition(),
                           [self, portCode] (int result)
                           {
                               if (self != nullptr)
                                   self->handlePortMenuResult (portCode, result);
                           });
}

void MIDI_Setup::handlePortMenuResult (int portCode, int itemId)
{
    // 0 means the menu was dismissed without a choice.
    if (itemId <= 0)
        return;

    if (portCode == SetupCode::inputPort)
        chosenInput = itemId - 1;
    else
        chosenOutput = itemId - 1;

    // The value is a list index that counts "NONE" as 0. For example, item ID 3 reports value 2,
    // the second device.
    report (portCode, itemId - 1);
}

//==============================================================================
juce::PopupMenu MIDI_Setup::buildSysexSizeMenu()
{
    // handleSysexMenuResult stores itemId - 1, so "SySex Size" sets mode 0 and "256" sets mode 1.
    juce::PopupMenu menu;
    menu.addItem (1, "SySex Size");
    menu.addItem (2, "256");
    return menu;
}

void MIDI_Setup::showSysexSizeMenu()
{
    juce::Component::SafePointer<MIDI_Setup> self (this);
    ParDes::showMenuAsync (buildSysexSizeMenu(), juce::PopupMenu::Options().withTargetComponent (&sysexField),
                           [self] (int result)
                           {
                               if (self != nullptr)
                                   self->handleSysexMenuResult (result);
                           });
}

void MIDI_Setup::handleSysexMenuResult (int itemId)
{
    if (itemId <= 0)
        return;

    // Acts directly on the port manager; nothing is reported to the owner.
    model->ports->sysexChunkMode = itemId - 1;
    updateSysexField();
}

void MIDI_Setup::updateSysexField()
{
    // Any nonzero mode reads "256".
    const juce::String text = model->ports->sysexChunkMode.load() != 0 ? "256" : "SySex Size";
    // Repaints only when the shown text actually changes.
    if (text != sysexField.text)
    {
        sysexField.text = text;
        sysexField.repaint();
    }
}

//==============================================================================
void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A broadcast from this field opens the size menu instead of being reported.
    if (source == &sysexField)
    {
        showSysexSizeMenu();
        return;
    }

    // Maps each box to the setup code it reports; an absent box's entry is null and can never
    // match source.
    const std::pair<Check_But*, int> boxes[] = {
        { clockBox.get(),         SetupCode::clock },
        { &programChangeBox,      SetupCode::programChange },
        { thruHostToOutBox.get(), SetupCode::thruHostToOut },
        { thruInToHostBox.get(),  SetupCode::thruInToHost },
    };

    for (const auto& [box, boxCode] : boxes)
        if (box != nullptr && source == box)
        {
            // The value is 1 when the box is ticked and 0 when it is not.
            report (boxCode, box->ticked ? 1 : 0);
            return;
        }
}

void MIDI_Setup::qorButChanged (QorBut* button)
{
    if (button == &okButton)
    {
        // value is left as the last report set it; only code identifies this action.
        code = SetupCode::ok;
        sendChangeMessage();
    }
    else if (button == &globalsButton)
    {
        // showGlobals works as a toggle, so a second press closes the panel.
        showGlobals();
    }
}

void MIDI_Setup::globalEvent (int eventCode)
{
    // The panel goes only after its own mouse handler has returned.
    if (eventCode == Global_Listener::closeBoxCode)
        startTimer (100);
}

// One-shot: stopped before the hide, so it fires once per close-box click.
void MIDI_Setup::timerCallback()
{
    stopTimer();
    hideGlobals();
}

//==============================================================================
void MIDI_Setup::showGlobals()
{
    if (globalsShown)
    {
        hideGlobals();
        return;
    }

    stopTimer();   // a close-box hide still pending must not take the new panel

    // The panel shows what the synth holds: it is asked for its globals, which arrive
    // while the panel is open.
    model->sendIdentityRequest();
    model->sendGlobalParameterRequest();
    globalsShown = true;
    // Also drops the lower frame in paint, which is drawn only while this label is visible.
    glbLabel.setVisible (false);

    globals = std::make_unique<Global_Container> (*model);
    globals->buildCells();
    globals->setSize (600, 400);
    addAndMakeVisible (*globals);
    globals->setBounds (38, 285, 750, 350);
    globals->addListener (this);
    // Raised above the other children without taking keyboard focus.
    globals->toFront (false);
    repaint();
}

// With no panel open, this only clears the flag and shows the hint again.
void MIDI_Setup::hideGlobals()
{
    globalsShown = false;
    if (globals != nullptr)
    {
        globals->removeListener (this);
        globals.reset();
    }
    glbLabel.setVisible (true);
    repaint();
}

//==============================================================================
void MIDI_Setup::paintPortField (juce::Graphics& g, bool isInput) const
{
    const auto field = portFieldArea (isInput);
    g.setColour (juce::Colour (0xff282626));
    g.fillRect (field);
    g.setColour (juce::Colour (0xfffbffff));
    g.drawRect (field, 1);

    const auto& list = isInput ? inputList : outputList;
    const int chosen = isInput ? chosenInput : chosenOutput;
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // An out-of-range choice draws an empty name instead of indexing past the list.
    g.drawSingleLineText (juce::isPositiveAndBelow (chosen, list.size()) ? list[chosen] : juce::String(),
                          64, field.getY() + 16);

    const bool open = isInput ? inputOpen : outputOpen;
    // The lamp sits at the field's right end, 8 px below its top.
    const auto light = juce::Rectangle<float> (330.0f, (float) field.getY() + 8.0f, 10.0f, 8.0f);
    g.setColour (juce::Colour (open ? 0xffff0000 : 0xff432d24));
    g.fillRoundedRectangle (light, 2.0f);
    g.setColour (juce::Colour (open ? 0xff432d24 : 0xff000000));
    g.drawRoundedRectangle (light, 2.0f, 1.0f);
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    // Translucent black so the main window stays faintly visible beneath the page.
    g.fillAll (juce::Colour (0x88000000));

    if (glbLabel.isVisible())
        paintFrame (g, { 40.0f, 310.0f, 749.0f, 160.0f });
    paintFrame (g, { 40.0f, 20.0f, 749.0f, 250.0f });

    g.setColour (lightText);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // Each port's name sits just above its field: at the field's own height the field
    // would cover it.
    g.drawSingleLineText ("MIDI In Port", 60, portFieldArea (true).getY() - 4);
    g.drawSingleLineText ("MIDI Out Port", 60, portFieldArea (false).getY() - 4);
    g.drawSingleLineText ("SysEx Buffer Size:", 60, 164);

    g.setColour (juce::Colour (0xff888888));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawSingleLineText ("Change only if receiving causes an error (Receiving SysEx).", 60, 184);

    // Check-box labels are drawn here by the page, since each box keeps its label outside itself.
    for (auto* box : { clockBox.get(), &programChangeBox, thruHostToOutBox.get(), thruInToHostBox.get() })
        if (box != nullptr && box->isVisible())
            box->paintLabel (g);

    paintPortField (g, true);
    paintPortField (g, false);
}
