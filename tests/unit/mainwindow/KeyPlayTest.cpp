// The computer-keyboard note player, heard through the virtual Pro 2: the key table,
// velocity and octave limits, page digits, and notes that never hang.
#include <gtest/gtest.h>

#include <set>

#include "core/model/MidiCntrState.h"
#include "mainwindow/KeyPlayClass.h"
#include "support/SentToSynth.h"
#include "support/TestHome.h"
#include "support/VirtualSynthRig.h"

using namespace vantortest;

namespace
{
    struct KeyPlay : ::testing::Test
    {
        // Members are built in the order written and destroyed in reverse. The player is declared
        // after the rig and the model, so it is destroyed first, and any note-offs it sends on
        // destruction still reach a live synth.
        juce::ScopedJuceInitialiser_GUI gui;
        TestHome home;
        VirtualSynthRig rig;
        MidiCntrState model;
        std::unique_ptr<KeyPlayClass> player;
        std::set<int> down;   // key codes held, as the player's key-state seam sees them

        void SetUp() override
        {
            // If the virtual synth cannot be connected, the assertion ends SetUp, and the test
            // body does not run.
            ASSERT_TRUE (rig.connect (model));
            player = makePlayer (100);
        }

        // The digit test shows that id 100 turns digits into editor page codes while id 101 does
        // not. SetUp uses 100, and tests that need the other case rebuild the player with 101.
        std::unique_ptr<KeyPlayClass> makePlayer (int id)
        {
            auto p = std::make_unique<KeyPlayClass> (&model, id);
            // The real key-state query is swapped for the fixture's `down` set, so each test
            // decides which keys count as held without a physical keyboard.
            p->isKeyDown = [this] (int code) { return down.count (code) > 0; };
            return p;
        }

        // Returns the bytes the synth received during the action, in hex, with messages joined by
        // ", ". An empty string means nothing was sent.
        std::string sent (const std::function<void()>& action) { return sentToSynth (rig.synth, action); }

        // Pressing a key holds it down (letters as the upper-case code) and types it.
        std::string hold (char c)
        {
            down.insert (c);
            // keyPressed comes before keyStateChanged (true), the same order in which a press
            // arrives from the window.
            return sent ([&] { player->keyPressed (juce::KeyPress (c)); player->keyStateChanged (true); });
        }

        std::string let (std::initializer_list<char> keys)
        {
            for (auto c : keys)
                down.erase (c);
            // A single keyStateChanged (false) follows the removal of all the listed keys, so the
            // player must find every held note whose key is no longer down.
            return sent ([&] { player->keyStateChanged (false); });
        }

        std::string type (char c)
        {
            auto out = hold (c);
            // The "|" splits press output from release output. For example, "90 24 64|80 24 00" is
            // a note-on of note 0x24 = 36 at velocity 0x64 = 100 on channel 1, then its note-off.
            return out + "|" + let ({ c });
        }

        std::string typeRepeatedly (char c, int times)
        {
            for (int i = 0; i < times; ++i)
                type (c);
            // Returns the status line after the last typing, not the MIDI, which the velocity and
            // octave checks read.
            return player->statusText.toStdString();
        }
    };
}

TEST_F (KeyPlay, NoteKeysPlayFromTheBaseNoteWithVelocityAndStatus)
{
    // 'Z' is the first note key and plays the base note 36, which the status names C3.
    EXPECT_EQ (type ('Z'), "90 24 64|80 24 00");
    EXPECT_EQ (player->statusText, "Play Chn: 1 Key: C3 Vel: 100");
    EXPECT_TRUE (player->isTimerRunning());

    const char* keys = KeyPlayClass::noteKeys;
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (keys[i]);
        // Key i of noteKeys plays 36 + i, so the twelfth key plays 47 (0x2F), shown as B3.
        const auto note = juce::String::toHexString (36 + i).toUpperCase();
        EXPECT_EQ (type (keys[i]), ("90 " + note + " 64|80 " + note + " 00").toStdString());
    }
    EXPECT_EQ (player->statusText, "Play Chn: 1 Key: B3 Vel: 100");

    model.synthChannel = 5;
    // Channel 5 puts 4 in the low nibble of the status byte (0x94 and 0x84). 'C' plays 0x28 = 40,
    // four semitones above the base, shown as E3.
    EXPECT_EQ (type ('C'), "94 28 64|84 28 00");
    EXPECT_EQ (player->statusText, "Play Chn: 5 Key: E3 Vel: 100");

    // The timer ends the message.
    player->timerCallback();
    EXPECT_EQ (player->statusText, "");
    EXPECT_FALSE (player->isTimerRunning());
}

TEST_F (KeyPlay, AKeyHeldWithRepeatPlaysOnceAndEndsOnce)
{
    EXPECT_EQ (hold ('Z'), "90 24 64");
    // Auto-repeat presses of a key already held send nothing more.
    EXPECT_EQ (sent ([&] { for (int i = 0; i < 5; ++i) player->keyPressed (juce::KeyPress ('Z')); }), "");
    EXPECT_EQ (let ({}), "");                            // another key's change: Z is still down
    EXPECT_EQ (let ({ 'Z' }), "80 24 00");
    EXPECT_EQ (let ({}), "");
    // After the release, the held-note count for note 36 is back to zero.
    EXPECT_EQ (player->heldNotes[36], 0);
}

TEST_F (KeyPlay, TwoKeysLetGoTogetherBothEnd)
{
    hold ('Z');
    hold ('M');
    EXPECT_EQ (let ({ 'Z', 'M' }), "80 24 00, 80 2F 00");
    // Once no notes are held, keyStateChanged (false) reports false.
    EXPECT_FALSE (player->keyStateChanged (false));
}

