/*
 * Runs the connection check as a timer-driven sequence that the owner starts with start. Each 250
 * ms step does one of four things: judges the synth's answer, gives up once all cycles are used,
 * rolls over to the next cycle, or sends one more identity and global-parameter request. Once the
 * model says the synth answered and the globals are fresh, problemsIn compares the global dump
 * with requiredGlobals. The panel then either broadcasts done or grows to list the differing
 * settings. A click stops the check at any point and broadcasts the same way.
 */
#include "MIDI_scan.h"

#include "core/model/MidiCntrState.h"

const char* const MIDI_scan::helpPageAddress = "https://brightfell.audio/pro2-vantor/help/connecting-the-synth";

namespace
{
    // The global parameters the editor depends on, with the value it needs and the
    // line shown when the synth holds another.
    struct RequiredGlobal { int index; int value; const char* line; };

    // Each entry is compared with the byte at its index in the received global dump.
    constexpr RequiredGlobal requiredGlobals[] = {
        { 7, 1, "- MIDI Controller Send/Receive = ON" },
        { 5, 0, "- Parameter send = NRPN" },
        { 6, 0, "- Parameter Receive = ALL" },
    };

    void paintBox (juce::Graphics& g, int w, int h)
    {
        // Covers the component's full size, so the box grows with every change to area's height.
        const auto box = juce::Rectangle<float> (1.0f, 1.0f, (float) w - 2.0f, (float) h - 2.0f);
        g.setColour (juce::Colour (0xee15222a));
        g.fillRoundedRectangle (box, 10.0f);
        g.setColour (juce::Colour (0xddffffff));
        g.drawRoundedRectangle (box, 10.0f, 3.0f);
    }
}

MIDI_scan::HelpLink::HelpLink (MIDI_scan& o)
    : juce::HyperlinkButton ("Host settings", juce::URL (helpPageAddress)), owner (o)
{
    setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xcc8ed3ff));
}

void MIDI_scan::HelpLink::clicked()
{
    // Goes through openUrl instead of the button's own launch, so a replaced openUrl sees the
    // click; a null openUrl does nothing.
    if (owner.openUrl != nullptr)
        owner.openUrl (getURL());
}

MIDI_scan::MIDI_scan (MidiCntrState& m) : model (&m)
{
    helpLink = std::make_unique<HelpLink> (*this);
    helpLink->setBounds (350, 10, 150, 24);
    addChildComponent (*helpLink);
    // Starts at checkingHeight, 40 px.
    setBounds (area);
}

MIDI_scan::~MIDI_scan()
{
    stopTimer();
}

void MIDI_scan::start()
{
    startTimer (stepMs);
}

juce::StringArray MIDI_scan::problemsIn (const juce::MemoryBlock& globals)
{
    juce::StringArray lines;
    for (const auto& g : requiredGlobals)
    {
        // A byte missing from a short dump counts as 0. For an empty dump, index 7 reads 0, which
        // differs from the required 1 and is listed; indices 5 and 6 match 0 and are not.
        const int held = juce::isPositiveAndBelow (g.index, (int) globals.getSize())
                             ? static_cast<const juce::uint8*> (globals.getData())[g.index] : 0;
        if (held != g.value)
            lines.add (g.line);
    }
    return lines;
}

bool MIDI_scan::globalsAreFresh()
{
    // Fresh means a dump arrived after the last request. Otherwise the first call takes the one
    // grace step and returns false, and the next call returns true.
    if (model->globalDumpsReceived.load() != dumpsAtRequest || graceStepTaken)
        return true;
    graceStepTaken = true;
    return false;
}

void MIDI_scan::timerCallback()
{
    // Tested before the give-up check, so an answer arriving on any step takes precedence over
    // giving up.
    if (model->synthAnswered.load())
    {
        if (! globalsAreFresh())
            return;

        stopTimer();
        checking = false;
        // Runs once only, since the timer is already stopped.
        problems.addArray (problemsIn (model->globalParams));

        if (problems.isEmpty())
        {
            sendChangeMessage();
            return;
        }

        // 20 px per line plus 50; three lines make the panel 110 px tall.
        area.setHeight (20 * problems.size() + 50);
        setBounds (area);
        repaint();
        return;
    }

    // Each cycle takes requestsPerCycle request steps plus one rollover step. With 4 cycles of 3
    // requests, that is 16 steps, and the 17th step (about 4250 ms after start) gives up.
    if (cycle >= cycles)
    {
        stopTimer();
        checking = false;
        gaveUp = true;
        area.setHeight (gaveUpHeight);
        helpLink->setVisible (true);
        setBounds (area);
        repaint();
        return;
    }

    // The rollover step sends no request; it only starts the next cycle.
    if (request >= requestsPerCycle)
    {
        request = 0;
        ++cycle;
        return;
    }

    checking = true;
    graceStepTaken = false;
    // Recorded so globalsAreFresh can tell a new dump from one received earlier.
    dumpsAtRequest = model->globalDumpsReceived.load();
    model->sendIdentityRequest();
    model->sendGlobalParameterRequest();
    ++request;
    repaint();
}

void MIDI_scan::mouseDown (const juce::MouseEvent&)
{
    stopTimer();
    // This sends the same broadcast as a successful check.
    sendChangeMessage();
}

void MIDI_scan::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto bold = juce::Font ("Arial", 17.0f, juce::Font::bold);

    // Nothing is drawn before the first step or after a successful check.
    if (checking)
    {
        paintBox (g, w, h);
        g.setColour (juce::Colours::white);
        g.setFont (bold);
        g.drawSingleLineText ("Scanning...", 10, 30);
    }
    else if (gaveUp)
    {
        paintBox (g, w, h);
        g.setColour (juce::Colours::white);
        g.setFont (bold);
        g.drawSingleLineText ("NOT CONNECTED!", 10, 30);
        g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
        g.drawSingleLineText ("- Check USB/MIDI cables.", 30, 55);
        g.drawSingleLineText ("- Pro 2 global setting: SYSEX send/receive should be set to ON.", 30, 75);
    }
    else if (! problems.isEmpty())
    {
        paintBox (g, w, h);
        g.setColour (juce::Colours::white);
        g.setFont (bold);
        g.drawSingleLineText ("WARNING!", 10, 30);
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
        g.drawSingleLineText ("Pro 2 Global settings should be set MANUALLY as follows:", 100, 30);
        for (int i = 0; i < problems.size(); ++i)
            g.drawSingleLineText (problems[i], 120, 50 + 20 * i);
    }
}
