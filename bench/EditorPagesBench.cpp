// The voice editor pages: building the editor panel with all 28 sections and their
// controls, then refreshing every control from the edit buffer; and a page switch.
// Baselines: plain JUCE components, as many as the panel holds, built, placed and
// shown in the same way.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include "controls/QorResor.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "pages/EditorPanel.h"

namespace
{
    struct Editor
    {
        Editor()
        {
            processor.model.screenArea = { 0, 0, 2560, 1400 };
            QorResor::of (processor.model).loadEditorImages();
        }

        VantorAudioProcessor processor;
    };

    int countDescendants (const juce::Component& c)
    {
        int n = c.getNumChildComponents();
        for (auto* child : c.getChildren())
            n += countDescendants (*child);
        return n;
    }

    int panelDescendants()
    {
        Editor e;
        return countDescendants (EditorPanel (&e.processor));
    }

    // A plain component holding the same number of plain components, each placed and shown.
    std::unique_ptr<juce::Component> plainPanel (int children, juce::OwnedArray<juce::Component>& owned)
    {
        auto root = std::make_unique<juce::Component>();
        root->setSize (1216, 900);

        for (int i = 0; i < children; ++i)
        {
            auto* c = owned.add (new juce::Component());
            c->setBounds (i % 1200, i % 800, 65, 65);
            root->addAndMakeVisible (c);
        }

        return root;
    }

    void BM_PlainComponentWithAsManyChildren (benchmark::State& state)
    {
        const int n = panelDescendants();
        state.counters["children"] = n;

        for (auto _ : state)
        {
            juce::OwnedArray<juce::Component> owned;
            auto root = plainPanel (n, owned);
            benchmark::DoNotOptimize (root.get());
            root.reset();
        }
    }

    void BM_EditorPanelOpenWithAllPages (benchmark::State& state)
    {
        Editor e;

        for (auto _ : state)
        {
            auto panel = std::make_unique<EditorPanel> (&e.processor);
            panel->refreshLcd();
            benchmark::DoNotOptimize (panel.get());
            panel.reset();
        }
    }

    // A page switch hides, shows and places each of the 28 sections; the baseline does the
    // same to 28 plain components.
    void BM_PlainSectionsMoved (benchmark::State& state)
    {
        juce::OwnedArray<juce::Component> owned;
        auto root = plainPanel (28, owned);
        int page = 0;

        for (auto _ : state)
        {
            page = page % 12 + 1;
            for (int i = 0; i < owned.size(); ++i)
            {
                auto* c = owned[i];
                const bool show = ((i + page) % 3) != 0;
                c->setVisible (show);
                c->setBounds (show ? 130 * i - 100 * page : -20000, c->getY(), 300 + i, 159);
                if (show)
                    c->repaint();
            }
        }
    }

    void BM_EditorPanelShowPage (benchmark::State& state)
    {
        Editor e;
        EditorPanel panel (&e.processor);
        panel.setSize (1216, 900);
        int page = 0;

        for (auto _ : state)
        {
            page = page % 12 + 1;
            panel.showPage (page);
        }
    }
}

BENCHMARK (BM_PlainComponentWithAsManyChildren)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorPanelOpenWithAllPages)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PlainSectionsMoved)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorPanelShowPage)->Unit (benchmark::kMicrosecond);
VANTOR_BENCH_RATIO (BM_EditorPanelOpenWithAllPages, BM_PlainComponentWithAsManyChildren);
VANTOR_BENCH_RATIO (BM_EditorPanelShowPage, BM_PlainSectionsMoved);
