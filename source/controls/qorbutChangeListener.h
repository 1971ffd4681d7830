#pragma once

class QorBut;

// Told of a click on a push button; listeners tell buttons apart by pointer or by the
// button's command id.
class qorbutChangeListener
{
public:
    virtual ~qorbutChangeListener() = default;
    virtual void qorButChanged (QorBut* button) = 0;
};
