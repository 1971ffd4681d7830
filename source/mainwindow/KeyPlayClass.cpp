#include "KeyPlayClass.h"

KeyPlayClass::KeyPlayClass (MidiCntrState* m, int identifier)
    : model (m), id (identifier)
{
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    stopTimer();
}

void KeyPlayClass::addListener (KeyPlayListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

template <typename Call>
void KeyPlayClass::tellListeners (const juce::MouseEvent& e, Call&& call)
{
    juce::Array<KeyPlayListener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    const int x = e.x + getX(), y = e.y + getY();

    for (int i = copy.size(); --i >= 0;)
        call (*copy.getUnchecked (i), x, y);
}

void KeyPlayClass::mouseDown (const juce::MouseEvent& e)
{
    tellListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDown (x, y); });
}

void KeyPlayClass::mouseDrag (const juce::MouseEvent& e)
{
    tellListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDrag (x, y); });
}

void KeyPlayClass::mouseUp (const juce::MouseEvent& e)
{
    tellListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseUp (x, y); });
}

void KeyPlayClass::timerCallback()
{
    stopTimer();
    statusText.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (statusText, 0, 0, 400, getHeight(), juce::Justification::centredLeft, true);
}
