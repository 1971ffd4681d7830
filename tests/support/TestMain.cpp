// Runs every test with JUCE initialised and with HOME and XDG_CONFIG_HOME pointing at
// a fresh temporary folder, so no test ever reads or writes a user's settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/TestHome.h"

namespace
{
    class JuceEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override    { juceInit = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
        void TearDown() override { juceInit.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInit;
    };
}

int main (int argc, char** argv)
{
    const auto home = vantortest::TestHome::pointProcessAtFreshHome();
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    const int result = RUN_ALL_TESTS();
    if (home != juce::File())
        home.deleteRecursively();
    return result;
}
