#include "EditorOpenings.h"
#include "EditorSnapshot.h"
#include "HostReport.h"
#include "support/MessagePump.h"

#include <poll.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

using namespace hostreport;

namespace
{
    // A window that went away while it was being asked about is not worth dying for.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    // Watches windows from a connection of its own, so what it sees is what the X server
    // shows, whichever of the host's and the plug-in's copies of JUCE drew it.
    class FrameWatch
    {
    public:
        FrameWatch()
            : display (openDisplay()),
              previousHandler (XSetErrorHandler (ignoreXError))
        {
            int errorBase = 0;
            usable = display != nullptr && XDamageQueryExtension (display, &damageEventBase, &errorBase);
        }

        ~FrameWatch()
        {
            stopWaiting();
            if (display != nullptr)
                XCloseDisplay (display);
            XSetErrorHandler (previousHandler);
        }

        bool isUsable() const { return usable; }

        // The plug-in's own window: the host embeds it in a window of the host's own
        // inside its top-level window, so it lies two levels down. 0 while it is not there.
        ::Window pluginWindowIn (::Window topLevel) const
        {
            XSync (display, False);
            auto window = topLevel;
            int depth = 0;
            while (const auto child = largestChild (window))
            {
                window = child;
                ++depth;
            }
            return depth >= 2 ? window : 0;
        }

        bool isViewable (::Window window, juce::Rectangle<int>& area) const
        {
            XWindowAttributes a {};
            if (XGetWindowAttributes (display, window, &a) == 0)
                return false;
            area = { 0, 0, a.width, a.height };
            return a.map_state == IsViewable;
        }

        // Everything the X server draws into the window from now on is reported as
        // rectangles, whichever client draws it.
        void startWatching (::Window window)
        {
            drawn.clear();
            watched = window;
            damage = XDamageCreate (display, window, XDamageReportRawRectangles);
            XSync (display, False);
        }

        void stopWatching()
        {
            if (damage != 0)
                XDamageDestroy (display, damage);
            damage = 0;
            XSync (display, False);
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
            }
        }

        // Waits on a thread of its own until the watched window is viewable and every
        // pixel of it has been drawn by the plug-in, and keeps the moment the damage that
        // completed it reached this connection. The message thread goes on with the
        // plug-in meanwhile: read there, the damage would wait for whatever the plug-in
        // or the framework does next on that thread (a repaint the framework asks for
        // after the frame is on the screen, say), which the user does not wait for.
        void startWaitingForWholeFrame()
        {
            stopWaiting();
            shownAt = -1;
            done = false;
            waiter = std::thread ([this]
            {
                while (! stopRequested)
                {
                    if (XPending (display) == 0)
                    {
                        pollfd connection { ConnectionNumber (display), POLLIN, 0 };
                        ::poll (&connection, 1, 2);
                        continue;
                    }

                    const auto at = readDamage();
                    if (at >= 0)
                    {
                        shownAt = at;
                        done = true;
                        return;
                    }
                }
            });
        }

        bool wholeFrameShown() const { return done; }

        // When the whole frame was on the X server (Time::getMillisecondCounterHiRes).
        double wholeFrameShownAt() const { return shownAt; }

        void stopWaiting()
        {
            if (waiter.joinable())
            {
                stopRequested = true;
                waiter.join();
                stopRequested = false;
            }
        }

    private:
        // The watch reads its connection from a thread of its own while the framework
        // uses its own connection on the message thread; Xlib wants to know of threads
        // before the first connection opens (a second call changes nothing).
        static Display* openDisplay()
        {
            XInitThreads();
            return XOpenDisplay (nullptr);
        }

        // Reads the damage reported so far. The X server also reports the window's
        // mapping as drawn, while it still shows the host's black behind it: whatever was
        // reported while the window showed nothing but black is not counted (a plug-in's
        // frame is never all black; the plain baseline window is grey). Returns when the
        // damage that completed the frame was read, or -1 while it is not complete.
        double readDamage()
        {
            bool damaged = false;
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
                if (event.type == damageEventBase + XDamageNotify)
                {
                    const auto& d = reinterpret_cast<const XDamageNotifyEvent&> (event);
                    if (d.drawable == watched)
                    {
                        drawn.add ({ d.area.x, d.area.y, d.area.width, d.area.height });
                        damaged = true;
                    }
                }
            }
            const auto readAt = juce::Time::getMillisecondCounterHiRes();

            juce::Rectangle<int> area;
            if (! damaged || ! isViewable (watched, area) || area.isEmpty() || ! drawn.containsRectangle (area))
                return -1;

