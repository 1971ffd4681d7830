#pragma once

// What the MIDI setup page reports to its owner, with a value.
namespace SetupCode
{
    enum : int
    {
        thruHostToOut = 202,   // value: the box's state, 1 ticked
        ok            = 203,   // no value
        clock         = 206,
        thruInToHost  = 210,
        programChange = 212,
        inputPort     = 300,   // value: index into the page's input list, 0 "NONE"
        outputPort    = 302    // value: index into the page's output list, 0 "NONE"
    };
}
