// Brass, acoustic instrument imitations and general synth voices.
#include "Voices.h"

// Each entry is a VOICE call taking a category, a quoted name and a builder chain whose first
// token is a dot. That chain only compiles once VOICE places it after an object expression. The
// body never names list directly, so any use of it goes through what VOICE expands to.
void addBrassInstrumentsSynths (VoiceList& list)
{
    // Brass: the filter opens with the attack, a little later than the amplifier.
    VOICE (Brass, "Synth Brass",
           .osc (1, Saw, 0, 110, -6).osc (2, Saw, 0, 110, 6).lp (70, 10).fenv (55, 12, 55, 60, 35)
           .amp (8, 40, 120, 35));
    VOICE (Brass, "Brass Stab",
           .osc (1, Saw, 0, 110).osc (2, Saw, 12, 80).lp (75, 15).fenv (65, 5, 35, 20, 20).amp (3, 35, 40, 20));
    VOICE (Brass, "Soft Horns",
           .osc (1, Saw, 0, 90).osc (2, Tri, 0, 80).lp (60, 5).fenv (40, 30, 60, 60, 40).amp (25, 50, 115, 45));
    // The lfo call for slot 2 passes 0 in the fourth position, where other voices put values such
    // as 40 or 60, and env4 is aimed at Dst::Lfo2Amount. Flute, Flute Lead and Solo Violin repeat
    // this pairing, each with its own env4 numbers.
    VOICE (Brass, "Trumpet Lead",
           .osc (1, Saw, 0, 115).osc (2, Pulse, 0, 60).shapeMod (2, -20).lp (80, 20).fenv (55, 10, 40, 70, 25)
           .amp (5, 30, 120, 25).lfo (2, 105, Triangle, 0, Dst::OscAllFreq)
           .env4 (Dst::Lfo2Amount, 20, 70, 0, 127, 30).glide (8));
    VOICE (Brass, "French Horn",
           .osc (1, Saw, 0, 100).osc (2, Tri, -12, 60).lp (55, 10).fenv (40, 25, 55, 50, 40).amp (20, 50, 120, 45));
    // amp gets 60 as its first value, the largest in the Brass group, where the others use 2 to
    // 40. fenv gets 70 as its second value, where the rest of Brass uses 3 to 45.
    VOICE (Brass, "Brass Swell",
           .osc (1, Saw, 0, 110, -5).osc (2, Saw, 0, 110, 5).lp (50, 10).fenv (60, 70, 70, 90, 50)
           .amp (60, 60, 127, 55));
    // Each SuperSaw oscillator in these files is followed by a shapeMod call on the same slot. The
    // values are 20 here and in SuperSaw Strings and Peak Res Lead, 35 in Super Saw Lead, 40 in
    // Bright Ensemble and 50 in Trance Lead.
    VOICE (Brass, "Fat Brass",
           .osc (1, SuperSaw, 0, 115).shapeMod (1, 20).osc (2, Saw, -12, 80).lp (72, 12)
           .fenv (55, 10, 50, 60, 30).amp (8, 40, 120, 30));
    // keyMode (Paraphonic) opens the chain, and all four oscillator slots are filled with the same
    // saw settings. Only the fifth values differ, in opposite-sign pairs: -4 and 4, then -8 and 8.
    VOICE (Brass, "Para Poly Brass",
           .keyMode (Paraphonic).osc (1, Saw, 0, 100, -4).osc (2, Saw, 0, 100, 4).osc (3, Saw, 0, 100, -8)
           .osc (4, Saw, 0, 100, 8).lp (75, 10).fenv (50, 10, 50, 60, 35).amp (8, 40, 120, 35));
    VOICE (Brass, "Tuba Low Brass",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 80).lp (50, 10).fenv (45, 15, 50, 50, 25)
           .amp (10, 40, 120, 25));
    // As the third values rise (0, 7, 12), the fourth values fall (110, 90, 70). Fifth Synth uses
    // the same 0, 7, 12 stack with 110, 100, 60.
    VOICE (Brass, "Bright Fanfare",
           .osc (1, Saw, 0, 110).osc (2, Saw, 7, 90).osc (3, Saw, 12, 70).lp (90, 15).fenv (50, 5, 45, 70, 30)
           .amp (3, 40, 120, 30));
    // glide takes a second argument here. It is 2 here and in Glide Sine Lead, and 1 in Glide Saw
    // Lead and Acid Lead. Every other glide call passes one value.
    VOICE (Brass, "Trombone Glide",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 60).glide (40, 2).lp (60, 15).fenv (45, 15, 50, 60, 25)
           .amp (10, 40, 120, 25));
    // route (2, 0) comes directly before every svf call in these files. Muted Trumpet puts the
    // pair before lp, while Harpsichord puts it after lp.
    VOICE (Brass, "Muted Trumpet",
           .osc (1, Saw, 0, 110).route (2, 0).svf (85, 60, 0, 127).lp (90, 10).fenv (35, 10, 40, 50, 25)
           .amp (5, 30, 110, 25));
    // delay gets 0 as its second argument because delaySync follows for the same slot. Across
    // these files, every delay that is followed by delaySync has 0 there, and every unsynced delay
    // has a nonzero value, such as 90 in Tine E-Piano or 220 in Pipe Organ.
    VOICE (Brass, "Eighties Brass",
           .osc (1, Saw, 0, 110, -8).osc (2, Pulse, 0, 100, 8).lp (68, 20).fenv (70, 3, 45, 40, 30)
           .amp (2, 40, 110, 30).delay (1, 0, 25, 30).delaySync (1, DTime::d8th));
    VOICE (Brass, "Brass Pad",
           .osc (1, Saw, 0, 100, -6).osc (2, Saw, 0, 100, 6).osc (3, Saw, 12, 60).lp (65, 5)
           .fenv (45, 45, 70, 80, 60).amp (40, 60, 127, 65));
    VOICE (Brass, "Octave Brass",
           .osc (1, Saw, 0, 110).osc (2, Saw, -12, 100).lp (70, 10).fenv (55, 10, 45, 60, 30).amp (8, 40, 120, 30));
    // envVelocity is called once per target. Flt1 gets 110 and Vca gets 60, the reverse of Soft
    // Felt Piano, where Vca (80) is above Flt1 (50).
    VOICE (Brass, "Velocity Brass",
           .osc (1, Saw, 0, 110).osc (2, Saw, 0, 100, 7).lp (60, 10).fenv (40, 10, 50, 60, 30)
           .envVelocity (Flt1, 110).envVelocity (Vca, 60).amp (8, 40, 120, 30));

    // Noise sources always sit in oscillator slot 4 in these files. Here the fourth value is 18,
    // against 110 for slot 1.
    VOICE (Instruments, "Flute",
           .osc (1, Sine, 12, 110).osc (2, Tri, 12, 40).osc (4, WhiteNoise, 0, 18).lp (105, 10)
           .amp (12, 20, 115, 22).lfo (2, 105, Triangle, 0, Dst::OscAllFreq)
           .env4 (Dst::Lfo2Amount, 18, 60, 0, 127, 30));
    VOICE (Instruments, "Clarinet",
           .osc (1, Pulse, 0, 110).osc (2, Tri, 0, 40).lp (85, 15).fenv (15, 10, 40, 80, 20).amp (8, 20, 120, 20));
    // shapeMod (2, -40) follows the osc call for slot 2, as shapeMod follows its own slot's osc
    // call throughout these files.
    VOICE (Instruments, "Oboe",
           .osc (1, Nasal, 0, 110).osc (2, Pulse, 12, 40).shapeMod (2, -40).route (2, 0).svf (95, 50, 0, 127)
           .lp (110, 10).amp (6, 20, 115, 18));
    VOICE (Instruments, "Tenor Sax",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 60).route (2, 0).svf (80, 40, 0, 100).lp (95, 20)
           .fenv (30, 5, 40, 60, 20).character (0, 30, 0, 0, 40).glide (8).amp (5, 30, 115, 20));
    // Here lfo slot 2 is aimed at Dst::Vca with a fourth value of 8. Vibe Tremolo uses 50 and
    // Tremolo Strings 45 on the same target.
    VOICE (Instruments, "Harmonica",
           .osc (1, Pulse, 0, 110).shapeMod (1, -25).osc (2, Nasal, 0, 60).lp (100, 25).amp (5, 20, 110, 15)
           .lfo (2, 115, Triangle, 8, Dst::Vca));
    VOICE (Instruments, "Accordion",
           .osc (1, Pulse, 0, 100, -10).osc (2, Pulse, 0, 100, 10).osc (3, Saw, 12, 50).lp (110, 10)
           .amp (5, 0, 127, 15));
    // This voice starts a run of plucked instruments: Nylon Guitar, Steel Guitar, Harp, Marimba,
    // Kalimba, Banjo, Sitar and Koto. They share an amp with 0 in its first and third positions,
    // and where fenv is called, it also has 0 in its second and fourth positions.
    VOICE (Instruments, "Nylon Guitar",
           .osc (1, Tri, 0, 110).osc (2, Saw, 0, 40, 3).lp (90, 15).fenv (45, 0, 40, 0, 40).amp (0, 75, 0, 45)
           .envVelocity (Flt1, 60).envVelocity (Vca, 60));
    VOICE (Instruments, "Steel Guitar",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 12, 50).lp (110, 25).fenv (45, 0, 35, 0, 40).amp (0, 80, 0, 50)
           .envVelocity (Flt1, 60));
    VOICE (Instruments, "Harp",
           .osc (1, Tri, 0, 110).osc (2, Sine, 12, 50).lp (115, 5).fenv (25, 0, 45, 0, 55).amp (0, 85, 0, 70)
           .delay (1, 0, 25, 40).delaySync (1, DTime::dQuarter));
    // No fenv call, and lp gets 0 as its second value. Oscillator 2 sits 24 above oscillator 1.
    VOICE (Instruments, "Marimba",
           .osc (1, Sine, 0, 115).osc (2, Sine, 24, 40).lp (110, 0).amp (0, 45, 0, 40).envVelocity (Vca, 60));
    VOICE (Instruments, "Kalimba",
           .osc (1, Sine, 12, 110).osc (2, Tines, 12, 50).lp (120, 0).amp (0, 55, 0, 50)
           .delay (1, 0, 20, 30).delaySync (1, DTime::d8thDot));
    VOICE (Instruments, "Banjo",
           .osc (1, Pulse, 0, 110).shapeMod (1, -45).osc (2, Saw, 12, 50).lp (120, 30).fenv (40, 0, 25, 0, 25)
           .amp (0, 45, 0, 30));
    // env4 is aimed at Dst::Osc1Freq with a small first value of 6. Koto does the same with 5.
    VOICE (Instruments, "Sitar",
           .osc (1, Buzzzz, 0, 110).osc (2, Saw, 0, 60, 4).route (2, 0).svf (100, 90, 0, 127).lp (130, 20)
           .fenv (20, 0, 60, 0, 50).amp (0, 85, 0, 55).env4 (Dst::Osc1Freq, 6, 0, 20, 0, 10));
    // lfo slot 2 carries a fixed fourth value of 6 and has no env4 on Dst::Lfo2Amount, unlike
    // Flute, which sets 0 there and drives it from env4.
    VOICE (Instruments, "Pan Flute",
           .osc (1, Sine, 12, 110).osc (4, WhiteNoise, 0, 30).lp (90, 20).amp (15, 30, 100, 30)
           .lfo (2, 100, Triangle, 6, Dst::OscAllFreq));
    VOICE (Instruments, "Koto",
           .osc (1, Pulse, 0, 110).shapeMod (1, -35).osc (2, Tri, 12, 60).lp (115, 20).fenv (40, 0, 30, 0, 35)
           .amp (0, 65, 0, 40).env4 (Dst::Osc1Freq, 5, 0, 15, 0, 5));
    VOICE (Instruments, "Bassoon",
           .osc (1, Nasal, -12, 110).osc (2, Pulse, -12, 60).lp (70, 20).amp (8, 20, 115, 20));

    VOICE (Synth, "Analog Stab",
           .osc (1, Saw, 0, 110, -5).osc (2, Saw, 0, 110, 5).lp (80, 30).fenv (55, 0, 35, 10, 25).amp (0, 40, 20, 25));
    VOICE (Synth, "Fat Synth",
           .osc (1, Saw, 0, 110, -10).osc (2, Saw, 0, 110, 10).osc (3, Saw, -12, 90).osc (4, Pulse, 12, 60)
           .lp (100, 20).fenv (30, 0, 50, 60, 30).amp (0, 0, 127, 30));
    // Oscillator 1 is given four arguments, while slots 2 to 4 take fifth values of 5, -5 and 2.
    VOICE (Synth, "Para Chord Stab",
           .keyMode (Paraphonic).osc (1, Saw, 0, 100).osc (2, Saw, 0, 100, 5).osc (3, Saw, 0, 100, -5)
           .osc (4, Saw, 0, 100, 2).lp (90, 25).fenv (45, 0, 35, 10, 25).amp (0, 40, 10, 25));
    // The fifth values -20 and 20 are the widest pair in this file. Fat Synth and Accordion use
    // -10 and 10.
    VOICE (Synth, "Detuned Synth",
           .osc (1, Saw, 0, 110, -20).osc (2, Saw, 0, 110, 20).lp (105, 15).amp (2, 0, 127, 30));
    VOICE (Synth, "Pluck Synth",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 12, 60).lp (70, 35).fenv (65, 0, 25, 0, 25).amp (0, 45, 0, 35)
           .delay (1, 0, 30, 40).delaySync (1, DTime::d8thDot));
    VOICE (Synth, "Saw Stack",
           .osc (1, Saw, 0, 100).osc (2, Saw, 12, 90).osc (3, Saw, 19, 70).osc (4, Saw, -12, 80).lp (115, 10)
           .amp (0, 0, 127, 25));
    // waves for slot 1 names wShrill first, matching oscillator 1's Shrill, and wMeh second,
    // matching oscillator 2's Meh. Wave Synth likewise lists wBoing first for its Boing
    // oscillator.
    VOICE (Synth, "Digital Synth",
           .osc (1, Shrill, 0, 110).waves (1, wShrill, wMeh).osc (2, Meh, 12, 60).character (0, 0, 30, 50, 0)
           .lp (125, 10).amp (0, 0, 127, 25));
    VOICE (Synth, "Warm Synth",
           .osc (1, Saw, 0, 100).osc (2, Tri, 0, 90, 6).lp (75, 20).fenv (30, 10, 60, 50, 35).amp (5, 50, 120, 35));
    VOICE (Synth, "Square Synth",
           .osc (1, Pulse, 0, 110).osc (2, Pulse, 12, 70).shapeMod (2, 20).lp (110, 20).amp (0, 0, 127, 25));
    // svf gets 64 and 0 as its last two values, the same pair Notch Res Lead uses. Other svf calls
    // here end with 0 and 127, 0 and 100, or 127 and 0.
    VOICE (Synth, "Hollow Synth",
           .osc (1, Pulse, 0, 110).route (2, 0).svf (90, 60, 64, 0).lp (120, 10).amp (0, 0, 127, 25));
    VOICE (Synth, "Synth Keys",
           .osc (1, Saw, 0, 110).osc (2, Saw, 12, 80, 5).lp (115, 20).fenv (35, 0, 45, 20, 35).amp (0, 60, 40, 35));
    VOICE (Synth, "Synth Comp",
           .osc (1, Pulse, 0, 110).shapeMod (1, -20).osc (2, Saw, 0, 90, 6).lp (85, 25).fenv (50, 0, 30, 20, 20)
           .amp (0, 35, 30, 18));
    // lfo slot 2 is aimed at Dst::Osc1Shape on the oscillator that has waves set. Res Pulse Lead
    // aims the same target at a plain pulse oscillator.
    VOICE (Synth, "Wave Synth",
           .osc (1, Boing, 0, 110).waves (1, wBoing, wGothic).lfo (2, 30, Triangle, 40, Dst::Osc1Shape)
           .osc (2, Saw, 0, 60, 8).lp (105, 15).amp (0, 0, 127, 30));
    VOICE (Synth, "Fifth Synth",
           .osc (1, Saw, 0, 110).osc (2, Saw, 7, 100).osc (3, Saw, 12, 60).lp (100, 20).fenv (30, 0, 50, 50, 30)
           .amp (0, 0, 127, 30));
    // shapeMod values mirror each other, 25 on slot 1 and -25 on slot 2. Honky Pulse Keys mirrors
    // -10 and 10 the same way.
    VOICE (Synth, "Octave Pulse",
           .osc (1, Pulse, 0, 110).shapeMod (1, 25).osc (2, Pulse, -12, 90).shapeMod (2, -25).lp (105, 20)
           .amp (0, 0, 127, 25));
    // slop (50) is the only slop call in these files.
    VOICE (Synth, "Vintage Synth",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 90).slop (50).lp (90, 30).fenv (40, 0, 50, 40, 30)
           .character (0, 20, 0, 0, 20).amp (0, 0, 127, 30));
}
