#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Opens the plug-in's editor in a window on the X display and writes what the display
// shows of it as a PNG. Returns false when no editor, window or image could be had.
bool writeEditorSnapshot (juce::AudioPluginInstance&, const juce::File& png);

// Opens the plug-in's editor in a window on the X display, then the librarian from the
// editor's settings-bar button and its LIBRARY page, as a user would, and closes them
// (after `beforeClosing`, when given). Returns false unless the LIBRARY page showed.
bool openLibraryPage (juce::AudioPluginInstance&, const std::function<void()>& beforeClosing = {});
