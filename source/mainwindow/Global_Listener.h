#pragma once

// The owner of the global settings panel hears of its close box through this.
class Global_Listener
{
public:
    virtual ~Global_Listener() = default;

    static constexpr int closeBoxCode = 2222;

    virtual void globalEvent (int code) = 0;
};
