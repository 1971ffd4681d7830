#pragma once

#include <new>

#include "controls/HelperThread.h"

namespace vantortest
{
    // The kit's helper threads as a machine out of memory starts them: after the first
    // `startsThatWork` starts, each one throws std::bad_alloc, until the scope ends.
    // Message thread.
    class FailingThreadStarts
    {
    public:
        explicit FailingThreadStarts (int startsThatWork)
        {
            left = startsThatWork;
            HelperThread::startFault = []
            {
                if (left-- <= 0)
                    throw std::bad_alloc();
            };
        }

        ~FailingThreadStarts()   { HelperThread::startFault = nullptr; }

        FailingThreadStarts (const FailingThreadStarts&) = delete;
        FailingThreadStarts& operator= (const FailingThreadStarts&) = delete;

    private:
        static inline int left = 0;
    };
}
