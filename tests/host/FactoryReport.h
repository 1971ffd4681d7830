#pragma once

#include <juce_core/juce_core.h>

// Loads the bundle's shared object directly, as a VST3 host's scanner does, and prints
// the factory record and every class record. Returns false when the module cannot be
// loaded or has no factory.
bool reportRawFactory (const juce::File& bundle);
