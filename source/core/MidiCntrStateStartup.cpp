#include "MidiCntrState.h"

void MidiCntrState::init()
{
    globalParams.setSize (100, true);
    settings.setSize (400, true);

    buildParameterTable();

    static const char* const bankNames[] = { "User Bank 1", "User Bank 2", "User Bank 3", "User Bank 4",
                                             "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4" };
    for (auto* bankName : bankNames)
        banks.add (new Bank_Program (bankName, Bank_Program::Growth::fixedAt99));

    programBank = std::make_unique<Bank_Program> ("Program Bank");
    programBank->editBuffer.insertMultiple (0, 0, 1024);
}

void MidiCntrState::shutdown()
{
    banks.clear();
    programBank.reset();
    ports.reset();
}
