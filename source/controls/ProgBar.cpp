/*
 * Draws a veil over its owner with a centred progress box: a grey track, a blue fill whose width
 * follows the program number, a label with the bank and program, and a cancel button. The box
 * position comes from placeBox, from the owner's size at construction and again on every resize.
 */
#include "ProgBar.h"

#include "KitImages.h"
#include "LCD_Comp.h"

ProgBar::ProgBar (int ownerWidth, int ownerHeight)
{
    // The box origin comes first, since every child is placed from it; a 1000 x 600 owner puts the
    // 400 x 40 box at (300, 280).
    placeBox (ownerWidth, ownerHeight);
    const int x = boxX;
    const int y = boxY;

    track = std::make_unique<juce::TextButton> (juce::String());
    track->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    track->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));
    track->setBounds (x, y, 384, 24);
    addAndMakeVisible (*track);

    fill = std::make_unique<juce::TextButton> (juce::String());
    fill->setConnectedEdges (juce::Button::ConnectedOnRight);
    fill->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    fill->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    // The fill starts empty; setProgress widens it.
    fill->setBounds (x, y, 0, 24);
    addAndMakeVisible (*fill);

    label = std::make_unique<juce::Label> ("-", "-");
    label->setFont (juce::Font ("Arial", 18.0f, juce::Font::bold));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (0xfffcf5f5));
    label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    label->setBounds (x, y + 40, 88, 24);
    addAndMakeVisible (*label);

    cancelButton = std::make_unique<QorBut> ("CANCEL", cancelCommandId);
    cancelButton->setup (x + 319, y + 40, 60, 24, KitImages::get (KitImage::button22));
    addAndMakeVisible (*cancelButton);

    setBounds (0, 0, ownerWidth, ownerHeight);
}

ProgBar::~ProgBar()
{
    // Detaches the children before the unique_ptr members delete them.
    removeAllChildren();
}

void ProgBar::placeBox (int ownerWidth, int ownerHeight)
{
    boxX = (ownerWidth - boxWidth) / 2;
    boxY = (ownerHeight - boxHeight) / 2;
}

void ProgBar::resized()
{
    // The veil follows its owner's size; the box stays centred in it.
    placeBox (getWidth(), getHeight());
    track->setTopLeftPosition (boxX, boxY);
    fill->setTopLeftPosition (boxX, boxY);
    label->setTopLeftPosition (boxX, boxY + 40);
    // moveTo keeps the button's design position in step with where it is shown.
    cancelButton->moveTo (boxX + 319, boxY + 40);
}

juce::String ProgBar::progressTextFor (int bank, int program)
{
    // The bank text comes from LCD_Comp, and the program is shown one-based.
    return LCD_Comp::bankTextFor (bank) + ":" + juce::String (program + 1);
}

void ProgBar::setProgress (int bank, int program)
{
    text = progressTextFor (bank, program);
    // The value is clamped to minimum..maximum, and the fill is 3.9 px per step: program 50 gives
    // a 195 px fill.
    value = juce::jlimit (minimum, maximum, program);
    label->setText (text, juce::dontSendNotification);
    fill->setSize ((int) (value * 3.9), 24);
}

void ProgBar::paint (juce::Graphics& g)
{
    // The whole veil is translucent black; dark rounded shapes then back the track and label, and
    // a black square backs the cancel button.
    g.fillAll (juce::Colour (0xaa000000));

    g.setColour (juce::Colour (0xff050606));
    g.fillRoundedRectangle (track->getBounds().toFloat(), 10.0f);
    g.fillRoundedRectangle (label->getBounds().toFloat(), 5.0f);

    g.setColour (juce::Colour (0xff000000));
    g.fillRect (cancelButton->getBounds());
}
