// Draws every picture of the kit's image table and writes the PNGs into the folder
// given on the command line (normally resources/images). A file whose bytes would not
// change is left alone, so regenerating touches only what was redrawn.
#include "Artwork.h"

#include <png.h>

namespace artwork
{
    // Looks up the id's table entry and picks ARGB when it has alpha, otherwise RGB. The final
    // true clears the pixels, so an ARGB picture starts fully transparent and an RGB one starts
    // black.
    juce::Image blankFor (KitImage::Id id)
    {
        const auto& entry = kitImageTable[id];
        return juce::Image (entry.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, entry.width, entry.height, true);
    }

    juce::Image paint (KitImage::Id id)
    {
        // Asks each family in this order and returns the first valid picture. Every family returns
        // an invalid image for ids it does not draw, so the order only matters if two families
        // claim the same id.
        for (auto* painter : { paintPanelPart, paintKnobPart, paintKeyPart, paintDisplayPart, paintAboutPart, paintLibrarianPart })
            if (auto image = painter (id); image.isValid())
                return image;

        // No family drew the id. main reports the invalid image as a wrong picture.
        return {};
    }

    float noise (int x, int y, int seed)
    {
        // Mixes position and seed into 32 bits, and the shift-and-multiply steps spread them. The
        // same inputs always give the same value, so a redraw yields identical bytes and main can
        // leave the file alone.
        auto h = (juce::uint32) (x * 374761393 + y * 668265263 + seed * 982451653);
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        // The low 16 bits run 0..65535, and dividing by 32767.5 maps them to 0..2. Then 0 becomes
        // -1, 65535 becomes 1, and 32767 lands just below 0.
        return (float) (h & 0xffff) / 32767.5f - 1.0f;
    }

    void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                       float cornerSize)
    {
        // The gradient runs from the area's own top to its bottom, so both colours meet the edges
        // wherever the area sits.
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
        // The 1-pixel edge is stroked on the same outline as the fill. With areas placed at
        // half-pixel offsets, as the callers do, it covers whole pixels.
        g.drawRoundedRectangle (area, cornerSize, 1.0f);
    }

    void paintRoundLed (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit)
    {
        // A square of side 2 × radius centred on the given point.
        const auto body = juce::Rectangle<float> (radius * 2, radius * 2).withCentre (centre);

        if (lit)
        {
            // A radial fill from a pale highlight up and left of centre to the lit red towards the
            // lower right.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffd0c4), centre.x - radius * 0.3f, centre.y - radius * 0.35f,
                                                     colours::ledLit, centre.x + radius * 0.6f, centre.y + radius * 0.8f, true));
            g.fillEllipse (body);
            g.setColour (juce::Colour (0xff8a1810));
            // Reduced by a quarter pixel so the 0.7 outline stays almost all inside the body.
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

namespace
{
    // Written with libpng itself rather than the framework's writer so that every row is
    // stored unfiltered: the editor decodes all of these as it first opens, and undoing
    // the adaptive filters (Paeth above all) cost more than the inflating. The pixels are
    // the same.
    bool writeUnfilteredPng (const juce::Image& image, juce::MemoryOutputStream& out)
    {
        // Null error handlers leave libpng on its default handling, which jumps back to the setjmp
        // point below on error.
        auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        auto* info = png != nullptr ? png_create_info_struct (png) : nullptr;

        // A null info covers both failed creations.
        if (info == nullptr)
        {
            png_destroy_write_struct (&png, nullptr);
            return false;
        }

        // Made before the jump point, so a libpng error that jumps back skips no cleanup.
        const int width = image.getWidth(), height = image.getHeight();
        // Four bytes per pixel is enough for RGBA; RGB rows use only three of them.
        std::vector<png_byte> row ((size_t) width * 4);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        // setjmp returns zero when first called. It returns non-zero when libpng jumps back on an
        // error, and then the structs are freed and the caller gets false.
        if (setjmp (png_jmpbuf (png)))
        {
            png_destroy_write_struct (&png, &info);
            return false;
        }

        // Routes libpng's output into the memory stream. No flush function is needed for memory.
        png_set_write_fn (png, &out,
                          [] (png_structp p, png_bytep data, png_size_t length)
                          { static_cast<juce::MemoryOutputStream*> (png_get_io_ptr (p))->write (data, length); },
                          nullptr);

        const bool alpha = image.hasAlphaChannel();

        // Eight bits per channel, no interlacing. The colour type follows the image, which main
        // has already checked against the table.
        png_set_IHDR (png, info, (png_uint_32) width, (png_uint_32) height, 8,
                      alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                      PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        // Every row is stored with filter None.
        png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info (png, info);

        for (int y = 0; y < height; ++y)
        {
            auto* dst = row.data();

            for (int x = 0; x < width; ++x)
            {
                auto p = pixels.getPixelColour (x, y);
                *dst++ = p.getRed();
                *dst++ = p.getGreen();
                *dst++ = p.getBlue();

                // RGB images write three bytes per pixel, matching the colour type set above.
                if (alpha)
                    *dst++ = p.getAlpha();
            }

            png_write_row (png, row.data());
        }

        png_write_end (png, info);
        png_destroy_write_struct (&png, &info);
        return true;
    }
}

int main (int argc, char** argv)
{
    // Exit code 2 marks a usage error, and 1 marks failed pictures.
    if (argc < 2)
    {
        std::cerr << "usage: vantor_artwork <output folder>\n";
        return 2;
    }

    // Kept alive for all of main, so the GUI side of the framework is set up before any drawing.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    // Succeeds too when the folder already exists.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int failures = 0;

    // Each id from 0 up to count is drawn. A failure is counted and the loop moves on, so one bad
    // picture does not stop the rest.
    for (int i = 0; i < KitImage::count; ++i)
    {
        const auto id = (KitImage::Id) i;
        const auto& entry = kitImageTable[id];
        const auto image = artwork::paint (id);

        // Checks the result against the table, so a painter that draws the wrong size or format is
        // caught before anything is written.
        if (! image.isValid() || image.getWidth() != entry.width || image.getHeight() != entry.height
             || image.hasAlphaChannel() != entry.hasAlpha)
        {
            std::cerr << "wrong picture for " << entry.fileName << "\n";
            ++failures;
            continue;
        }

        // Encoded into memory first so the bytes can be compared with the file on disk.
        juce::MemoryOutputStream png;

        if (! writeUnfilteredPng (image, png))
        {
            std::cerr << "cannot encode " << entry.fileName << "\n";
            ++failures;
            continue;
        }

        const auto file = folder.getChildFile (entry.fileName);
        juce::MemoryBlock existing;

        // Byte-for-byte equal files are skipped and keep their timestamps. This relies on the
        // deterministic drawing and encoding.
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

    // Any failed picture makes the whole run return 1.
    return failures == 0 ? 0 : 1;
}
