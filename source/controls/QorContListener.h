#pragma once

// How a parameter control asks its section to be focused: a right or control click, or
// any click while the control is drawn too small to edit. Such a click makes no edit.
class QorContListener
{
public:
    virtual ~QorContListener() = default;
    virtual void qorContChanged (int tag) = 0;
};
