// The About panel: where its box sits, what it shows, and that it asks to be closed on a
// click or when its timer runs out. Writes about_panel*.png beside the test program.
#include <gtest/gtest.h>

#include "controls/KitImages.h"
#include "controls/KitLookAndFeel.h"
#include "pages/AboutPanel.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

namespace
{
    struct CloseCounter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    };

    juce::Image render (juce::Component& c, float zoom)
    {
        juce::Image image (juce::Image::RGB, (int) ((float) c.getWidth() * zoom), (int) ((float) c.getHeight() * zoom), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff4a5058));   // what the veil darkens
        g.addTransform (juce::AffineTransform::scale (zoom));
        c.paintEntireComponent (g, true);
        return image;
    }

    void writePng (const juce::Image& image, const juce::String& name)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                              .getParentDirectory().getChildFile ("gallery").getChildFile (name);
        file.getParentDirectory().createDirectory();
        juce::FileOutputStream out (file);
        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
            juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

TEST (AboutPanel, BoxSitsCentredAThirdDownAndShowsTheVersion)
{
    juce::SharedResourcePointer<KitLookAndFeel> look;
    AboutPanel panel ("2.3.0");
    panel.setBounds (0, 0, 1216, 900);
    panel.placeBox (1216, 900);
    EXPECT_EQ (panel.boxX, 358);
    EXPECT_EQ (panel.boxY, 153);

    const auto image = render (panel, 1.0f);
    const auto title = KitImages::get (KitImage::aboutTitle);
    ASSERT_TRUE (title.isValid());
    // The title picture is drawn opaque at the box's corner; outside the box the veil
    // darkens what lies under it.
    EXPECT_EQ (image.getPixelAt (358 + 400, 153 + 260), title.getPixelAt (400, 260));
    EXPECT_LT (image.getPixelAt (10, 10).getBrightness(), juce::Colour (0xff4a5058).getBrightness());

    writePng (image, "about_panel.png");
    writePng (render (panel, 0.5f), "about_panel_half.png");
}

TEST (AboutPanel, ClickOrTimerAsksToBeClosed)
{
    CloseCounter owner;
    {
        AboutPanel panel ("2.3.0");
        panel.setBounds (0, 0, 800, 600);
        panel.addChangeListener (&owner);
        panel.armAutoClose (2000);
        EXPECT_TRUE (panel.autoCloseArmed);
        EXPECT_TRUE (panel.isTimerRunning());

        panel.timerCallback();
        EXPECT_FALSE (panel.autoCloseArmed);
        EXPECT_FALSE (panel.isTimerRunning());
        vantortest::dispatchPendingMessages();
        EXPECT_EQ (owner.count, 1);

        vantortest::click (panel, 3.0f, 590.0f);
        vantortest::dispatchPendingMessages();
        EXPECT_EQ (owner.count, 2);
    }
}
