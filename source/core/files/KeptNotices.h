#pragma once

#include <juce_core/juce_core.h>

// Notices about the stored files that no editor could show (a save that failed as an
// instance ended with no editor open, what the last instance of a process still held
// as the host quit), kept in a small text file in the settings folder for the next
// editor that opens, in this process or at the next start. One notice a line, UTF-8.
// Kept and taken under the shared-file lock, so instances in several processes neither
// lose nor double each other's; written safely, as every stored file.
// Message thread (an instance's end included), never the audio or MIDI input thread.
namespace KeptNotices
{
    // The file stays small: the newest notices are kept, older ones dropped beyond this.
    constexpr int maxNotices = 32;
    // A notice names at most a few files; one longer than this is cut.
    constexpr int maxNoticeChars = 1000;
    // Larger than the file can grow (every notice at its longest, in four-byte characters).
    constexpr juce::int64 maxFileBytes = 256 * 1024;

    // Adds the notices after those the file holds; one it holds already is not added
    // again. Nothing is written for no notices. False when they could not be kept (the
    // file could not be written, or something not ours lies at its path): the file is
    // then as it was.
    bool keep (const juce::File&, const juce::StringArray& notices);

    // The notices the file holds, oldest first, and the file is removed. Nothing when
    // there is no file, when what lies there is not ours to read, or when it could not
    // be removed (it would be told again at every opening).
    juce::StringArray take (const juce::File&);
}
