#pragma once

// Every embedded picture the control kit draws from: its file under resources/images,
// its exact pixel size, and whether the PNG carries an alpha channel. The artwork
// generator in tools/ draws each one at this size, the controls load them by id, and a
// test checks every embedded file against this table. Layouts inside the pictures
// (frame pitches, lit and unlit halves, caps) are fixed by the controls that cut them.
struct KitImageEntry
{
    const char* fileName;
    int width;
    int height;
    bool hasAlpha;
};

namespace KitImage
{
    enum Id : int
    {
        knobStrip,           // 55 knob frames of 56 x 56, frame k at column 58 k
        envelopeBackdrop,    // the envelope display's grid
        whiteKeyUp,
        whiteKeyDown,
        blackKeyUp,
        blackKeyDown,
        backgroundTile,      // tiled under the editor's gradient
        selectorField,       // list selector bar, cropped to the control's width
        selectorArrow,
        ledStrip,            // unlit LED in columns 0..19, lit in 20..39
        button16,            // push-button skins: caps 0-1 and 98-99, middle 2..11,
        button18,            //   only the upper half of the rows is drawn
        button22,
        checkTicked,
        checkUnticked,
        checkPressed,
        switchLed,           // off frame columns 0..13, on frame from column 15
        zoomCorner,          // percentage left of column 39, grip right of it
        windowButtons,       // close at 0, minimise at 18, full screen at 34; 16 wide
        windowButtonsHover,
        programDisplay,      // the LCD behind the program display's texts
        scrollStrip,         // only the 2 x 14 column at x 5 is used
        shapeFrame,          // black 32 x 17 interior at (2, 2)
        superWaveStrips,     // twelve 30 x 16 strips, wave in rows 0..14 of each
        touchSlider,         // cells 8 x 8 at x 6 and x 21, y 9 + 13 k
        xyPad,
        wheelSprite,         // 35 frames 55 wide at a 54-pixel pitch; notch bottom to top
        rateBar,             // minus square 0..17, track 18..182, plus square 182..199
        rateBarPressed,
        gridRow,
        gridThumb,
        wheelWell,
        drawerBand,          // stretched across the keyboard drawer's top
        octaveStrip,         // notes 0..127, 25 pixels per octave
        velocityBox,
        closeBox,            // the global settings panel's close box, drawn at half size
        editorTitle,         // the editor's name, drawn at half size over the top strip
        aboutTitle,          // the About box's upper part; keep (50..250, 100..130) plain for the version line
        aboutLogo,
        libButBody,          // librarian button, drawn at half size: left cap and body
        libButEnd,           //   and its right cap
        listThumb,           // the librarian lists' scroll thumb
        bankPanel,           // the bank view's plate, drawn at 278 x 50 and a little translucent
        count
    };
}

inline constexpr KitImageEntry kitImageTable[KitImage::count] =
{
    { "knob_strip.png",            3188,  56, true  },
    { "envelope_backdrop.png",      214,  80, true  },
    { "white_key_up.png",            25, 152, false },
    { "white_key_down.png",          25, 152, false },
    { "black_key_up.png",            16, 100, true  },
    { "black_key_down.png",          16, 100, true  },
    { "background_tile.png",        100, 100, false },
    { "selector_field.png",         200,  18, true  },
    { "selector_arrow.png",          14,  18, true  },
    { "led_strip.png",               40,  12, true  },
    { "button_16.png",              100,  16, true  },
    { "button_18.png",              100,  18, true  },
    { "button_22.png",              100,  22, true  },
    { "check_ticked.png",            20,  11, true  },
    { "check_unticked.png",          20,  11, true  },
    { "check_pressed.png",           20,  11, true  },
    { "switch_led.png",              28,   9, true  },
    { "zoom_corner.png",             50,  14, true  },
    { "window_buttons.png",          53,  17, true  },
    { "window_buttons_hover.png",    53,  17, true  },
    { "program_display.png",        216,  46, true  },
    { "scroll_strip.png",           153,  16, true  },
    { "shape_frame.png",             36,  21, false },
    { "super_wave_strips.png",       30, 192, true  },
    { "touch_slider.png",            36, 130, true  },
    { "xy_pad.png",                  90,  90, true  },
    { "wheel_sprite.png",          1888, 200, true  },
    { "rate_bar.png",               200,  18, true  },
    { "rate_bar_pressed.png",       200,  18, true  },
    { "grid_row.png",               240,  62, true  },
    { "grid_thumb.png",              14,  31, true  },
    { "wheel_well.png",              81, 206, true  },
    { "drawer_band.png",            100,  20, true  },
    { "octave_strip.png",           269,  18, true  },
    { "velocity_box.png",            27,  13, true  },
    { "close_box.png",               30,  30, true  },
    { "editor_title.png",           464,  84, true  },
    { "about_title.png",            467, 295, false },
    { "about_logo.png",             389, 162, true  },
    { "lib_but_body.png",           200,  48, true  },
    { "lib_but_end.png",             10,  48, true  },
    { "list_thumb.png",              25,  43, true  },
    { "bank_panel.png",             464,  84, true  },
};
