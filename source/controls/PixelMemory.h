#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <mutex>
#include <vector>

// Memory for the editor's big pictures: the background canvas, the panel's and the
// sections' cached images of themselves and the decoded kit pictures. An editor writes
// some twenty megabytes of them within a moment of opening, all of it fresh memory,
// which the system hands out 4 KB at a time at a cost that can match the drawing's.
// Taken from a few large regions that the system may back with 2 MB pages, the same
// pictures cost a fraction of that.
//
// Small pictures, and builds checked by the address sanitizer (which sees overruns only
// in ordinary heap memory), take ordinary memory.
class PixelArena
{
public:
    // Memory is reserved in regions of this size (a bigger block gets a region of its
    // own); the system backs them with memory as it is first written.
    static constexpr size_t defaultRegionBytes = (size_t) 64 << 20;
    static constexpr size_t largePage = (size_t) 2 << 20;

    explicit PixelArena (size_t regionBytes = defaultRegionBytes);
    ~PixelArena();

    // A block of at least the given size, aligned to a page; nullptr when the system
    // gives no memory. Not cleared.
    void* allocate (size_t bytes);

    // Gives a block back; bytes is the size it was asked for. The large pages that no
    // block uses any more are returned to the system, and a region with no block left is
    // unmapped.
    void release (void* block, size_t bytes);

    size_t regionCount() const;
    size_t bytesInUse() const;

    // The process's arena. Never destroyed: a picture may outlive every static object
    // (the framework's image cache is emptied late), and an empty arena holds no memory.
    static PixelArena& shared();

private:
    struct Region
    {
        char* base = nullptr;
        size_t size = 0, used = 0;
        std::map<size_t, size_t> freeRanges; // offset -> length, never touching one another
    };

    static size_t roundUp (size_t value, size_t step) { return (value + step - 1) / step * step; }
    bool addRegion (size_t size);
    static void returnWholeLargePages (const Region&, size_t start, size_t end);

    const size_t regionBytes;
    mutable std::mutex lock;
    std::vector<Region> regions;

    JUCE_DECLARE_NON_COPYABLE (PixelArena)
};

#if defined(__SANITIZE_ADDRESS__)
 #define VANTOR_PIXELS_IN_HEAP 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define VANTOR_PIXELS_IN_HEAP 1
 #endif
#endif

namespace PixelMemory
{
    // Pictures of at least this many bytes come from the shared arena, except where the
    // address sanitizer watches them.
    constexpr size_t arenaThreshold = 64 * 1024;
   #ifdef VANTOR_PIXELS_IN_HEAP
    constexpr bool arenaInUse = false;
   #else
    constexpr bool arenaInUse = true;
   #endif

    // An image like juce::Image (format, width, height, clearImage), with its pixels from
    // the shared arena when it is big enough.
    juce::Image makeImage (juce::Image::PixelFormat format, int width, int height, bool clearImage);

    // Renders a component through a cached image of itself as the framework's
    // setBufferedToImage does, with the image made by makeImage, and one difference: the
    // cache is not filled by the first paint. A cache pays off from the second paint on,
    // while filling it in the first doubles that paint's work and its fresh memory, and
    // the first paint is the editor's first frame. So a component whose cache is empty
    // paints straight onto the screen, caches nested in it doing the same, and the
    // outermost one fills itself and those nested in it a little later, once the frame
    // is on the screen.
    class CachedImage final : public juce::CachedComponentImage,
                              private juce::Timer
    {
    public:
        explicit CachedImage (juce::Component& component) : owner (component) {}

        // Long enough for the first frame to reach the screen, short of the time a hand
        // takes to reach for a control.
        static constexpr int fillDelayMs = 250;

        void paint (juce::Graphics&) override;
        bool invalidateAll() override;
        bool invalidate (const juce::Rectangle<int>&) override;
        void releaseResources() override { image = {}; }

        bool isFilled() const { return image.isValid(); }

    private:
        void timerCallback() override;
        void fill (float scale);

        juce::Component& owner;
        juce::Image image;
        juce::RectangleList<int> validArea;
        float pendingScale = 1.0f;
    };

    // setBufferedToImage (true), with the cache above.
    void bufferToImage (juce::Component&);
}
