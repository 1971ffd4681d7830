// A new instance reopens the ports of the ports file by exact name, as the user left
// them, through whatever MIDI backend is installed.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/model/MidiCntrState.h"
#include "core/files/PortSettings.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualMidiBackend.h"

namespace
{
    struct SavedPortsFixture : ::testing::Test
    {
        vantortest::TestHome home;
        // Passed to MidiBackend::install, so each model the tests construct opens ports through
        // these virtual devices.
        std::shared_ptr<vantortest::VirtualMidiBackend> backend = std::make_shared<vantortest::VirtualMidiBackend>();

        SavedPortsFixture()
        {
            // Two inputs and two outputs share a name but carry distinct identifiers, so a test
            // can tell which of the equals was opened; "AB" supplies a short name.
            backend->addInputDevice ("AB", "in-ab");
            backend->addInputDevice ("Pro 2 In", "in-first");
            backend->addInputDevice ("Pro 2 In", "in-second");
            backend->addOutputDevice ("AB", "out-ab", nullptr);
            backend->addOutputDevice ("Pro 2 Out", "out-first", nullptr);
            backend->addOutputDevice ("Pro 2 Out", "out-second", nullptr);
            MidiBackend::install (backend);
        }

        // Uninstalls the virtual backend so it does not outlive the fixture.
        ~SavedPortsFixture() override { MidiBackend::install (nullptr); }

        void savePorts (const juce::String& input, const juce::String& output)
        {
            // Writes the ports file that the next MidiCntrState reads at construction; the fields
            // after input and output are fixed.
            ASSERT_TRUE (MidiCntrState::writeFileData (PortSettings::build ({ input, output, "NONE", "0" }),
                                                       MidiCntrState::getPortsFile()));
        }

        static juce::String openIdentifier (const MidiCntrState& model, bool input)
        {
            const auto& ports = *model.ports;
            const int index = input ? ports.selectedInput.load() : ports.selectedOutput.load();
            const bool open = input ? ports.inputOpen.load() : ports.outputOpen.load();
            const auto& list = input ? ports.inputDevices : ports.outputDevices;
            // Empty unless the selected port is open and its index lies within the device list, so
            // a closed or unmatched port reads as empty.
            return open && juce::isPositiveAndBelow (index, list.size()) ? list[index]->info.identifier : juce::String();
        }
    };
}

TEST_F (SavedPortsFixture, ReopensTheFirstDeviceBearingExactlyTheSavedName)
{
    struct Case { const char* input; const char* output; const char* inputId; const char* outputId; };
    const Case cases[] = {
        { "Pro 2 In", "Pro 2 Out", "in-first", "out-first" },   // first of two equal names
        { "pro 2 in", "Pro 2 out", "",         ""          },   // case counts
        { "AB",       "AB",        "",         ""          },   // too short to be trusted
        { "NONE",     "Pro 2 Out", "",         "out-first" },
        { "Pro 2 I",  "Pro 2 Out2", "",        ""          },   // no prefix matching
    };

    for (const auto& c : cases)
    {
        // Each case rewrites the file and builds a fresh model, so no state carries from one case
        // to the next.
        savePorts (c.input, c.output);
        MidiCntrState model;
        EXPECT_EQ (openIdentifier (model, true), c.inputId) << c.input;
        EXPECT_EQ (openIdentifier (model, false), c.outputId) << c.output;
        // The names stay as saved even when no device was opened for them.
        EXPECT_EQ (model.portSettings[0], c.input);
        EXPECT_EQ (model.portSettings[1], c.output);
    }
}

TEST_F (SavedPortsFixture, DestructionClosesTheInputWhileTheSynthKeepsSending)
{
    // The returned source lets the test emit messages into this input.
    auto source = backend->addInputDevice ("Busy Synth", "in-busy");
    savePorts ("Busy Synth", "Pro 2 Out");

    auto model = std::make_unique<MidiCntrState>();
    ASSERT_EQ (openIdentifier (*model, true), "in-busy");

    std::atomic<bool> stop { false };
    std::atomic<int> rounds { 0 };
    // Sends one NRPN sequence per round: controllers 99 and 98 select the parameter, and 6 and 38
    // carry the data entry.
    std::thread synth ([&] {
        while (! stop)
        {
            source->emit (juce::MidiMessage::controllerEvent (1, 99, 3));
            source->emit (juce::MidiMessage::controllerEvent (1, 98, 5));
            source->emit (juce::MidiMessage::controllerEvent (1, 6, 1));
            source->emit (juce::MidiMessage::controllerEvent (1, 38, 2));
            ++rounds;
        }
    });
    // The model goes while its input is busy, not before the synth got going.
    EXPECT_TRUE (vantortest::pumpUntil ([&] { return rounds.load() >= 100; }));
    // Destroys the model while messages keep arriving on its open input.
    model.reset();
    // The backend sees no input left open once destruction returns.
    EXPECT_EQ (backend->openInputPorts(), 0);
    // Stopped only after the check, so input keeps flowing through the whole destruction.
    stop = true;
    synth.join();
}
