/*
 * Hands out page-aligned blocks for image pixels from a few large anonymous mappings, and builds
 * JUCE images and component caches on top of them. Each PixelArena region keeps a map of free
 * ranges; blocks are taken first-fit and merged back on release, all under one mutex, and a region
 * whose last block comes back is unmapped. makeImage picks arena or heap pixels by size, and
 * ArenaPixelData lays its pixels out like the framework's software images and gives its block back
 * when destroyed. CachedImage paints its component straight through while empty, then fills itself
 * from a timer, with two file-level values coordinating nested caches.
 */
#include "PixelMemory.h"

#include <sys/mman.h>

#include <cstring>

//==============================================================================
PixelArena::PixelArena (size_t bytesPerRegion)
    : regionBytes (roundUp (juce::jmax (bytesPerRegion, largePage), largePage))
{
}

// Unmaps every region still held, whatever blocks in it are still out.
PixelArena::~PixelArena()
{
    for (auto& r : regions)
        munmap (r.base, r.size);
}

// Created on the first call through a function-local static, so its initialisation is thread-safe;
// the pointer is never deleted.
PixelArena& PixelArena::shared()
{
    static auto* arena = new PixelArena();
    return *arena;
}

bool PixelArena::addRegion (size_t size)
{
    // Mapped a large page over and trimmed, so the region starts on a large-page boundary
    // and every large page inside it can be a whole one.
    const auto mapped = size + largePage;
    auto* raw = static_cast<char*> (mmap (nullptr, mapped, PROT_READ | PROT_WRITE,
                                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    // mmap reports failure with MAP_FAILED, not nullptr; the caller turns false into a null block.
    if (raw == MAP_FAILED)
        return false;

    // For a 64 MB region, 66 MB are mapped; if the mapping starts 1.5 MB past a 2 MB boundary,
    // base moves 0.5 MB up, that head is unmapped, and the tail is 66 - 0.5 - 64 = 1.5 MB.
    auto* base = reinterpret_cast<char*> (roundUp ((size_t) raw, largePage));
    if (base > raw)
        munmap (raw, (size_t) (base - raw));
    // When raw is already aligned, no head is trimmed and the whole spare large page is the tail.
    if (const auto tail = (size_t) (raw + mapped - (base + size)); tail > 0)
        munmap (base + size, tail);

   #ifdef MADV_HUGEPAGE
    madvise (base, size, MADV_HUGEPAGE); // a system without large pages just ignores it
   #endif

    // The new region starts as one free range covering all of it, with nothing used.
    Region region;
    region.base = base;
    region.size = size;
    region.freeRanges[0] = size;
    regions.push_back (std::move (region));
    return true;
}

void* PixelArena::allocate (size_t bytes)
{
    // Every block is rounded to whole 4 KB pages, and a zero-byte request still takes one page:
    // 100000 bytes become 102400. release rounds the same way, which is why it needs the asked
    // size.
    const auto size = roundUp (juce::jmax ((size_t) 1, bytes), 4096);
    const std::lock_guard<std::mutex> guard (lock);

    // First fit. The lowest-offset free range big enough is split: the block is taken from its
    // front and any remainder is kept as a free range just after it.
    const auto take = [size] (Region& r) -> void*
    {
        for (auto it = r.freeRanges.begin(); it != r.freeRanges.end(); ++it)
        {
            if (it->second < size)
                continue;

            const auto offset = it->first, rest = it->second - size;
            r.freeRanges.erase (it);
            if (rest > 0)
                r.freeRanges[offset + size] = rest;
            r.used += size;
            return r.base + offset;
        }
        return nullptr;
    };

    // Existing regions are tried in the order they were added before any new mapping is made.
    for (auto& r : regions)
        if (auto* block = take (r))
            return block;

    // A block bigger than a region gets a region of its own, rounded up to whole large pages (65
    // MB becomes 66 MB); otherwise a standard region is added. Either way the new region is empty
    // and at least as big as the block, so taking from it succeeds.
    if (! addRegion (size > regionBytes ? roundUp (size, largePage) : regionBytes))
        return nullptr;

    return take (regions.back());
}

void PixelArena::release (void* block, size_t bytes)
{
    if (block == nullptr)
        return;

    // Rounded exactly as in allocate, so used and the free ranges get back what was taken.
    const auto size = roundUp (juce::jmax ((size_t) 1, bytes), 4096);
    auto* p = static_cast<char*> (block);
    const std::lock_guard<std::mutex> guard (lock);

    // The owning region is found by address range.
    const auto r = std::find_if (regions.begin(), regions.end(),
                                 [p] (const Region& region) { return p >= region.base && p < region.base + region.size; });
    if (r == regions.end())
    {
        // A pointer inside no region is asserted against in debug builds and otherwise ignored.
        jassertfalse;
        return;
    }

    r->used -= size;
    // Once a region holds no block, it is unmapped and dropped along with its free map, so an idle
    // arena keeps no memory.
    if (r->used == 0)
    {
        munmap (r->base, r->size);
        regions.erase (r);
        return;
    }

    // Merged with the free ranges on either side.
    auto start = (size_t) (p - r->base), end = start + size;
    // next is the first free range at or after the block; the range before it, if any, is the only
    // one that can end where the block starts.
    auto next = r->freeRanges.lower_bound (start);

    if (next != r->freeRanges.begin())
    {
        const auto previous = std::prev (next);
        if (previous->first + previous->second == start)
        {
            start = previous->first;
            // Erasing the previous entry leaves next valid, as map iterators to other elements
            // survive an erase.
            r->freeRanges.erase (previous);
        }
    }

    if (next != r->freeRanges.end() && next->first == end)
    {
        end += next->second;
        r->freeRanges.erase (next);
    }

    // For example, a block at 4096..8192 between free ranges 0..4096 and 8192..12288 ends as one
    // range 0..12288.
    r->freeRanges[start] = end - start;
    // Called after merging, so the widest free range is considered for whole large pages.
    returnWholeLargePages (*r, start, end);
}

void PixelArena::returnWholeLargePages (const Region& r, size_t start, size_t end)
{
    // Only whole large pages: giving back part of one would split it into small ones.
    const auto first = roundUp (start, largePage), last = end / largePage * largePage;
    // A free range from 1 MB to 7 MB gives back only 2..6 MB. On private anonymous memory the
    // pages are dropped while the range stays mapped, and a later write gets fresh zeroed pages.
    if (last > first)
        madvise (r.base + first, last - first, MADV_DONTNEED);
}

size_t PixelArena::regionCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return regions.size();
}

// The sum of the rounded sizes of blocks now out, not the memory the system has actually backed.
size_t PixelArena::bytesInUse() const
{
    const std::lock_guard<std::mutex> guard (lock);
    size_t used = 0;
    for (const auto& r : regions)
        used += r.used;
    return used;
}

//==============================================================================
namespace
{
    int pixelStrideOf (juce::Image::PixelFormat format)
    {
        // Bytes per pixel: 3 for RGB, 4 for ARGB, and 1 for any other format.
        return format == juce::Image::RGB ? 3 : (format == juce::Image::ARGB ? 4 : 1);
    }

    int lineStrideOf (juce::Image::PixelFormat format, int width)
    {
        // Rows are padded up to a multiple of four bytes, with a zero width treated as one: 10 RGB
        // pixels take 30 bytes, padded to 32.
        return (pixelStrideOf (format) * juce::jmax (1, width) + 3) & ~3;
    }

    // The framework's software pixels, laid out the same way (rows padded to four bytes),
    // in arena memory.
    class ArenaPixelData final : public juce::ImagePixelData
    {
    public:
        ArenaPixelData (juce::Image::PixelFormat format, int w, int h, juce::uint8* memory, size_t bytes)
            : ImagePixelData (format, w, h),
              pixelStride (pixelStrideOf (format)),
              lineStride (lineStrideOf (format, w)),
              pixels (memory),
              size (bytes)
        {
        }

        // The block goes back with the same byte count it was allocated with, which release needs
        // to round to the same pages.
        ~ArenaPixelData() override { PixelArena::shared().release (pixels, size); }

        static size_t bytesFor (juce::Image::PixelFormat format, int w, int h)
        {
            // For example, 900 x 151 ARGB gives 3600-byte rows times 151, or 543600 bytes.
            return (size_t) lineStrideOf (format, w) * (size_t) juce::jmax (1, h);
        }

        std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
        {
            // Drawing through the context will change the pixels, so listeners hear of it first;
            // the renderer draws into an Image sharing this pixel data.
            sendDataChangeMessage();
            return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
        }

        void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y,
                                   juce::Image::BitmapData::ReadWriteMode mode) override
        {
            // The bitmap starts at pixel (x, y), and its size runs from there to the end of the
            // buffer.
            const auto offset = (size_t) x * (size_t) pixelStride + (size_t) y * (size_t) lineStride;
            bitmap.data = pixels + offset;
            bitmap.size = (size_t) (height * lineStride) - offset;
            bitmap.pixelFormat = pixelFormat;
            bitmap.lineStride = lineStride;
            bitmap.pixelStride = pixelStride;

            // Only views that may write announce a change; read-only access is silent.
            if (mode != juce::Image::BitmapData::readOnly)
                sendDataChangeMessage();
        }

        Ptr clone() override
        {
            // The copy comes through makeImage, so it lands in the arena or the heap by its own
            // size. Both layouts pad rows to four bytes, so one copy of the whole buffer fits.
            auto copy = PixelMemory::makeImage (pixelFormat, width, height, false);
            const juce::Image::BitmapData to (copy, juce::Image::BitmapData::writeOnly);
            std::memcpy (to.data, pixels, (size_t) lineStride * (size_t) height);
            return copy.getPixelData();
        }

        std::unique_ptr<juce::ImageType> createType() const override;

    private:
        const int pixelStride, lineStride;
        juce::uint8* const pixels;
        const size_t size;
    };

    class ArenaImageType final : public juce::ImageType
    {
    public:
        // Any image the framework makes from this type, such as a copy or conversion, goes through
        // makeImage too.
        juce::ImagePixelData::Ptr create (juce::Image::PixelFormat format, int width, int height, bool clearImage) const override
        {
            return PixelMemory::makeImage (format, width, height, clearImage).getPixelData();
        }

        int getTypeID() const override { return 0x56506d41; }
    };

    std::unique_ptr<juce::ImageType> ArenaPixelData::createType() const
    {
        return std::make_unique<ArenaImageType>();
    }
}

