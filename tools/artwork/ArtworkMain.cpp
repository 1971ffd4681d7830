// Draws every picture of the kit's image table and writes the PNGs into the folder
// given on the command line (normally resources/images). A file whose bytes would not
// change is left alone, so regenerating touches only what was redrawn.
#include "Artwork.h"

namespace artwork
{
    juce::Image blankFor (KitImage::Id id)
    {
        const auto& entry = kitImageTable[id];
        return juce::Image (entry.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, entry.width, entry.height, true);
    }

    juce::Image paint (KitImage::Id id)
    {
        for (auto* painter : { paintPanelPart, paintKnobPart, paintKeyPart, paintDisplayPart, paintAboutPart, paintLibrarianPart })
            if (auto image = painter (id); image.isValid())
                return image;

        return {};
    }

    float noise (int x, int y, int seed)
    {
        auto h = (juce::uint32) (x * 374761393 + y * 668265263 + seed * 982451653);
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return (float) (h & 0xffff) / 32767.5f - 1.0f;
    }

    void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                       float cornerSize)
    {
        g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));

        if (cornerSize > 0.0f)
            g.fillRoundedRectangle (area, cornerSize);
        else
            g.fillRect (area);
    }

    void fillFramed (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                     float cornerSize, juce::Colour edge)
    {
        fillVertical (g, area, top, bottom, cornerSize);
        g.setColour (edge);
        g.drawRoundedRectangle (area, cornerSize, 1.0f);
    }

    void paintRoundLed (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit)
    {
        const auto body = juce::Rectangle<float> (radius * 2, radius * 2).withCentre (centre);

        if (lit)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffd0c4), centre.x - radius * 0.3f, centre.y - radius * 0.35f,
                                                     colours::ledLit, centre.x + radius * 0.6f, centre.y + radius * 0.8f, true));
            g.fillEllipse (body);
            g.setColour (juce::Colour (0xff8a1810));
            g.drawEllipse (body.reduced (0.25f), 0.7f);
        }
        else
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a2420), centre.x - radius * 0.3f, centre.y - radius * 0.4f,
                                                     juce::Colour (0xff2a0a08), centre.x + radius * 0.6f, centre.y + radius * 0.8f, true));
            g.fillEllipse (body);
            g.setColour (juce::Colour (0xff120404));
            g.drawEllipse (body.reduced (0.25f), 0.7f);
        }
    }
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: vantor_artwork <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int failures = 0;

    for (int i = 0; i < KitImage::count; ++i)
    {
        const auto id = (KitImage::Id) i;
        const auto& entry = kitImageTable[id];
        const auto image = artwork::paint (id);

        if (! image.isValid() || image.getWidth() != entry.width || image.getHeight() != entry.height
             || image.hasAlphaChannel() != entry.hasAlpha)
        {
            std::cerr << "wrong picture for " << entry.fileName << "\n";
            ++failures;
            continue;
        }

        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image, png);

        const auto file = folder.getChildFile (entry.fileName);
        juce::MemoryBlock existing;

        if (file.loadFileAsData (existing) && existing == png.getMemoryBlock())
            continue;

        if (! file.replaceWithData (png.getData(), png.getDataSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            ++failures;
            continue;
        }

        std::cout << "wrote " << entry.fileName << " (" << png.getDataSize() << " bytes)\n";
    }

    return failures == 0 ? 0 : 1;
}
