#pragma once

#include <csignal>
#include <sys/resource.h>

namespace vantortest
{
    // Every write past `bytes` into any file of this process fails, as on a full disk:
    // the write that crosses the limit is cut short. Works for root too, where
    // permissions would not stop a write.
    struct FileSizeLimit
    {
        explicit FileSizeLimit (rlim_t bytes)
        {
            ::getrlimit (RLIMIT_FSIZE, &before);
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            rlimit limit { bytes, before.rlim_max };
            ::setrlimit (RLIMIT_FSIZE, &limit);
        }

        ~FileSizeLimit()
        {
            ::setrlimit (RLIMIT_FSIZE, &before);
            std::signal (SIGXFSZ, previousHandler);
        }

        FileSizeLimit (const FileSizeLimit&) = delete;
        FileSizeLimit& operator= (const FileSizeLimit&) = delete;

        rlimit before {};
        void (*previousHandler) (int) = nullptr;
    };
}
