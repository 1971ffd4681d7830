/*
 * Builds the bar's buttons from two tables: tabs in a lower row 22 pixels above the bar's bottom,
 * and tools in an upper row at y 3. Each button is added hidden and then made visible by style.
 * The indexes of the FILE, EDIT and SEND tools are found by caption for their accessors. The
 * channel label sits just right of the tools. Mouse presses only record a point, while each drag
 * records a point and broadcasts dragCode.
 */
#include "AppBar.h"

#include "controls/KitImages.h"
#include "controls/QorBut.h"
#include "controls/QorLabel.h"
#include "controls/WinMovCan.h"

namespace
{
    struct ButtonSpec { const char* caption; int commandId; };

    // Lower row; a tab's command id is the page it shows.
    constexpr ButtonSpec tabSpecs[] =
    {
        { "OSCILLATORS", 2 }, { "FILTERS", 6 }, { "DELAY / LFO", 9 }, { "MODULATION", 10 }, { "SEQUENCER", 11 }, { "SLIDERS", 1 }
    };

    // Upper row; the main component carries out these commands.
    constexpr ButtonSpec toolSpecs[] =
    {
        { "BANKS", 99 }, { "FILE", 75 }, { "EDIT", 73 }, { "MIDI", 77 }, { "HOST", 729 }, { "SEND", 701 }, { "RECV", 71 }, { "WRITE", 969 }
    };

    // Buttons sit edge to edge from this x.
    constexpr int rowLeft = 30;
    constexpr int tabWidth = 79, toolWidth = 46, buttonHeight = 16;

    void style (QorBut& b, int x, int y, int w, const juce::Image& skin)
    {
        b.setup (x, y, w, buttonHeight, skin);
        b.textColour = juce::Colour (0xff000000);
        b.pressedTextColour = juce::Colour (0xffffffff);
        b.fontHeight = 11.0f;
        b.setVisible (true);
    }
}

AppBar::AppBar (int barHeight, MidiCntrState* m)
    : model (m)
{
    const auto skin = KitImages::get (KitImage::button16);

    for (const auto& spec : tabSpecs)
        addChildComponent (tabs.add (new QorBut (spec.caption, spec.commandId)));

    // Tab i goes at x 30 + 79 i; the last tab, i = 5, starts at 425.
    for (int i = 0; i < tabs.size(); ++i)
        style (*tabs[i], rowLeft + tabWidth * i, barHeight - 22, tabWidth, skin);

    for (const auto& spec : toolSpecs)
    {
        const juce::String caption (spec.caption);

        // The indexes are found by caption, so reordering toolSpecs keeps the accessors right.
        if (caption == "FILE")  fileToolIndex = tools.size();
        if (caption == "EDIT")  editToolIndex = tools.size();
        if (caption == "SEND")  sendToolIndex = tools.size();

        addChildComponent (tools.add (new QorBut (caption, spec.commandId)));
    }

    for (int i = 0; i < tools.size(); ++i)
        style (*tools[i], rowLeft + toolWidth * i, 3, toolWidth, skin);

    // With eight tools this is 30 + 46 * 8 = 398, and the label starts at 406.
    toolsRight = rowLeft + toolWidth * tools.size();

    channelLabel = std::make_unique<QorLabel>();
    channelLabel->fontName = "Arial";
    channelLabel->textHeight = 12.0f;
    channelLabel->fontStyle = juce::Font::plain;
    channelLabel->textColour = juce::Colour (0xffffffff);
    channelLabel->backgroundColour = juce::Colour (0xff000000);
    channelLabel->borderColour = juce::Colour (0xff9f9f9f);
    channelLabel->frame = 2;
    channelLabel->justification = juce::Justification::centred;
    channelLabel->setOpaque (true);
    channelLabel->setBounds (toolsRight + 8, 3, 70, 16);
    addAndMakeVisible (*channelLabel);

    windowStrip = std::make_unique<WinMovCan> (true, true);
    // The window strip is added hidden; resized places it at the bar's top-left.
    addChildComponent (*windowStrip);

    setSize (1024, barHeight);
}

AppBar::~AppBar()
{
    tools.clear();
    tabs.clear();
    removeAllChildren();
}

void AppBar::mouseDown (const juce::MouseEvent& e)
{
    // A press only records the point and sends nothing.
    pressPoint = e.getPosition();
}

void AppBar::mouseDrag (const juce::MouseEvent& e)
{
    dragPoint = e.getPosition();
    // Every drag event broadcasts, each time with changeCode set to dragCode.
    changeCode = dragCode;
    sendChangeMessage();
}

void AppBar::resized()
{
    windowStrip->setBounds (2, 1, 54, 22);
}
