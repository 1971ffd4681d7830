// The preset bank page copies a synth bank into the presets while the synth's program
// dumps write that bank on the MIDI input thread: each program is copied whole, under
// the model's lock. Run under ThreadSanitizer as well (vantor_tsan_tests), where an
// unguarded copy shows as a data race.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/Plugin_Bank.h"
#include "support/Pro2Packing.h"
#include "support/TestHome.h"

namespace pro2 = vantortest::pro2;

namespace
{
    pro2::Program filled (std::uint8_t value)
    {
        pro2::Program p {};
        p.fill (value);
        return p;
    }

    juce::MidiMessage programDump (int bank, int program, const pro2::Program& p)
    {
        std::vector<std::uint8_t> m { 0xF0, 0x01, 0x2C, 0x02, (std::uint8_t) bank, (std::uint8_t) program };
        const auto packed = pro2::pack (p);
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (0xF7);
        return juce::MidiMessage (m.data(), (int) m.size());
    }
}

TEST (LibrarianThreads, LoadFromASynthBankWhileTheSynthSendsIt)
{
    vantortest::TestHome home;
    VantorAudioProcessor processor;
    auto& model = processor.model;
    model.thruInToHost = false;
    Plugin_Bank page (&processor);

    constexpr int bank = 1;
    const pro2::Program programs[] = { filled (0x11), filled (0x22) };
    std::vector<juce::MidiMessage> dumps;
    for (int slot = 0; slot < 99; ++slot)
        for (const auto& p : programs)
            dumps.push_back (programDump (bank, slot, p));

    // Every slot starts as one of the two programs.
    for (int slot = 0; slot < 99; ++slot)
        model.handleIncomingMidiMessage (nullptr, dumps[(size_t) slot * 2]);

    std::atomic<bool> done { false };
    std::atomic<int> received { 0 };
    std::thread midiInput ([&]
    {
        for (size_t i = 0; ! done; ++i)
        {
            model.handleIncomingMidiMessage (nullptr, dumps[i % dumps.size()]);
            ++received;
        }
    });

    int torn = 0;
    // At least 50 copies, and on until the synth has sent the bank twice over.
    for (int round = 0; (round < 50 || received < 2 * (int) dumps.size()) && round < 100000; ++round)
    {
        page.loadFromSynthBank (bank);

        for (int slot = 0; slot < 99; ++slot)
        {
            ProgramData copy;
            ProgramBankAccess::copySlot (model, slot, copy.data());
            const bool whole = std::equal (copy.begin(), copy.end(), programs[0].begin())
                            || std::equal (copy.begin(), copy.end(), programs[1].begin());
            torn += whole ? 0 : 1;
        }
    }

    done = true;
    midiInput.join();
    EXPECT_EQ (torn, 0);
}