juce::Image PixelMemory::makeImage (juce::Image::PixelFormat format, int width, int height, bool clearImage)
{
    const auto bytes = ArenaPixelData::bytesFor (format, width, height);

    // Arena pixels need the arena enabled, a picture of at least 64 KB and a known format; a 128 x
    // 128 ARGB image is exactly 65536 bytes and qualifies.
    if (arenaInUse && bytes >= arenaThreshold && format != juce::Image::UnknownFormat)
    {
        if (auto* memory = static_cast<juce::uint8*> (PixelArena::shared().allocate (bytes)))
        {
            // Arena blocks may hold old pixels, so a cleared image is zeroed here.
            if (clearImage)
                std::memset (memory, 0, bytes);
            return juce::Image (juce::ImagePixelData::Ptr (new ArenaPixelData (format, width, height, memory, bytes)));
        }
    }

    // Small or unknown-format pictures, sanitizer builds and an arena that gives no memory all
    // fall back to an ordinary software image.
    return juce::Image (format, width, height, clearImage, juce::SoftwareImageType());
}

//==============================================================================
namespace
{
    // Paints run on the message thread only. How many empty caches are painting straight
    // through at the moment, and whether a cache is being filled (the caches nested in it
    // are then filled too).
    int paintingThrough = 0;
    bool fillingNow = false;
}

