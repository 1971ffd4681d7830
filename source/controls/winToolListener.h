#pragma once

class WinMovCan;

// Told of a click on a window-control strip, with one of the strip's codes
// (WinMovCan::minimiseCode, fullScreenCode, closeCode).
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void winToolCommand (WinMovCan* source, int code) = 0;
};
