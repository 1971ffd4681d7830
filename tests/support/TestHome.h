#pragma once

#include <juce_core/juce_core.h>

namespace vantortest
{
    // A temporary home folder for the duration of a scope: HOME and XDG_CONFIG_HOME
    // point into it, so the model's settings folder lies inside it. The previous
    // values come back when the scope ends.
    class TestHome
    {
    public:
        TestHome();
        ~TestHome();

        juce::File root() const         { return folder; }
        juce::File settingsFolder() const;

        // Called once by the test main before anything else runs.
        static juce::File pointProcessAtFreshHome();

    private:
        juce::File folder;
        juce::String oldHome, oldConfig;

        JUCE_DECLARE_NON_COPYABLE (TestHome)
    };
}
