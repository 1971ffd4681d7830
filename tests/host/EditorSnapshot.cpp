#include "EditorSnapshot.h"
#include "HostReport.h"
#include "support/MessagePump.h"
#include "support/SyntheticMouse.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <vector>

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

        // The left button pressed at `from`, moved to `to` in steps and released there, as
        // a user's drag arrives; the host handles what the server sends between the steps,
        // which come at a hand's pace or slower.
        static constexpr int stepMs = 30;
        void drag (juce::Point<int> from, juce::Point<int> to) const
        {
            const int screen = DefaultScreen (display);
            XTestFakeMotionEvent (display, screen, from.x, from.y, CurrentTime);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XSync (display, False);
            vantortest::pumpTimersDueWithin (stepMs);

            constexpr int steps = 8;
            for (int i = 1; i <= steps; ++i)
            {
                const auto at = from + (to - from) * i / steps;
                XTestFakeMotionEvent (display, screen, at.x, at.y, CurrentTime);
                XSync (display, False);
                vantortest::pumpTimersDueWithin (stepMs);
            }

            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XSync (display, False);
        }

        // Every shown top-level window with its place on the screen.
        std::vector<std::pair<::Window, juce::Rectangle<int>>> shownWindows() const
        {
            std::vector<std::pair<::Window, juce::Rectangle<int>>> shown;
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
                return shown;
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes a {};
                if (XGetWindowAttributes (display, children[i], &a) != 0 && a.map_state == IsViewable)
                    shown.push_back ({ children[i], { a.x, a.y, a.width, a.height } });
            }
            if (children != nullptr)
                XFree (children);
            return shown;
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

    // What the display shows of a window once it is drawn and done changing: messages
    // and timers run between two looks, and two looks in a row find the same drawn
    // pixels. A window that draws, then lays itself out on a timer and draws again, is
    // taken after that, however slowly a loaded machine gets there. The last look when
    // it never settles.
    template <typename TakePicture>
    juce::Image settledPicture (TakePicture&& take)
    {
        juce::Image last;
        vantortest::pumpUntil ([&]
        {
            vantortest::pumpTimersDueWithin (50);
            auto next = take();
            const bool settled = next.isValid() && anythingDrawn (next) && vantortest::samePixels (next, last);
            last = next;
            return settled;
        });
        return last;
    }

    // Repeats `attempt` until `done` holds, looking for it a while after each: an attempt
    // whose input the plug-in took in a way that leaves `done` false is made again, as
    // often as a loaded machine needs within the patience.
    template <typename Attempt, typename Done>
    bool retryUntil (Attempt&& attempt, Done&& done, int lookMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (vantortest::patientMs);
        do
        {
            attempt();
            if (vantortest::pumpUntil (done, lookMs))
                return true;
        } while (juce::Time::getMillisecondCounter() < end);
        return false;
    }

    constexpr int librarianWidth = 1000, librarianHeight = 620;

    // The librarian window, opened as a user would: a click on the settings-bar button at
    // the editor's top left. Its window, 0 when none opened.
    ::Window openLibrarian (const DisplayGrab& grab, juce::Point<int> editorOnScreen)
    {
        const juce::Point<int> settingsButton { 22, 22 };
        grab.click (editorOnScreen.x + settingsButton.x, editorOnScreen.y + settingsButton.y);
        ::Window window = 0;
        const bool opened = vantortest::pumpUntil ([&] { return (window = grab.shownWindowOfSize (librarianWidth, librarianHeight)) != 0; });
        flag ("librarian.opened", opened);
        return window;
    }

    // A click on the librarian's LIBRARY tab, until the window shows another page (a
    // loaded machine may take the first click before the window takes input).
    bool showLibraryTab (const DisplayGrab& grab, ::Window librarian)
    {
        const juce::Point<int> libraryTab { 180, 39 };
        const auto at = grab.screenPosition (librarian);
        const auto picture = [&] { return grab.grab (librarian, librarianWidth, librarianHeight); };
        const auto before = settledPicture (picture);

        const bool shown = retryUntil ([&] { grab.click (at.x + libraryTab.x, at.y + libraryTab.y); },
                                       [&] { return ! vantortest::samePixels (picture(), before); }, 3000);
        flag ("librarian.libraryPageShown", shown);
        return shown;
    }

    // ADD CURRENT on the LIBRARY page, then OK in the name box it opens, each clicked
    // until the page shows a change; then time for the page's save, which follows each
    // change within moments.
    bool addCurrentProgram (const DisplayGrab& grab, ::Window librarian)
    {
        const juce::Point<int> addCurrentButton { 930, 385 }, okButton { 440, 203 };
        const auto at = grab.screenPosition (librarian);
        const auto picture = [&] { return grab.grab (librarian, librarianWidth, librarianHeight); };

        for (const auto button : { addCurrentButton, okButton })
        {
            const auto before = settledPicture (picture);
            if (! retryUntil ([&] { grab.click (at.x + button.x, at.y + button.y); },
                              [&] { return ! vantortest::samePixels (picture(), before); }, 3000))
                return false;
        }
        vantortest::pumpTimersDueWithin (3000);
        return true;
    }

    // The librarian pictured on its PRESET BANK page and, after a click on its LIBRARY
    // tab, on that page: NAME.librarian-preset-bank.png and NAME.librarian-library.png
    // beside the editor's picture.
    void writeLibrarianSnapshots (const DisplayGrab& grab, juce::Point<int> editorOnScreen, const juce::File& png)
    {
        const auto window = openLibrarian (grab, editorOnScreen);
        if (window == 0)
            return;

        const auto picture = [&] { return grab.grab (window, librarianWidth, librarianHeight); };
        int written = 0;
        written += writePng (settledPicture (picture), png.getSiblingFile (png.getFileNameWithoutExtension() + ".librarian-preset-bank.png")) ? 1 : 0;

        showLibraryTab (grab, window);
        written += writePng (settledPicture (picture), png.getSiblingFile (png.getFileNameWithoutExtension() + ".librarian-library.png")) ? 1 : 0;
        line ("librarian.screenshots", juce::String (written));
    }

}

