#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct InstanceReport;

// The stress run of the test host: instances are created and destroyed round after
// round, two alive at once (the one of the round before and a new one). While both
// live, one thread runs audio blocks through them, a second automates their parameters
// and a third saves the older one's state and restores it into the newer; the message
// thread meanwhile keeps delivering messages (state calls lock it, as JUCE's hosting
// does). Every restored state must save back with the slots it was given, the project
// the first instance started with must reach the last one unchanged, audio must pass
// through, and every instance created must be destroyed. A round that stalls ends the
// run: a deadlock fails it instead of hanging it. With withEditor (it needs a display),
// each round also opens the newer instance's editor while the threads run and closes it.
bool runStress (InstanceReport& host, const juce::PluginDescription& description, int rounds, bool withEditor);
