#pragma once

// Counts heap allocations (malloc, calloc, realloc and the aligned forms, which also
// serve operator new) made by the calling thread while a scope is open. The hook lives
// in this benchmark binary only.
namespace vantorbench
{
    class CountAllocationsHere
    {
    public:
        CountAllocationsHere() noexcept;
        ~CountAllocationsHere() noexcept;
        CountAllocationsHere (const CountAllocationsHere&) = delete;
        CountAllocationsHere& operator= (const CountAllocationsHere&) = delete;
    };

    // Allocations counted on this thread so far.
    long allocationsCountedOnThisThread() noexcept;
}
