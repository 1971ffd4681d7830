// The voice editor pages against the virtual synth: a knob on a page goes out as the
// parameter's NRPN, the synth's knobs and program buttons come back onto the page.
#include <gtest/gtest.h>

#include "controls/LCD_Comp.h"
#include "controls/QorCont.h"
#include "controls/QorResor.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "pages/EditorPanel.h"
#include "pages/GroupClass.h"
#include "support/MessagePump.h"
#include "support/SentToSynth.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using namespace vantortest;

namespace
{
    struct PagesWithSynth : ::testing::Test
    {
        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor p;
        std::unique_ptr<EditorPanel> panel;

        void SetUp() override
        {
            rig.synth.setNrpnMap ([this] (int n)
            {
                const int param = p.model.parameterOfNrpn[n];
                return (param == 0 && n != 0) ? -1 : param;
            });
            ASSERT_TRUE (rig.connect (p.model));
            p.model.screenArea = { 0, 0, 2560, 1400 };
            QorResor::of (p.model).loadEditorImages();
            panel = std::make_unique<EditorPanel> (&p);
            panel->refreshLcd();
            p.model.takeStateCodes();
        }

        // What the main window's dispatch does with the codes the pages read.
        void deliverStateCodes()
        {
            for (auto code : p.model.takeStateCodes())
            {
                const auto word = (juce::uint32) code;
                if ((word >> 24) == 0x10)
                    panel->showParameterValue ((int) ((word >> 8) & 0x7FF), (int) (word & 0xFF));
                else if ((word >> 24) == 0x11)
                    panel->refreshLcd();
            }
        }

        float hostValue (int param)
        {
            return p.getParameter (p.model.paramHostIndex[param]);
        }
    };

    std::string nrpnBytes (int nrpn, int value)
    {
        return hex (std::vector<MidiBytes> { { 0xB0, 0x63, (std::uint8_t) (nrpn >> 7) }, { 0xB0, 0x62, (std::uint8_t) (nrpn & 127) },
                      { 0xB0, 0x06, (std::uint8_t) (value >> 7) }, { 0xB0, 0x26, (std::uint8_t) (value & 127) } });
    }
}

TEST_F (PagesWithSynth, AKnobOnTheOscillatorsPageSendsItsNrpnAndTheSynthTakesIt)
{
    panel->showPage (2);
    auto* level = panel->controlFor (9);   // oscillator 2's level, on the oscillators section
    ASSERT_NE (level, nullptr);
    ASSERT_TRUE (panel->sections[1]->isParentOf (level));
    const int start = level->value;
    ASSERT_LT (start, 100);

    const auto sent = sentToSynth (rig.synth, [&]
    {
        press (*level, 30, 30);
        drag (*level, 50, 30);
        release (*level, 50, 30);
    });
    EXPECT_EQ (sent, nrpnBytes (p.model.nrpnOfParameter[9], start + 20));
    EXPECT_EQ (rig.synth.editBuffer()[9], start + 20);

    // The control follows only when the model's echo comes back.
    EXPECT_EQ (level->value, start);
    deliverStateCodes();
    EXPECT_EQ (level->value, start + 20);
}

TEST_F (PagesWithSynth, TheSynthsKnobMovesTheControlAndTheHostValue)
{
    const int param = 91;   // filter 1 cutoff, 0..164
    rig.synth.moveKnob (p.model.nrpnOfParameter[param], 150);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    ASSERT_TRUE (pumpUntil ([&] { return p.model.editBufferByte (param) == 150; }));

    deliverStateCodes();
    EXPECT_EQ (panel->controlFor (param)->value, 150);
    EXPECT_FLOAT_EQ (hostValue (param), 150.0f / 164.0f);
}

TEST_F (PagesWithSynth, AProgramSelectedOnTheSynthRefreshesEveryControl)
{
    rig.synth.selectOnPanel (2, 10);
    ASSERT_TRUE (rig.synth.waitUntilIdle());
    ASSERT_TRUE (pumpUntil ([&] { return p.model.currentBank == 2 && p.model.currentProgram == 10; }));
    deliverStateCodes();

    // The model's copy of the synth's bank 3 becomes the edit buffer.
    const auto& bank = p.model.banks[2]->slots;
    int checked = 0;
    for (auto* s : panel->sections)
        for (auto* c : s->controls)
            if (c->parameterIndex < 512)
            {
                EXPECT_EQ (c->value, juce::jlimit (c->minimum, c->maximum, (int) bank[10 * 1024 + c->parameterIndex]))
                    << c->parameterIndex;
                ++checked;
            }
    EXPECT_EQ (checked, 278);
    EXPECT_EQ (panel->programDisplay->locationText, "U3 P 11");
}

// The envelope amounts of the two filters, as those of envelopes 4 and 5 beside them: a
// signed amount around 127 over 0..254. A program's positive amount reads as the host
// reads it, the wheel raises it, and a drag takes it below the middle and back to the
// program's value; the synth and the host get each value the knob shows.
TEST_F (PagesWithSynth, EnvelopeAmountsSpanTheirSignedRangeOnThePage)
{
    for (const int param : { 179, 180, 182, 183 })
    {
        SCOPED_TRACE (param);
        auto* knob = panel->controlFor (param);
        ASSERT_NE (knob, nullptr);
        const int nrpn = p.model.nrpnOfParameter[param];
        const int hostIndex = p.model.paramHostIndex[param];

        // The synth, the knob with its text, and the host all at v.
        const auto expectEverywhere = [&] (int v)
        {
            ASSERT_TRUE (rig.synth.waitUntilIdle());
            ASSERT_TRUE (pumpUntil ([&] { return p.model.editBufferByte (param) == v; }));
            deliverStateCodes();
            EXPECT_EQ (rig.synth.editBuffer()[(size_t) param], v);
            EXPECT_EQ (knob->value, v);
            EXPECT_EQ (knob->getValueText(), p.getParameterText (hostIndex));
            EXPECT_FLOAT_EQ (hostValue (param), (float) v / 254.0f);
        };

        rig.synth.moveKnob (nrpn, 193);
        expectEverywhere (193);

        EXPECT_EQ (sentToSynth (rig.synth, [&] { wheel (*knob, 1.0f); }), nrpnBytes (nrpn, 194));
        expectEverywhere (194);

        // Below the middle, and back up to where the program had it.
        press (*knob, 30, 30);
        drag (*knob, 30, 130);
        expectEverywhere (94);
        drag (*knob, 30, 31);
        release (*knob, 30, 31);
        expectEverywhere (193);
    }
}
