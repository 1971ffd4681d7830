// Replaces the C allocator's entry points in this executable (glibc resolves every
// library's calls to them here) and forwards to glibc's own implementations.
#include "AllocationCounter.h"

#include <cstddef>

namespace
{
    // Number of counting scopes open on this thread; a call is counted while it is above zero, and
    // nested scopes still count each call once.
    thread_local int countingDepth = 0;
    // Running total for this thread, never reset, so callers take the difference before and after
    // a scope.
    thread_local long counted = 0;

    inline void note() noexcept
    {
        if (countingDepth > 0)
            ++counted;
    }
}

extern "C"
{
    // glibc's own implementations, called so that forwarding does not re-enter these replacements.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    void* malloc (std::size_t size)
    {
        note();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        note();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        note();
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        note();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        note();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** out, std::size_t alignment, std::size_t size)
    {
        note();
        // Alignment must be a power of two and a multiple of the pointer size: with 8-byte
        // pointers, 24 fails the power-of-two test (24 & 23 = 16). The call is already counted
        // even when rejected.
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return 22;   // EINVAL
        *out = __libc_memalign (alignment, size);
        // A null result for size zero still reports success.
        return *out != nullptr || size == 0 ? 0 : 12;   // ENOMEM
    }
}

namespace vantorbench
{
    CountAllocationsHere::CountAllocationsHere() noexcept  { ++countingDepth; }
    CountAllocationsHere::~CountAllocationsHere() noexcept { --countingDepth; }
    long allocationsCountedOnThisThread() noexcept         { return counted; }
}
