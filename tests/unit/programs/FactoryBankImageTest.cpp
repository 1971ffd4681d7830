/*
 * Checks the embedded factory bank image: its size and the text markers that frame it, then each
 * of its 396 programs of 1024 bytes, taken in order from FactoryBankImage::firstBankOffset. Each
 * program must survive an edit-buffer dump and reload unchanged. It must also carry a category and
 * a unique printable name, end in zero padding, and differ from every other program in its sound
 * bytes. Once the model's parameter table is loaded, each byte must also lie inside its row's
 * range.
 */
#include <gtest/gtest.h>

#include "core/programs/DSI_Program.h"
#include "core/programs/FactoryBankImage.h"
#include "core/model/MidiCntrState.h"
#include "support/TestHome.h"

#include <VantorBinaryData.h>

#include <set>

namespace
{
    using Bytes = juce::Array<juce::uint8>;

    const juce::uint8* image()  { return reinterpret_cast<const juce::uint8*> (VantorData::FactoryBank_bin); }

    Bytes program (int index)
    {
        // Program i is the i-th 1024-byte block after the bank's start offset, so index must stay
        // below numPrograms to remain inside the image.
        return Bytes (image() + FactoryBankImage::firstBankOffset + index * 1024, 1024);
    }

    constexpr int numPrograms = 396;
}

TEST (FactoryBankImage, IsFramedByItsMarkers)
{
    // 396 programs of 1024 bytes make 405504, exactly the span from the end of the 13-byte opening
    // marker to the closing one at 405517; the list section after it is framed the same way, and
    // its 320 bytes between markers must all be zero.
    ASSERT_EQ (VantorData::FactoryBank_binSize, 405876);
    auto textAt = [] (int offset) { return juce::String ((const char*) image() + offset, 13); };
    EXPECT_EQ (textAt (0), "Redov12 Data>");
    EXPECT_EQ (textAt (405517), "<Redov12 Data");
    EXPECT_EQ (textAt (405530), "Redov12pList>");
    EXPECT_EQ (textAt (405863), "<Redov12pList");
    for (int i = 405543; i < 405863; ++i)
        ASSERT_EQ (image()[i], 0) << i;
}

TEST (FactoryBankImage, EveryProgramRoundTripsThroughADump)
{
    for (int i = 0; i < numPrograms; ++i)
    {
        const auto bytes = program (i);
        Bytes message;
        DSI_Program::toEditBufferDump (message, bytes);
        DSI_Program decoded;
        ASSERT_TRUE (decoded.loadFromMessage (message.begin(), message.size()));
        ASSERT_EQ (decoded.data, bytes) << "program " << i;
    }
}

TEST (FactoryBankImage, ProgramsAreNamedCategorisedAndDistinct)
{
    std::set<int> categories;
    std::set<juce::String> names;
    std::set<std::vector<juce::uint8>> sounds;

    for (int i = 0; i < numPrograms; ++i)
    {
        const auto bytes = program (i);
        // Byte 377 is the category; since a byte is never negative and must be at most 25, only 26
        // values are possible, so the final count of 26 means every category appears at least
        // once.
        const int category = bytes[377];
        EXPECT_LE (category, 25) << i;
        categories.insert (category);

        // The whole 20-byte field 378..397 must be printable ASCII, though only its first 16 bytes
        // form the shown name, trimmed at the end and compared case-insensitively.
        for (int j = 378; j < 398; ++j)
            ASSERT_TRUE (bytes[j] >= 0x20 && bytes[j] < 0x7F) << "program " << i << " byte " << j;
        const auto shown = juce::String ((const char*) bytes.begin() + 378, 16).trimEnd();
        EXPECT_TRUE (shown.isNotEmpty()) << i;
        EXPECT_TRUE (names.insert (shown.toLowerCase()).second) << "name used twice: " << shown;

        for (int j = 1014; j < 1024; ++j)
            ASSERT_EQ (bytes[j], 0) << "program " << i << " byte " << j;

        // The sound is every byte except the category and the 20 name bytes, so two programs that
        // differ only in name or category count as duplicates.
        std::vector<juce::uint8> sound (bytes.begin(), bytes.begin() + 377);
        sound.insert (sound.end(), bytes.begin() + 398, bytes.end());
        EXPECT_TRUE (sounds.insert (sound).second) << shown << " sounds exactly like another program";
    }
    EXPECT_EQ (categories.size(), 26u);
}

// Checks the image against the model's parameter table; skipped while the table is
// not yet filled in this build.
TEST (FactoryBankImage, EveryParameterByteIsInsideItsRowsRange)
{
    vantortest::TestHome home;
    MidiCntrState model;
    // Rows 0..1013 are read from paramName, paramMin and paramMax, so the table must cover all of
    // them before the loop runs.
    if (model.paramMax.size() < 1014 || model.paramName.size() < 1014)
        GTEST_SKIP() << "the parameter table is not built yet";

    for (int i = 0; i < numPrograms; ++i)
    {
        const auto bytes = program (i);
        for (int row = 0; row < 1014; ++row)
        {
            // Category and name bytes are text, not parameters, and the previous test already
            // checks them.
            if (row >= 377 && row <= 397)
                continue;
            const int b = bytes[row];
            if (model.paramName[row].isEmpty())
                ASSERT_EQ (b, 0) << "program " << i << " blank row " << row;
            else
                ASSERT_TRUE (b >= model.paramMin[row] && b <= model.paramMax[row])
                    << "program " << i << " row " << row << " (" << model.paramName[row] << ") = " << b;
        }
    }
}
