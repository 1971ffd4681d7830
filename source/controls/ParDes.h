#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "params/ValueText.h"

// The value texts (from the parameter rules) and the look of every pop-up menu. Stateless:
// every operation is static; the text rules touch no shared state and may be called from
// any thread.
class ParDes : public juce::Component,
               public ValueText
{
public:
    ParDes() = default;
    ~ParDes() override = default;

    // A new look for one pop-up menu: black background, white text, grey highlight.
    // A menu only holds a weak reference to it, so the caller keeps it alive while the
    // menu can be shown and deletes it after the menu has closed.
    static std::unique_ptr<juce::LookAndFeel_V2> menuLookAndFeel();

    // Shows a menu asynchronously with its own menuLookAndFeel, hands the chosen item
    // id (0 when dismissed) to the handler on the message thread, and releases the look
    // once the menu has gone.
    static void showMenuAsync (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                               std::function<void (int)> handler);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParDes)
};
