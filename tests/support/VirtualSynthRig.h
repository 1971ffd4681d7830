#pragma once

#include "MessagePump.h"
#include "VirtualMidiBackend.h"
#include "VirtualPro2.h"

class MidiCntrState;

namespace vantortest
{
    // A virtual backend installed for the process, with a virtual Pro 2 on it. Build
    // it before the model or processor (their port manager takes the backend installed
    // when it is made) and destroy it after them:
    //
    //     vantortest::TestHome home;
    //     vantortest::VirtualSynthRig rig;
    //     MidiCntrState model;
    //     rig.connect (model);            // opens the synth's ports by name
    //     model.sendIdentityRequest();
    //     rig.synth.waitUntilIdle();
    class VirtualSynthRig
    {
    public:
        VirtualSynthRig();
        ~VirtualSynthRig();

        // Opens the synth's input and output on the model, as start-up does with saved
        // port names; returns whether both are open.
        bool connect (MidiCntrState& model);

        // Lets every message in flight arrive and be handled; call it on the message
        // thread. What the plug-in sent reaches the synth and the synth's answers reach
        // the plug-in; what the MIDI input handed to the message thread is delivered, and
        // what that sends in turn, round after round until a round moves nothing.
        // Returns false when the wires never went quiet.
        bool settle (int timeoutMs = patientMs);

        std::shared_ptr<VirtualMidiBackend> backend;
        VirtualPro2 synth;

    private:
        JUCE_DECLARE_NON_COPYABLE (VirtualSynthRig)
    };
}
