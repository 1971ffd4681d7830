/*
 * Runs the librarian's reusable question box. openOver creates it once per owner and shows it,
 * setup fills in one question, and a button press hands the stored mode and value back to the
 * listeners through the method that matches the button. setup decides which buttons are visible,
 * and resized lays them out from that visibility. The category field is drawn in paint and
 * hit-tested in mouseDown; a pick from its menu changes only category and categoryName, which the
 * owner reads afterwards.
 */
#include "TextInputCont.h"

#include "controls/ParDes.h"
#include "params/ValueText.h"

TextInputCont::TextInputCont()
{
    // All three buttons are children from the start, but only OK is shown until setup picks
    // buttons by caption.
    for (auto* button : { &okButton, &cancelButton, &noButton })
    {
        addChildComponent (button);
        button->addListener (this);
    }
    okButton.setVisible (true);

    editor.setMultiLine (false, true);
    editor.setReturnKeyStartsNewLine (false);
    editor.setReadOnly (false);
    editor.setCaretVisible (true);
    editor.setScrollbarsShown (true);
    editor.setPopupMenuEnabled (true);
    editor.setFont (juce::Font (16.0f));
    addAndMakeVisible (editor);

    messageLabel.setFont (juce::Font (24.0f));
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setEditable (false, false, false);
    messageLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    messageLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffffffff));
    messageLabel.setColour (juce::TextEditor::textColourId, juce::Colour (0xffffffff));
    messageLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (messageLabel);

    setSize (600, 400);
}

TextInputCont& TextInputCont::openOver (std::unique_ptr<TextInputCont>& box, juce::Component& owner,
                                        textmsgListener& listener, bool withTextField)
{
    // The box is made and the listener registered only on the first call; later calls reuse the
    // box and register no other listener.
    if (box == nullptr)
    {
        box = std::make_unique<TextInputCont>();
        owner.addChildComponent (*box);
        box->addListener (&listener);
    }

    box->editor.setVisible (withTextField);
    box->setBounds (owner.getLocalBounds());
    box->setVisible (true);
    // Brought to the front without taking keyboard focus.
    box->toFront (false);
    return *box;
}

TextInputCont::~TextInputCont()
{
    for (auto* button : { &okButton, &cancelButton, &noButton })
        button->removeListener (this);
}

void TextInputCont::addListener (textmsgListener* listener)     { listeners.add (listener); }
void TextInputCont::removeListener (textmsgListener* listener)  { listeners.remove (listener); }

void TextInputCont::setup (const juce::String& message, const juce::String& text, const juce::String& cancelCaption,
                           const juce::String& okCaption, const juce::String& noCaption, int categoryToShow,
                           int modeToReturn, int valueToReturn)
{
    messageLabel.setText (message, juce::dontSendNotification);
    editor.setText (text, true);
    mode = modeToReturn;
    value = valueToReturn;
    category = categoryToShow;

    // Any category of 0 or more shows the field; its name is cached here for paint.
    showCategory = categoryToShow >= 0;
    if (showCategory)
        categoryName = ValueText::categoryName (categoryToShow);

    const std::pair<LibBut*, const juce::String*> captions[] = {
        { &cancelButton, &cancelCaption }, { &okButton, &okCaption }, { &noButton, &noCaption } };

    for (auto [button, caption] : captions)
    {
        // An empty caption hides its button: an empty noCaption gives the two-button layout.
        if (caption->isNotEmpty())
        {
            button->caption = *caption;
            button->setVisible (true);
            button->repaint();
        }
        else
        {
            button->setVisible (false);
        }
    }

    // Called directly because button visibility can change without any size change, and the layout
    // depends on it.
    resized();
    repaint();
}

void TextInputCont::resized()
{
    const int w = getWidth();
    editor.setBounds ((w - 280) / 2, 64, 280, 24);

    int buttonsTop = 116;
    if (showCategory)
    {
        // Only y and width are set here; x is centred in paint.
        categoryRect.setY (94);
        categoryRect.setWidth (280);
        buttonsTop = 136;
    }

    messageLabel.setBounds (20, 24, w - 40, 30);

    if (noButton.isVisible())
    {
        // Three 100 px buttons with 20 px gaps take 340 px: at width 600, OK is at 130, NO at 250
        // and Cancel at 370.
        const int x = (w - 340) / 2;
        okButton.setBounds (x, buttonsTop, 100, 34);
        noButton.setBounds (x + 120, buttonsTop, 100, 34);
        cancelButton.setBounds (x + 240, buttonsTop, 100, 34);
    }
    else
    {
        // Two buttons take 220 px: at width 600, OK is at 190 and Cancel at 310.
        const int x = (w - 220) / 2;
        okButton.setBounds (x, buttonsTop, 100, 34);
        cancelButton.setBounds (x + 120, buttonsTop, 100, 34);
    }

    for (auto* button : { &okButton, &cancelButton, &noButton })
        button->repaint();
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));

    if (showCategory)
    {
        // x is centred on each paint, so mouseDown hit-tests the field where it was last drawn.
        categoryRect.setX ((getWidth() - categoryRect.getWidth()) / 2);
        g.setColour (juce::Colour (0xff272527));
        g.fillRect (categoryRect);
        g.setColour (juce::Colour (0xfff2f0f0));
        g.setFont (juce::Font ("Arial", categoryFontHeight, juce::Font::plain));
        g.drawText (categoryName, categoryRect, juce::Justification::centred, true);
    }
}

void TextInputCont::mouseDown (const juce::MouseEvent& event)
{
    const auto& r = categoryRect;
    // Strict comparisons leave the field's edge pixels outside.
    const bool inside = event.x > r.getX() && event.x < r.getRight() && event.y > r.getY() && event.y < r.getBottom();

    if (! showCategory || ! inside)
        return;

    juce::PopupMenu menu;
    for (int i = 0; i < ValueText::numCategories; ++i)
        menu.addItem (i + 1, ValueText::categoryName (i));

    // The menu answers asynchronously, so the callback checks that the box still exists.
    const SafePointer<TextInputCont> self (this);
    ParDes::showMenuAsync (menu, juce::PopupMenu::Options().withTargetComponent (&editor),
                           [self] (int result)
                           {
                               if (self != nullptr)
                                   self->handleCategoryMenuResult (result);
                           });
}

void TextInputCont::handleCategoryMenuResult (int itemId)
{
    // Ignores 0 (dismissed) and any id past the last category.
    if (itemId <= 0 || itemId > ValueText::numCategories)
        return;

    category = itemId - 1;
    categoryName = ValueText::categoryName (category);
    repaint (categoryRect);
}

void TextInputCont::libButClicked (LibBut*, int id)
{
    // Picks the listener method for the button; any other id returns without calling anyone.
    void (textmsgListener::*operation) (int, int) = nullptr;

    switch (id)
    {
        case okId:      operation = &textmsgListener::textMsgAccepted; break;
        case noId:      operation = &textmsgListener::textMsgDeclined; break;
        case cancelId:  operation = &textmsgListener::textMsgCancelled; break;
        default:        return;
    }

    // Copied before the calls, so a listener that calls setup for its next question does not
    // change what later listeners receive.
    const int modeNow = mode;
    const int valueNow = value;
    listeners.callLastFirst (*this, [=] (textmsgListener& l) { (l.*operation) (modeNow, valueNow); });
}
