#pragma once

// The owner of a computer-keyboard note player, which also uses the player as a drag
// handle. Positions are in the player's parent's coordinates.
class KeyPlayListener
{
public:
    virtual ~KeyPlayListener() = default;
    virtual void keyPlayEvent() = 0;
    virtual void keyPlayMouseDown (int x, int y) = 0;
    virtual void keyPlayMouseUp (int x, int y) = 0;
    virtual void keyPlayMouseDrag (int x, int y) = 0;
};
