#include "MidiCntrState.h"

void MidiCntrState::init()
{
    globalParams.setSize (100, true);
    settings.setSize (400, true);

    buildParameterTable();

    static const char* const bankNames[] = { "User Bank 1", "User Bank 2", "User Bank 3", "User Bank 4",
                                             "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4" };
    for (auto* bankName : bankNames)
        banks.add (new Bank_Program (bankName));

    programBank = std::make_unique<Bank_Program> ("Program Bank");
    programBank->editBuffer.insertMultiple (0, 0, 1024);

    outgoing.ensureSize (64);
    ports = std::make_unique<MIDI_PORTS_Control>();
}

void MidiCntrState::shutdown()
{
    // The ports go first: once the input has stopped, no MIDI callback can reach the
    // banks being torn down.
    ports.reset();
    banks.clear();
    programBank.reset();
}
