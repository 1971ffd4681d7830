// Pictures of the LIBRARY page, for a person to look at: a library of 40 programs listed
// whole and filtered by a category, the question and naming boxes over the page, and the
// longest notice about the library's file held in the hint line, each at zoom 1.0 and
// 0.5, written into gallery/ beside the test program.
#include <gtest/gtest.h>

#include "core/plugin/VantorAudioProcessor.h"
#include "librarian/LibClass.h"
#include "support/EditorRig.h"
#include "support/LibraryPrograms.h"
#include "support/SyntheticMouse.h"
#include "support/TestHome.h"

using namespace vantortest;

namespace
{
    const char* const names[] = { "Velvet Strings", "Acid Bite", "Glass Bells", "Deep Sub", "Sync Tear",
                                  "Choir of Ghosts", "Rubber Bass", "Night Drive", "Brassy Stab", "Wobble FX" };
}

TEST (LibraryGallery, PageWithFortyProgramsAndItsBoxes)
{
    TestHome home;
    VantorAudioProcessor processor;
    LibClass page (&processor);
    page.fileMan.showDialog = [] (int, int, const juce::File&, FileMan::Picked) {};
    page.setBounds (0, 50, 1000, 528);

    for (int i = 0; i < 40; ++i)
    {
        const auto p = libraryProgram (i + 1, (i * 7) % 26, juce::String (names[i % 10]) + (i >= 10 ? " " + juce::String (i / 10 + 1) : ""));
        page.list.store.entries.append (p.data(), p.size());
    }
    page.list.filterByCategory (0);
    press (page.list, 50, 3 * 34 + 10);
    page.list.view.step (+1);
    page.list.view.step (+1);

    EXPECT_TRUE (writeGalleryPictures (page, "library_page"));

    page.categorySelected (4);
    press (page.list, 50, 10);
    EXPECT_TRUE (writeGalleryPictures (page, "library_page_filtered"));

    page.libButClicked (page.buttons[LibClass::clearButton], LibClass::clearId);
    EXPECT_TRUE (writeGalleryPictures (page, "library_question_box"));
    page.textMsgCancelled (0, 0);

    page.categorySelected (CatContainer::listAll);
    press (page.list, 50, 10);
    page.libButClicked (page.buttons[LibClass::renameButton], LibClass::renameId);
    EXPECT_TRUE (writeGalleryPictures (page, "library_naming_box"));

    page.textMsgCancelled (0, 0);
    page.showNotice ("\"p2Lib.p_2l\" was changed by another instance too: this library is saved beside it as "
                     "\"p2Lib (this instance, 2026-12-15 17-33-17).p_2l\"");
    EXPECT_TRUE (writeGalleryPictures (page, "library_file_notice"));
}
