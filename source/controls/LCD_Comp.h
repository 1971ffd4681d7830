#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program display: a small LCD of 216 x 46 design units showing where the program
// lives (U1 P 1 .. F4 P 99), its name, its category, and sequencer and arpeggiator
// marks. A click on the location, the name line or the category field stores a zone
// code (1, 2, 3) and sends a change message.
class LCD_Comp : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum Zone { noZone = 0, locationZone = 1, nameZone = 2, categoryZone = 3 };

    LCD_Comp();
    ~LCD_Comp() override;

    void setProgramInfo (int bank, int program, int categoryNumber, const juce::String& name,
                         const juce::String& categoryText, const juce::String& sequencerText,
                         const juce::String& arpeggiatorText);
    void setLocation (int bank, int program);

    // "U1" for bank 0; banks 4..7 are the factory banks F1..F4.
    static juce::String bankTextFor (int bank);
    // "U1 P 1" for bank 0, program 0.
    static juce::String locationTextFor (int bank, int program);
    // The zone under a point in the display's whole pixels at a scale; noZone outside.
    static int zoneAt (int x, int y, float scale);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    float scale = 1.0f;
    juce::String nameText;
    juce::String locationText;
    juce::String categoryText;
    juce::String arpeggiatorText;
    juce::String sequencerText;
    int program = 0;
    int bank = 0;
    int categoryNumber = 0;
    int zoneCode = noZone;

private:
    juce::Image displayImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
