#pragma once

#include <juce_core/juce_core.h>

// A library the librarian could not save to its file when its page closed, kept in the
// instance as it was for the next time the page opens (which saves it again): the
// programs, and what the library knew of its file, a file it must leave alone included.
// Plain data; the librarian alone knows what it means, and leaves with it the function
// that saves it when the instance ends first, which gives the notice to tell.
// A library that went to a file beside the default one is kept too, owing no save (no
// function): the next page, in this editor or the next, goes on in that file.
struct KeptLibrary
{
    juce::MemoryBlock programs;
    juce::uint64 savedFingerprint = 0, fileFingerprint = 0;
    juce::File besideFile;
    bool readInPart = false;
    bool fileKept = false;

    juce::String (*saveAtEnd) (const KeptLibrary&) = nullptr;
};
