#pragma once

#include <juce_core/juce_core.h>

#include <iostream>

// The test host's output: one "key: value" line per fact, so a test or a person can
// grep for exactly the line it cares about. Texts are quoted with C-style escapes so
// empty values and trailing blanks stay visible.
namespace hostreport
{
    inline juce::String quoted (const juce::String& text)
    {
        juce::String out ("\"");
        for (auto c : text)
        {
            if (c == '"' || c == '\\')       out << '\\' << juce::String::charToString (c);
            else if (c == '\n')              out << "\\n";
            else if (c < 0x20)               out << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2);
            else                             out << juce::String::charToString (c);
        }
        return out + "\"";
    }

    inline const char* yesNo (bool b)   { return b ? "yes" : "no"; }

    inline void line (const juce::String& key, const juce::String& value)
    {
        std::cout << key << ": " << value << '\n';
    }

    inline void text (const juce::String& key, const juce::String& value)   { line (key, quoted (value)); }
    inline void flag (const juce::String& key, bool value)                  { line (key, yesNo (value)); }
    inline void number (const juce::String& key, juce::int64 value)         { line (key, juce::String (value)); }

    // A failure the host could not get past; the caller exits non-zero after it.
    inline void error (const juce::String& what)
    {
        std::cout << "error: " << quoted (what) << std::endl;
    }
}
