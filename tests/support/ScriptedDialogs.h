#pragma once

#include "librarian/FileMan.h"

#include <utility>
#include <vector>

namespace vantortest
{
    // Stands in for the user at a FileMan's dialogs: records each dialog asked for and
    // each "replace it?" question, picks the file the test names and answers the
    // question as `replace` says.
    struct ScriptedDialogs
    {
        struct Request
        {
            int direction;
            int mode;
            juce::File initial;
        };

        explicit ScriptedDialogs (FileMan& fileMan)
        {
            fileMan.showDialog = [this] (int direction, int mode, const juce::File& initial, FileMan::Picked picked)
            {
                requests.push_back ({ direction, mode, initial });
                pending = std::move (picked);
            };
            fileMan.askToReplace = [this] (const juce::File& file, FileMan::Done answer)
            {
                asked.push_back (file);
                answer (replace);
            };
        }

        // The user confirms the open dialog with this file (an empty file: cancels it).
        // False when no dialog was open.
        bool pick (const juce::File& file)
        {
            auto picked = std::exchange (pending, nullptr);
            if (picked == nullptr)
                return false;
            picked (file);
            return true;
        }

        // The user keeps the name the open dialog proposes.
        bool pickProposed()   { return ! requests.empty() && pick (requests.back().initial); }

        int lastMode() const  { return requests.empty() ? -1 : requests.back().mode; }

        std::vector<Request> requests;
        std::vector<juce::File> asked;
        bool replace = false;
        FileMan::Picked pending;
    };
}
