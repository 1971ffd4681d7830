/*
 * Gives tests one virtual MIDI backend, installed for the whole process, with a virtual Pro 2
 * built on it; the destructor uninstalls it. connect opens the synth's ports on a model by name.
 * settle alternates waiting for quiet wires with dispatching pending message-thread work, until a
 * round adds no traffic.
 */
#include "VirtualSynthRig.h"

#include "core/model/MidiCntrState.h"

namespace vantortest
{
    namespace
    {
        std::shared_ptr<VirtualMidiBackend> installFresh()
        {
            auto b = std::make_shared<VirtualMidiBackend>();
            MidiBackend::install (b);
            return b;
        }
    }

    VirtualSynthRig::VirtualSynthRig() : backend (installFresh()), synth (*backend) {}

    VirtualSynthRig::~VirtualSynthRig()
    {
        MidiBackend::install (nullptr);
    }

    bool VirtualSynthRig::connect (MidiCntrState& model)
    {
        model.openDeviceByName (true, synth.portName());
        model.openDeviceByName (false, synth.portName());
        return model.ports != nullptr && model.ports->inputOpen.load() && model.ports->outputOpen.load();
    }

    bool VirtualSynthRig::settle (int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
        const auto left = [end] { return juce::jmax (0, static_cast<int> (end - juce::Time::getMillisecondCounter())); };

        for (;;)
        {
            // Idle covers every open output of the backend, not only the synth's.
            if (! synth.waitUntilIdle (left()))
                return false;
            const auto before = synth.trafficCount();
            dispatchPendingMessages();
            if (! synth.waitUntilIdle (left()))
                return false;
            // An unchanged count means dispatching put nothing new on either wire, so the exchange
            // has finished; otherwise another round runs, still within the single deadline set at
            // the start.
            if (synth.trafficCount() == before)
                return true;
        }
    }
}
