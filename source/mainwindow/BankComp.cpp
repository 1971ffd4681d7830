/*
 * Builds the bank page: eight bank buttons, FILE, MIDI and PRESETS buttons, category buttons, an
 * LED toggle and a QorGrid over the model. The bank, FILE, MIDI, PRESETS and category buttons and
 * the LED report here; category buttons switch the grid's mode directly, while the rest are passed
 * on by storing a result code and the sender and sending a change message that listeners answer by
 * reading resultCode and lastSender. arrange places everything at fixed design positions and gives
 * the grid a whole number of rows for a height.
 */
#include "BankComp.h"

#include "controls/KitImages.h"
#include "controls/ParDes.h"

namespace
{
    constexpr int buttonWidth = 70, buttonHeight = 18;
    constexpr juce::uint32 backdrop = 0xff141414;

    // Design positions (px in the view at zoom 1).
    constexpr int bankButtonX = 102, bankButtonTop = 50, buttonPitch = 36;
    constexpr int categoryX = 582, categoryPitchX = 78, categoryColumns = 4;
    constexpr int gridX = 202, gridY = 50, gridWidth = 350;
    constexpr int okX = 816;

    const char* const bankButtonTexts[BankComp::numBanks] =
    {
        "BANK U1", "BANK U2", "BANK U3", "BANK U4", "BANK F1", "BANK F2", "BANK F3", "BANK F4"
    };
}

BankComp::BankComp (MidiCntrState* m)
    : model (m)
{
    panelImage = KitImages::get (KitImage::bankPanel);

    for (int i = 0; i < numBanks; ++i)
    {
        bankButtons[(size_t) i] = std::make_unique<QorBut> (bankButtonTexts[i], 0);
        bankButtons[(size_t) i]->addListener (this);
    }

    fileButton = std::make_unique<QorBut> ("FILE", 0);
    midiButton = std::make_unique<QorBut> ("MIDI", 0);
    presetsButton = std::make_unique<QorBut> ("PRESETS", 6);
    okButton = std::make_unique<QorBut> ("OK", 0);
    for (auto* b : { fileButton.get(), midiButton.get(), presetsButton.get() })
        b->addListener (this);

    led = std::make_unique<SwitchLED>();
    led->label = "Use Loaded Data";
    led->setBounds (54, 21, 100, 15);
    led->addChangeListener (this);
    addAndMakeVisible (*led);

    grid = std::make_unique<QorGrid> (model);
    grid->addChangeListener (this);
    // The grid is configured before its first mode is set.
    configureGrid (*grid);
    grid->setMode (0, 0);
    addAndMakeVisible (*grid);

    for (auto& b : bankButtons)
        styleButton (*b, 0, 0);
    for (auto* b : { fileButton.get(), midiButton.get(), presetsButton.get(), okButton.get() })
        styleButton (*b, 0, 0);

    for (int i = 0; i < numCategoryButtons; ++i)
    {
        // Button 0 reads "-----"; buttons 1 to shownCategories - 1 get category names; the rest
        // stay empty and hidden.
        const auto text = i == 0 ? juce::String ("-----")
                                 : i < shownCategories ? ParDes::categoryName (i) : juce::String();
        auto& b = categoryButtons[(size_t) i];
        b = std::make_unique<QorBut> (text, 0);
        b->addListener (this);
        styleButton (*b, 0, 0);
        b->setVisible (i < shownCategories);
    }

    // Runs with the current height, which stays zero until the owner sizes the component.
    arrange (getHeight());
}

BankComp::~BankComp() = default;

void BankComp::configureGrid (QorGrid& g)
{
    g.setColumns ({ 50, 140, 100, 0 });
    // A right click walks only the location and name columns; from the category on it
    // asks for the category menu.
    g.columnCount = 2;
    // The grid holds 99 rows.
    g.rowCount = 99;
    g.rowHeight = rowHeight;
    g.fontHeight = 14;
    g.scrollBarWidth = 32;
    g.normalFill = 0x00000000;
    g.selectedFill = 0x22038fbe;
    g.normalLocationColour = g.normalNameColour = 0xffd6d6d6;
    g.normalCategoryColour = 0xff35c5f4;
    g.selectedLocationColour = g.selectedNameColour = 0xffffffff;
    g.selectedCategoryColour = 0xff76d8f8;
}

void BankComp::styleButton (QorBut& b, int x, int y)
{
    b.setup (x, y, buttonWidth, buttonHeight, KitImages::get (KitImage::button18));
}

int BankComp::arrange (int height)
{
    // A negative row count becomes 0, so the grid never gets a negative height.
    const int rows = juce::jmax (0, gridRowsFor (height));

    for (int i = 0; i < numBanks; ++i)
        bankButtons[(size_t) i]->moveTo (bankButtonX, bankButtonTop + buttonPitch * i);

    fileButton->moveTo (202, 20);
    midiButton->moveTo (280, 20);
    presetsButton->moveTo (358, 20);
    led->setTopLeftPosition (446, 26);

    for (int i = 0; i < numCategoryButtons; ++i)
        categoryButtons[(size_t) i]->moveTo (categoryX + categoryPitchX * (i % categoryColumns),
                                             bankButtonTop + buttonPitch * (i / categoryColumns));

    // The grid starts at y 50, so the OK button's top is 12 px above the grid's bottom edge.
    okButton->moveTo (okX, rowHeight * rows + 38);
    grid->setBounds (gridX, gridY, gridWidth, rowHeight * rows);

    for (auto& b : bankButtons)
        addAndMakeVisible (*b);
    for (auto* b : { fileButton.get(), midiButton.get(), presetsButton.get(), okButton.get() })
        addAndMakeVisible (*b);
    // Only the shown category buttons are made visible; the others are laid out but stay hidden.
    for (int i = 0; i < shownCategories; ++i)
        addAndMakeVisible (*categoryButtons[(size_t) i]);

    return rows;
}

void BankComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backdrop));
    g.setColour (juce::Colour (0xbbffffff));
    g.setOpacity (0xbb / 255.0f);
    // The 464 × 84 panel image is scaled into 278 × 50 at 596, 350.
    g.drawImage (panelImage, 596, 350, 278, 50, 0, 0, 464, 84);
}

void BankComp::qorButChanged (QorBut* sender)
{
    // Category buttons are matched first; they switch the grid to mode 1 with the button's index
    // and broadcast nothing.
    for (int i = 0; i < numCategoryButtons; ++i)
    {
        if (sender == categoryButtons[(size_t) i].get())
        {
            grid->setMode (1, i);
            return;
        }
    }

    for (int i = 0; i < numBanks; ++i)
    {
        if (sender == bankButtons[(size_t) i].get())
        {
            // The grid's mode fields are set directly, without setMode, and listeners of
            // bankPicked act on the bank.
            grid->mode = 0;
            grid->modeValue = i;
            broadcast (bankPicked, sender);
            return;
        }
    }

    if (sender == fileButton.get())
        broadcast (bankFileMenu, sender);
    else if (sender == midiButton.get())
        broadcast (bankMidiMenu, sender);
    else if (sender == presetsButton.get())
        broadcast (presetsMenu, sender);
}

void BankComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only the LED is acted on; changes from other broadcasters, such as the grid, are ignored
    // here.
    if (source == led.get())
        broadcast (localLoadToggled, nullptr);
}

void BankComp::broadcast (int code, QorBut* sender)
{
    // Change messages arrive later and can be merged, so listeners see the values of the latest
    // broadcast; two quick broadcasts may reach them as one.
    resultCode = code;
    lastSender = sender;
    sendChangeMessage();
}
