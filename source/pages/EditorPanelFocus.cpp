// The editor panel's zoom and focus mode: while the pages are drawn small, one section
// can be shown at full size in the middle of the panel, over a dimmed rest.
#include "EditorPanel.h"

#include "GroupClass.h"
#include "GroupImg.h"
#include "controls/CorButton.h"
#include "controls/HorScrollClass.h"
#include "controls/QorResor.h"
#include "core/files/SettingsBlock.h"
#include "core/plugin/EditorSizing.h"
#include "core/plugin/VantorAudioProcessor.h"

namespace
{
    constexpr int flightMs = 200;
    constexpr float fullSizeLimit = 0.98f;

    enum { leftDim, rightDim, topDim, bottomDim };
}

float EditorPanel::storedZoom() const
{
    return EditorSizing::storedZoom (getModel().settings);
}

bool EditorPanel::isAnimating() const
{
    return animator.isAnimating();
}

void EditorPanel::startFocus (GroupClass& s)
{
    // Focus is ignored while a section is already focused, when the stored zoom is above 0.98, or
    // while a flight is still running.
    if (focusActive)
        return;

    if (storedZoom() > fullSizeLimit || animator.isAnimating())
        return;

    focusActive = true;
    s.focused = true;

    // The section is captured at its current, zoomed-out size. The copy goes into a fresh ARGB
    // image of at least 1 x 1, so the image is never empty.
    const auto snapshot = s.createComponentSnapshot (s.getLocalBounds(), true, 1.0f);
    juce::Image still (juce::Image::ARGB, juce::jmax (1, s.getWidth()), juce::jmax (1, s.getHeight()), true);
    {
        juce::Graphics g (still);
        g.drawImageAt (snapshot, 0, 0);
    }

    // The snapshot sits where the section was, so that spot keeps its picture while the section
    // flies away.
    snapshotOverlay->setBounds (s.getBounds());
    snapshotOverlay->image = still;
    snapshotOverlay->shown = true;
    snapshotOverlay->setVisible (true);

    // At scale 1 the section's size equals its design size, so w1 and h1 below match designWidth
    // and designHeight.
    s.setScale (1.0f);

    const int W = getWidth(), H = getHeight();
    // Centring clamps at 0. Example: a 1000 x 600 panel and a 700 x 159 section give cx 150 and cy
    // 220.
    const int cx = juce::jmax (0, (W - s.designWidth) / 2);
    const int cy = juce::jmax (0, (H - s.designHeight) / 2);
    const int w1 = s.getWidth(), h1 = s.getHeight();

    // The dims tile around the target: left and right run full height, while top and bottom span
    // only the section's width. With the numbers above, bottom is (150, 379, 700, 221).
    dimOverlays[leftDim]->setBounds (0, 0, cx, H);
    dimOverlays[rightDim]->setBounds (cx + w1, 0, juce::jmax (0, W - cx - w1), H);
    dimOverlays[topDim]->setBounds (cx, 0, w1, cy);
    dimOverlays[bottomDim]->setBounds (cx, cy + h1, w1, juce::jmax (0, H - cy - h1));
    arrivalVeil->setBounds (cx, cy, w1, h1);

    for (auto* overlay : { dimOverlays[0].get(), dimOverlays[1].get(), dimOverlays[2].get(), dimOverlays[3].get(),
                           arrivalVeil.get() })
    {
        overlay->shown = true;
        overlay->setVisible (true);
        overlay->setAlwaysOnTop (true);
        overlay->toFront (false);
    }

    arrivalVeil->startTimer (flightMs);

    // Set after the overlays, so the section lands above them.
    s.setAlwaysOnTop (true);
    s.toFront (false);

    // The section flies from its full-size place on the page to the centre in 200 ms, at full
    // opacity.
    animator.animateComponent (&s, { cx, cy, w1, h1 }, 1.0f, flightMs, false, 1.0, 1.0);
}

void EditorPanel::endFocus()
{
    // Refused mid-flight; setScale cancels the flight first when it must end focus.
    if (animator.isAnimating())
        return;

    // Cleared before the setScale call below, so setScale does not call endFocus again.
    focusActive = false;
    snapshotOverlay->park();

    for (auto& dim : dimOverlays)
        dim->park();

    setScale (storedZoom());
}

void EditorPanel::setScale (float zoom)
{
    if (focusActive)
    {
        // A zoom change may come while the section is still flying in: stop the flight
        // first, or the focus would not end and its overlays would stay up.
        animator.cancelAllAnimations (false);
        arrivalVeil->stopTimer();
        arrivalVeil->park();
        endFocus();
    }

    // The zoom is stored through EditorSizing's conversion before the sections rescale.
    SettingsBlock::writeInt32 (getModel().settings, SettingsBlock::zoom, EditorSizing::zoomToStore (zoom));
    QorResor::of (getModel()).makeBackground (getWidth(), getHeight());

    for (auto* s : sections)
    {
        // Clearing focused makes each section copy the background at its own position again in
        // paint.
        s->focused = false;
        s->setScale (zoom);
    }

    for (juce::Component* c : { (juce::Component*) scrollBar.get(), (juce::Component*) zoomCorner.get() })
    {
        // The focus overlays were also set always on top, so these two are brought forward again
        // to stay above them.
        c->setAlwaysOnTop (true);
        c->toFront (false);
    }
}
