#pragma once

#include <thread>
#include <utility>

// Starts the plug-in's own threads: the kit's helpers (the picture decoders, the canvas
// composer) and a MIDI output's sending thread. A start can fail for any reason: no
// thread left (std::system_error), no memory for the thread's state (std::bad_alloc).
// start() then throws nothing and gives a thread that is not joinable; its caller goes
// on without it (the kit leaves the work to the message thread, which does it when it
// needs the result; an output whose thread cannot start is not opened). Any thread.
namespace HelperThread
{
    // For tests: called at every start before the thread is made; what it throws, the
    // start throws. Set only while no other thread starts one.
    inline void (*startFault)() = nullptr;

    template <typename Work>
    std::thread start (Work&& work) noexcept
    {
        try
        {
            if (startFault != nullptr)
                startFault();

            return std::thread (std::forward<Work> (work));
        }
        catch (...)
        {
            return {};
        }
    }
}
