#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/model/MidiCntrState.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

namespace vantortest
{
    // A model on a virtual device list of two inputs and two outputs: the virtual
    // Pro 2 ("Pro 2") and a second device ("Loop B") whose output goes nowhere.
    // The synth's ports are open, as saved ports are after start-up.
    struct SetupPageRig
    {
        SetupPageRig()
        {
            rig.backend->addInputDevice ("Loop B", "loop-b-in");
            rig.backend->addOutputDevice ("Loop B", "loop-b-out", [this] (const VirtualMidiBackend::Bytes&, double) { ++loopBMessages; });
            model = std::make_unique<MidiCntrState>();
            rig.connect (*model);
            settle();
        }

        ~SetupPageRig()
        {
            model.reset();
        }

        VirtualPro2& synth()    { return rig.synth; }

        // Lets every message in flight arrive and be handled.
        void settle()   { EXPECT_TRUE (rig.settle()); }

        // The identifier of the open port of a direction, empty when none is open.
        juce::String openIdentifier (bool input) const
        {
            const auto& ports = *model->ports;
            const int index = input ? ports.selectedInput.load() : ports.selectedOutput.load();
            const bool open = input ? ports.inputOpen.load() : ports.outputOpen.load();
            const auto& list = input ? ports.inputDevices : ports.outputDevices;
            return open && juce::isPositiveAndBelow (index, list.size()) ? list[index]->info.identifier : juce::String();
        }

        int identityRequestsReceived() const    { return count ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }); }
        int globalRequestsReceived() const      { return count ({ 0xF0, 0x01, 0x2C, 0x0E, 0xF7 }); }

        int count (const MidiBytes& message) const
        {
            int n = 0;
            for (const auto& m : rig.synth.receivedMessages())
                n += (m == message) ? 1 : 0;
            return n;
        }

        TestHome home;
        VirtualSynthRig rig;
        std::atomic<int> loopBMessages { 0 };
        std::unique_ptr<MidiCntrState> model;
    };
}
