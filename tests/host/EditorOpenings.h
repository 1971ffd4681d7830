#pragma once

#include "InstanceReport.h"

// How long a user waits for the plug-in's window: from the host's request for the
// editor to the first whole frame of it on the X server (every pixel of the plug-in's
// own window drawn at least once while the window is viewable), the first time in this
// process and again on each reopening. The host shows a window of its own first and
// runs a few blocks, as a host does before a user opens a plug-in.
//
// Prints editor.frameMs[i] (i = 0 is the first opening), editor.processorMs[i] (the
// processor time the host process, the plug-in included, spent meanwhile) and
// editor.size; false when an editor could not be opened or its frame did not come.
bool runEditorOpenings (InstanceReport& host, const juce::PluginDescription&, int openings);
