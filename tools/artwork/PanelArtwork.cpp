// Push buttons, selectors, LEDs, check boxes, window buttons, the zoom corner, the
// program display and the small bars and boxes of the panels.
#include "Artwork.h"

#include "controls/KitLookAndFeel.h"

#include <cmath>

namespace artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    // Three grip grooves: a dark line with a lit one under it, `step` rows apart.
    void paintGrooves (juce::Graphics& g, int firstY, int step, float left, float right, Colour dark, Colour lit)
    {
        for (int i = 0; i < 3; ++i)
        {
            const int y = firstY + step * i;
            g.setColour (dark);
            g.drawHorizontalLine (y, left, right);
            g.setColour (lit);
            g.drawHorizontalLine (y + 1, left, right);
        }
    }

    // A push-button skin. Only the upper half of the rows is ever drawn, stretched over
    // the button's height; columns 0-1 and 98-99 are the caps and 2..97 must be uniform,
    // because narrow buttons crop the skin and wide ones stretch columns 2..11.
    juce::Image buttonSkin (KitImage::Id id)
    {
        auto image = blankFor (id);
        const int band = image.getHeight() / 2;
        juce::Graphics g (image);

        for (int half = 0; half < 2; ++half)
        {
            const float top = (float) (half * band);
            const auto face = Rectangle<float> (0.0f, top, 100.0f, (float) band);

            fillVertical (g, face, colours::buttonTop, colours::buttonBottom);

            // Bevel: light top row, darker bottom row, edges at the caps.
            g.setColour (Colour (0xffeff0f2));
            g.fillRect (1.0f, top, 98.0f, 1.0f);
            g.setColour (Colour (0xff8c8f95));
            g.fillRect (1.0f, top + (float) band - 2.0f, 98.0f, 1.0f);
            g.setColour (colours::buttonEdge);
            g.fillRect (0.0f, top, 1.0f, (float) band);
            g.fillRect (99.0f, top, 1.0f, (float) band);
            g.fillRect (0.0f, top + (float) band - 1.0f, 100.0f, 1.0f);
            g.setColour (Colour (0x40ffffff));
            g.fillRect (1.0f, top + 1.0f, 1.0f, (float) band - 3.0f);
            g.setColour (Colour (0x30000000));
            g.fillRect (98.0f, top + 1.0f, 1.0f, (float) band - 3.0f);
        }

        return image;
    }

    // The selector's dark field, its edge lines running from `left` to `right`: a faint
    // lit edge at the bottom, as of a screen set into the panel.
    void paintSelectorBody (juce::Graphics& g, Rectangle<float> body, float left, float right)
    {
        fillFramed (g, body, Colour (0xff07090b), Colour (0xff15191d), 3.0f, Colour (0xff000000));
        g.setColour (Colour (0x38ffffff));
        g.drawHorizontalLine (17, left, right);
        g.setColour (Colour (0x18ffffff));
        g.drawHorizontalLine (1, left, right);
    }

    juce::Image selectorField()
    {
        auto image = blankFor (KitImage::selectorField);
        juce::Graphics g (image);
        paintSelectorBody (g, { 0.5f, 0.5f, 199.0f, 17.0f }, 3.0f, 197.0f);
        return image;
    }

    juce::Image selectorArrow()
    {
        auto image = blankFor (KitImage::selectorArrow);
        juce::Graphics g (image);

        // The field's right end, so the arrow closes the bar seamlessly.
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (0, 0, 14, 18);
            paintSelectorBody (g, { -10.5f, 0.5f, 24.0f, 17.0f }, 0.0f, 11.0f);
        }

        g.setColour (Colour (0xff262b31));
        g.drawVerticalLine (1, 4.0f, 14.0f);

        juce::Path arrow;
        arrow.addTriangle (4.0f, 7.5f, 11.0f, 7.5f, 7.5f, 11.5f);
        g.setColour (colours::accent);
        g.fillPath (arrow);
        return image;
    }

    juce::Image ledStrip()
    {
        auto image = blankFor (KitImage::ledStrip);
        juce::Graphics g (image);

        for (int lit = 0; lit < 2; ++lit)
        {
            const float x = 20.0f * (float) lit;
            const auto body = Rectangle<float> (x + 3.0f, 2.5f, 14.0f, 7.0f);

            // Bezel, then the lens.
            g.setColour (Colour (0xff050505));
            g.fillRoundedRectangle (body.expanded (1.0f), 3.5f);

            if (lit == 1)
            {
                g.setColour (Colour (0x50ff3020));
                g.fillRoundedRectangle (body.expanded (2.0f), 4.5f);
                g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffffb4a4), body.getY(),
                                                                   Colour (0xffe8281c), body.getBottom()));
                g.fillRoundedRectangle (body, 3.0f);
                g.setColour (Colour (0xb0fff4f0));
                g.fillRoundedRectangle (body.getX() + 3.0f, body.getY() + 1.0f, 8.0f, 1.6f, 0.8f);
            }
            else
            {
                g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff5a1a16), body.getY(),
                                                                   Colour (0xff2a0907), body.getBottom()));
                g.fillRoundedRectangle (body, 3.0f);
                g.setColour (Colour (0x30ffffff));
                g.fillRoundedRectangle (body.getX() + 3.0f, body.getY() + 1.0f, 8.0f, 1.2f, 0.6f);
            }
        }

        return image;
    }

    // A small slide switch: off to the left, on to the right in the accent colour, and
    // half-way while the mouse holds it.
    juce::Image checkBox (KitImage::Id id)
    {
        auto image = blankFor (id);
        juce::Graphics g (image);
        const auto track = Rectangle<float> (0.5f, 0.5f, 19.0f, 10.0f);
        const bool on = id == KitImage::checkTicked;
        const bool held = id == KitImage::checkPressed;

        fillFramed (g, track, on ? Colour (0xff1d7fa0) : Colour (0xff0b0c0e), on ? Colour (0xff3fb8dc) : Colour (0xff24272b),
                    5.0f, on ? Colour (0xff0d3d4d) : Colour (0xff55595f));

        const float knobX = held ? 10.0f : (on ? 14.5f : 5.5f);
        const auto knob = Rectangle<float> (8.0f, 8.0f).withCentre ({ knobX, 5.5f });
        g.setGradientFill (juce::ColourGradient::vertical (on ? Colour (0xffffffff) : Colour (0xffb8bbc0), knob.getY(),
                                                           on ? Colour (0xffc8ccd0) : Colour (0xff6e7278), knob.getBottom()));
        g.fillEllipse (knob);
        g.setColour (Colour (0xa0000000));
        g.drawEllipse (knob, 0.6f);
        return image;
    }

    juce::Image switchLed()
    {
        auto image = blankFor (KitImage::switchLed);
        juce::Graphics g (image);

        g.setColour (Colour (0xff050505));
        g.fillEllipse (Rectangle<float> (9.0f, 9.0f).withCentre ({ 7.0f, 4.5f }));
        paintRoundLed (g, { 7.0f, 4.5f }, 3.6f, false);

        g.setColour (Colour (0x40ff3020));
        g.fillEllipse (Rectangle<float> (9.0f, 9.0f).withCentre ({ 22.0f, 4.5f }));
        paintRoundLed (g, { 22.0f, 4.5f }, 3.6f, true);
        return image;
    }

    juce::Image zoomCorner()
    {
        auto image = blankFor (KitImage::zoomCorner);
        juce::Graphics g (image);
        const auto body = Rectangle<float> (0.5f, 0.5f, 49.0f, 13.0f);

        fillFramed (g, body, colours::buttonTop, colours::buttonBottom, 2.5f, colours::buttonEdge);

        // The grip, right of the percentage: a recessed pad with ridges.
        const auto grip = Rectangle<float> (39.5f, 2.0f, 8.5f, 10.0f);
        fillVertical (g, grip, Colour (0xff7d8087), Colour (0xff9a9da3), 1.5f);
        g.setColour (Colour (0xff6a6d73));
        g.drawVerticalLine (38, 2.0f, 12.0f);

        paintGrooves (g, 4, 3, 41.0f, 47.0f, Colour (0xff3c3f44), Colour (0xffdfe1e4));

        return image;
    }

    juce::Image windowButtons (bool hover)
    {
        auto image = blankFor (hover ? KitImage::windowButtonsHover : KitImage::windowButtons);
        juce::Graphics g (image);
        const int starts[3] = { 0, 18, 34 };

        for (int i = 0; i < 3; ++i)
        {
            const auto body = Rectangle<float> ((float) starts[i] + 0.5f, 0.5f, 15.0f, 16.0f);
            const bool close = i == 0;

            if (hover && close)
                fillVertical (g, body, Colour (0xffe0574a), Colour (0xffa8281c), 3.0f);
            else if (hover)
                fillVertical (g, body, Colour (0xff60646c), Colour (0xff3c3f45), 3.0f);
            else
                fillVertical (g, body, Colour (0xff3a3d42), Colour (0xff222428), 3.0f);

            g.setColour (hover ? Colour (0xff8a8e96) : Colour (0xff55595f));
            g.drawRoundedRectangle (body, 3.0f, 1.0f);
            g.setColour (Colour (0x30ffffff));
            g.drawHorizontalLine (1, body.getX() + 2.0f, body.getRight() - 2.0f);

            const auto glyph = hover ? Colour (0xffffffff) : Colour (0xffc4c7cc);
            const float cx = body.getCentreX();
            const float cy = body.getCentreY();
            g.setColour (glyph);

            if (i == 0)
            {
                g.drawLine (cx - 3.5f, cy - 3.5f, cx + 3.5f, cy + 3.5f, 1.6f);
                g.drawLine (cx - 3.5f, cy + 3.5f, cx + 3.5f, cy - 3.5f, 1.6f);
            }
            else if (i == 1)
            {
                g.fillRect (cx - 4.0f, cy + 2.0f, 8.0f, 1.8f);
            }
            else
            {
                g.drawRect (Rectangle<float> (cx - 4.0f, cy - 3.5f, 8.0f, 7.0f), 1.2f);
                g.fillRect (cx - 4.0f, cy - 3.5f, 8.0f, 2.0f);
            }
        }

        return image;
    }

    juce::Image programDisplay()
    {
        auto image = blankFor (KitImage::programDisplay);
        juce::Graphics g (image);
        const auto outer = Rectangle<float> (0.5f, 0.5f, 215.0f, 45.0f);

        // Bezel, then the glass.
        fillFramed (g, outer, Colour (0xff2a2c30), Colour (0xff4a4d53), 4.0f, Colour (0xff000000));

        const auto glass = Rectangle<float> (3.0f, 3.0f, 210.0f, 40.0f);
        fillVertical (g, glass, Colour (0xff0b1418), Colour (0xff04080a), 2.5f);

        // Fine scan lines, a separator under the top line and a glare at the top.
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (glass.toNearestInt());

            for (int y = 4; y < 43; y += 2)
            {
                g.setColour (Colour (0x0cffffff));
                g.drawHorizontalLine (y, 4.0f, 212.0f);
            }

            for (int x = 9; x < 207; x += 3)
            {
                g.setColour (Colour (0xff1d3038));
                g.fillRect ((float) x, 21.0f, 1.5f, 1.0f);
            }

            g.setGradientFill (juce::ColourGradient::vertical (Colour (0x16ffffff), 3.0f, Colour (0x00ffffff), 16.0f));
            g.fillRect (glass.withHeight (13.0f));
        }

        g.setColour (Colour (0xff000000));
        g.drawRoundedRectangle (glass, 2.5f, 1.0f);
        return image;
    }

    // A bar uniform across its width: a vertical gradient between a top and a bottom row.
    void paintBand (juce::Graphics& g, int width, int height, Colour top, Colour bottom, Colour topRow, Colour bottomRow)
    {
        fillVertical (g, { 0.0f, 0.0f, (float) width, (float) height }, top, bottom);
        g.setColour (topRow);
        g.fillRect (0, 0, width, 1);
        g.setColour (bottomRow);
        g.fillRect (0, height - 1, width, 1);
    }

    // Only the column at x 5 is cut out by the scroll bar (for its ends and thumb), so
    // the strip is uniform across its width: a raised bar with a lit top edge.
    juce::Image scrollStrip()
    {
        auto image = blankFor (KitImage::scrollStrip);
        juce::Graphics g (image);
        paintBand (g, 153, 14, Colour (0xff4f535a), Colour (0xff26282c), Colour (0xff7a7f87), Colour (0xff111214));
        fillVertical (g, { 0.0f, 14.0f, 153.0f, 2.0f }, Colour (0x60000000), Colour (0x00000000));
        return image;
    }

    juce::Image velocityBox()
    {
        auto image = blankFor (KitImage::velocityBox);
        juce::Graphics g (image);
        fillFramed (g, { 0.5f, 0.5f, 26.0f, 12.0f }, Colour (0xff050708), Colour (0xff11161a), 2.0f, Colour (0xff3a4148));
        return image;
    }

    // Shown at 15 x 15 in the global panel's top left corner, just under the start of
    // its title: a round dark button with a bold light cross, kept to the picture's
    // lower left so the title's first letters stay clear of it.
    juce::Image closeBox()
    {
        auto image = blankFor (KitImage::closeBox);
        juce::Graphics g (image);
        const auto disc = Rectangle<float> (1.0f, 12.0f, 17.0f, 17.0f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff5a6470), disc.getY(),
                                                           Colour (0xff23282e), disc.getBottom()));
        g.fillEllipse (disc);
        g.setColour (Colour (0xff9fb4c4));
        g.drawEllipse (disc.reduced (1.0f), 2.0f);

        const auto c = disc.getCentre();
        juce::Path cross;
        cross.startNewSubPath (c.x - 3.5f, c.y - 3.5f);
        cross.lineTo (c.x + 3.5f, c.y + 3.5f);
        cross.startNewSubPath (c.x + 3.5f, c.y - 3.5f);
        cross.lineTo (c.x - 3.5f, c.y + 3.5f);
        g.setColour (Colour (0xfff2f6f8));
        g.strokePath (cross, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return image;
    }

    // One word of a name plate: a face with its letter spacing, in a colour.
    void drawSpaced (juce::Graphics& g, const juce::String& text, juce::Font font, float kerning, Colour colour,
                     Rectangle<int> area, juce::Justification justification)
    {
        font.setExtraKerningFactor (kerning);
        g.setFont (font);
        g.setColour (colour);
        g.drawText (text, area, justification, false);
    }

    // A name plate's thin cyan rule, with a caption line just under it: one text at its
    // left end, one at its right.
    void paintRuleAndCaption (juce::Graphics& g, Rectangle<int> rule, float textHeight, Colour colour,
                              const juce::String& left, const juce::String& right)
    {
        g.setColour (colours::accent);
        g.fillRect (rule);
        g.setFont (juce::Font ("Arial", textHeight, juce::Font::plain));
        g.setColour (colour);
        const auto caption = juce::Rectangle<int> (rule.getX(), rule.getBottom(), rule.getWidth(), (int) std::ceil (textHeight) + 3);
        g.drawText (left, caption, juce::Justification::centredLeft, false);
        g.drawText (right, caption, juce::Justification::centredRight, false);
    }

    // The editor's name, drawn by the panel at half size and a little translucent over
    // its dark top strip: light letters with a thin cyan rule, nothing behind them.
    juce::Image editorTitle()
    {
        auto image = blankFor (KitImage::editorTitle);
        juce::SharedResourcePointer<KitLookAndFeel> face;   // "Arial" is the embedded face
        juce::Graphics g (image);

        const auto big = juce::Font ("Arial", 50.0f, juce::Font::bold);
        drawSpaced (g, "PRO 2", big, 0.04f, Colour (0xff000000).withAlpha (0.6f), { 10, 4, 170, 60 }, juce::Justification::centredLeft);
        drawSpaced (g, "PRO 2", big, 0.04f, Colour (0xfff2f3f5), { 8, 2, 170, 60 }, juce::Justification::centredLeft);
        drawSpaced (g, "VANTOR", juce::Font ("Arial", 50.0f, juce::Font::plain), 0.12f, colours::accentLight,
                    { 176, 2, 284, 60 }, juce::Justification::centredLeft);

        paintRuleAndCaption (g, { 10, 66, 444, 2 }, 13.0f, Colour (0xffb8bcc4), {}, "SOUND EDITOR");
        return image;
    }

    // The bank view's plate under its category buttons, drawn there at about 0.6 and a
    // little translucent over the view's dark backdrop: a dark plate with the synth's
    // name, what the view holds, and which bank is which.
    juce::Image bankPanel()
    {
        auto image = blankFor (KitImage::bankPanel);
        juce::SharedResourcePointer<KitLookAndFeel> face;   // "Arial" is the embedded face
        juce::Graphics g (image);

        fillFramed (g, { 1.5f, 1.5f, 461.0f, 81.0f }, Colour (0xff2c2f35), Colour (0xff131417), 8.0f, colours::edgeLight);

        drawSpaced (g, "PRO 2", juce::Font ("Arial", 36.0f, juce::Font::bold), 0.04f, Colour (0xfff2f3f5),
                    { 18, 6, 130, 44 }, juce::Justification::centredLeft);
        drawSpaced (g, "PROGRAM BANKS", juce::Font ("Arial", 30.0f, juce::Font::plain), 0.08f, colours::accentLight,
                    { 136, 6, 312, 44 }, juce::Justification::centredRight);

        paintRuleAndCaption (g, { 18, 52, 428, 2 }, 19.0f, Colour (0xffc4c8d0), "USER  U1 - U4", "FACTORY  F1 - F4");
        return image;
    }

    // Stretched across the whole keyboard drawer, so uniform across its width.
    juce::Image drawerBand()
    {
        auto image = blankFor (KitImage::drawerBand);
        juce::Graphics g (image);
        paintBand (g, 100, 20, Colour (0xff33363b), Colour (0xff17181b), Colour (0xff676b73), Colour (0xff050506));
        return image;
    }

    // Drawn at a quarter opacity behind each row of the program grid, so it is strong.
    juce::Image gridRow()
    {
        auto image = blankFor (KitImage::gridRow);
        juce::Graphics g (image);
        fillVertical (g, { 0.0f, 0.0f, 240.0f, 62.0f }, Colour (0xff6e737b), Colour (0xff1d1f22), 4.0f);
        g.setColour (Colour (0xffe8eaee));
        g.drawHorizontalLine (1, 4.0f, 236.0f);
        g.setColour (Colour (0xff000000));
        g.drawRoundedRectangle ({ 0.5f, 0.5f, 239.0f, 61.0f }, 4.0f, 1.0f);
        return image;
    }

    juce::Image gridThumb()
    {
        auto image = blankFor (KitImage::gridThumb);
        juce::Graphics g (image);
        const auto body = Rectangle<float> (1.5f, 0.5f, 11.0f, 30.0f);
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xffa3a8b0), body.getX(),
                                                             Colour (0xff5e636b), body.getRight()));
        g.fillRoundedRectangle (body, 4.0f);
        g.setColour (Colour (0xff1a1c1f));
        g.drawRoundedRectangle (body, 4.0f, 1.0f);

        paintGrooves (g, 11, 4, 4.0f, 10.0f, Colour (0xff3c4046), Colour (0xffd0d4da));

        return image;
    }

    // The latency bar: a bronze track between a minus and a plus square.
    juce::Image rateBar (bool pressed)
    {
        auto image = blankFor (pressed ? KitImage::rateBarPressed : KitImage::rateBar);
        juce::Graphics g (image);

        fillVertical (g, { 0.0f, 0.0f, 200.0f, 18.0f }, Colour (0xff1a1b1d), Colour (0xff0c0c0d));

        // Deep enough that the light value text stays readable where the track is lit.
        const auto track = Rectangle<float> (18.0f, 1.0f, 164.0f, 16.0f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffa86e34), track.getY(),
                                                           Colour (0xff6a3e18), track.getBottom()));
        g.fillRect (track);
        g.setColour (Colour (0x50fff0d8));
        g.fillRect (track.withHeight (1.0f).translated (0.0f, 1.0f));

        for (int end = 0; end < 2; ++end)
        {
            const auto square = Rectangle<float> (end == 0 ? 0.5f : 182.5f, 0.5f, 17.0f, 17.0f);

            fillFramed (g, square, pressed ? Colour (0xff5a3616) : Colour (0xffc89050),
                        pressed ? Colour (0xff9a6430) : Colour (0xff6a3e18), 2.5f, Colour (0xff1a0e04));

            const auto centre = square.getCentre().translated (0.0f, pressed ? 0.5f : 0.0f);
            g.setColour (pressed ? Colour (0xffffe8cc) : Colour (0xff2a1606));
            g.fillRect (Rectangle<float> (8.0f, 2.0f).withCentre (centre));

            if (end == 1)
                g.fillRect (Rectangle<float> (2.0f, 8.0f).withCentre (centre));
        }

        return image;
    }
}

