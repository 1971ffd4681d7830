/*
 * Draws the program display over its embedded picture and turns clicks into zone codes.
 * setProgramInfo and setLocation store the texts and repaint; the location text is derived from
 * bank and program by locationTextFor. paint lays the texts out in 216 x 46 design units times
 * scale. mouseDown maps a press through zoneAt, stores the zone in zoneCode and broadcasts a
 * change, so listeners read zoneCode when the message arrives.
 */
#include "LCD_Comp.h"

#include "KitImages.h"

LCD_Comp::LCD_Comp()
{
    displayImage = KitImages::get (KitImage::programDisplay);
    setSize (216, 46);
}

LCD_Comp::~LCD_Comp() = default;

juce::String LCD_Comp::bankTextFor (int bankNumber)
{
    // Banks 0..3 give U1..U4 and banks 4..7 give F1..F4: bank 5 gives "F" + 2, and bank 2 gives
    // "U" + 3.
    return bankNumber > 3 ? "F" + juce::String (bankNumber - 3) : "U" + juce::String (bankNumber + 1);
}

juce::String LCD_Comp::locationTextFor (int bankNumber, int programNumber)
{
    // A location no bank holds shows nothing rather than a made-up name.
    if (bankNumber < 0 || bankNumber > 7 || programNumber < 0 || programNumber > 98)
        return {};

    return bankTextFor (bankNumber) + " P " + juce::String (programNumber + 1);
}

void LCD_Comp::setProgramInfo (int newBank, int newProgram, int newCategory, const juce::String& name,
                               const juce::String& category, const juce::String& sequencer,
                               const juce::String& arpeggiator)
{
    program = newProgram;
    bank = newBank;
    categoryNumber = newCategory;
    locationText = locationTextFor (bank, program);
    nameText = name;
    categoryText = category;
    sequencerText = sequencer;
    arpeggiatorText = arpeggiator;
    repaint();
}

void LCD_Comp::setLocation (int newBank, int newProgram)
{
    program = newProgram;
    bank = newBank;
    locationText = locationTextFor (bank, program);
    repaint();
}

int LCD_Comp::zoneAt (int x, int y, float s)
{
    const auto inside = [&] (float top, float bottom, float left, float right)
    {
        return top * s < (float) y && (float) y <= bottom * s
            && left * s < (float) x && (float) x <= right * s;
    };

    // The zones are checked in this order, so where the category and location fields overlap, the
    // category wins. At scale 1 the point (90, 10) lies in both and gives categoryZone. At scale 2
    // the point (100, 20) misses the category, since 100 is not past 152, and gives locationZone.
    if (inside (26, 37, 9, 178))   return nameZone;
    if (inside (5, 17, 76, 183))   return categoryZone;
    if (inside (4, 17, 9, 112))    return locationZone;
    return noZone;
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    const int zone = zoneAt (e.x, e.y, scale);

    // A click outside every zone keeps the previous zoneCode and sends nothing.
    if (zone == noZone)
        return;

    zoneCode = zone;
    sendChangeMessage();
}

void LCD_Comp::paint (juce::Graphics& g)
{
    const float s = scale;
    const auto r = [s] (float x, float y, float w, float h)
    {
        return juce::Rectangle<int> ((int) (x * s), (int) (y * s), (int) (w * s), (int) (h * s));
    };

    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (displayImage, 0, 0, (int) (216 * s), (int) (46 * s), 0, 0,
                 displayImage.getWidth(), displayImage.getHeight());

    const auto font = [s] (float height) { return juce::Font ("Arial", height * s, juce::Font::plain); };

    g.setColour (juce::Colour (0xffdddddd));
    g.setFont (font (14));
    g.drawText (locationText, r (9, 4, 104, 14), juce::Justification::left, true);
    g.setFont (font (16));
    g.drawText (nameText, r (9, 26, 170, 12), juce::Justification::left, true);
    g.setFont (font (12));
    g.drawText (categoryText, r (76, 5, 130, 13), juce::Justification::right, true);

    g.setColour (juce::Colour (0xffffc2a6));
    g.drawText (sequencerText, r (156, 26, 30, 12), juce::Justification::centred, true);
    g.setColour (juce::Colour (0xffff5e5e));
    g.drawText (arpeggiatorText, r (190, 26, 20, 12), juce::Justification::centred, true);
}
