#pragma once

// The one road by which a parameter change reaches the processor, whether it comes
// from a control, a performance pad, a program echo or an NRPN move from the synth.
// Parameters 0..1023 are bytes of the edit buffer, 1024..1029 the six specials.
class CableListener
{
public:
    virtual ~CableListener() = default;
    virtual void cableChanged (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface) = 0;

    // The edit buffer was replaced as a whole, so every parameter may have changed.
    // Called on the posting thread under the model's lock: must only schedule work.
    virtual void editBufferReplaced() {}
};
