// Pictures of the librarian window's content for a person to look at, each at zoom 1.0
// and 0.5 in gallery/ beside the test program: the PRESET BANK page with named presets,
// its SET CURRENT, rename and notice boxes, and the LIBRARY page.
#include <gtest/gtest.h>

#include "core/model/ProgramBankAccess.h"
#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/Plugin_Bank.h"
#include "mainwindow/KeyPlayClass.h"
#include "support/EditorRig.h"
#include "support/LibraryPrograms.h"
#include "support/TestHome.h"

using namespace vantortest;

TEST (LibrarianGallery, BothPagesAndThePresetBankBoxes)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TestHome home;
    VantorAudioProcessor processor;

    const char* const names[] = { "Velvet Strings", "Acid Bite", "Glass Bells", "Deep Sub", "Sync Tear",
                                  "Choir of Ghosts", "Rubber Bass", "Night Drive", "Brassy Stab", "Wobble FX" };
    for (int slot = 0; slot < 20; ++slot)
    {
        const auto p = libraryProgram (slot + 1, (slot * 5) % 26, names[slot % 10]);
        ProgramBankAccess::writeSlot (processor.model, slot, p.data());
    }
    processor.setCurrentProgram (3);

    Lib_Manager_Comp content (&processor);
    content.setSize (1000, 620);
    auto& bank = *content.presetBankPage;
    EXPECT_TRUE (writeGalleryPictures (content, "librarian_preset_bank"));

    // The key player's status line in the title bar, beside the page's name.
    content.keyPlayer->keyPressed (juce::KeyPress ('Z'));
    EXPECT_TRUE (writeGalleryPicture (content, "librarian_title_playing.png", 1.0f, { 0, 0, 1000, 60 }));

    bank.libButClicked (bank.buttons[4], Plugin_Bank::setCurrentId);
    EXPECT_TRUE (writeGalleryPictures (content, "librarian_set_current"));
    bank.textSetCurCancelled();

    bank.libButClicked (bank.buttons[3], Plugin_Bank::renameId);
    EXPECT_TRUE (writeGalleryPictures (content, "librarian_rename"));
    bank.textMsgCancelled (Plugin_Bank::renameId, 0);

    const auto empty = home.root().getChildFile ("empty.fxp");
    ASSERT_TRUE (empty.create().wasOk());
    EXPECT_FALSE (bank.loadPresetFile (empty));
    EXPECT_TRUE (writeGalleryPictures (content, "librarian_notice"));
    bank.textMsgAccepted (Plugin_Bank::noticeMode, 0);

    content.showLibrary();
    for (int i = 0; i < 12; ++i)
    {
        const auto p = libraryProgram (i + 1, (i * 3) % 26, names[i % 10]);
        content.libraryPage->list.store.entries.append (p.data(), p.size());
    }
    content.libraryPage->list.filterByCategory (0);
    EXPECT_TRUE (writeGalleryPictures (content, "librarian_library"));
}
