// Pictures of the setup page with the global settings open, and of the connection
// check's states, written into the build folder to be looked at.
#include <gtest/gtest.h>

#include "mainwindow/MIDI_Setup.h"
#include "mainwindow/MIDI_scan.h"
#include "support/SetupPageRig.h"
#include "support/SyntheticMouse.h"

using namespace vantortest;

namespace
{
    // The folder is named "gallery" and sits beside the test executable. It is created on each
    // call, so whichever picture is written first finds it in place.
    juce::File galleryFolder()
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getChildFile ("gallery");
        folder.createDirectory();
        return folder;
    }

    bool writePng (const juce::Image& image, const juce::String& name)
    {
        const auto file = galleryFolder().getChildFile (name);
        // JUCE's FileOutputStream appends to a file that already exists, so the old picture is
        // deleted first to keep a rerun from stacking a second PNG onto it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // Fails if the stream could not be opened or if the PNG encoder could not write the image.
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // What lies under the overlay: a stand-in for the editor's pages, with rows of
    // light captions such as the pages' own, so a picture shows whether they come
    // through the overlay's texts.
    juce::Image overEditor (juce::Component& c)
    {
        // The image matches the component's size and starts cleared to transparent before the
        // backdrop is drawn.
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff4a4f57), 0.0f, juce::Colour (0xff1c1d20), (float) c.getHeight()));
        g.fillAll();
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
        // Baselines fall every 23 px from 14 and columns every 96 px from 4. Odd rows shift 40 px
        // to the right: at y = 14, 14 / 23 % 2 is 0, and at y = 37 it is 1.
        for (int y = 14; y < c.getHeight(); y += 23)
            for (int x = 4; x < c.getWidth(); x += 96)
                g.drawSingleLineText ("Env Amount", x + (y / 23 % 2) * 40, y);
        // Paints the component and its children over the backdrop, so any part the overlay leaves
        // transparent shows the captions.
        c.paintEntireComponent (g, true);
        return image;
    }

    juce::Image halfSize (const juce::Image& image)
    {
        // Integer halving: 830 x 650 becomes 415 x 325.
        return image.rescaled (image.getWidth() / 2, image.getHeight() / 2, juce::Graphics::highResamplingQuality);
    }
}

TEST (SetupGallery, SetupPageWithTheGlobalSettingsOpen)
{
    SetupPageRig setup;
    // The loop sends all 21 entries, one per global index, to the virtual synth before the page
    // opens.
    const int held[] = { 14, 57, 0, 2, 1, 0, 0, 1, 1, 1, 3, 1, 0, 2, 0, 1, 2, 0, 1, 1, 2 };
    for (int i = 0; i < 21; ++i)
        setup.synth().setGlobal (i, held[i]);

    MIDI_Setup page { *setup.model };
    page.setBounds (0, 0, 830, 650);
    page.fillFromModel();
    page.statusLabel.text = "Pro 2 ON LINE";
    // The first click opens the global settings. The picture waits until the model has counted at
    // least one global dump, and the ASSERT ends the test if none arrives.
    click (page.globalsButton, 5, 5);
    ASSERT_TRUE (pumpUntil ([&setup] { return setup.model->globalDumpsReceived.load() > 0; }));

    const auto image = overEditor (page);
    EXPECT_TRUE (writePng (image, "setup_page_globals.png"));
    EXPECT_TRUE (writePng (halfSize (image), "setup_page_globals_half.png"));

    // A second click on the same button closes them again, so the third picture shows the page
    // without the global settings.
    click (page.globalsButton, 5, 5);
    EXPECT_TRUE (writePng (overEditor (page), "setup_page_hint.png"));
}

TEST (SetupGallery, ConnectionCheckStates)
{
    SetupPageRig setup;
    // One 620 x 320 sheet holds all three panels, painted over a dark fill.
    juce::Image sheet (juce::Image::ARGB, 620, 320, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff30343a));

    MIDI_scan scanning { *setup.model };
    // Each panel has its own instance on the same model and is put into its state by hand before
    // it is drawn.
    scanning.timerCallback();
    MIDI_scan warning { *setup.model };
    // The warning panel's problems come from a block of 100 zero bytes, and it gets an explicit
    // 560 x 110 size.
    warning.problems = MIDI_scan::problemsIn (juce::MemoryBlock (100, true));
    warning.setSize (560, 110);
    MIDI_scan gaveUp { *setup.model };
    gaveUp.cycles = 0;
    gaveUp.timerCallback();

    int y = 10;
    for (auto* panel : { &scanning, &warning, &gaveUp })
    {
        // Saving and restoring around setOrigin keeps each offset local. Each panel then starts 10
        // px below the previous one's height instead of adding to earlier offsets.
        g.saveState();
        g.setOrigin (10, y);
        panel->paintEntireComponent (g, true);
        g.restoreState();
        y += panel->getHeight() + 10;
    }
    EXPECT_TRUE (writePng (sheet, "connection_check.png"));
}
