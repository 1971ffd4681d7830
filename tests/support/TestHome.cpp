#include "TestHome.h"

#include <cstdlib>

namespace vantortest
{
    namespace
    {
        juce::File makeFreshFolder()
        {
            auto base = juce::File::getSpecialLocation (juce::File::tempDirectory);
            auto f = base.getNonexistentChildFile ("vantor-test-home", "", false);
            f.createDirectory();
            return f;
        }

        void pointAt (const juce::File& f)
        {
            ::setenv ("HOME", f.getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", f.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        }
    }

    TestHome::TestHome()
        : folder (makeFreshFolder()),
          oldHome (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : ""),
          oldConfig (std::getenv ("XDG_CONFIG_HOME") != nullptr ? std::getenv ("XDG_CONFIG_HOME") : "")
    {
        pointAt (folder);
    }

    TestHome::~TestHome()
    {
        ::setenv ("HOME", oldHome.toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", oldConfig.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File TestHome::settingsFolder() const
    {
        return folder.getChildFile (".config").getChildFile ("VantorSettings");
    }

    juce::File TestHome::pointProcessAtFreshHome()
    {
        auto processHome = makeFreshFolder();
        pointAt (processHome);
        return processHome;
    }
}
