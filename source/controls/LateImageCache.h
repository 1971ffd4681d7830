#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace LateImageCache
{
    // Renders a component through a cached image of itself as the framework's
    // setBufferedToImage does, with one difference: the cache is not filled by the first
    // paint. A cache pays off from the second paint on, while filling it in the first
    // doubles that paint's work and its fresh memory, and the first paint is the editor's
    // first frame. So a component whose cache is empty paints straight onto the screen,
    // caches nested in it doing the same, and the outermost one fills itself and those
    // nested in it a little later, once the frame is on the screen.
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
