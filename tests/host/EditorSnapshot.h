#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Opens the plug-in's editor in a window on the X display and writes what the display
// shows of it as a PNG. Returns false when no editor, window or image could be had.
bool writeEditorSnapshot (juce::AudioPluginInstance&, const juce::File& png);

// Opens the plug-in's editor in a window on the X display, then the librarian from the
// editor's settings-bar button and its LIBRARY page, as a user would, and closes them
// (after `beforeClosing`, when given). With `addCurrent`, after `beforeClosing` the
// current program goes into the library (ADD CURRENT, then OK under the name offered),
// which the page saves within moments. Returns false unless the LIBRARY page showed.
bool openLibraryPage (juce::AudioPluginInstance&, const std::function<void()>& beforeClosing = {}, bool addCurrent = false);

// Puts the editor on the desktop in a top-level window of the host's, at the screen's top
// left, as a host shows a plug-in's window. The window's X handle, or 0 after reporting
// the error when the editor got no window.
juce::pointer_sized_uint showInHostWindow (juce::AudioProcessorEditor&);
