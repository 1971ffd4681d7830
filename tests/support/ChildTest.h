#pragma once

#include <juce_core/juce_core.h>

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vantortest
{
    // Starts one test of this test program in a process of its own, as a host that runs
    // and ends apart from this one: `variable` is set to `home` (a child's part does
    // nothing without it), and the parent's sharding is left out, since the child's one
    // test could fall into another shard and the child would run nothing. Its output,
    // and its errors too when quiet, go nowhere. The child's pid, or -1.
    inline pid_t startTestInChild (const std::string& test, const char* variable, const juce::File& home, bool quietErrors)
    {
        const auto setting = juce::String (variable) + "=" + home.getFullPathName();
        std::vector<std::string> env { setting.toStdString() };
        for (auto** e = environ; *e != nullptr; ++e)
            if (std::strncmp (*e, "GTEST_SHARD", 11) != 0 && std::strncmp (*e, "GTEST_TOTAL_SHARDS", 18) != 0)
                env.emplace_back (*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back (e.data());
        envp.push_back (nullptr);

        std::string self ("/proc/self/exe"), filter = "--gtest_filter=" + test;
        char* argv[] = { self.data(), filter.data(), nullptr };

        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init (&quiet);
        posix_spawn_file_actions_addopen (&quiet, 1, "/dev/null", O_WRONLY, 0);
        if (quietErrors)
            posix_spawn_file_actions_addopen (&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn (&pid, self.c_str(), &quiet, nullptr, argv, envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&quiet);
        return pid;
    }
}
