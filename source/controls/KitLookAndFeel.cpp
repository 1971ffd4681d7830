/*
 * Makes the default look draw "Arial" and the default sans-serif face with the embedded regular
 * and bold faces, and leaves every other face to the stock V4 lookup. Construction installs it as
 * the default and destruction uninstalls it. Each of them clears the framework's typeface cache so
 * that no face resolved under the other look survives.
 */
#include "KitLookAndFeel.h"
#include "EmbeddedTypeface.h"

#include <VantorBinaryData.h>

KitLookAndFeel::KitLookAndFeel()
    : regular (EmbeddedTypeface::create (VantorData::LiberationSansRegular_ttf,
                                         (size_t) VantorData::LiberationSansRegular_ttfSize)),
      bold (EmbeddedTypeface::create (VantorData::LiberationSansBold_ttf,
                                      (size_t) VantorData::LiberationSansBold_ttfSize))
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);

    // Faces resolved before this look existed stay in the framework's cache otherwise.
    juce::Typeface::clearTypefaceCache();
}

KitLookAndFeel::~KitLookAndFeel()
{
    // Uninstalls only while it is still the default, so a look installed since then stays in
    // place.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    juce::Typeface::clearTypefaceCache();
}

bool KitLookAndFeel::isMappedFace (const juce::String& typefaceName)
{
    return typefaceName.equalsIgnoreCase ("Arial")
        || typefaceName == juce::Font::getDefaultSansSerifFontName();
}

juce::Typeface::Ptr KitLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (isMappedFace (font.getTypefaceName()))
    {
        auto& face = font.isBold() ? bold : regular;

        if (face != nullptr)
            return face;
    }

    return LookAndFeel_V4::getTypefaceForFont (font);
}
