#pragma once

class MidiCntrState;

// Told (on the posting thread, under the model's lock) that a code was queued by
// MidiCntrState::postStateCode or postNoteOffCode. Must only schedule work and return.
class MidiCntrStateListener
{
public:
    virtual ~MidiCntrStateListener() = default;
    virtual void midiCntrStateChanged (MidiCntrState* model) = 0;
};
