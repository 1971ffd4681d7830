#pragma once

// Told (on the posting thread, under the model's lock) that a code was queued by
// MidiCntrState::postStateCodeToStateListeners. Must only schedule work and return.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void stateChanged() = 0;
    virtual void command (int code) = 0;
};
