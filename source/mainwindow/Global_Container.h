#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "GlbCont.h"
#include "Global_Listener.h"

class MidiCntrState;

// The global settings panel inside the MIDI setup page: one cell per global parameter
// of the synth over a drawn backdrop with the captions and a close box. Its owner
// hears of the close box through Global_Listener. Message thread only.
class Global_Container : public juce::Component,
                         private juce::Timer
{
public:
    struct GlobalRow
    {
        int index;
        const char* caption;
        int kind;
        int maximum;
        juce::Rectangle<int> bounds;   // the cell's, on the panel
    };

    static const GlobalRow rows[21];

    explicit Global_Container (MidiCntrState& model);
    ~Global_Container() override;

    // Makes one cell per row, set up from the row and visible.
    void buildCells();

    void addListener (Global_Listener*);
    void removeListener (Global_Listener*);

    GlbCont* cellFor (int globalIndex) const;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<GlbCont> cells;
    juce::Array<Global_Listener*> listeners;
    juce::CriticalSection listenerLock;
    juce::Image background;
    juce::Image closeImage;

private:
    // The synth's answer to the global request usually arrives after the panel opened:
    // the cells are repainted when a new global dump has come in.
    void timerCallback() override;

    MidiCntrState& model;
    int dumpsSeen = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Global_Container)
};
