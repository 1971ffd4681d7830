// Opening the editor: the window and its whole content built for a processor and painted
// once into an image, then closed. Baseline: a plain JUCE component of the same size with
// as many child components (each filling its area) as the editor holds in all, built
// and painted once the same way. Two parts of an opening are measured on their own
// against the same baseline, as the least any opening of this window can cost; and plain
// components in the window's own shape, with and without the panel and its sections
// drawing through pictures of themselves, show what that structure costs by itself.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include "controls/LateImageCache.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "support/MessagePump.h"

namespace
{
    int countDescendants (const juce::Component& c)
    {
        int n = 0;
        for (auto* child : c.getChildren())
            n += 1 + countDescendants (*child);
        return n;
    }

    struct Filled : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff303438)); }
    };

    void paintOnce (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }

    struct EditorShape
    {
        int width = 0, height = 0, children = 0;
    };

    // The first opening shows the About panel, which is not part of every opening. A
    // window that was never on the screen gives the About panel back to the next one, so
    // it is marked as shown here.
    void passTheFirstOpening (VantorAudioProcessor& processor)
    {
        std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor()).reset();
        processor.model.aboutShown = true;
    }

    EditorShape& shape()
    {
        static EditorShape s;
        return s;
    }

    void BM_EditorOpenAndPaint (benchmark::State& state)
    {
        VantorAudioProcessor processor;
        passTheFirstOpening (processor);

        for (auto _ : state)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            paintOnce (*editor);
            shape() = { editor->getWidth(), editor->getHeight(), countDescendants (*editor) };
            editor.reset();
        }

        state.counters["components"] = shape().children;
    }

    // What every opening pays whatever its painting costs: building and destroying the
    // window without painting it, and painting a window whose panel and sections hold
    // valid pictures already (copying them into the window, and the keyboard strip).
    void BM_EditorBuildWithoutPainting (benchmark::State& state)
    {
        VantorAudioProcessor processor;
        passTheFirstOpening (processor);

        for (auto _ : state)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            benchmark::DoNotOptimize (editor->getWidth());
        }
    }

    void BM_EditorPaintWithValidPictures (benchmark::State& state)
    {
        VantorAudioProcessor processor;
        passTheFirstOpening (processor);
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        paintOnce (*editor);

        // The pictures are filled a moment after the first paint.
        vantortest::pumpTimersDueWithin (LateImageCache::CachedImage::fillDelayMs);

        for (auto _ : state)
            paintOnce (*editor);
    }

    // A plain component for each of the editor's, at its bounds and in its place, visible
    // when it is and opaque when it is. An opaque one fills its area, as it must; the others
    // paint nothing. With pictures, those that draw through a picture of themselves do so.
    struct FilledWhenOpaque : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            if (isOpaque())
                g.fillAll (juce::Colour (0xff303438));
        }
    };

    std::unique_ptr<juce::Component> plainCopy (const juce::Component& source, bool withPictures,
                                                juce::OwnedArray<juce::Component>& made)
    {
        auto copy = std::make_unique<FilledWhenOpaque>();
        copy->setBounds (source.getBounds());
        copy->setVisible (source.isVisible());
        copy->setOpaque (source.isOpaque());
        copy->setBufferedToImage (withPictures && source.getCachedComponentImage() != nullptr);

        for (auto* child : source.getChildren())
            copy->addChildComponent (made.add (plainCopy (*child, withPictures, made).release()));

        return copy;
    }

    void plainInTheEditorsShape (benchmark::State& state, bool withPictures)
    {
        VantorAudioProcessor processor;
        passTheFirstOpening (processor);
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

        for (auto _ : state)
        {
            juce::OwnedArray<juce::Component> made;
            auto top = plainCopy (*editor, withPictures, made);
            paintOnce (*top);
            made.clear();
            top.reset();
        }
    }

    void BM_PlainInTheEditorsShape (benchmark::State& state)             { plainInTheEditorsShape (state, false); }
    void BM_PlainInTheEditorsShapeWithPictures (benchmark::State& state) { plainInTheEditorsShape (state, true); }

    void BM_PlainComponentOpenAndPaint (benchmark::State& state)
    {
        if (shape().children == 0)
        {
            VantorAudioProcessor processor;
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            shape() = { editor->getWidth(), editor->getHeight(), countDescendants (*editor) };
        }

        const auto s = shape();

        for (auto _ : state)
        {
            auto top = std::make_unique<juce::Component>();
            top->setSize (s.width, s.height);
            juce::OwnedArray<Filled> children;

            for (int i = 0; i < s.children; ++i)
            {
                auto* child = children.add (new Filled());
                child->setBounds ((i * 37) % juce::jmax (1, s.width - 40), (i * 23) % juce::jmax (1, s.height - 30), 40, 30);
                top->addAndMakeVisible (child);
            }

            paintOnce (*top);
            top.reset();
        }

        state.counters["components"] = s.children;
    }
}

BENCHMARK (BM_EditorOpenAndPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorBuildWithoutPainting)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorPaintWithValidPictures)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainInTheEditorsShape)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainInTheEditorsShapeWithPictures)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainComponentOpenAndPaint)->Unit (benchmark::kMillisecond);
VANTOR_BENCH_RATIO (BM_EditorOpenAndPaint, BM_PlainComponentOpenAndPaint);
VANTOR_BENCH_RATIO (BM_EditorBuildWithoutPainting, BM_PlainComponentOpenAndPaint);
VANTOR_BENCH_RATIO (BM_EditorPaintWithValidPictures, BM_PlainComponentOpenAndPaint);
VANTOR_BENCH_RATIO (BM_PlainInTheEditorsShape, BM_PlainComponentOpenAndPaint);
VANTOR_BENCH_RATIO (BM_PlainInTheEditorsShapeWithPictures, BM_PlainComponentOpenAndPaint);
