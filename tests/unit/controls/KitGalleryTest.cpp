// Writes pictures of every control of the kit in its main states, and of every embedded
// picture, into gallery/ beside the test program, for a person to look at. Nothing here
// is committed; the test only checks that the sheets were written.
#include <gtest/gtest.h>

#include "controls/AppSetBarBut.h"
#include "controls/Check_But.h"
#include "controls/CorButton.h"
#include "controls/Envel.h"
#include "controls/HorScrollClass.h"
#include "controls/KeyBrd.h"
#include "controls/KitImages.h"
#include "controls/LCD_Comp.h"
#include "controls/P_Pad.h"
#include "controls/P_Slider.h"
#include "controls/ParDes.h"
#include "controls/ProgBar.h"
#include "controls/QorBut.h"
#include "controls/QorCont.h"
#include "controls/QorGrid.h"
#include "controls/QorLabel.h"
#include "controls/QorResor.h"
#include "controls/RateSlider.h"
#include "controls/RenameCnt.h"
#include "controls/ShapeClass.h"
#include "controls/SwitchLED.h"
#include "controls/WinMovCan.h"
#include "support/ProgramGridSetup.h"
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
        // The image is a transparent ARGB picture, and g draws into it. Members are built in
        // declaration order, and image comes before g, so g is constructed on an image that
        // already exists.
        Sheet (int width, int height, const juce::Image& backdrop)
            : image (juce::Image::ARGB, width, height, true), g (image)
        {
            // The backdrop is drawn once, unscaled, at the top left. Any part of the sheet it
            // doesn't cover stays transparent.
            g.drawImageAt (backdrop, 0, 0);
        }

        // Closes the current row first, so a heading always starts at the left margin below the
        // tallest sample so far. It then resets rowHeight to 0, so the next newRow adds no gap and
        // the first sample sits 24 pixels under the heading text.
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
            // The lambda holds c by reference. That is fine because placeWith calls the painter
            // before it returns.
            placeWith (c.getWidth(), c.getHeight(), caption, [&] (juce::Graphics& cg) { c.paintEntireComponent (cg, true); },
                       extraWidth);
        }

        // Each slot is captionWidth wide plus a 24-pixel gap. The sample is painted 16 pixels
        // below its caption and clipped to w × h.
        void placeWith (int w, int h, const juce::String& caption, std::function<void (juce::Graphics&)> painter,
                        int extraWidth = 0)
        {
            // A slot is never narrower than 60, so small samples still leave room for a caption.
            // For example, an 18-wide slider at zoom 50% takes 60, and a 72-wide selector with
            // extraWidth 10 takes 82.
            const int captionWidth = juce::jmax (w + extraWidth, 60);

            // Wraps when the slot would reach into the 16-pixel right margin. On a 1180-wide sheet
            // with x at 1000 and a 200-wide slot, 1200 > 1164, so the sample starts a new row. A
            // slot wider than the sheet is still placed at x = 16 after the wrap.
            if (x + captionWidth > image.getWidth() - 16)
                newRow();

            g.setColour (juce::Colour (0xff8d939b));
            g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
            // The caption box is 20 pixels wider than the slot, so a long caption may run into the
            // 24-pixel gap that follows.
            g.drawText (caption, x, y, captionWidth + 20, 14, juce::Justification::centredLeft);

            {
                // Restores the origin and clip after the painter runs. Without this, the next
                // caption would be drawn offset and clipped to this sample's box.
                juce::Graphics::ScopedSaveState save (g);
                g.setOrigin (x, y + 16);
                // The clip is set after the origin moves, so it is the sample's own w × h box. A
                // painter that calls fillAll, like the library button's, fills only that box.
                g.reduceClipRegion (0, 0, w, h);
                painter (g);
            }

            x += captionWidth + 24;
            // The 16 added here is the caption band above the sample, so the row height covers
            // caption and picture together.
            rowHeight = juce::jmax (rowHeight, h + 16);
        }

        // y only moves when the row holds something. Repeated calls, or a call right after
        // heading, therefore add no blank space.
        void newRow()
        {
            if (rowHeight > 0)
                y += rowHeight + 18;

            x = 16;
            rowHeight = 0;
        }

        // juce::FileOutputStream appends to an existing file, so the old file is deleted first.
        // Otherwise the new PNG would follow the previous run's bytes.
        bool writeTo (const juce::File& file)
        {
            file.deleteFile();
            juce::FileOutputStream out (file);
            // False if the file couldn't be opened or the encoding failed. The tests assert on
            // this result.
            return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
        }

        juce::Image image;
        juce::Graphics g;
        // The tests read y after the last row to check that the content fitted within the sheet's
        // height.
        int x = 16, y = 8, rowHeight = 0;
    };

    // The result of createDirectory is ignored. If the folder can't be made, the later writeTo
    // returns false instead.
    juce::File galleryFolder()
    {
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
        // Every range passed to setValue below starts at 0 or higher, so -1 differs from every
        // value set next.
        c->value = -1;
        c->setValue (value, text);
        c->setScale (scale);
        c->setTopLeftPosition (0, 0);
        return c;
    }

    void addControlRows (Sheet& sheet, VantorAudioProcessor& p, float s)
    {
        // The percent text in the heading, e.g. 0.5 gives roundToInt (50.0) = 50 and the heading
        // "… at zoom 50%".
        const auto pct = juce::String (juce::roundToInt (s * 100)) + "%";

        sheet.heading ("Parameter controls at zoom " + pct);
        {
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
            // The extra 10 widens the slots of the two narrower selectors beyond their controls.
            sheet.place (*a, "selector 72 wide", 10);
            sheet.place (*b, "selector 90 wide", 10);
            sheet.place (*c, "selector 140 wide");
        }
        // Forces the switches onto their own row, whatever room is left after the selectors.
        sheet.newRow();
        {
            auto a = parameterControl (p, QorCont::switchLed, "Sync", 95, 20, 0, 1, 0, "OFF", s);
            auto b = parameterControl (p, QorCont::switchLed, "Key On/Off", 95, 20, 0, 1, 1, "ON", s);
            sheet.place (*a, "switch off");
            sheet.place (*b, "switch on");

            // Three samples, for the values 0, 1 and 2, each with an empty label and value text.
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

    // Four kinds times three states gives twelve samples. Each is a new QorBut, so no hover or
    // press carries over from one sample to the next.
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

        for (const auto& k : kinds)
            for (int state = 0; state < 3; ++state)
            {
                QorBut b (k.text, 1);
                b.setup (0, 0, k.w, k.h, KitImages::get (k.skin));
                b.fontHeight = k.font;

                // The pressed state also gets the mouseEnter first. The press is never released
                // before painting, and the button is destroyed at the end of the iteration.
                if (state >= 1) b.mouseEnter (mouseEvent (b, 2, 2));
                if (state == 2) press (b, 2, 2);

                // Captions read, for example, "79x16", "79x16 hover", "79x16 pressed".
                sheet.place (b, juce::String (k.w) + "x" + juce::String (k.h) + (state == 0 ? "" : state == 1 ? " hover" : " pressed"));
            }
    }

    void addSmallControlRows (Sheet& sheet)
    {
        sheet.heading ("Labels, check boxes, LED, window buttons, zoom corner");

        for (int frame = 0; frame <= 2; ++frame)
        {
            QorLabel label;
            label.setSize (90, 18);
            label.frame = frame;
            label.text = frame == 0 ? "Channel: 1" : frame == 1 ? "256 Bytes" : "6000 Bytes";
            label.fontName = "Arial";
            label.textHeight = 13.0f;
            // Frame 1 gets a dark grey fill and the other two get black, so the three frames can
            // be told apart against their borders.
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

            // placeWith is used instead of place because the check box's label is painted by a
            // separate paintLabel call. It runs in the same clipped 120 × 15 box, after the
            // component itself.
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

        // hover -1 is the strip with no pointer move. 0, 1 and 2 move the pointer to x 5, 25 and
        // 40 at y 10, the points the captions name as close, minimise and full screen.
        for (int hover = -1; hover < 3; ++hover)
        {
            WinMovCan strip (true, true);
            const int xs[3] = { 5, 25, 40 };
            if (hover >= 0)
                move (strip, (float) xs[hover], 10);
            sheet.place (strip, hover < 0 ? "window buttons" : hover == 0 ? "close hover" : hover == 1 ? "minimise hover" : "full screen hover");
        }

        {
            // The same strip is placed twice, before and after the pointer moves onto it. Each
            // place paints its current state at that moment.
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
        // The dark fill is clipped to the 36 × 36 box by placeWith. It sits behind the button,
        // which is painted after it.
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

        // The veil is 560 × 110, the same size as the box placeWith clips it to.
        ProgBar veil (560, 110);
        veil.setProgress (5, 49);
        sheet.placeWith (560, 110, "progress veil over a panel", [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colour (0xff3a3d42));
            // Fourteen 20-wide stripes, at x 0, 40, … 520, are painted before the veil so that the
            // veil is drawn over a patterned panel.
            for (int i = 0; i < 560; i += 40)
                g.fillRect (i, 0, 20, 110);
            veil.paintEntireComponent (g, true);
        });

        sheet.newRow();

        for (int position : { 0, 5, 11 })
        {
            HorScrollClass bar;
            bar.setSize (330, 14);
            bar.position = position;
            sheet.place (bar, "scroll bar at " + juce::String (position));
        }
    }

    // The embedded pictures themselves, enlarged, on the panel colour.
    bool writeArtworkSheet (const juce::File& file)
    {
        // The sheet is drawn 4000 pixels high and cropped to the used height when it is written.
        const int width = 1500;
        juce::Image sheet (juce::Image::ARGB, width, 4000, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2b2d31));
        // Low resampling quality is nearest-neighbour in JUCE, so the 2× and 3× enlargements keep
        // each source pixel as a solid block.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

        int x = 12, y = 10, rowHeight = 0;

        // Walks the ids by casting each index, so it relies on the ids running from 0 to count - 1
        // without gaps.
        for (int i = 0; i < KitImage::count; ++i)
        {
            const auto id = (KitImage::Id) i;
            auto picture = KitImages::get (id);

            // The long strips show a few frames each.
            if (id == KitImage::knobStrip)
                picture = picture.getClippedImage ({ 0, 0, 58 * 7, 56 });
            if (id == KitImage::wheelSprite)
                picture = picture.getClippedImage ({ 0, 0, 54 * 7, 200 });

            // Tall pictures are doubled and the rest tripled. The clipped wheel sprite, 200 high,
            // becomes 756 × 400; the knob strip, 56 high, becomes 1218 × 168.
            const int zoom = picture.getHeight() > 100 ? 2 : 3;
            const int w = picture.getWidth() * zoom, h = picture.getHeight() * zoom;

            // Wraps before a picture would pass the 12-pixel right margin. The new row starts
            // below the tallest picture plus its caption, with 24 pixels of gap.
            if (x + w > width - 12)
            {
                x = 12;
                y += rowHeight + 24;
                rowHeight = 0;
            }

            g.setColour (juce::Colour (0xffb0b4ba));
            g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
            // The caption box, and the x advance at 566, are both at least 120 wide, so file names
            // under narrow pictures don't overlap the next one.
            g.drawText (KitImages::entry (id).fileName, x, y, juce::jmax (w, 120), 14, juce::Justification::centredLeft);
            // drawImage uses the context's current opacity, and black is fully opaque, so the
            // pictures are drawn at full strength.
            g.setColour (juce::Colours::black);
            g.drawImage (picture, x, y + 16, w, h, 0, 0, picture.getWidth(), picture.getHeight());
            x += juce::jmax (w, 120) + 16;
            rowHeight = juce::jmax (rowHeight, h + 16);
        }

        // Moves y past the last row so the crop at 573 keeps it.
        y += rowHeight + 12;
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk()
            && juce::PNGImageFormat().writeImageToStream (sheet.getClippedImage ({ 0, 0, width, y }), out);
    }
    //==============================================================================
    // The displays, performance controls, program grid and keyboard drawer.
    void addEnvelopeRows (Sheet& sheet, VantorAudioProcessor& p)
    {
        // Each envelope is a fresh Envel at 214 × 80 times its zoom, e.g. 107 × 40 at 0.5, since
        // the int cast truncates.
        sheet.heading ("Envelope displays (VCA, filter, pluck, swell) and at zoom 50%");

        struct Shape { const char* caption; float a, d, s, r, scale; };
        const Shape shapes[] =
        {
            { "defaults 30/30/30/30", 30, 30, 30, 30, 1.0f },
            { "pad 70/40/100/80", 70, 40, 100, 80, 1.0f },
            { "pluck 0/45/0/25", 0, 45, 0, 25, 1.0f },
            { "organ 0/0/127/10", 0, 0, 127, 10, 1.0f },
            { "zoom 50%", 70, 40, 100, 80, 0.5f },
        };

        for (const auto& e : shapes)
        {
            Envel envelope (&p);
            envelope.attack = e.a;
            envelope.decay = e.d;
            envelope.sustain = e.s;
            envelope.release = e.r;
            envelope.scale = e.scale;
            envelope.setSize ((int) (214 * e.scale), (int) (80 * e.scale));
            sheet.place (envelope, e.caption);
        }
    }

    void addShapeRows (Sheet& sheet)
    {
        sheet.heading ("Oscillator wave shapes (shape, modulation), and the last ones at zoom 50%");

        struct Wave { int shape, amount; float scale; };
        const Wave waves[] =
        {
            { 0, 0, 1 }, { 1, 0, 1 }, { 1, 64, 1 }, { 2, 100, 1 }, { 3, 64, 1 }, { 3, 20, 1 }, { 4, 64, 1 },
            { 4, 127, 1 }, { 5, 0, 1 }, { 9, 110, 1 }, { 18, 0, 1 }, { 20, 0, 1 }, { 23, 0, 1 }, { 26, 0, 1 },
            { 28, 0, 1 }, { 29, 0, 1 }, { 30, 0, 1 }, { 31, 64, 1 }, { 32, 127, 1 }, { 3, 64, 0.5f }, { 20, 0, 0.5f },
        };

        for (const auto& w : waves)
        {
            // Each thumbnail gets its shape and amount, then drawWave, then its scale, in that
            // order. It is placed at the origin before painting.
            ShapeClass thumbnail (0);
            thumbnail.shape = w.shape;
            thumbnail.amount = w.amount;
            thumbnail.drawWave();
            thumbnail.setScale (w.scale);
            thumbnail.setTopLeftPosition (0, 0);
            // Captions join the parameter-14 text for the shape with the amount. The extra 26
            // widens the slot for these longer captions.
            sheet.place (thumbnail, ParDes::valueText (14, w.shape) + " " + juce::String (w.amount), 26);
        }
    }

    void addPerformanceRows (Sheet& sheet, MidiCntrState& model)
    {
        sheet.heading ("Touch sliders and XY pad, at zoom 100% and 50%; delay slider");

        for (float s : { 1.0f, 0.5f })
        {
            // The shared model values are set again on each zoom pass. Sliders and pad read them
            // through the model pointer.
            model.touchSlider1 = 100;
            model.touchSlider2 = 30;
            model.touchPressure = 45;

            for (int number : { 1, 2 })
            {
                P_Slider slider (&model, number);
                slider.scale = s;
                // 36 × 130 at full zoom, 18 × 65 at 0.5.
                slider.setSize ((int) (36 * s), (int) (130 * s));
                sheet.place (slider, "slider " + juce::String (number));
            }

            P_Pad pad (&model);
            pad.scale = s;
            pad.setSize ((int) (90 * s), (int) (90 * s));
            sheet.place (pad, "pad at 100 / 30", 20);
        }

        for (int state = 0; state < 4; ++state)
        {
            RateSlider slider;
            // The four states show the values 0, 250, 37 and 1000. The last two are also pressed
            // at x 5 and 195, which the captions call minus and plus.
            slider.setValue (state == 0 ? 0 : state == 1 ? 250 : state == 2 ? 37 : 1000);

            if (state == 2) press (slider, 5, 9);
            if (state == 3) press (slider, 195, 9);

            sheet.place (slider, state == 0 ? "delay 0 ms" : state == 1 ? "delay 250 ms" : state == 2 ? "minus held" : "plus held");
            // The held press is never released, so the slider's timer is stopped once the slider
            // is painted and before it is destroyed.
            slider.stopTimer();
        }

        // Clears the touch values, so the later rows drawn on the same model start from zero.
        model.touchSlider1 = model.touchSlider2 = model.touchPressure = 0;
    }

    void addGridRows (Sheet& sheet, MidiCntrState& model)
    {
        sheet.heading ("Program list: bank view with a selected row; a category list (Pads)");

        // Marks to show on a few of the factory bank's programs.
        auto& slots = model.banks[4]->slots;
        // Slots are 1024 bytes apart. Per the grid tests' layout, these set the arpeggiator byte
        // of slot 1, the sequencer byte and a length byte of slot 2, and the sequencer byte of
        // slot 3.
        slots.set (1 * 1024 + 283, 1);
        slots.set (2 * 1024 + 417, 1);
        slots.set (2 * 1024 + 414, 1);
        slots.set (3 * 1024 + 417, 1);

        for (int mode : { 0, 1 })
        {
            QorGrid grid (&model);
            configureAsItsOwnersDo (grid);
            // Mode 0 shows bank 4, which the grid tests label F1. Mode 1 shows the category whose
            // value is 24, which the caption names Pads.
            grid.setMode (mode, mode == 0 ? 4 : 24);
            // Five rows of 46 pixels show.
            grid.setSize (350, 46 * 5);

            if (mode == 0)
            {
                // Selects row 2, shown as P 3. A wheel step down then scrolls the list by one, so
                // it begins at row 1.
                grid.selectedRow = 2;
                wheel (grid, -1.0f);
            }

            sheet.place (grid, mode == 0 ? "F1, scrolled by one, P 3 selected" : "category Pads", 30);
        }
    }

    void addKeyboardRows (Sheet& sheet, VantorAudioProcessor& p)
    {
        for (float s : { 1.0f, 0.5f })
        {
            sheet.heading (s == 1.0f ? "Keyboard drawer at zoom 100%, a chord held, wheels moved"
                                     : "Keyboard drawer at zoom 50%");

            KeyBrd drawer (&p);
            drawer.setScale (0, 1200, s);
            drawer.setStatusText ("DSI:  PRO 2 ON-LINE");
            drawer.getNotePlayer().statusText = "Z-M: C2";
            drawer.getPitchWheel().setValue (100, false);
            drawer.getModulationWheel().setValue (s == 1.0f ? 40 : 127, false);

            // The chord of keys 12, 16, 19 and 22 is held only at full zoom. The keys are released
            // after painting, before the drawer goes away.
            if (s == 1.0f)
                for (int k : { 12, 16, 19, 22 })
                    drawer.getPiano().getKey (k).press (120);

            sheet.place (drawer, {});
            drawer.getPiano().releaseAllKeys();
        }
    }

    // home is declared before processor, so it is constructed first and destroyed last.
    struct KitGallery : ::testing::Test
    {
        TestHome home;
        RecordingProcessor processor;

        // A sheet of this size on the editor's backdrop, with the editor's images loaded.
        Sheet sheetOnBackdrop (int width, int height)
        {
            // The editor images are loaded before the background is built at the sheet's size.
            // That canvas then becomes the sheet's backdrop.
            auto& images = QorResor::of (processor.model);
            images.loadEditorImages();
            images.makeBackground (width, height);
            // Sheet holds a juce::Graphics, which can't be copied, so returning it by value relies
            // on C++17 guaranteed copy elision, both here and in the tests' auto initialisations.
            return Sheet (width, height, images.canvas());
        }
    };
}

