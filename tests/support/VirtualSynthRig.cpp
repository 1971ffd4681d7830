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
}