juce::Image paintPanelPart (KitImage::Id id)
{
    switch ((int) id)
    {
        case KitImage::button16:
        case KitImage::button18:
        case KitImage::button22:            return buttonSkin (id);
        case KitImage::selectorField:       return selectorField();
        case KitImage::selectorArrow:       return selectorArrow();
        case KitImage::ledStrip:            return ledStrip();
        case KitImage::checkTicked:
        case KitImage::checkUnticked:
        case KitImage::checkPressed:        return checkBox (id);
        case KitImage::switchLed:           return switchLed();
        case KitImage::zoomCorner:          return zoomCorner();
        case KitImage::windowButtons:       return windowButtons (false);
        case KitImage::windowButtonsHover:  return windowButtons (true);
        case KitImage::programDisplay:      return programDisplay();
        case KitImage::scrollStrip:         return scrollStrip();
        case KitImage::velocityBox:         return velocityBox();
        case KitImage::closeBox:            return closeBox();
        case KitImage::editorTitle:         return editorTitle();
        case KitImage::bankPanel:           return bankPanel();
        case KitImage::drawerBand:          return drawerBand();
        case KitImage::gridRow:             return gridRow();
        case KitImage::gridThumb:           return gridThumb();
        case KitImage::rateBar:             return rateBar (false);
        case KitImage::rateBarPressed:      return rateBar (true);
        default:                            return {};
    }
}
}
