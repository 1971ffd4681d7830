// Writes a picture of each of the six tab pages at zoom 1.0 and of one page at 0.5 into
// gallery/ beside the test program, for a person to look at. Nothing is committed.
#include <gtest/gtest.h>

#include "controls/QorResor.h"
#include "pages/EditorPanel.h"
#include "support/RecordingProcessor.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    // Deletes first because juce::FileOutputStream appends to an existing file, so a second run
    // would otherwise add a new PNG after the old bytes instead of replacing them.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        // Short-circuits, so nothing is encoded when the file could not be opened; either failure
        // gives false.
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

TEST (PagesGallery, WritesEachTabPageAndOneZoomedOutPage)
{
    TestHome home;
    RecordingProcessor processor;
    processor.model.screenArea = { 0, 0, 2560, 1400 };
    QorResor::of (processor.model).loadEditorImages();

    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory().getChildFile ("gallery");
    // Also succeeds when gallery/ is already there from an earlier run; its pictures are then
    // replaced one by one.
    ASSERT_TRUE (folder.createDirectory());

    EditorPanel panel (&processor);
    panel.setSize (1900, 54 + 636 + 14);
    // Both are called directly, so the panel's state is current without a running timer or message
    // loop.
    panel.timerCallback();
    panel.refreshLcd();

    // Each entry pairs the number passed to showPage with the file name it is written under, so
    // the order here is the order the pages are shown.
    const struct { int page; const char* name; } pages[] =
    {
        { 2, "oscillators" }, { 6, "filters" }, { 9, "delay_lfo" }, { 10, "modulation" }, { 11, "sequencer" }, { 1, "sliders" }
    };

    for (const auto& p : pages)
    {
        panel.showPage (p.page);
        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
        // The page name goes into the failure message, and EXPECT rather than ASSERT lets the
        // remaining pages still be written after one fails.
        EXPECT_TRUE (writePng (image, folder.getChildFile (juce::String ("page_") + p.name + ".png"))) << p.name;
    }

    panel.setSize (1216, 54 + 318 + 14);
    panel.timerCallback();
    panel.setScale (0.5f);
    panel.showPage (2);
    // The snapshot itself stays at scale 1.0, so the halving comes only from the panel's own
    // setScale.
    const auto half = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (writePng (half, folder.getChildFile ("page_oscillators_zoom50.png")));
}