void PixelMemory::CachedImage::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // Empty and not inside a fill, the component paints itself directly; the second argument false
    // leaves its alpha applied in this pass.
    if (image.isNull() && ! fillingNow)
    {
        // Only the outermost empty cache in this paint starts the timer. Nested ones only remember
        // their scale and are filled when the outer one fills.
        const bool outermost = paintingThrough == 0;
        ++paintingThrough;
        owner.paintEntireComponent (g, false);
        --paintingThrough;

        pendingScale = scale;
        if (outermost && ! isTimerRunning())
            startTimer (fillDelayMs);
        return;
    }

    // Reached when the image exists or while an outer cache is filling, so nested caches fill
    // during their parent's fill.
    fill (scale);

    const auto bounds = owner.getLocalBounds();
    // Black at the owner's alpha sets the opacity the image is drawn with, and the transform
    // shrinks it back: bounds 900 x 151 at scale 2 give an 1800 x 302 image drawn at 0.5.
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()),
                            false);
}

void PixelMemory::CachedImage::timerCallback()
{
    // One-shot: the timer is stopped before anything else.
    stopTimer();

    // A paint may already have filled the image in the meantime; then nothing is done.
    if (image.isNull())
    {
        // While this is set, each empty cache painted during the fill (the nested ones) fills
        // itself instead of painting through.
        const juce::ScopedValueSetter<bool> filling (fillingNow, true);
        fill (pendingScale);
    }
}

// Brings the image up to date: made anew at a new size or scale, and whatever is not
// valid in it painted again.
void PixelMemory::CachedImage::fill (float scale)
{
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    // A new image is made whenever the size in physical pixels changes, and its old contents are
    // then all invalid. Opaque owners get RGB, others a cleared ARGB image.
    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = makeImage (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                           juce::jmax (1, imageBounds.getWidth()), juce::jmax (1, imageBounds.getHeight()),
                           ! owner.isOpaque());
        validArea.clear();
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));

        // Only the invalid parts are painted again; valid rectangles are clipped out.
        for (auto& valid : validArea)
            context.excludeClipRectangle (valid);

        if (! owner.isOpaque())
        {
            // A transparent owner's new paint would blend over the old pixels, so the invalid area
            // is first replaced with transparent black.
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }

        // true ignores the owner's alpha here; it is applied when the image is drawn.
        owner.paintEntireComponent (imageGraphics, true);
    }

    validArea = bounds;
}

bool PixelMemory::CachedImage::invalidateAll()
{
    // The image is kept, so the next fill repaints all of it without reallocating.
    validArea.clear();
    return true;
}

bool PixelMemory::CachedImage::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void PixelMemory::bufferToImage (juce::Component& component)
{
    // The component takes ownership of the cache.
    component.setCachedComponentImage (new CachedImage (component));
}