namespace
{
    // How many of the area's pixels differ between the two pictures.
    int pixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
        int differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return differing;
    }

    // A click on the empty end of the page bar closes the first opening's About panel.
    // The panel also closes by itself two seconds after it opened, so the click may find
    // it gone and change nothing: the wait for a change is bounded by those two seconds.
    void closeAboutPanel (const DisplayGrab& grab, ::Window window, juce::Component& editor)
    {
        const auto at = grab.screenPosition (window);
        const auto picture = [&] { return grab.grab (window, editor.getWidth(), editor.getHeight()); };
        const auto withAbout = picture();
        grab.click (at.x + editor.getWidth() - 100, at.y + 30);
        vantortest::pumpUntil ([&] { return pixelsDiffering (picture(), withAbout, withAbout.getBounds()) > 0; }, 3000);
    }

    // As Image::rescaled draws it, but into a cleared picture: the resampling only partly
    // covers the last column and row, which would otherwise blend with whatever the
    // memory held and differ from one run to the next.
    juce::Image halved (const juce::Image& image)
    {
        juce::Image half (image.getFormat(), juce::jmax (1, image.getWidth() / 2), juce::jmax (1, image.getHeight() / 2), true);
        juce::Graphics g (half);
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) half.getWidth() / (float) image.getWidth(),
                                                                     (float) half.getHeight() / (float) image.getHeight()));
        return half;
    }

    // NAME.SUFFIX.png at the window's size and NAME.SUFFIX.half.png at half of it, beside
    // the editor's picture, for a person to look at, once the window's drawing has settled.
    template <typename TakePicture>
    void writePictures (TakePicture&& take, const juce::File& png, const juce::String& suffix)
    {
        const auto image = settledPicture (take);
        const auto name = png.getFileNameWithoutExtension() + "." + suffix;
        writePng (image, png.getSiblingFile (name + ".png"));
        writePng (halved (image), png.getSiblingFile (name + ".half.png"));
    }


    // Every row of the picture from `first` down (or every column from `first` rightwards)
    // holds something other than black: the window draws nothing black across its width
    // or height, so a black line is a part left undrawn.
    enum class Lines { rows, columns };
    bool drawnFrom (const juce::Image& image, Lines lines, int first)
    {
        const bool rows = lines == Lines::rows;
        const int count = rows ? image.getHeight() : image.getWidth();
        const int length = rows ? image.getWidth() : image.getHeight();

        for (int i = juce::jmax (0, first); i < count; ++i)
        {
            bool drawn = false;
            for (int j = 0; j < length && ! drawn; ++j)
                drawn = (rows ? image.getPixelAt (j, i) : image.getPixelAt (i, j)) != juce::Colours::black;
            if (! drawn)
                return false;
        }
        return true;
    }

    // Drags from where `from` says to where `to` says until `done` holds: on a loaded
    // machine the plug-in may take the last moves of a drag only after the release has
    // reached the display, and then counts them as plain moves.
    template <typename From, typename To, typename Done>
    bool dragUntil (const DisplayGrab& grab, From&& from, To&& to, Done&& done)
    {
        return retryUntil ([&] { grab.drag (from(), to()); }, done, 3000);
    }

    // The plug-in's layout as a user finds it at the first opening in a screen this size:
    // the window is as tall as the pages and the keyboard strip at full size below them;
    // the pages' zoom corner sits at their bottom right, its grip right of its figure.
    constexpr int keyboardStripHeight = 172;
    juce::Point<int> zoomGrip (juce::Point<int> windowSize)
    {
        return { windowSize.x - 7, windowSize.y - keyboardStripHeight - 7 };
    }

    // The zoom corner dragged up and back down, as a user would. The window shrinks with
    // its pages and grows back; what it grows into must be drawn at once, not at the
    // next click (a host built on JUCE's own hosting passes on no exposure of the new
    // band to the plug-in until some input reaches it).
    void checkZoomCornerDrag (const DisplayGrab& grab, ::Window window, juce::Component& editor, const juce::File& png)
    {
        const auto at = grab.screenPosition (window);
        const auto size = editor.getBounds().getBottomRight();
        const auto picture = [&] { return grab.grab (window, editor.getWidth(), editor.getHeight()); };
        const auto grip = [&] { return at + zoomGrip (editor.getBounds().getBottomRight()); };

        closeAboutPanel (grab, window, editor);
        writePictures (picture, png, "zoom-100");

        constexpr int rise = 200;
        const bool shrank = dragUntil (grab, grip, [&] { return grip().translated (0, -rise); },
                                       [&] { return editor.getHeight() < size.y; });
        flag ("editor.zoomCorner.shrank", shrank);
        writePictures (picture, png, "zoom-smaller");

        // Dragged further down than the pages reach: they stop at their full size.
        const int smallerHeight = editor.getHeight();
        const bool grew = dragUntil (grab, grip, [&] { return grip().translated (0, size.y - editor.getHeight() + 40); },
                                     [&] { return editor.getHeight() == size.y; });
        flag ("editor.zoomCorner.grew", grew);

        // The band the window grew into, and the part of the pages where the strip was.
        const int bandTop = smallerHeight - keyboardStripHeight;
        const bool drawn = vantortest::pumpUntil ([&] { return drawnFrom (picture(), Lines::rows, bandTop); });
        flag ("editor.zoomCorner.grownBandDrawn", grew && drawn);
        writePictures (picture, png, "zoom-100-again");
    }

    // The window made narrower and wider again with its resize corner, as a user would:
    // the keyboard strip scales with the width and the window stays as tall as the pages
    // and the whole strip, so it comes back to the size it had, drawn throughout. The
    // window opens at its largest size here, so the drag back may go past it.
    void checkWindowCornerDrag (const DisplayGrab& grab, ::Window window, juce::Component& editor, const juce::File& png)
    {
        const auto at = grab.screenPosition (window);
        const auto size = editor.getBounds().getBottomRight();
        const auto picture = [&] { return grab.grab (window, editor.getWidth(), editor.getHeight()); };
        const auto corner = [&] { return at + editor.getBounds().getBottomRight() - juce::Point<int> (8, 8); };
        constexpr int narrower = 1000;

        const bool narrowed = dragUntil (grab, corner, [&] { return at + size - juce::Point<int> (narrower + 8, 8); },
                                         [&] { return editor.getWidth() < size.x - narrower / 2 && editor.getHeight() < size.y; });
        flag ("editor.windowCorner.narrowed", narrowed);
        writePictures (picture, png, "narrower");

        const int narrowHeight = editor.getHeight(), narrowWidth = editor.getWidth();
        const bool back = dragUntil (grab, corner, [&] { return at + size + juce::Point<int> (40, 40); },
                                     [&] { return editor.getBounds().getBottomRight() == size; });
        flag ("editor.windowCorner.backToItsSize", back);
        const bool drawn = vantortest::pumpUntil ([&]
        {
            const auto image = picture();
            return drawnFrom (image, Lines::rows, narrowHeight - keyboardStripHeight) && drawnFrom (image, Lines::columns, narrowWidth);
        });
        flag ("editor.windowCorner.grownAreaDrawn", back && drawn);
        writePictures (picture, png, "wider-again");
    }

    // How much of a row low in the keyboard strip, right of its wheels, shows at full
    // brightness, in the row that shows most: the lower ends of the white keys, unless
    // something veils them.
    float brightShareOfKeys (const juce::Image& image)
    {
        float most = 0.0f;
        for (int y = juce::jmax (0, image.getHeight() - 60); y < image.getHeight(); ++y)
        {
            int bright = 0, all = 0;
            for (int x = image.getWidth() / 3; x < image.getWidth() - 8; ++x, ++all)
                bright += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
            most = juce::jmax (most, all > 0 ? (float) bright / (float) all : 0.0f);
        }
        return most;
    }

    // The MIDI setup page opened from the page bar's MIDI button, then the window made
    // narrower and wider again with its resize corner, as a user would: the keyboard
    // strip stays under the page's veil throughout, never in front of it. The page's OK
    // closes it again.
    void checkSetupPageOverStrip (const DisplayGrab& grab, ::Window window, juce::Component& editor, const juce::File& png)
    {
        const juce::Point<int> midiButton { 247 + 30 + 46 * 3 + 23, 11 }, okButton { 727, 249 };
        const auto at = grab.screenPosition (window);
        const auto size = editor.getBounds().getBottomRight();
        const auto picture = [&] { return grab.grab (window, editor.getWidth(), editor.getHeight()); };
        const auto corner = [&] { return at + editor.getBounds().getBottomRight() - juce::Point<int> (8, 8); };
        const auto veiled = [&] { return brightShareOfKeys (picture()) < 0.05f; };

        const bool keysShown = brightShareOfKeys (settledPicture (picture)) > 0.5f;
        const bool opened = keysShown && retryUntil ([&] { grab.click (at.x + midiButton.x, at.y + midiButton.y); }, veiled, 3000);
        flag ("editor.setupPage.opened", opened);
        writePictures (picture, png, "setup-page");
        if (! opened)
            return;

        const bool narrowed = dragUntil (grab, corner, [&] { return at + size - juce::Point<int> (1000 + 8, 8); },
                                         [&] { return editor.getWidth() < size.x - 500; });
        const bool veiledNarrower = narrowed && vantortest::pumpUntil (veiled, 1000) && veiled();
        writePictures (picture, png, "setup-page-narrower");
        const bool back = dragUntil (grab, corner, [&] { return at + size + juce::Point<int> (40, 40); },
                                     [&] { return editor.getBounds().getBottomRight() == size; });
        const bool veiledWider = back && vantortest::pumpUntil (veiled, 1000) && veiled();
        writePictures (picture, png, "setup-page-wider-again");
        flag ("editor.setupPage.stripVeiledThroughResizes", veiledNarrower && veiledWider);

        const bool closed = retryUntil ([&] { grab.click (at.x + okButton.x, at.y + okButton.y); },
                                        [&] { return brightShareOfKeys (picture()) > 0.5f; }, 3000);
        flag ("editor.setupPage.closed", closed);
    }

    // A pop-up menu of the pages (the synth channel, from the label in the page bar)
    // opened and its first item chosen: once it has closed, the window shows again what
    // lay under it, not the menu's picture.
    void checkMenuCloses (const DisplayGrab& grab, ::Window window, juce::Component& editor, const juce::File& png)
    {
        constexpr int channelLabelX = 247 + 406 + 35, channelLabelY = 11;
        const auto at = grab.screenPosition (window);
        const auto picture = [&] { return grab.grab (window, editor.getWidth(), editor.getHeight()); };
        const auto before = picture();
        const auto windowsBefore = grab.shownWindows();

        grab.click (at.x + channelLabelX, at.y + channelLabelY);
        std::pair<::Window, juce::Rectangle<int>> menu {};
        const bool opened = vantortest::pumpUntil ([&]
        {
            for (const auto& w : grab.shownWindows())
                if (std::find (windowsBefore.begin(), windowsBefore.end(), w) == windowsBefore.end())
                    menu = w;
            return menu.first != 0;
        });
        flag ("editor.menu.opened", opened);
        if (! opened)
            return;

        writePictures ([&] { return grab.grab (DefaultRootWindow (grab.display), editor.getWidth(), editor.getHeight()); },
                       png, "menu-open");

        // The menu takes a release as a choice once it has been open a moment and has
        // seen the pointer over the item.
        const auto item = menu.second.getTopLeft() + juce::Point<int> (30, 12);
        const auto gone = [&]
        {
            const auto shown = grab.shownWindows();
            return std::none_of (shown.begin(), shown.end(), [&] (const auto& w) { return w.first == menu.first; });
        };
        const bool closed = retryUntil ([&] { grab.drag (item.translated (0, 2), item); }, gone, 500);
        flag ("editor.menu.closed", closed);

        const auto area = menu.second.translated (-at.x, -at.y);
        const bool cleared = vantortest::pumpUntil ([&] { return pixelsDiffering (picture(), before, area) == 0; });
        flag ("editor.menu.cleared", closed && cleared);
        writePictures (picture, png, "menu-closed");
    }
}

