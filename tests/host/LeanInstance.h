#pragma once

#include "InstanceReport.h"

#include <functional>

// What one instance costs a host that only loads it: create it, run a few blocks,
// destroy it, with no editor unless asked. Prints the resident memory that the instance
// (and, with the editor, its window) added to the host process. With `openLibrary`, the
// editor opens on the X display and the librarian on its LIBRARY page before the end.
// `beforeClosing`, when given, runs once everything is open, before it is closed. With
// `programToAdd` (0..98) the instance selects that host program, and the librarian adds
// it to the library after `beforeClosing`.
bool runLeanInstance (InstanceReport& host, const juce::PluginDescription&, bool openEditor, bool openLibrary = false,
                      const std::function<void()>& beforeClosing = {}, int programToAdd = -1);
