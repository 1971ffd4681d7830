/*
 * Draws three grey bars and, on each release after a press, sets code 128 before broadcasting so
 * listeners can read it.
 */
#include "AppSetBarBut.h"

AppSetBarBut::AppSetBarBut()
{
    setSize (36, 36);
}

AppSetBarBut::~AppSetBarBut() = default;

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    changeCode = 128;
    sendChangeMessage();
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff999999));
    g.fillRect (8, 8, 20, 3);
    g.fillRect (8, 14, 20, 3);
    g.fillRect (8, 20, 20, 3);
}