juce::pointer_sized_uint showInHostWindow (juce::AudioProcessorEditor& editor)
{
    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor.setVisible (true);

    if (auto* peer = editor.getPeer())
        return (juce::pointer_sized_uint) peer->getNativeHandle();

    error ("the editor got no window");
    return 0;
}

namespace
{
    // The plug-in's editor in a window of ours at the screen's top left, once the
    // plug-in's own window is embedded in it.
    struct EditorWindow
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        ::Window window = 0;
    };

    EditorWindow openEditorWindow (const DisplayGrab& grab, juce::AudioPluginInstance& plugin)
    {
        EditorWindow opened;
        if (grab.display == nullptr)
        {
            error ("no X display to open the editor on (run under scripts/with-xvfb.sh)");
            return opened;
        }

        opened.editor.reset (plugin.createEditorIfNeeded());
        flag ("editor.created", opened.editor != nullptr);
        if (opened.editor == nullptr)
            return opened;

        opened.window = (::Window) showInHostWindow (*opened.editor);
        if (opened.window == 0)
        {
            opened.editor.reset();
            return opened;
        }

        flag ("editor.embedded", vantortest::pumpUntil ([&] { return grab.childWindowCount (opened.window) > 0; }));
        return opened;
    }
}

bool openLibraryPage (juce::AudioPluginInstance& plugin, const std::function<void()>& beforeClosing, bool addCurrent)
{
    DisplayGrab grab;
    auto opened = openEditorWindow (grab, plugin);
    if (opened.window == 0)
        return false;

    const auto window = opened.window;
    settledPicture ([&] { const auto size = grab.sizeOnScreen (window); return grab.grab (window, size.x, size.y); });
    closeAboutPanel (grab, window, *opened.editor);
    const auto librarian = openLibrarian (grab, grab.screenPosition (window));
    const bool shown = librarian != 0 && showLibraryTab (grab, librarian);
    if (beforeClosing)
        beforeClosing();
    if (shown && addCurrent)
        flag ("librarian.currentAdded", addCurrentProgram (grab, librarian));

    opened.editor.reset();
    vantortest::dispatchPendingMessages();
    return shown;
}

bool writeEditorSnapshot (juce::AudioPluginInstance& plugin, const juce::File& png)
{
    DisplayGrab grab;
    auto opened = openEditorWindow (grab, plugin);
    if (opened.window == 0)
        return false;

    auto& editor = opened.editor;
    const auto window = opened.window;

    const auto image = settledPicture ([&]
    {
        const auto size = grab.sizeOnScreen (window);
        return grab.grab (window, size.x, size.y);
    });
    const int width = image.getWidth(), height = image.getHeight();
    line ("editor.size", juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight()));

    checkZoomCornerDrag (grab, window, *editor, png);
    checkWindowCornerDrag (grab, window, *editor, png);
    checkMenuCloses (grab, window, *editor, png);
    checkSetupPageOverStrip (grab, window, *editor, png);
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
