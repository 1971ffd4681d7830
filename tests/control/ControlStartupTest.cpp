// The control build's start-up reads only the settings it uses, and leaves the
// instrument build's thru settings in the shared file as they were.
#include <gtest/gtest.h>

#include "core/model/MidiCntrState.h"
#include "core/files/SettingsBlock.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace
{
    // Writes a default settings block, with the given bytes changed, to did2vantorst.dat in the
    // test home, where a model constructed afterwards reads its settings.
    void writeSettings (const vantortest::TestHome& home, std::initializer_list<std::pair<std::size_t, int>> bytes)
    {
        auto block = SettingsBlock::makeDefault();
        for (auto [offset, value] : bytes)
            SettingsBlock::setByte (block, offset, value);
        ASSERT_TRUE (vantortest::writeWithFolder (home.settingsFolder().getChildFile ("did2vantorst.dat"), block));
    }
}

TEST (ControlStartup, ProgramChangeAutomationAndClockAreOnOnlyForAStoredOne)
{
    // Only a stored 1 turns the flags on; 0, 2 and 255 all leave them off.
    for (const int stored : { 1, 0, 2, 255 })
    {
        vantortest::TestHome home;
        // Both offsets get the same value, so each flag is checked against it.
        writeSettings (home, { { 7, stored }, { 11, stored } });
        MidiCntrState model;
        EXPECT_EQ (model.programChangeToHost.load(), stored == 1) << stored;
        EXPECT_EQ (model.clockOn.load(), stored == 1) << stored;
    }
}

TEST (ControlStartup, TheInstrumentsThruSettingsSurviveTheControlBuildsSave)
{
    for (const int thru : { 1, 0 })
    {
        vantortest::TestHome home;
        writeSettings (home, { { 4, thru }, { 10, thru }, { 11, 1 } });
        {
            MidiCntrState model;
            EXPECT_TRUE (model.programChangeToHost.load());
            // Saves the settings; the thru bytes at offsets 4 and 10 must come through unchanged
            // for both values, beside byte 11.
            EXPECT_TRUE (model.loadOrSaveSettings (1));
        }
        const auto saved = vantortest::readAll (MidiCntrState::getSettingsFile());
        EXPECT_EQ (SettingsBlock::byteAt (saved, 4), thru);
        EXPECT_EQ (SettingsBlock::byteAt (saved, 10), thru);
        EXPECT_EQ (SettingsBlock::byteAt (saved, 11), 1);
    }
}
