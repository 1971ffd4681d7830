#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The process-wide default look: the interface asks for "Arial", which Linux never
// substitutes, so "Arial" and the default sans-serif face resolve to the embedded
// Liberation Sans (metric-compatible), regular or bold. The editor then sets the same
// text on every machine.
//
// Hold it through juce::SharedResourcePointer<KitLookAndFeel>: the first holder installs
// it as the default look-and-feel, and the last one to let go uninstalls it again.
// Message thread only.
class KitLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KitLookAndFeel();
    ~KitLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // True when the font asks for the face that the embedded typeface stands in for.
    static bool isMappedFace (const juce::String& typefaceName);

private:
    juce::Typeface::Ptr regular, bold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitLookAndFeel)
};
