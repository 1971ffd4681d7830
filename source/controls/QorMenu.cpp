#include "QorMenu.h"

#include "ParDes.h"

void QorMenu::showAsync (juce::PopupMenu menu, juce::Component* target, std::function<void (int)> handler)
{
    std::shared_ptr<juce::LookAndFeel> look (ParDes::menuLookAndFeel());
    menu.setLookAndFeel (look.get());

    auto options = juce::PopupMenu::Options();

    if (target != nullptr)
        options = options.withTargetComponent (target);

    menu.showMenuAsync (options, [look, handler = std::move (handler)] (int result)
    {
        if (handler)
            handler (result);

        // The closing menu window may still reach its look while this call unwinds.
        juce::MessageManager::callAsync ([look] {});
    });
}