TEST_F (KitGallery, WritesTheDisplaysPerformanceControlsGridAndKeyboard)
{
    auto sheet = sheetOnBackdrop (1240, 1500);
    addEnvelopeRows (sheet, processor);
    addShapeRows (sheet);
    addPerformanceRows (sheet, processor.model);
    addGridRows (sheet, processor.model);
    addKeyboardRows (sheet, processor);
    // Adds the last row's height to y, so the check below measures everything drawn.
    sheet.newRow();

    EXPECT_TRUE (sheet.writeTo (galleryFolder().getChildFile ("kit_performance.png")));
    EXPECT_LT (sheet.y, 1500);
}

TEST_F (KitGallery, WritesEveryControlInItsMainStates)
{
    auto sheet = sheetOnBackdrop (1180, 1160);
    addControlRows (sheet, processor, 1.0f);
    // Parameter controls come first at full zoom, then again at 50%, each pass under its own
    // heading.
    addControlRows (sheet, processor, 0.5f);
    addButtonRows (sheet);
    addSmallControlRows (sheet);
    addDisplayRows (sheet);

    const auto folder = galleryFolder();
    EXPECT_TRUE (sheet.writeTo (folder.getChildFile ("kit_controls.png")));
    // The artwork sheet has its own backdrop and size and doesn't use the controls sheet.
    EXPECT_TRUE (writeArtworkSheet (folder.getChildFile ("kit_artwork.png")));
    EXPECT_LT (sheet.y, 1160);   // everything fitted on the sheet
}
