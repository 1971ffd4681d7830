#include "ParDes.h"

juce::String ParDes::valueText (int, int)
{
    return {};
}

juce::LookAndFeel_V2* ParDes::menuLookAndFeel()
{
    auto* look = new juce::LookAndFeel_V2();
    look->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    return look;
}
