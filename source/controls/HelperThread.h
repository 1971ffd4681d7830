#pragma once

#include <thread>
#include <utility>

// Starts the kit's helper threads (the picture decoders, the canvas composer). A start
// can fail for any reason: no thread left (std::system_error), no memory for the
// thread's state (std::bad_alloc). start() then throws nothing and gives a thread that
// is not joinable, and its caller leaves the work to the message thread, which does it
// when it needs the result. Message thread.
namespace HelperThread
{
    // For tests: called at every start before the thread is made; what it throws, the
    // start throws.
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
