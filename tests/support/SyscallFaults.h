#pragma once

#include <juce_core/juce_core.h>

// Faults the disk or the machine can give for a moment, injected into the test
// programs' own read() and flock() (the test programs are linked with --wrap for them;
// nothing of this reaches a plug-in). Only the file named is affected.
namespace vantortest
{
    // Reads of `file` fail with `error` (or, with error 0, end as if the file ended) once
    // `afterBytes` bytes of it were read, until the scope ends.
    class ReadFault
    {
    public:
        ReadFault (const juce::File& file, juce::int64 afterBytes, int error);
        ~ReadFault();

        JUCE_DECLARE_NON_COPYABLE (ReadFault)
    };

    // flock() as network file systems do it: an exclusive lock on a descriptor not
    // opened for writing fails with EBADF, until the scope ends.
    class NetworkFileSystemLocks
    {
    public:
        NetworkFileSystemLocks();
        ~NetworkFileSystemLocks();

        JUCE_DECLARE_NON_COPYABLE (NetworkFileSystemLocks)
    };
}
