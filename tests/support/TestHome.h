#pragma once

#include <juce_core/juce_core.h>

namespace vantortest
{
    // A new empty folder inside base, named prefix plus six random characters, that no
    // other process can have taken; an empty File when none could be made. Whoever
    // makes one removes it.
    juce::File makeUniqueFolder (const juce::File& base, const juce::String& prefix);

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

        // Called once by the test main before anything else runs; the main removes it.
        static juce::File pointProcessAtFreshHome();

    private:
        juce::File folder;
        juce::String oldHome, oldConfig;

        JUCE_DECLARE_NON_COPYABLE (TestHome)
    };
}
