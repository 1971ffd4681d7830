#include "ParDes.h"

std::unique_ptr<juce::LookAndFeel_V2> ParDes::menuLookAndFeel()
{
    auto look = std::make_unique<juce::LookAndFeel_V2>();
    look->setColour (juce::PopupMenu::backgroundColourId,            juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId,                  juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId,            juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId,       juce::Colour (0xffffffff));
    return look;
}

void ParDes::showMenuAsync (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                            std::function<void (int)> handler)
{
    // The menu's window is deleted before its completion callbacks reach ours, so the
    // look goes with this callback, after the handler has run (or, should the menu never
    // finish, when the framework discards the callback).
    // With no display (a headless run) the framework has nowhere to place the menu and
    // fails; the menu counts as dismissed instead.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        juce::MessageManager::callAsync ([handler = std::move (handler)]
        {
            if (handler != nullptr)
                handler (0);
        });
        return;
    }

    std::shared_ptr<juce::LookAndFeel_V2> look = menuLookAndFeel();
    menu.setLookAndFeel (look.get());

    menu.showMenuAsync (options, [look, handler = std::move (handler)] (int result)
    {
        if (handler != nullptr)
            handler (result);

        // Where the menu lay, our windows still show its picture until they are drawn
        // again, and a host built on JUCE's own hosting passes the display's exposure of
        // that area on to us only with the next input: draw them again now.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible())
                window->repaint();

        // The closing menu window may still reach its look while this call unwinds.
        juce::MessageManager::callAsync ([look] {});
    });
}
