/*
 * Checks the packed 32-bit words built by the StateCodes helpers. It also checks that the channel
 * field never spills into the kind, that parameter codes are made only when both fields fit, and
 * how NRPN entries split into parameter and value.
 */
#include <gtest/gtest.h>

#include "core/model/StateCode.h"

using namespace StateCodes;

TEST (StateCode, ChannelMessageWords)
{
    struct Case { StateCode code; StateCode expected; };
    const Case cases[] = {
        { noteOn (1, 60, 100),   0x09101E64u },
        { noteOff (1, 60),       0x0810003Cu },
        { controller (3, 1, 64), 0x0B3000C0u },
        { pitchBend (2, 0x00, 0x40), 0x0E202000u },
        { programReceived (2, 17), 0x17000211u },
        { command (0x2D7),       0x210002D7u },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.code, c.expected) << std::hex << c.code;
}

TEST (StateCode, ChannelSixteenNeverChangesTheKind)
{
    EXPECT_EQ (kindOf (noteOff (16, 60)), kindNoteOff);
    EXPECT_EQ (kindOf (noteOn (16, 60, 1)), kindNoteOn);
    EXPECT_EQ (kindOf (controller (16, 7, 127)), kindController);
    EXPECT_EQ (kindOf (pitchBend (16, 127, 127)), kindPitchBend);
    // Channel 16 lands as 0 in its four-bit field, where channel 1 gives 1.
    EXPECT_EQ (noteOff (16, 60), 0x0800003Cu);
}

TEST (StateCode, ParameterCodesFitTheirFieldsOrAreNotMade)
{
    // The value sits in the low byte, with the parameter times 256 above it: 12 × 256 + 64 is
    // 0xC40.
    EXPECT_EQ (parameter (12, 64).value(), 0x10000C40u);
    EXPECT_EQ (parameter (1025, 64).value(), 0x10000000u + 1025u * 256u + 64u);
    EXPECT_EQ (parameter (1013, 255).value(), 0x10000000u + 1013u * 256u + 255u);
    EXPECT_FALSE (parameter (1024, 300).has_value());   // program number 300 would decode as parameter 1025
    EXPECT_FALSE (parameter (-1, 0).has_value());
}

TEST (StateCode, NrpnEntriesDecode)
{
    EXPECT_EQ (nrpnEntry (0, 5), 5);
    // Each expected entry is the parameter times 4095 plus the value: 12 × 4095 + 64 = 49204, and
    // 49142 = 12 × 4095 + 2.
    EXPECT_EQ (nrpnEntry (12, 64), 49204);
    EXPECT_EQ (nrpnEntryParameter (49142), 12);
    EXPECT_EQ (nrpnEntryValue (49142), 2);
}
