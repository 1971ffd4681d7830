/*
 * Creates throw-away home folders and points HOME and XDG_CONFIG_HOME at them. TestHome does this
 * for one scope and restores the saved values in its destructor. pointProcessAtFreshHome does it
 * once for the whole process and leaves removing the folder to its caller. Both get their folder
 * from makeUniqueFolder.
 */
#include "TestHome.h"

#include <cstdlib>
#include <vector>

namespace vantortest
{
    namespace
    {
        void pointAt (const juce::File& f)
        {
            ::setenv ("HOME", f.getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", f.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        }
    }

    juce::File makeUniqueFolder (const juce::File& base, const juce::String& prefix)
    {
        // mkdtemp picks the name and creates the folder in one step, so two processes
        // started together can never both take the same one.
        const auto pattern = base.getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
        // mkdtemp rewrites the six X characters in place, so it needs a writable, zero-terminated
        // copy of the pattern.
        std::vector<char> name (pattern.begin(), pattern.end());
        name.push_back (0);
        if (::mkdtemp (name.data()) == nullptr)
            return {};
        return juce::File (juce::String (name.data()));
    }

    TestHome::TestHome()
        : folder (makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "vantor-test-home")),
          oldHome (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : ""),
          oldConfig (std::getenv ("XDG_CONFIG_HOME") != nullptr ? std::getenv ("XDG_CONFIG_HOME") : "")
    {
        // The old values were read in the initialiser list, before pointAt below overwrites them.
        jassert (folder != juce::File());
        pointAt (folder);
    }

    TestHome::~TestHome()
    {
        ::setenv ("HOME", oldHome.toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", oldConfig.toRawUTF8(), 1);
        if (folder != juce::File())
            folder.deleteRecursively();
    }

    juce::File TestHome::settingsFolder() const
    {
        // Follows the XDG_CONFIG_HOME that pointAt sets, which is the .config folder inside the
        // home folder.
        return folder.getChildFile (".config").getChildFile ("VantorSettings");
    }

    juce::File TestHome::pointProcessAtFreshHome()
    {
        auto processHome = makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "vantor-test-home");
        if (processHome != juce::File())
            pointAt (processHome);
        return processHome;
    }
}
