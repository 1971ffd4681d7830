#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MidiCntrState;

// The connection check: a panel over the main window that asks for the synth for a
// while ("Scanning..."), then either reports "NOT CONNECTED!" with advice and a link to
// our help page, or lists the synth's global settings that the editor needs set by
// hand, or, when all of them are right, reports done so its owner closes it. A click
// stops it at any time. Message thread only.
class MIDI_scan : public juce::Component,
                  public juce::ChangeBroadcaster,
                  public juce::Timer
{
public:
    explicit MIDI_scan (MidiCntrState& model);
    ~MIDI_scan() override;

    // Starts the requests.
    void start();

    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    // The lines for the settings that differ from what the editor needs.
    static juce::StringArray problemsIn (const juce::MemoryBlock& globals);

    static constexpr int stepMs = 250;
    static constexpr int checkingHeight = 40;
    static constexpr int gaveUpHeight = 90;
    static const char* const helpPageAddress;

    MidiCntrState* model;
    bool checking = false;
    bool gaveUp = false;
    juce::StringArray problems;
    int cycles = 4;
    int requestsPerCycle = 3;
    int cycle = 0;
    int request = 0;
    juce::Rectangle<int> area { 40, 40, 560, checkingHeight };

    // Opens the help page; tests put a recorder here instead of a browser.
    std::function<void (const juce::URL&)> openUrl = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

    class HelpLink : public juce::HyperlinkButton
    {
    public:
        explicit HelpLink (MIDI_scan& owner);
        void clicked() override;

    private:
        MIDI_scan& owner;
    };

    std::unique_ptr<HelpLink> helpLink;

private:
    // Settings are judged once the globals asked for with the last identity request have
    // arrived, or one step later should the synth not answer that request.
    bool globalsAreFresh();

    int dumpsAtRequest = 0;
    bool graceStepTaken = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_scan)
};
