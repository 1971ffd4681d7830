#pragma once

// Steps that the two builds' forms of the model's operations share: each build's file of
// an operation (the instrument's *_Instrument.cpp, the control build's
// control_variant/) puts them together its own way.
#include "ProgramSelection.h"

class MidiCntrState;

namespace MidiCntrStateSteps
{
    // The NRPN of one program parameter, under the model's lock, leaving out the
    // controllers that the running state shows the synth already holds. A parameter
    // without an NRPN sends nothing and leaves the running state alone. delayMs above 0
    // sends it that much later, at the given sample rate.
    void sendRunningNrpn (MidiCntrState&, int param, int value, int delayMs, double sampleRate);

    // Makes the global program current, answers the pair it made current and loads its
    // slot into the edit buffer. False for a negative number, which leaves no program
    // current and nothing more to do.
    bool makeProgramCurrent (MidiCntrState&, int global, ProgramSelection::Value& selected);
    // With the option on, the host hears the selection as its program parameter.
    void echoSelectionAsProgramParameter (MidiCntrState&, ProgramSelection::Value selected);
    // Bank select and program change on the host channel, queued for the host's MIDI.
    void echoSelectionToHostMidi (MidiCntrState&, ProgramSelection::Value selected);
    // Bank select and program change of the selection to the synth.
    void sendSelectionToSynth (MidiCntrState&, ProgramSelection::Value selected);

    // Start-up's reading of the settings block's global flags: each build reads the
    // ones it uses.
    void readGlobalFlags (MidiCntrState&);
}
