// Keys, organs and strings.
#include "Voices.h"

// The body is built from VOICE calls exactly like the other voice files, grouped as Keys, then
// Organs, then Strings. No Organs voice calls fenv, and only Perc Organ and Jazz Organ Click add
// an env4 or env5 stage.
void addKeysOrgansStrings (VoiceList& list)
{
    // Keys: struck and plucked tones that die away, velocity on brightness and level.
    VOICE (Keys, "Tine E-Piano",
           .osc (1, Tines, 0, 115).osc (2, Sine, 12, 35, 3).lp (118, 5).fenv (30, 0, 60, 30, 45)
           .amp (0, 82, 0, 48).envVelocity (Flt1, 60).envVelocity (Vca, 70).delay (1, 90, 20, 25));
    VOICE (Keys, "Mellow Reed EP",
           .osc (1, Mellow, 0, 110).osc (2, Pulse, 0, 50, -4).shapeMod (2, -20).lp (100, 15)
           .fenv (35, 0, 55, 20, 40).amp (0, 75, 10, 40).character (0, 0, 0, 0, 35).envVelocity (Vca, 60));
    // envVelocity targets Flt1 only, with 80, leaving Vca without a velocity call.
    VOICE (Keys, "Clav Pluck",
           .osc (1, Pulse, 0, 115).shapeMod (1, -40).osc (2, Nasal, 12, 60).lp (105, 45)
           .fenv (50, 0, 35, 0, 20).amp (0, 45, 0, 15).envVelocity (Flt1, 80));
    // lp gets 85 as its second value, the highest in the Keys group. mod slot 5 ties Src::ModWheel
    // to Dst::F1Cutoff. Slot 5 carries ModWheel here, in Gospel Leslie, Talking Res Lead and Wheel
    // Sync Lead, and carries Velocity in Velocity Sync.
    VOICE (Keys, "Funk Clav Wah",
           .osc (1, Pulse, 0, 115).shapeMod (1, -30).lp (70, 85).fenv (70, 0, 40, 10, 20)
           .amp (0, 50, 0, 18).mod (5, Src::ModWheel, 50, Dst::F1Cutoff).envVelocity (Flt1, 70));
    // Here route (2, 0) and svf come after lp. The same pair keeps its place directly before svf
    // in every voice that uses it.
    VOICE (Keys, "Harpsichord",
           .osc (1, Saw, 0, 100).osc (2, Pulse, 12, 80).shapeMod (2, -50).lp (125, 20).route (2, 0)
           .svf (55, 0, 127, 0).fenv (20, 0, 50, 0, 35).amp (0, 60, 0, 38));
    // envVelocity gives Vca 80 and Flt1 50.
    VOICE (Keys, "Soft Felt Piano",
           .osc (1, Tri, 0, 110).osc (2, Sine, 12, 40).lp (80, 0).fenv (25, 3, 70, 10, 50)
           .amp (3, 85, 0, 55).envVelocity (Flt1, 50).envVelocity (Vca, 80));
    VOICE (Keys, "Toy Piano",
           .osc (1, Tines, 24, 100).osc (2, Sine, 31, 40).lp (140, 0).amp (0, 45, 0, 30).envVelocity (Vca, 50));
    // modulator and fm both name slot 1, and env4 is aimed at Dst::Osc1FM. envVelocity (Env4, 80)
    // is the only velocity call aimed at Env4 in these files, so here it is paired with that FM
    // stage. FM Bright Lead uses the same modulator with fm (1, 110).
    VOICE (Keys, "FM Digital EP",
           .osc (1, Sine, 0, 110).modulator (1, Sine, 12).fm (1, 70).env4 (Dst::Osc1FM, 60, 0, 40, 0, 30)
           .lp (164, 0, 0).amp (0, 80, 0, 45).envVelocity (Env4, 80).envVelocity (Vca, 50));
    VOICE (Keys, "Glass Keys",
           .osc (1, Sine, 0, 100).osc (2, Tines, 12, 70, 5).lp (130, 0).amp (0, 70, 20, 50)
           .delay (1, 0, 30, 35).delaySync (1, DTime::dQuarterDot));
    VOICE (Keys, "Mallet Keys",
           .osc (1, Tri, 0, 110).osc (2, Sine, 24, 45).lp (110, 10).fenv (30, 0, 35, 0, 30).amp (0, 50, 0, 40));
    // The fifth values -6 and 6 split the two Tines oscillators, and lfo slot 2 is aimed only at
    // Dst::Osc2Freq.
    VOICE (Keys, "Dark Tine Chorus",
           .osc (1, Tines, 0, 110, -6).osc (2, Tines, 0, 95, 6).lp (85, 5).fenv (25, 0, 65, 25, 45)
           .amp (0, 80, 20, 50).lfo (2, 40, Triangle, 12, Dst::Osc2Freq));
    // Every voice in these files that calls distortion also calls character, in either order. Here
    // the values are distortion 25 with a character fifth value of 60.
    VOICE (Keys, "Stage Piano Grit",
           .osc (1, Saw, 0, 90).osc (2, Tri, 12, 70).lp (95, 10).fenv (40, 0, 55, 20, 35)
           .amp (0, 75, 15, 40).character (0, 30, 0, 0, 60).distortion (25));
    // Of the four paraphonic Tines oscillators, only slots 2 and 3 get fifth values, 3 and -3.
    VOICE (Keys, "Para Tine Keys",
           .keyMode (Paraphonic).osc (1, Tines, 0, 90).osc (2, Tines, 0, 90, 3).osc (3, Tines, 0, 90, -3)
           .osc (4, Tines, 0, 90).lp (110, 5).fenv (30, 0, 60, 20, 45).amp (0, 78, 10, 50));
    VOICE (Keys, "Vibe Tremolo",
           .osc (1, Sine, 0, 110).osc (2, Sine, 24, 30).lp (120, 0).amp (0, 85, 0, 60)
           .lfo (2, 95, Triangle, 50, Dst::Vca));
    VOICE (Keys, "Honky Pulse Keys",
           .osc (1, Pulse, 0, 100, -12).shapeMod (1, -10).osc (2, Pulse, 0, 100, 12).shapeMod (2, 10)
           .lp (110, 10).fenv (30, 0, 55, 5, 35).amp (0, 70, 0, 40));
    VOICE (Keys, "Reed Keys",
           .osc (1, Nasal, 0, 110).osc (2, Church, 12, 50).lp (100, 20).fenv (30, 0, 50, 30, 35)
           .amp (0, 70, 30, 35).character (0, 0, 0, 0, 25));

    // Organs: held tones, gate-shaped amplifier, drawbar-style stacks.
    VOICE (Organs, "Drawbar Organ",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 90).osc (3, Sine, 19, 70).osc (4, Sine, 24, 60)
           .lp (150, 0, 0).amp (0, 0, 127, 6));
    // This stack matches Drawbar Organ's 0, 12, 19 and 24 layout, but oscillator 3 gets 0 as its
    // fourth value. env4, aimed at Dst::Osc3Level with values 110, 0, 35, 0 and 20, supplies that
    // slot instead.
    VOICE (Organs, "Perc Organ",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 80).osc (3, Sine, 19, 0).osc (4, Sine, 24, 50)
           .env4 (Dst::Osc3Level, 110, 0, 35, 0, 20).lp (150, 0, 0).amp (0, 0, 127, 6));
    // The character fifth value of 90 and distortion (60) are both high for this group, and lfo
    // slot 2 moves Dst::Pan with a second value of 150.
    VOICE (Organs, "Rock Organ Drive",
           .osc (1, Church, 0, 110).osc (2, Sine, 12, 80).lp (130, 0).character (0, 40, 20, 0, 90)
           .distortion (60).lfo (2, 150, Triangle, 18, Dst::Pan).amp (0, 0, 127, 8));
    // Both delays skip delaySync, so their second values are nonzero: 220 on slot 1 and 180 on
    // slot 2. The sixth values mirror each other, -20 and 20.
    VOICE (Organs, "Pipe Organ",
           .osc (1, Church, 0, 110).osc (2, Gothic, 12, 80).osc (3, Church, -12, 70).lp (140, 0)
           .amp (12, 0, 127, 40).delay (1, 220, 40, 60, 80, -20).delay (2, 180, 35, 55, 80, 20));
    // The slot 4 WhiteNoise is set to 0 in its fourth position, and env5, aimed at Dst::Osc4Level,
    // raises it. This repeats Perc Organ's pattern using env5 instead of env4.
    VOICE (Organs, "Jazz Organ Click",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 60).osc (4, WhiteNoise, 0, 0)
           .env5 (Dst::Osc4Level, 90, 0, 8, 0, 5).lp (140, 0, 0).amp (0, 0, 127, 5)
           .lfo (2, 120, Triangle, 6, Dst::OscAllFreq));
    // lfo slots 2 and 3 share the second value 135 but target Dst::OscAllFreq and Dst::Pan with
    // fourth values 8 and 40. mod slot 5 lets Src::ModWheel act on Dst::Lfo2Freq. Oscillator 4 is
    // the only one here with a fifth value, -14.
    VOICE (Organs, "Gospel Leslie",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 100).osc (3, Sine, 19, 80).osc (4, Sine, 28, 40, -14)
           .lp (150, 0, 0).amp (0, 0, 127, 8).lfo (2, 135, Triangle, 8, Dst::OscAllFreq)
           .lfo (3, 135, Triangle, 40, Dst::Pan).mod (5, Src::ModWheel, 60, Dst::Lfo2Freq));
    VOICE (Organs, "Combo Organ",
           .osc (1, Pulse, 12, 100).osc (2, Tri, 0, 80).lp (120, 10).amp (0, 0, 127, 6)
           .lfo (2, 110, Triangle, 8, Dst::OscAllFreq));
    VOICE (Organs, "Reed Organ",
           .osc (1, Nasal, 0, 110).osc (2, Muted, 12, 60).lp (110, 5).amp (5, 0, 127, 15));
    // This voice mirrors Pipe Organ with larger numbers: delay second values of 240 and 200, and
    // sixth values of -30 and 30. Hall Strings uses -30 and 30 as well.
    VOICE (Organs, "Cathedral Organ",
           .osc (1, SuperChurch, 0, 110).shapeMod (1, 20).osc (2, Church, 12, 90).osc (3, Church, 19, 60)
           .osc (4, Church, -12, 70).lp (135, 0).amp (20, 0, 127, 60)
           .delay (1, 240, 45, 70, 70, -30).delay (2, 200, 40, 65, 70, 30));
    VOICE (Organs, "Flute Stop Organ",
           .osc (1, Sine, 0, 110).osc (2, Tri, 12, 50).lp (90, 0).amp (4, 0, 127, 12));
    // lfo slot 2 uses a fourth value of 22, against 6 to 8 for the Dst::OscAllFreq lfos in Jazz
    // Organ Click, Gospel Leslie and Combo Organ.
    VOICE (Organs, "Theatre Organ",
           .osc (1, Sine, 0, 100).osc (2, Tri, 12, 70).osc (3, Saw, 19, 30).lp (115, 0).amp (3, 0, 127, 15)
           .lfo (2, 100, Triangle, 22, Dst::OscAllFreq));
    VOICE (Organs, "Buzz Combo Organ",
           .osc (1, Buzzzz, 0, 100).osc (2, Pulse, 12, 70).shapeMod (2, -30).lp (125, 15)
           .character (0, 0, 30, 0, 20).amp (0, 0, 127, 6));
    VOICE (Organs, "Pump Organ",
           .osc (1, Meh, 0, 110).osc (2, Nasal, 12, 60).lp (105, 5).amp (15, 0, 127, 20)
           .lfo (2, 60, Triangle, 10, Dst::Vca));
    // This uses the same 0, 12, 19 and 24 layout as Drawbar Organ, built from saws with fourth
    // values of 80, 70, 50 and 50.
    VOICE (Organs, "Full Stops Organ",
           .osc (1, Saw, 0, 80).osc (2, Saw, 12, 70).osc (3, Saw, 19, 50).osc (4, Saw, 24, 50)
           .lp (120, 0).amp (3, 0, 127, 20));
    // lfo slots 2 and 3 share the second value 170 but aim at Dst::Pan (60) and Dst::Vca (25).
    VOICE (Organs, "Rotary Organ",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 90).osc (3, Sine, 19, 60).lp (150, 0, 0)
           .amp (0, 0, 127, 8).lfo (2, 170, Triangle, 60, Dst::Pan).lfo (3, 170, Triangle, 25, Dst::Vca)
           .character (0, 0, 0, 0, 40));

    // Strings: slow attacks, detuned saws, ensemble movement.
    VOICE (Strings, "Analog Strings",
           .osc (1, Saw, 0, 100, -8).osc (2, Saw, 0, 100, 8).lp (100, 10).fenv (15, 40, 70, 90, 55)
           .amp (45, 70, 120, 60).lfo (2, 70, Triangle, 6, Dst::Osc2Freq));
    VOICE (Strings, "SuperSaw Strings",
           .osc (1, SuperSaw, 0, 110).shapeMod (1, 20).lp (110, 5).fenv (10, 40, 60, 100, 60)
           .amp (40, 60, 127, 65));
    // lfo slot 2 has a fourth value of 0 plus env4 on Dst::Lfo2Amount, as in Trumpet Lead, with
    // glide (20) added.
    VOICE (Strings, "Solo Violin",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 50).shapeMod (2, -20).lp (108, 20)
           .fenv (20, 20, 50, 80, 30).amp (20, 40, 120, 35).lfo (2, 105, Triangle, 0, Dst::OscAllFreq)
           .env4 (Dst::Lfo2Amount, 25, 60, 0, 127, 30).glide (20));
    // Oscillators 1 and 2 sit at -12 with fifth values -6 and 6, while pulse oscillator 3 stays at
    // 0.
    VOICE (Strings, "Cello Section",
           .osc (1, Saw, -12, 110, -6).osc (2, Saw, -12, 100, 6).osc (3, Pulse, 0, 50).lp (85, 15)
           .fenv (15, 35, 60, 80, 50).amp (35, 50, 120, 55));
    VOICE (Strings, "Pizzicato",
           .osc (1, Saw, 0, 110, -5).osc (2, Saw, 0, 100, 5).lp (80, 15).fenv (50, 0, 35, 0, 30)
           .amp (0, 40, 0, 35).envVelocity (Vca, 60));
    // lfo slots 2 and 3 use different second values, 120 and 90, on Dst::Osc1Freq and
    // Dst::Osc2Freq. The unsynced delay has a nonzero second value of 25.
    VOICE (Strings, "String Machine",
           .osc (1, Saw, 0, 100).osc (2, Pulse, 12, 80).shapeMod (2, 30).lp (115, 0).amp (30, 60, 127, 60)
           .lfo (2, 120, Triangle, 10, Dst::Osc1Freq).lfo (3, 90, Triangle, 10, Dst::Osc2Freq)
           .delay (1, 25, 50, 10));
    // amp's first value of 75 is the largest in the Strings group.
    VOICE (Strings, "Slow Strings",
           .osc (1, Saw, 0, 100, -10).osc (2, Saw, 0, 100, 10).osc (3, Saw, 12, 50).lp (95, 5)
           .fenv (20, 75, 80, 60, 80).amp (75, 60, 127, 85));
    VOICE (Strings, "Bright Ensemble",
           .osc (1, SuperSaw, 0, 110).shapeMod (1, 40).osc (2, Saw, 12, 60).lp (135, 0)
           .amp (25, 50, 127, 55).delay (1, 0, 30, 40).delaySync (1, DTime::d8thDot));
    VOICE (Strings, "Tremolo Strings",
           .osc (1, Saw, 0, 105, -7).osc (2, Saw, 0, 100, 7).lp (100, 5).amp (20, 40, 127, 45)
           .lfo (2, 140, Triangle, 45, Dst::Vca));
    VOICE (Strings, "Octave Strings",
           .osc (1, Saw, 0, 100).osc (2, Saw, 12, 90, 4).lp (105, 5).fenv (10, 40, 60, 90, 55)
           .amp (35, 60, 127, 60));
    VOICE (Strings, "Warm Chamber",
           .osc (1, Tri, 0, 100).osc (2, Saw, 0, 70, 6).lp (90, 10).fenv (20, 30, 60, 70, 50)
           .amp (30, 60, 127, 55));
    // The four paraphonic saws take fifth values in two mirrored pairs, -6 and 6, then -3 and 3.
    VOICE (Strings, "Para Strings",
           .keyMode (Paraphonic).osc (1, Saw, 0, 95, -6).osc (2, Saw, 0, 95, 6).osc (3, Saw, 0, 95, -3)
           .osc (4, Saw, 0, 95, 3).lp (105, 5).amp (35, 60, 127, 60));
    // There is no fenv call; env4 is aimed at Dst::F1Cutoff instead, over a low lp value of 60.
    // Res Sweep Lead uses the same approach.
    VOICE (Strings, "Swelling Strings",
           .osc (1, Saw, 0, 100, -8).osc (2, Saw, 0, 100, 8).lp (60, 15)
           .env4 (Dst::F1Cutoff, 60, 90, 0, 127, 60).amp (60, 60, 127, 70));
    VOICE (Strings, "Dark Violas",
           .osc (1, Nasal, 0, 100).osc (2, Saw, 0, 90, 6).lp (75, 20).fenv (15, 30, 50, 70, 45)
           .amp (30, 50, 120, 50));
    // amp's third value is 30, where most Strings voices use 120 or 127.
    VOICE (Strings, "Staccato Strings",
           .osc (1, Saw, 0, 105, -6).osc (2, Saw, 0, 100, 6).lp (100, 10).fenv (30, 0, 30, 20, 20)
           .amp (3, 30, 30, 22));
    // The unsynced delays use second values of 200 and 160 and sixth values of -30 and 30.
    VOICE (Strings, "Hall Strings",
           .osc (1, Saw, 0, 100, -9).osc (2, Saw, 0, 100, 9).lp (100, 5).fenv (15, 40, 70, 80, 60)
           .amp (40, 60, 127, 70).delay (1, 200, 45, 70, 70, -30).delay (2, 160, 40, 65, 70, 30));
}
