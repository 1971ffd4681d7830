// The interface's embedded faces: set as the framework's own typeface from memory sets
// them, without the framework's list of the system's fonts.
#include <gtest/gtest.h>

#include "controls/EmbeddedTypeface.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

#include <VantorBinaryData.h>

#include <sys/inotify.h>
#include <unistd.h>

using vantortest::samePixels;

namespace
{
    struct FontData
    {
        const char* data;
        int size;
    };

    const FontData embeddedFaces[] = {
        { VantorData::LiberationSansRegular_ttf, VantorData::LiberationSansRegular_ttfSize },
        { VantorData::LiberationSansBold_ttf, VantorData::LiberationSansBold_ttfSize },
    };

    juce::Image textPicture (const juce::Font& font, const juce::String& text)
    {
        juce::Image image (juce::Image::ARGB, 700, 40, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (text, 3, 2, 690, 36, juce::Justification::centredLeft, false);
        g.drawFittedText (text, 0, 0, 300, 40, juce::Justification::centred, 2);
        return image;
    }
}

TEST (EmbeddedTypeface, SetsTextAsTheFrameworksTypefaceFromMemory)
{
    juce::String text;
    for (juce::juce_wchar c = 32; c < 127; ++c)
        text << juce::String::charToString (c);
    text += juce::String (juce::CharPointer_UTF8 ("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa9\xc2\xb0\xc2\xb5\xe2\x80\x93\xe2\x80\xa6"));

    for (const auto& face : embeddedFaces)
    {
        const auto ours = EmbeddedTypeface::create (face.data, (size_t) face.size);
        const auto framework = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);
        ASSERT_NE (ours, nullptr);

        EXPECT_EQ (ours->getName(), framework->getName());
        EXPECT_EQ (ours->getStyle(), framework->getStyle());
        EXPECT_EQ (ours->getAscent(), framework->getAscent());
        EXPECT_EQ (ours->getDescent(), framework->getDescent());

        for (auto c : text)
        {
            const auto single = juce::String::charToString (c);
            EXPECT_EQ (ours->getStringWidth (single), framework->getStringWidth (single)) << (int) c;

            juce::Path a, b;
            ours->getOutlineForGlyph ((int) c, a);
            framework->getOutlineForGlyph ((int) c, b);
            EXPECT_EQ (a.toString(), b.toString()) << (int) c;
        }

        // Pairs as well as single glyphs: kerning, if the face has any, follows too.
        EXPECT_EQ (ours->getStringWidth (text), framework->getStringWidth (text));

        // Every pair of them, as ours reads only the pairs the face's kerning table names.
        int pairsDiffering = 0;
        for (auto left : text)
            for (auto right : text)
            {
                const auto pair = juce::String::charToString (left) + juce::String::charToString (right);
                pairsDiffering += ours->getStringWidth (pair) != framework->getStringWidth (pair) ? 1 : 0;
            }
        EXPECT_EQ (pairsDiffering, 0);

        for (const float height : { 9.0f, 12.0f, 15.5f, 24.0f })
            EXPECT_TRUE (samePixels (textPicture (juce::Font (ours).withHeight (height), text),
                                     textPicture (juce::Font (framework).withHeight (height), text)))
                << height;
    }

    EXPECT_EQ (EmbeddedTypeface::create (nullptr, 0), nullptr);
    const char notAFont[] = "not a font at all";
    EXPECT_EQ (EmbeddedTypeface::create (notAFont, sizeof (notAFont)), nullptr);
}

// The framework lists the system's fonts by opening every font file it finds, in the
// folders that JUCE_FONT_PATH names when it is set. Pointed at a folder of one font
// file, nothing in it may be opened while an editor is built and painted: the editor
// draws its embedded faces only. (The list is made once per process, so this holds
// when the test runs in a process of its own, as ctest runs it.)
TEST (EmbeddedTypeface, AnEditorOpensAndPaintsWithoutListingTheSystemsFonts)
{
    vantortest::TestHome home;
    const auto fonts = home.root().getChildFile ("fonts");
    ASSERT_TRUE (fonts.createDirectory());
    ASSERT_TRUE (fonts.getChildFile ("probe.ttf").replaceWithData (VantorData::LiberationSansRegular_ttf,
                                                                   (size_t) VantorData::LiberationSansRegular_ttfSize));

    const int watch = inotify_init1 (IN_NONBLOCK);
    ASSERT_GE (watch, 0);
    ASSERT_GE (inotify_add_watch (watch, fonts.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS), 0);
    ::setenv ("JUCE_FONT_PATH", fonts.getFullPathName().toRawUTF8(), 1);

    {
        VantorAudioProcessor processor;
        processor.model.aboutShown = false;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    char events[4096];
    const auto read = ::read (watch, events, sizeof (events));
    ::unsetenv ("JUCE_FONT_PATH");
    ::close (watch);

    EXPECT_LE (read, 0) << "the fonts folder was read";
}
