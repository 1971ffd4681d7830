// The ports file ("did2vantorports.dat") as start-up reads it: the input is the file,
// in a settings folder of its own; a model is built on it (which reopens the ports it
// names among the virtual devices) and shut down. "ports_format" drives the format's
// parser and writer alone.
#include "FuzzSupport.h"

#include "core/model/MidiCntrState.h"
#include "core/files/PortSettings.h"

static int runInput (const std::uint8_t* data, size_t size)
{
    const auto file = MidiCntrState::getPortsFile();
    vantorfuzz::settingsFolderHoldingOnly (file, data, size);

    {
        MidiCntrState model;
        vantorfuzz::check (model.portSettings.size() == PortSettings::numStrings, "four port strings");
        // Any number the file holds is a mode (every value but 0 sends 256-byte slices).
        const int mode = model.ports->sysexChunkMode.load();
        vantorfuzz::check (model.portSettings[3] == juce::String (mode), "string 3 holds the chunk mode");
        model.savePorts();

        // What was saved reads back as the same strings. The format has no escapes: a
        // name holding one of the end bytes (only a damaged file gives one) moves the
        // fields of the next read, and an empty name reads as missing.
        const auto endBytes = juce::String::fromUTF8 ("\x0f\x10\x11\x12");
        bool plain = true;
        for (const auto& name : model.portSettings)
            plain = plain && name.isNotEmpty() && ! name.containsAnyOf (endBytes);

        if (plain)
        {
            const auto saved = MidiCntrState::loadFileData (file);
            const auto again = PortSettings::parse (saved, PortSettings::initialStrings());
            vantorfuzz::check (again.strings == model.portSettings, "saved port strings read back unchanged");
        }
    }
    return 0;
}

static int runFormat (const std::uint8_t* data, size_t size)
{
    const juce::MemoryBlock block (data, size);
    const auto fields = PortSettings::parse (block, PortSettings::initialStrings());
    vantorfuzz::check (fields.strings.size() == PortSettings::numStrings, "four port strings");

    // Names without the format's end bytes are written and read back unchanged.
    const auto endBytes = juce::String::fromUTF8 ("\x0f\x10\x11\x12");
    for (const auto& name : fields.strings)
        if (name.isEmpty() || name.containsAnyOf (endBytes))
            return 0;

    const auto again = PortSettings::parse (PortSettings::build (fields.strings), PortSettings::initialStrings());
    vantorfuzz::check (again.strings == fields.strings, "written port strings read back unchanged");
    return 0;
}

static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    seeds.add (PortSettings::build (PortSettings::initialStrings()));
    seeds.add (PortSettings::build ({ "Pro 2", "Pro 2", "NONE", "1" }));
    seeds.add (PortSettings::build ({ "Midi Through Port-0", "Pro 2", "NONE", "0" }));
    seeds.add (PortSettings::build ({ juce::String::fromUTF8 ("Fuzz \xc3\xa9 Port"), "Fuzz Port", "Third", "7" }));
    // An older file's Latin-1 name, and a file cut short.
    const Bytes latin1 { 'P', 'r', 0xE9, ' ', '2', 0x0F, 'P', 'r', 'o', ' ', '2', 0x10, 0x11, '1', 0x12 };
    seeds.add (latin1);
    seeds.add (latin1.data(), 8);
}

static const vantorfuzz::Registration registration ("ports_file", runInput, writeSeeds);
static const vantorfuzz::Registration formatRegistration ("ports_format", runFormat, writeSeeds);