            if (showsOnlyBlack (area))
            {
                drawn.clear();
                return -1;
            }
            return readAt;
        }

        // Eight rows across the window, read back from the server.
        bool showsOnlyBlack (juce::Rectangle<int> area) const
        {
            for (int row = 1; row <= 8; ++row)
            {
                auto* image = XGetImage (display, watched, 0, area.getHeight() * row / 9, (unsigned) area.getWidth(), 1,
                                         AllPlanes, ZPixmap);
                if (image == nullptr)
                    continue;

                bool black = true;
                for (int x = 0; x < area.getWidth() && black; ++x)
                    black = (XGetPixel (image, x, 0) & (image->red_mask | image->green_mask | image->blue_mask)) == 0;
                XDestroyImage (image);

                if (! black)
                    return false;
            }
            return true;
        }

        ::Window largestChild (::Window window) const
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
                return 0;

            ::Window largest = 0;
            long largestArea = -1;
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes a {};
                if (XGetWindowAttributes (display, children[i], &a) != 0 && (long) a.width * a.height > largestArea)
                {
                    largest = children[i];
                    largestArea = (long) a.width * a.height;
                }
            }
            if (children != nullptr)
                XFree (children);
            return largest;
        }

        Display* display;
        XErrorHandler previousHandler;
        int damageEventBase = 0;
        bool usable = false;
        ::Window watched = 0;
        Damage damage = 0;
        juce::RectangleList<int> drawn;

        std::thread waiter;
        std::atomic<bool> stopRequested { false }, done { false };
        std::atomic<double> shownAt { -1 };
    };

    // The host's own window, up and shown before any plug-in window is asked for, as a
    // host's are: the host's side of the windowing is then set up already.
    struct HostWindow : juce::Component
    {
        HostWindow()
        {
            setBounds (0, 0, 400, 300);
            addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            setVisible (true);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    };

    // Processor time of this process so far (every thread, the plug-in's included), in ms.
    double processorMs()
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        auto ms = [] (const timeval& t) { return (double) t.tv_sec * 1000.0 + (double) t.tv_usec / 1000.0; };
        return ms (usage.ru_utime) + ms (usage.ru_stime);
    }

    struct Opening
    {
        double ms = -1, processorMs = 0;
    };

    // One opening: milliseconds from the request to the first whole frame (negative when
    // there was none), and the processor time the process spent meanwhile.
    Opening openOnce (juce::AudioPluginInstance& plugin, FrameWatch& watch, juce::Rectangle<int>& size)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto startProcessorMs = processorMs();

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        if (editor == nullptr)
        {
            error ("the plug-in gave no editor");
            return {};
        }

        const auto topLevel = (::Window) showInHostWindow (*editor);
        if (topLevel == 0)
            return {};

        // The plug-in makes its window while the host attaches it, before anything is
        // drawn: nothing it draws is missed when the watch starts here. Should the window
        // only turn up later, the frame is waited for all the same, and said so.
        auto window = watch.pluginWindowIn (topLevel);
        flag ("editor.windowBeforeDrawing", window != 0);
        if (window == 0 && ! vantortest::pumpUntil ([&] { return (window = watch.pluginWindowIn (topLevel)) != 0; }, 20000))
        {
            error ("the plug-in's window did not appear in the host's");
            return {};
        }

        watch.startWatching (window);
        watch.startWaitingForWholeFrame();
        const bool shown = vantortest::pumpUntil ([&] { return watch.wholeFrameShown(); }, 60000);
        const Opening opening { watch.wholeFrameShownAt() - start, processorMs() - startProcessorMs };
        watch.stopWaiting();
        watch.stopWatching();

        watch.isViewable (window, size);
        editor.reset();
        vantortest::dispatchPendingMessages();

        if (! shown)
        {
            error ("the editor's window was not drawn whole");
            return {};
        }
        return opening;
    }
}

bool runEditorOpenings (InstanceReport& host, const juce::PluginDescription& description, int openings)
{
    FrameWatch watch;
    if (! watch.isUsable())
    {
        error ("no X display with the DAMAGE extension (run under scripts/with-xvfb.sh)");
        return false;
    }

    HostWindow hostWindow;
    if (auto* peer = hostWindow.getPeer())
    {
        const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
        juce::Rectangle<int> area;
        vantortest::pumpUntil ([&] { return watch.isViewable (window, area); }, 20000);
    }

    auto plugin = host.create (description);
    if (plugin == nullptr)
        return false;

    bool ok = InstanceReport::runBlocks (*plugin, 4);
    vantortest::dispatchPendingMessages();

    juce::Rectangle<int> size;
    for (int i = 0; i < openings && ok; ++i)
    {
        const auto opening = openOnce (*plugin, watch, size);
        ok = opening.ms >= 0;
        if (ok)
        {
            line ("editor.frameMs[" + juce::String (i) + "]", juce::String (opening.ms, 2));
            line ("editor.processorMs[" + juce::String (i) + "]", juce::String (opening.processorMs, 2));
        }
    }
    line ("editor.size", juce::String (size.getWidth()) + "x" + juce::String (size.getHeight()));

    plugin.reset();
    return ok;
}
