#pragma once

#include <juce_core/juce_core.h>

#if JUCE_MAC || JUCE_IOS
 #include <dispatch/dispatch.h>
#elif JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <ctime>
 #include <semaphore.h>
#else
 #include <chrono>
 #include <condition_variable>
 #include <mutex>
#endif

// Wakes one waiting thread from any thread, the audio thread included: post() takes no
// lock and never blocks (a counting semaphore of the system). Posts add up; a waiter
// that wants to start afresh takes the extra ones with tryWait().
class WakeSignal
{
public:
   #if JUCE_MAC || JUCE_IOS
    WakeSignal() : semaphore (dispatch_semaphore_create (0)) {}
    ~WakeSignal() { dispatch_release (semaphore); }

    void post() noexcept      { dispatch_semaphore_signal (semaphore); }
    bool tryWait() noexcept   { return dispatch_semaphore_wait (semaphore, DISPATCH_TIME_NOW) == 0; }

    // Returns when posted or after `ms` milliseconds; at once when ms is not above 0.
    void waitFor (double ms) noexcept
    {
        if (! (ms > 0.0))
            return;
        dispatch_semaphore_wait (semaphore, dispatch_time (DISPATCH_TIME_NOW, static_cast<int64_t> (ms * 1.0e6)));
    }

   private:
    dispatch_semaphore_t semaphore;

   #elif JUCE_LINUX || JUCE_BSD
    WakeSignal()  { sem_init (&semaphore, 0, 0); }
    ~WakeSignal() { sem_destroy (&semaphore); }

    void post() noexcept      { sem_post (&semaphore); }
    bool tryWait() noexcept   { return sem_trywait (&semaphore) == 0; }

    void waitFor (double ms) noexcept
    {
        if (! (ms > 0.0))
            return;

       #if defined (__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 30))
        constexpr clockid_t clock = CLOCK_MONOTONIC;
       #else
        constexpr clockid_t clock = CLOCK_REALTIME;
       #endif
        timespec until {};
        clock_gettime (clock, &until);
        const auto ns = static_cast<long long> (ms * 1.0e6);
        until.tv_sec += static_cast<time_t> (ns / 1000000000LL);
        until.tv_nsec += static_cast<long> (ns % 1000000000LL);
        if (until.tv_nsec >= 1000000000L)
        {
            until.tv_nsec -= 1000000000L;
            ++until.tv_sec;
        }

       #if defined (__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 30))
        while (sem_clockwait (&semaphore, clock, &until) != 0 && errno == EINTR) {}
       #else
        while (sem_timedwait (&semaphore, &until) != 0 && errno == EINTR) {}
       #endif
    }

   private:
    sem_t semaphore;

   #else
    // Other systems: a plain condition variable (post takes a short lock).
    void post()
    {
        { const std::lock_guard<std::mutex> g (lock); ++count; }
        changed.notify_one();
    }

    bool tryWait()
    {
        const std::lock_guard<std::mutex> g (lock);
        if (count == 0)
            return false;
        --count;
        return true;
    }

    void waitFor (double ms)
    {
        if (! (ms > 0.0))
            return;
        std::unique_lock<std::mutex> g (lock);
        if (changed.wait_for (g, std::chrono::microseconds (static_cast<long long> (ms * 1000.0)), [this] { return count > 0; }))
            --count;
    }

   private:
    std::mutex lock;
    std::condition_variable changed;
    long long count = 0;
   #endif

    JUCE_DECLARE_NON_COPYABLE (WakeSignal)
};
