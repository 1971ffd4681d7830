#include "EditorSnapshot.h"
#include "HostReport.h"
#include "support/MessagePump.h"

#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using namespace hostreport;

namespace
{
    int lowestSetBit (unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) { mask >>= 1; ++shift; }
        return shift;
    }

    juce::uint8 channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        const auto value = (pixel & mask) >> lowestSetBit (mask);
        const auto max = mask >> lowestSetBit (mask);
        return (juce::uint8) (value * 255 / max);
    }

    // The plug-in draws its editor into a window of its own, embedded in ours by the
    // X server, so its pixels are read back from the display: a component snapshot
    // would only see the host's side of the embedding.
    struct DisplayGrab
    {
        DisplayGrab() : display (XOpenDisplay (nullptr)) {}
        ~DisplayGrab() { if (display != nullptr) XCloseDisplay (display); }

        int childWindowCount (::Window window) const
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
                return 0;
            if (children != nullptr)
                XFree (children);
            return (int) count;
        }

        juce::Image grab (::Window window, int width, int height) const
        {
            XSync (display, False);
            auto* xi = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
            if (xi == nullptr)
                return {};

            juce::Image image (juce::Image::RGB, width, height, false);
            juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    const auto p = XGetPixel (xi, x, y);
                    out.setPixelColour (x, y, juce::Colour (channel (p, xi->red_mask),
                                                            channel (p, xi->green_mask),
                                                            channel (p, xi->blue_mask)));
                }
            XDestroyImage (xi);
            return image;
        }

        // A press and release of the left button at (x, y) on the screen, as a user's
        // click would arrive: the server sends it to whatever window lies there.
        void click (int x, int y) const
        {
            XTestFakeMotionEvent (display, DefaultScreen (display), x, y, CurrentTime);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XFlush (display);
        }

        // A shown top-level window of the given size, 0 when there is none.
        ::Window shownWindowOfSize (int width, int height) const
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            ::Window found = 0;
            if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
                return 0;
            for (unsigned int i = 0; i < count && found == 0; ++i)
            {
                XWindowAttributes a {};
                if (XGetWindowAttributes (display, children[i], &a) != 0 && a.map_state == IsViewable
                    && a.width == width && a.height == height)
                    found = children[i];
            }
            if (children != nullptr)
                XFree (children);
            return found;
        }

        // The part of the window that lies on the screen (X refuses to read pixels off it).
        juce::Point<int> sizeOnScreen (::Window window) const
        {
            XWindowAttributes a {};
            if (XGetWindowAttributes (display, window, &a) == 0)
                return {};
            const int screen = DefaultScreen (display);
            return { juce::jmin (a.width, DisplayWidth (display, screen) - juce::jmax (0, a.x)),
                     juce::jmin (a.height, DisplayHeight (display, screen) - juce::jmax (0, a.y)) };
        }

        juce::Point<int> screenPosition (::Window window) const
        {
            int x = 0, y = 0;
            ::Window child = 0;
            XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
            return { x, y };
        }

        Display* display;
    };

    bool writePng (const juce::Image& image, const juce::File& png)
    {
        png.deleteFile();
        bool written = false;
        if (auto stream = png.createOutputStream())
        {
            written = juce::PNGImageFormat().writeImageToStream (image, *stream);
            stream->flush();
            written = written && stream->getStatus().wasOk();
        }
        return written;
    }

    bool anythingDrawn (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != juce::Colours::black)
                    return true;
        return false;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
                return false;
        return true;
    }

    // What the display shows of a window once it is drawn and done changing: messages
    // and timers run between two looks, and two looks in a row find the same pixels.
    // A window that draws, then lays itself out on a timer, and draws again, is taken
    // after that, however slowly a loaded machine gets there. The last look when it
    // never settles.
    juce::Image settledPicture (const DisplayGrab& grab, ::Window window)
    {
        juce::Image last;
        vantortest::pumpUntil ([&]
        {
            vantortest::pumpTimersDueWithin (50);
            const auto size = grab.sizeOnScreen (window);
            const auto now = grab.grab (window, size.x, size.y);
            const bool settled = now.isValid() && last.isValid() && anythingDrawn (now) && samePixels (now, last);
            last = now;
            return settled;
        });
        return last;
    }

    // The librarian window, opened as a user would (a click on the settings-bar button
    // at the editor's top left), pictured on its PRESET BANK page and, after a click on
    // its LIBRARY tab, on that page: NAME.librarian-preset-bank.png and
    // NAME.librarian-library.png beside the editor's picture.
    void writeLibrarianSnapshots (const DisplayGrab& grab, juce::Point<int> editorOnScreen, const juce::File& png)
    {
        constexpr int width = 1000, height = 620;
        const juce::Point<int> settingsButton { 22, 22 }, libraryTab { 180, 39 };

        grab.click (editorOnScreen.x + settingsButton.x, editorOnScreen.y + settingsButton.y);
        ::Window window = 0;
        const bool opened = vantortest::pumpUntil ([&] { return (window = grab.shownWindowOfSize (width, height)) != 0; });
        flag ("librarian.opened", opened);
        if (! opened)
            return;

        int written = 0;
        const auto presetBank = settledPicture (grab, window);
        written += writePng (presetBank, png.getSiblingFile (png.getFileNameWithoutExtension() + ".librarian-preset-bank.png")) ? 1 : 0;

        // The page changes under the click; the picture is taken once it has.
        const auto at = grab.screenPosition (window);
        grab.click (at.x + libraryTab.x, at.y + libraryTab.y);
        vantortest::pumpUntil ([&] { return ! samePixels (grab.grab (window, width, height), presetBank); });
        written += writePng (settledPicture (grab, window), png.getSiblingFile (png.getFileNameWithoutExtension() + ".librarian-library.png")) ? 1 : 0;
        line ("librarian.screenshots", juce::String (written));
    }

}

bool writeEditorSnapshot (juce::AudioPluginInstance& plugin, const juce::File& png)
{
    DisplayGrab grab;
    if (grab.display == nullptr)
    {
        error ("no X display to open the editor on (run under scripts/with-xvfb.sh)");
        return false;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    flag ("editor.created", editor != nullptr);
    if (editor == nullptr)
        return false;

    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);

    auto* peer = editor->getPeer();
    if (peer == nullptr)
    {
        error ("the editor got no window");
        return false;
    }
    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();

    // Wait for the plug-in's own window to be embedded, then for it to be drawn.
    flag ("editor.embedded", vantortest::pumpUntil ([&] { return grab.childWindowCount (window) > 0; }));

    const auto image = settledPicture (grab, window);
    const int width = image.getWidth(), height = image.getHeight();
    line ("editor.size", juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight()));

    writeLibrarianSnapshots (grab, grab.screenPosition (window), png);
    editor.reset();
    vantortest::dispatchPendingMessages();

    if (! image.isValid())
    {
        error ("could not read the editor's pixels from the display");
        return false;
    }

    const bool written = writePng (image, png);

    text ("screenshot.file", png.getFullPathName());
    flag ("screenshot.written", written);
    flag ("screenshot.drawn", anythingDrawn (image));
    line ("screenshot.centrePixel", "#" + image.getPixelAt (width / 2, height / 2).toDisplayString (false));
    return written;
}
