#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/plugin/VantorAudioProcessor.h"
#include "core/plugin/VantorAudioProcessorEditor.h"
#include "mainwindow/MainComp.h"
#include "pages/EditorPanel.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

namespace vantortest
{
    // Pumps until the pages' deferred layout, which follows every resize of them, has
    // run: the window as a user sees it once it is up.
    inline bool pagesLaidOut (MainComp& main)
    {
        return main.editorPanel == nullptr || pumpUntil ([&main] { return ! main.editorPanel->isTimerRunning(); });
    }

    // The plug-in with its editor open on the virtual synth, as a user first sees it:
    // the About panel of a first opening stays away.
    struct EditorRig
    {
        EditorRig()
        {
            connected = rig.connect (model);
            model.aboutShown = true;
            editor.reset (dynamic_cast<VantorAudioProcessorEditor*> (processor.createEditor()));
            settle();
        }

        ~EditorRig()
        {
            editor.reset();
            dispatchPendingMessages();
        }

        MainComp& main() { return *dynamic_cast<MainComp*> (editor->getContent()); }

        // Lets every message in flight arrive and be handled.
        void settle()   { EXPECT_TRUE (rig.settle()); }

        int identityRequestsReceived() const
        {
            int n = 0;
            for (const auto& m : rig.synth.receivedMessages())
                n += m == MidiBytes { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } ? 1 : 0;
            return n;
        }

        TestHome home;
        VirtualSynthRig rig;
        VantorAudioProcessor processor;
        MidiCntrState& model = processor.model;
        std::unique_ptr<VantorAudioProcessorEditor> editor;
        bool connected = false;
    };

    // Writes a picture of the component at the zoom into gallery/ beside the test
    // program, for a person to look at; only `area` of it (in the component's own
    // pixels) when one is given.
    inline bool writeGalleryPicture (juce::Component& c, const juce::String& name, float zoom,
                                     juce::Rectangle<int> area = {})
    {
        if (area.isEmpty())
            area = c.getLocalBounds();

        juce::Image image (juce::Image::RGB, (int) ((float) area.getWidth() * zoom), (int) ((float) area.getHeight() * zoom), true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (zoom));
            c.paintEntireComponent (g, true);
        }

        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getChildFile ("gallery");
        folder.createDirectory();
        const auto file = folder.getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // NAME.png at zoom 1.0 and NAME_half.png at 0.5.
    inline bool writeGalleryPictures (juce::Component& c, const juce::String& name)
    {
        const bool full = writeGalleryPicture (c, name + ".png", 1.0f);
        return writeGalleryPicture (c, name + "_half.png", 0.5f) && full;
    }
}
