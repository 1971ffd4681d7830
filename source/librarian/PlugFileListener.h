#pragma once

// The owner of a preset list: told of row presses (code 65 after a selection, then 88
// or 90 for a press with the pop-up modifiers) and of double clicks.
class PlugFileListener
{
public:
    virtual ~PlugFileListener() = default;
    virtual void plugFileChanged (int code, int value) = 0;
    virtual void plugFileDoubleClicked (int, int) = 0;
};