TEST_F (KeyPlay, AKeyLetGoAfterAnOctaveChangeEndsTheNoteItStarted)
{
    EXPECT_EQ (hold ('X'), "90 26 64");
    type ('P');
    EXPECT_EQ (player->baseNote, 48);
    // The note-off uses the note the key started (0x26 = 38), not 38 + 12. Only the next press
    // plays 0x32 = 50 from the new base of 48.
    EXPECT_EQ (let ({ 'X' }), "80 26 00");
    EXPECT_EQ (type ('X'), "90 32 64|80 32 00");
}

TEST_F (KeyPlay, HeldNotesEndWhenThePlayerGoesOrLosesTheFocus)
{
    hold ('Z');
    hold ('S');
    // Destroying the player ends both held notes, Z (36) and S (37).
    EXPECT_EQ (sent ([&] { player.reset(); }), "80 24 00, 80 25 00");

    player = makePlayer (101);
    hold ('V');
    EXPECT_EQ (sent ([&] { player->focusLost (juce::Component::focusChangedByMouseClick); }), "80 29 00");
    // Losing focus already ended V (0x29 = 41), so releasing its key sends nothing.
    EXPECT_EQ (let ({ 'V' }), "");
}

TEST_F (KeyPlay, SpaceSendsEveryNoteOff)
{
    hold ('Z');
    const auto out = sent ([&] { EXPECT_TRUE (player->keyPressed (juce::KeyPress (' '))); });
    juce::String expected;
    // The expected output is note-offs for notes 0 to 127 in order, all on channel 1.
    for (int n = 0; n < 128; ++n)
        expected << (n > 0 ? ", " : "") << "80 " << juce::String::toHexString (n).paddedLeft ('0', 2).toUpperCase() << " 00";
    EXPECT_EQ (out, expected.toStdString());
    EXPECT_EQ (player->statusText, "All Notes OFF");
    EXPECT_EQ (let ({ 'Z' }), "");                       // already ended
}

TEST_F (KeyPlay, VelocityAndOctaveKeysStopAtTheirLimits)
{
    EXPECT_EQ (typeRepeatedly ('I', 1), "Note Velocity: 105");
    // Each 'I' adds 5 to the velocity: 100 → 105, then four more give 125, and a further press
    // stays at 125 (0x7D). 'U' lowers it by steps down to 0.
    EXPECT_EQ (typeRepeatedly ('I', 4), "Note Velocity: 125");
    EXPECT_EQ (typeRepeatedly ('I', 1), "Note Velocity: 125");
    EXPECT_EQ (type ('Z'), "90 24 7D|80 24 00");
    EXPECT_EQ (typeRepeatedly ('U', 30), "Note Velocity: 0");

    // The octave shown is baseNote / 12 - 2. One 'O' takes the base from 36 to 24 ("Octave 0"),
    // and it stops at base 0 ("Octave -2").
    EXPECT_EQ (typeRepeatedly ('O', 1), "Octave 0");
    EXPECT_EQ (typeRepeatedly ('O', 1), "Octave -1");
    EXPECT_EQ (typeRepeatedly ('O', 1), "Octave -2");
    EXPECT_EQ (typeRepeatedly ('O', 1), "Octave -2");
    EXPECT_EQ (player->baseNote, 0);

    // 'P' stops at base 120, shown as "Octave 8".
    EXPECT_EQ (typeRepeatedly ('P', 20), "Octave 8");
    EXPECT_EQ (player->baseNote, 120);
    // Above 127 nothing sounds and nothing is held.
    player->velocity = 100;
    // 'B' at base 120 is 127 (0x7F), the highest note. 'H' and 'M' would be above 127, so nothing
    // is sent on press or release.
    EXPECT_EQ (type ('B'), "90 7F 64|80 7F 00");
    EXPECT_EQ (type ('H'), "|");
    EXPECT_EQ (type ('M'), "|");
}

TEST_F (KeyPlay, DigitsAreEditorPagesOnlyInTheMainWindow)
{
    // This drains any codes already queued, so only the two digit presses are counted.
    model.takeStateCodes();
    EXPECT_TRUE (player->keyPressed (juce::KeyPress ('3')));
    EXPECT_TRUE (player->keyPressed (juce::KeyPress ('1')));
    const auto codes = model.takeStateCodes();
    ASSERT_EQ (codes.size(), 2u);
    EXPECT_EQ ((juce::uint32) codes[0], 0x210002D9u);   // page 9
    EXPECT_EQ ((juce::uint32) codes[1], 0x210002D7u);   // page 2

    player = makePlayer (101);
    // A player with id 101 still takes the digit key but queues no page code.
    EXPECT_TRUE (player->keyPressed (juce::KeyPress ('3')));
    EXPECT_TRUE (model.takeStateCodes().empty());
}

TEST_F (KeyPlay, OnlyItsOwnKeysAreTaken)
{
    // Arrow keys and F7/F9 are consumed. Other letters, Return, F1 and Tab are left to the window
    // and do not touch the status line.
    for (int code : { (int) juce::KeyPress::upKey, (int) juce::KeyPress::leftKey, (int) juce::KeyPress::F7Key, (int) juce::KeyPress::F9Key })
        EXPECT_TRUE (player->keyPressed (juce::KeyPress (code))) << code;
    for (int code : { (int) 'A', (int) 'Q', (int) juce::KeyPress::returnKey, (int) juce::KeyPress::F1Key, (int) juce::KeyPress::tabKey })
        EXPECT_FALSE (player->keyPressed (juce::KeyPress (code))) << code;
    EXPECT_EQ (player->statusText, "");
}
