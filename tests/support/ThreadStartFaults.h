#pragma once

#include <new>
#include <system_error>

#include "core/midi/HelperThread.h"

namespace vantortest
{
    // The plug-in's own threads (the kit's helpers, a MIDI output's sending thread) as a
    // machine out of memory or out of threads starts them: after the first
    // `startsThatWork` starts, each one throws std::bad_alloc or std::system_error,
    // until the scope ends. Message thread.
    class FailingThreadStarts
    {
    public:
        enum Failure { noMemory, noThread };

        explicit FailingThreadStarts (int startsThatWork, Failure failure = noMemory)
        {
            left = startsThatWork;
            kind = failure;
            HelperThread::startFault = []
            {
                if (left-- > 0)
                    return;
                if (kind == noThread)
                    throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
                throw std::bad_alloc();
            };
        }

        ~FailingThreadStarts()   { HelperThread::startFault = nullptr; }

        FailingThreadStarts (const FailingThreadStarts&) = delete;
        FailingThreadStarts& operator= (const FailingThreadStarts&) = delete;

    private:
        static inline int left = 0;
        static inline Failure kind = noMemory;
    };
}
