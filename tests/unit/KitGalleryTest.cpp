// Writes pictures of every control of the kit in its main states, and of every embedded
// picture, into gallery/ beside the test program, for a person to look at. Nothing here
// is committed; the test only checks that the sheets were written.
#include <gtest/gtest.h>

#include "controls/AppSetBarBut.h"
#include "controls/Check_But.h"
#include "controls/CorButton.h"
#include "controls/HorScrollClass.h"
#include "controls/KitImages.h"
#include "controls/LCD_Comp.h"
#include "controls/ProgBar.h"
#include "controls/QorBut.h"
#include "controls/QorCont.h"
#include "controls/QorLabel.h"
#include "controls/QorResor.h"
#include "controls/RenameCnt.h"
#include "controls/SwitchLED.h"
#include "controls/WinMovCan.h"
#include "support/RecordingProcessor.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // A sheet laid out in rows; each sample gets a small caption above it.
    class Sheet
    {
    public:
        // The image is created cleared to transparent, then the backdrop is drawn unscaled at the
        // origin. g is bound to image in the initialiser list, so image must stay declared before
        // g; swapping the two fields would give g an image that has not been constructed yet.
        Sheet (int width, int height, const juce::Image& backdrop)
            : image (juce::Image::ARGB, width, height, true), g (image)
        {
            g.drawImageAt (backdrop, 0, 0);
        }

        // Closes the current row first, so the heading always starts on a fresh line below the
        // tallest sample placed so far, and moves the cursor 24 pixels down for the samples that
        // follow.
        void heading (const juce::String& text)
        {
            newRow();
            g.setColour (juce::Colour (0xffe8e8e8));
            g.setFont (juce::Font ("Arial", 15.0f, juce::Font::bold));
            g.drawText (text, 16, y, 800, 20, juce::Justification::centredLeft);
            y += 24;
            rowHeight = 0;
        }

        // Paints the component at the cursor, clipped to its bounds as in a window.
        void place (juce::Component& c, const juce::String& caption, int extraWidth = 0)
        {
            // The component is painted where it stands, at its current size, through placeWith;
            // the true argument to paintEntireComponent asks for the component's alpha level to be
            // ignored.
            placeWith (c.getWidth(), c.getHeight(), caption, [&] (juce::Graphics& cg) { c.paintEntireComponent (cg, true); },
                       extraWidth);
        }

        // Each sample takes a slot at least 60 wide, widened by extraWidth. It wraps to a new row
        // when the slot would pass a 16-pixel right margin. The caption sits in a 14-high band and
        // the picture starts 16 below it. For example, a 65-wide knob at x = 16 takes x 16 to 81
        // and moves the cursor to 105.
        void placeWith (int w, int h, const juce::String& caption, std::function<void (juce::Graphics&)> painter,
                        int extraWidth = 0)
        {
            const int captionWidth = juce::jmax (w + extraWidth, 60);

            if (x + captionWidth > image.getWidth() - 16)
                newRow();

            g.setColour (juce::Colour (0xff8d939b));
            g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
            g.drawText (caption, x, y, captionWidth + 20, 14, juce::Justification::centredLeft);

            {
                // Saving the state makes the shifted origin and the reduced clip apply only to
                // this painter, so the next caption and sample are drawn in sheet coordinates
                // again.
                juce::Graphics::ScopedSaveState save (g);
                g.setOrigin (x, y + 16);
                g.reduceClipRegion (0, 0, w, h);
                painter (g);
            }

            x += captionWidth + 24;
            // The row height includes the 16-pixel caption band, so a 65-high knob makes the row
            // 81 high.
            rowHeight = juce::jmax (rowHeight, h + 16);
        }

        // y only advances when the row holds something. This lets a heading that follows an
        // explicit newRow, or two newRow calls in a row, leave no empty gap. After a row 81 high,
        // y grows by 99.
        void newRow()
        {
            if (rowHeight > 0)
                y += rowHeight + 18;

            x = 16;
            rowHeight = 0;
        }

        bool writeTo (const juce::File& file)
        {
            // FileOutputStream writes at the end of an existing file, so the old file is removed
            // first to keep a fresh PNG. The result is false if the stream cannot be opened or the
            // encoding fails.
            file.deleteFile();
            juce::FileOutputStream out (file);
            return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
        }

        juce::Image image;
        juce::Graphics g;
        // The cursor: x is the left edge of the next slot, y is the top of the current row, and
        // rowHeight is the tallest slot in that row so far.
        int x = 16, y = 8, rowHeight = 0;
    };

    juce::File galleryFolder()
    {
        // The folder sits beside the test executable. If it cannot be created, opening the file in
        // writeTo fails and the test's EXPECT_TRUE reports it.
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getChildFile ("gallery");
        folder.createDirectory();
        return folder;
    }

    std::unique_ptr<QorCont> parameterControl (VantorAudioProcessor& p, int style, const juce::String& label,
                                               int w, int h, int minimum, int maximum, int value,
                                               const juce::String& text, float scale = 1.0f)
    {
        auto c = std::make_unique<QorCont> (&p);
        c->setup (0, label, 0, 16, w, h, minimum, maximum, style, 0);
        c->value = -1;
        c->setValue (value, text);
        c->setScale (scale);
        // Placed at the origin because Sheet::placeWith supplies the position through the graphics
        // origin.
        c->setTopLeftPosition (0, 0);
        return c;
    }

    void addControlRows (Sheet& sheet, VantorAudioProcessor& p, float s)
    {
        // With s = 0.5 this gives "50%", so the two calls from the test get separate headings.
        const auto pct = juce::String (juce::roundToInt (s * 100)) + "%";

        sheet.heading ("Parameter controls at zoom " + pct);
        {
            // The controls of each block live only until its closing brace. That is enough,
            // because placing one paints it into the sheet image at once.
            auto a = parameterControl (p, QorCont::knob, "Cutoff", 65, 65, 0, 164, 0, "0", s);
            auto b = parameterControl (p, QorCont::knob, "Resonance", 65, 65, 0, 127, 64, "64", s);
            auto c = parameterControl (p, QorCont::knob, "Env. Amount", 65, 65, 0, 254, 254, "127", s);
            auto d = parameterControl (p, QorCont::knob, "BPM", 65, 65, 30, 250, 140, "140 bpm", s);
            auto e = parameterControl (p, QorCont::knob, "Level", 61, 65, 0, 127, 100, "100", s);
            sheet.place (*a, "knob at minimum");
            sheet.place (*b, "knob mid-range");
            sheet.place (*c, "knob at maximum");
            sheet.place (*d, "tempo 30..250 at 140");
            sheet.place (*e, "61 wide");
        }
        {
            auto a = parameterControl (p, QorCont::selector, "Shape", 72, 36, 0, 32, 1, "Sawtooth", s);
            auto b = parameterControl (p, QorCont::selector, "Glide Mode", 90, 34, 0, 3, 2, "FixTime", s);
            auto c = parameterControl (p, QorCont::selector, "Mod 1 Dest", 140, 36, 0, 149, 37, "F1 Resonance", s);
            sheet.place (*a, "selector 72 wide", 10);
            sheet.place (*b, "selector 90 wide", 10);
            sheet.place (*c, "selector 140 wide");
        }
        // The knob and selector blocks share a row while they fit; the switches always start a new
        // one.
        sheet.newRow();
        {
            auto a = parameterControl (p, QorCont::switchLed, "Sync", 95, 20, 0, 1, 0, "OFF", s);
            auto b = parameterControl (p, QorCont::switchLed, "Key On/Off", 95, 20, 0, 1, 1, "ON", s);
            sheet.place (*a, "switch off");
            sheet.place (*b, "switch on");

            // One three-state control per value 0, 1 and 2, each with empty text.
            for (int v = 0; v <= 2; ++v)
            {
                auto t = parameterControl (p, QorCont::threeState, "", 65, 20, 0, 2, v, {}, s);
                sheet.place (*t, "three-state " + juce::String (v));
            }

            auto i0 = parameterControl (p, QorCont::imageSwitch, "Repeat", 65, 32, 0, 1, 0, {}, s);
            auto i1 = parameterControl (p, QorCont::imageSwitch, "Latch", 40, 32, 0, 1, 1, {}, s);
            sheet.place (*i0, "image switch off");
            sheet.place (*i1, "image switch on");
        }
    }

    void addButtonRows (Sheet& sheet)
    {
        sheet.heading ("Push buttons: normal, hover, pressed");

        struct Kind { KitImage::Id skin; int w, h; float font; const char* text; };
        const Kind kinds[] =
        {
            { KitImage::button16, 79, 16, 11.0f, "OSC" },
            { KitImage::button16, 120, 16, 11.0f, "FILTERS / AMP" },
            { KitImage::button18, 70, 18, 12.0f, "RECV" },
            { KitImage::button22, 60, 24, 12.0f, "CANCEL" },
        };

        // Every kind appears in the three states in turn, giving twelve samples.
        for (const auto& k : kinds)
            for (int state = 0; state < 3; ++state)
            {
                // A new button is built for each state, so hover or press from an earlier sample
                // never carries over.
                QorBut b (k.text, 1);
                b.setup (0, 0, k.w, k.h, KitImages::get (k.skin));
                b.fontHeight = k.font;

                // State 1 only sends a mouse enter; state 2 also presses, both at (2, 2) inside
                // the button. The caption reads, for example, "79x16 hover".
                if (state >= 1) b.mouseEnter (mouseEvent (b, 2, 2));
                if (state == 2) press (b, 2, 2);

                sheet.place (b, juce::String (k.w) + "x" + juce::String (k.h) + (state == 0 ? "" : state == 1 ? " hover" : " pressed"));
            }
    }

    void addSmallControlRows (Sheet& sheet)
    {
        sheet.heading ("Labels, check boxes, LED, window buttons, zoom corner");

        // Frames 0, 1 and 2, each with its own text, and a dark grey background for frame 1 only.
        for (int frame = 0; frame <= 2; ++frame)
        {
            QorLabel label;
            label.setSize (90, 18);
            label.frame = frame;
            label.text = frame == 0 ? "Channel: 1" : frame == 1 ? "256 Bytes" : "6000 Bytes";
            label.fontName = "Arial";
            label.textHeight = 13.0f;
            label.backgroundColour = juce::Colour (frame == 1 ? 0xff282828 : 0xff000000);
            label.borderColour = juce::Colour (0xff9f9f9f);
            sheet.place (label, "label frame " + juce::String (frame));
        }

        for (int state = 0; state < 3; ++state)
        {
            Check_But box;
            box.setBounds (0, 0, 120, 15);
            box.label = state == 0 ? "MIDI Thru" : state == 1 ? "Send Clock" : "held";
            box.labelColour = juce::Colours::white;
            box.labelHeight = 12.0f;
            box.ticked = state == 1;
            box.pressed = state == 2;

            // Painted through placeWith because the label is drawn by a separate paintLabel call
            // after the component. Both calls share the 120 by 15 clip of the sample.
            sheet.placeWith (120, 15, state == 0 ? "check off" : state == 1 ? "check on" : "check pressed",
                             [&] (juce::Graphics& g) { box.paintEntireComponent (g, true); box.paintLabel (g); });
        }

        for (bool on : { false, true })
        {
            SwitchLED led;
            led.setSize (100, 15);
            led.label = "Use Loaded Data";
            led.state = on;
            sheet.place (led, on ? "LED on" : "LED off");
        }

        sheet.newRow();

        // hover = -1 leaves the strip untouched; 0, 1 and 2 move the synthetic mouse to x = 5, 25
        // and 40 at y = 10 before painting.
        for (int hover = -1; hover < 3; ++hover)
        {
            WinMovCan strip (true, true);
            const int xs[3] = { 5, 25, 40 };
            if (hover >= 0)
                move (strip, (float) xs[hover], 10);
            sheet.place (strip, hover < 0 ? "window buttons" : hover == 0 ? "close hover" : hover == 1 ? "minimise hover" : "full screen hover");
        }

        {
            // The same strip is placed twice, before and after the move, so one component shows
            // both states side by side.
            WinMovCan single (false, false);
            sheet.place (single, "single close");
            move (single, 5, 5);
            sheet.place (single, "close hover");
        }

        for (int zoom : { 100, 50 })
        {
            CorButton corner;
            corner.zoomPercent = zoom;
            sheet.place (corner, "zoom corner");
        }

        AppSetBarBut bars;
        // The area is filled first, so the button is painted over a dark ground instead of the
        // sheet's backdrop.
        sheet.placeWith (36, 36, "library button", [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colour (0xff141414));
            bars.paintEntireComponent (g, true);
        });
    }

    void addDisplayRows (Sheet& sheet)
    {
        sheet.heading ("Program display, name box, progress veil, scroll bar");

        LCD_Comp display;
        // The two displays differ only in the arguments passed to setProgramInfo, so the sheet
        // shows how each set of values is drawn.
        display.setProgramInfo (0, 0, 18, "Glass Bells Pad", "Bells", "S-16", "(A)");
        sheet.place (display, "program display");

        LCD_Comp factory;
        factory.setProgramInfo (7, 98, 11, "Sub Terrain", "Sub Bass", "", "");
        sheet.place (factory, "factory program");

        RenameCnt box;
        box.setSize (180, 50);
        box.buildChildren ("Glass Bells Pad");
        sheet.place (box, "name box");

        sheet.newRow();

        // The veil is 560 by 110, and the sample is given the same size.
        ProgBar veil (560, 110);
        veil.setProgress (5, 49);
        sheet.placeWith (560, 110, "progress veil over a panel", [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colour (0xff3a3d42));
            // Fourteen stripes 20 wide, at x = 0, 40, … 520, are drawn beneath the veil before the
            // veil is painted.
            for (int i = 0; i < 560; i += 40)
                g.fillRect (i, 0, 20, 110);
            veil.paintEntireComponent (g, true);
        });

        sheet.newRow();

        // One bar each at positions 0, 5 and 11, with the position shown in its caption.
        for (int position : { 0, 5, 11 })
        {
            HorScrollClass bar;
            bar.setSize (330, 14);
            bar.position = position;
            sheet.place (bar, "scroll bar at " + juce::String (position));
        }
    }

    // The pictures the next controls of the kit draw, put together as those controls
    // will: a keyboard octave with a key down, the wheels in their wells, the touch strip
    // and pad lit, the octave strip shaded, the latency bar and a wave thumbnail.
    void paintArtworkInUse (juce::Graphics& g, const QorResor& images)
    {
        // A shortcut so each drawImage call below names only the picture's id.
        const auto image = [] (KitImage::Id id) { return KitImages::get (id); };
        g.setColour (juce::Colours::black);

        // The keyboard drawer: band, wells, wheels, keys.
        g.setColour (juce::Colour (0xff111214));
        g.fillRect (0, 0, 720, 172);
        g.setColour (juce::Colours::black);
        // A 100 by 20 source area stretched across the full 720-wide band.
        g.drawImage (image (KitImage::drawerBand), 0, 0, 720, 20, 0, 0, 100, 20);
        g.setColour (juce::Colour (0xfff0e5e5));
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        g.drawText ("DSI:  PRO 2 ON-LINE", 20, 0, 200, 20, juce::Justification::centredLeft, true);
        g.setColour (juce::Colours::black);

        // Each well is drawn 43 by 116 from an 81 by 206 source, at x = 109 and 169.
        for (int well : { 109, 169 })
            g.drawImage (image (KitImage::wheelWell), well, 43, 43, 116, 0, 0, 81, 206);

        const int frames[2] = { 17, 30 };
        // Frames are taken 54 pixels apart in the sprite. Frame 17 starts at source x = 918 and
        // frame 30 at 1620, each 55 wide, drawn at x = 110 and 170.
        for (int i = 0; i < 2; ++i)
            g.drawImage (image (KitImage::wheelSprite), 110 + 60 * i, 45, 31, 112, 54 * frames[i], 0, 55, 200);

        // Integer division gives 385 / 10 = 38 and 259 / 10 = 25, the same x and y that the
        // shading rectangles below use.
        g.drawImage (image (KitImage::octaveStrip), 55 * 7 / 10, 37 * 7 / 10, 188, 12, 0, 0, 269, 18);
        g.setColour (juce::Colour (0x66000000));
        g.fillRect (0 + 38, 25, 35, 12);
        g.fillRect (38 + 130, 25, 60, 12);
        g.setColour (juce::Colours::black);

        g.drawImage (image (KitImage::velocityBox), 26, 54, 27, 13, 0, 0, 27, 13);
        g.setColour (juce::Colour (0xff76bdd2));
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
        g.drawText ("100", 26, 54, 25, 13, juce::Justification::centred, true);
        g.setColour (juce::Colour (0x66374c53));
        // A translucent rounded bar 103 high, then a darker fill over its top 27 × 103 / 127 ≈
        // 21.9 pixels.
        g.fillRoundedRectangle (0, 54, 15, 103, 3);
        g.setColour (juce::Colour (0xff101010));
        g.fillRoundedRectangle (0, 54, 15, 27 * 103.0f / 127.0f, 3);
        g.setColour (juce::Colours::black);

        // The 14 white keys are 25 apart from x = 232. Only the key whose entry is 16 (index 9, at
        // x = 457) is drawn down.
        const int whiteNotes[] = { 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23 };
        const int blackOffsets[] = { 15, 44, 90, 116, 142 };
        for (int i = 0; i < 14; ++i)
        {
            const bool down = whiteNotes[i] == 16;
            g.drawImageAt (down ? images.whiteKeyDown : images.whiteKeyUp, 232 + 25 * i, 20);
        }
        // Each octave is 175 wide (7 white keys × 25). Only the fourth black key of the first
        // octave is down, at x = 232 + 116 = 348.
        for (int octave = 0; octave < 2; ++octave)
            for (int k = 0; k < 5; ++k)
                g.drawImageAt (octave == 0 && k == 3 ? images.blackKeyDown : images.blackKeyUp,
                               232 + 175 * octave + blackOffsets[k], 20);

        // The SLIDERS section's strips and pad, lit.
        g.drawImage (image (KitImage::touchSlider), 740, 0, 36, 130, 0, 0, 36, 130);
        // Nine row positions; the right column lights the first six and the left column the first
        // three, both counted from the bottom.
        const int rows[] = { 113, 100, 87, 74, 61, 48, 35, 22, 9 };
        for (int r = 0; r < 6; ++r)
        {
            g.setColour (juce::Colour (0xff800000));
            g.fillRect (740 + 21, rows[r], 8, 8);
        }
        for (int r = 0; r < 3; ++r)
        {
            g.setColour (juce::Colour (0xffa3a3a3));
            g.fillRect (740 + 6, rows[r], 8, 8);
        }
        g.setColour (juce::Colours::black);
        g.drawImage (image (KitImage::xyPad), 790, 0, 90, 90, 0, 0, 90, 90);
        g.setColour (juce::Colour (0xffc8c8c8));
        // A crosshair inside the 90 by 90 pad at x = 790, with the horizontal line at y = 40 and
        // the vertical one at x = 845.
        g.drawHorizontalLine (40, 791.0f, 879.0f);
        g.drawVerticalLine (790 + 55, 1.0f, 89.0f);

        // The latency bar at 250 ms, and its minus arrow held.
        g.setColour (juce::Colours::white);
        g.fillRect (740, 140, 200, 18);
        g.setColour (juce::Colours::black);
        g.drawImage (image (KitImage::rateBar), 740, 140, 200, 18, 0, 0, 200, 18);
        // The pressed image covers only the leftmost 18 pixels of the bar, which shows the minus
        // arrow held.
        g.drawImage (image (KitImage::rateBarPressed), 740, 140, 18, 18, 0, 0, 18, 18);
        g.fillRect (740 + 18 + 41, 141, 164 - 41, 16);
        g.setColour (juce::Colour (0xfffff2ff));
        g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
        g.drawText ("250 ms", 740 + 28, 140, 140, 18, juce::Justification::centred, true);

        // A wave thumbnail showing "Super Church", and the envelope display.
        g.setColour (juce::Colours::black);
        g.drawImage (image (KitImage::shapeFrame), 900, 0, 36, 21, 0, 0, 36, 21);
        // The thumbnail is built in its own 32 by 17 image, so the 30 by 15 strip cut from source
        // y = 32 is bounded by that image before it is drawn at (902, 2).
        juce::Image picture (juce::Image::ARGB, 32, 17, true);
        {
            juce::Graphics pg (picture);
            pg.fillAll (juce::Colours::black);
            pg.drawImage (image (KitImage::superWaveStrips), 2, 2, 30, 15, 0, 32, 30, 15);
        }
        g.drawImageAt (picture, 902, 2);

        g.drawImageAt (images.envelopeBackdrop, 960, 0);
        juce::Path envelope;
        // Scales horizontal spans so a 250-unit span is about 114.2 pixels wide. The path rises
        // from (972, 72) to y = 8, drops to 72 − 80k ≈ 35.4, holds there, and returns to y = 72 at
        // x ≈ 1086.2; closeSubPath then joins it back to the start along that line.
        const float k = 58.0f / 127.0f;
        envelope.startNewSubPath (960 + 12, 72);
        envelope.lineTo (960 + 12 + 20 * k, 8);
        envelope.lineTo (960 + 12 + 70 * k, 72 - 80 * k);
        envelope.lineTo (960 + 12 + 190 * k, 72 - 80 * k);
        envelope.lineTo (960 + 12 + 250 * k, 72);
        envelope.closeSubPath();
        g.setColour (juce::Colour (0x66cdcdcd));
        g.fillPath (envelope);
        g.setColour (juce::Colour (0xffcccccc));
        g.strokePath (envelope, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        // Two rows of the program grid, the second selected, with the scroll thumb.
        g.setColour (juce::Colour (0x40000000));
        // Each row is drawn 317 by 46 from a 240 by 62 source, at y = 100 and 146.
        for (int i = 0; i < 2; ++i)
            g.drawImage (image (KitImage::gridRow), 960, 100 + 46 * i, 317, 46, 0, 0, 240, 62);
        g.setColour (juce::Colour (0x22038fbe));
        // The selection tint covers the second row, from y = 146 to 195.
        g.fillRect (960, 146, 317, 49);
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
        g.setColour (juce::Colour (0xffd6d6d6));
        g.drawSingleLineText ("U1 P 1", 967, 100 + 18);
        g.drawSingleLineText ("Glass Bells Pad", 967, 100 + 36);
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
        g.setColour (juce::Colours::white);
        g.drawSingleLineText ("U1 P 2", 967, 146 + 18);
        g.drawSingleLineText ("Sub Terrain", 967, 146 + 36);
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        g.setColour (juce::Colour (0xff35c5f4));
        g.drawSingleLineText ("Bells", 1130, 100 + 36);
        g.setColour (juce::Colour (0xff76d8f8));
        g.drawSingleLineText ("Sub Bass", 1130, 146 + 36);
        g.setColour (juce::Colour (0xff1f2224));
        g.fillRoundedRectangle (1292, 100, 18, 92, 2.0f);
        g.setColour (juce::Colour (0xcc000000));
        g.drawImage (image (KitImage::gridThumb), 1293, 110, 18, 31, 0, 0, 18, 31);
    }

    // The embedded pictures themselves, enlarged, on the panel colour, then put together.
    bool writeArtworkSheet (const juce::File& file, const QorResor& images)
    {
        const int width = 1500;
        // A canvas deliberately taller than needed; before writing, it is cut down to the height
        // actually used.
        juce::Image sheet (juce::Image::ARGB, width, 4000, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2b2d31));
        // Low quality enlarges by nearest neighbour, so the magnified pictures keep their
        // individual pixels visible.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

        int x = 12, y = 10, rowHeight = 0;

        // Walks every id from 0 up to KitImage::count, so each embedded picture appears once.
        for (int i = 0; i < KitImage::count; ++i)
        {
            const auto id = (KitImage::Id) i;
            auto picture = KitImages::get (id);

            // The long strips show a few frames each.
            if (id == KitImage::knobStrip)
                picture = picture.getClippedImage ({ 0, 0, 58 * 7, 56 });
            if (id == KitImage::wheelSprite)
                picture = picture.getClippedImage ({ 0, 0, 54 * 7, 200 });

            // Tall pictures are doubled and the rest tripled. The 200-high wheel crop becomes 756
            // by 400.
            const int zoom = picture.getHeight() > 100 ? 2 : 3;
            const int w = picture.getWidth() * zoom, h = picture.getHeight() * zoom;

            // Same wrapping rule as Sheet: a 12-pixel margin, with a 24-pixel gap between rows for
            // the caption.
            if (x + w > width - 12)
            {
                x = 12;
                y += rowHeight + 24;
                rowHeight = 0;
            }

            g.setColour (juce::Colour (0xffb0b4ba));
            g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
            g.drawText (KitImages::spec (id).fileName, x, y, juce::jmax (w, 120), 14, juce::Justification::centredLeft);
            g.setColour (juce::Colours::black);
            g.drawImage (picture, x, y + 16, w, h, 0, 0, picture.getWidth(), picture.getHeight());
            // Each slot is at least 120 wide, so a short file name caption still fits next to a
            // small picture.
            x += juce::jmax (w, 120) + 16;
            rowHeight = juce::jmax (rowHeight, h + 16);
        }

        // Moves below the last picture row before the heading.
        y += rowHeight + 30;
        g.setColour (juce::Colour (0xffe8e8e8));
        g.setFont (juce::Font ("Arial", 15.0f, juce::Font::bold));
        g.drawText ("In use, at zoom 1.0", 12, y, 400, 20, juce::Justification::centredLeft);
        y += 26;

        {
            // The composed scene is drawn in local coordinates from (12, y) at medium quality. The
            // saved state restores the origin and the low quality afterwards.
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (12, y);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            paintArtworkInUse (g, images);
        }

        // 200 pixels reserve room for the scene, whose lowest drawn pixel is at about y = 195, at
        // the program grid's selected row.
        y += 200;
        file.deleteFile();
        juce::FileOutputStream out (file);
        // Only the used part, rows 0 to y, is written as a PNG.
        return out.openedOk()
            && juce::PNGImageFormat().writeImageToStream (sheet.getClippedImage ({ 0, 0, width, y }), out);
    }
}

TEST (KitGallery, WritesEveryControlInItsMainStates)
{
    // TestHome is declared before the processor, so it is destroyed after it.
    TestHome home;
    RecordingProcessor processor;
    auto& images = processor.model.sharedImages;
    images.loadEditorImages();
    // The background is made at the same 1180 by 1160 size as the sheet that uses it as a
    // backdrop.
    images.makeBackground (1180, 1160);

    Sheet sheet (1180, 1160, images.backgroundCanvas);
    // The parameter controls are drawn twice, at full zoom and at half zoom, each under its own
    // heading.
    addControlRows (sheet, processor, 1.0f);
    addControlRows (sheet, processor, 0.5f);
    addButtonRows (sheet);
    addSmallControlRows (sheet);
    addDisplayRows (sheet);

    const auto folder = galleryFolder();
    EXPECT_TRUE (sheet.writeTo (folder.getChildFile ("kit_controls.png")));
    EXPECT_TRUE (writeArtworkSheet (folder.getChildFile ("kit_artwork.png"), images));
    // sheet.y is the top of the last row, not its bottom, so this checks that the final row began
    // inside the 1160-pixel sheet.
    EXPECT_LT (sheet.y, 1160);   // everything fitted on the sheet
}
