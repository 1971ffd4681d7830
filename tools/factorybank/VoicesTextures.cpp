// Evolving textures, voices, bells, harmonic tones and pads.
#include "Voices.h"

// Fills the second part of the bank with Evolution, Vox, Bells, Harmonics and Pads, in that order,
// using the same VOICE chains as addRhythmAndEffects. Here only Robot Voice calls lfoSync. The
// Evolution LFOs all run free, with second arguments between 3 and 20.
void addTexturesAndTones (VoiceList& list)
{
    // Evolution: slow LFOs and long envelopes keep the sound changing while held.
    VOICE (Evolution, "Slow Evolve Pad",
           .osc (1, Saw, 0, 100, -7).osc (2, Pulse, 0, 90, 7).lp (70, 30).lfo (2, 8, Triangle, 45, Dst::F1Cutoff)
           .lfo (3, 12, Triangle, 40, Dst::Osc2Shape).amp (80, 60, 127, 90));
    // In every waves call, the first wave matches the waveform of the osc it names
    // (Gothic/wGothic, Mellow/wMellow). That osc's shape is then moved by an LFO or env4 on its
    // Dst::OscNShape, here lfo 2 at 10 and lfo 3 at 14.
    VOICE (Evolution, "Shifting Waves",
           .osc (1, Gothic, 0, 110).waves (1, wGothic, wAhhh).osc (2, Mellow, 12, 60).waves (2, wMellow, wOhhhh)
           .lfo (2, 10, Triangle, 60, Dst::Osc1Shape).lfo (3, 14, Triangle, 60, Dst::Osc2Shape).lp (110, 10)
           .amp (60, 60, 127, 80));
    VOICE (Evolution, "Morphing Choir",
           .osc (1, Ahhh, 0, 110).waves (1, wAhhh, wOhhhh).osc (2, Ohhhh, 12, 60).lfo (2, 6, Triangle, 63, Dst::Osc1Shape)
           .lp (100, 5).amp (70, 60, 127, 85));
    // The only slop call. lfo 2 moves Osc2Freq by a small amount, 10, against osc 2's fixed offset
    // of 7.
    VOICE (Evolution, "Drifting Fifths",
           .osc (1, Saw, 0, 100).osc (2, Saw, 7, 90).slop (60).lfo (2, 5, Triangle, 10, Dst::Osc2Freq)
           .lp (80, 20).lfo (3, 9, Triangle, 35, Dst::F1Cutoff).amp (60, 60, 127, 80));
    VOICE (Evolution, "Tidal Swell",
           .osc (1, SuperSaw, 0, 110).lp (50, 25).lfo (2, 4, Triangle, 70, Dst::F1Cutoff)
           .lfo (3, 7, Triangle, 30, Dst::Vca).amp (90, 60, 127, 100));
    // env4 on F1Cutoff has 127 in its fourth position. The slot 1 delay syncs to a half note with
    // sixth argument -30.
    VOICE (Evolution, "Glacier",
           .osc (1, Tines, 12, 100).osc (2, Sine, 0, 80).lp (90, 10).env4 (Dst::F1Cutoff, 50, 110, 0, 127, 100)
           .amp (100, 60, 127, 110).delay (1, 0, 50, 75, 70, -30).delaySync (1, DTime::dHalf));
    VOICE (Evolution, "Aurora Shimmer",
           .osc (1, SuperTines, 12, 100).osc (2, Sine, 24, 40).lfo (2, 20, Triangle, 30, Dst::Osc1Shape)
           .lp (130, 0).amp (60, 60, 127, 100).delay (1, 0, 60, 80, 90, 30).delaySync (1, DTime::dHalf));
    // Starts lp low, at 30 with 60, and lets env4, with amount 90, open F1Cutoff over a long final
    // argument of 120.
    VOICE (Evolution, "Long Sweep",
           .osc (1, Saw, 0, 100, -5).osc (2, Saw, 0, 100, 5).lp (30, 60).env4 (Dst::F1Cutoff, 90, 120, 0, 127, 120)
           .amp (40, 60, 127, 90));
    // Two pulses each get their own shape LFO at slightly different rates, 15 and 11.
    VOICE (Evolution, "Phase Drift",
           .osc (1, Pulse, 0, 100).osc (2, Pulse, 0, 100, 3).lfo (2, 15, Triangle, 50, Dst::Osc1Shape)
           .lfo (3, 11, Triangle, 50, Dst::Osc2Shape).lp (95, 15).amp (50, 60, 127, 70));
    VOICE (Evolution, "Breath Texture",
           .osc (1, Ohhhh, 0, 100).osc (4, RedNoise, 0, 40).lp (85, 20).lfo (2, 12, Triangle, 40, Dst::Vca)
           .lfo (3, 12, Triangle, 40, Dst::F1Cutoff).amp (70, 60, 127, 90));
    VOICE (Evolution, "Crystal Evolve",
           .osc (1, Tines, 12, 100).waves (1, wTines, wShrill).lfo (2, 9, Triangle, 63, Dst::Osc1Shape)
           .osc (2, Sine, 19, 40).lp (125, 0).amp (50, 60, 127, 100)
           .delay (1, 0, 45, 65, 90, 25).delaySync (1, DTime::dQuarterDot));
    // lfo 3 sends a RandomStep at 5 to Dst::Girth, alongside character (0, 60, 0, 0, 30).
    VOICE (Evolution, "Dark Matter",
           .osc (1, Saw, -12, 110).osc (2, Buzzzz, -12, 80).lp (40, 70).lfo (2, 3, Triangle, 40, Dst::F1Cutoff)
           .lfo (3, 5, RandomStep, 20, Dst::Girth).character (0, 60, 0, 0, 30).amp (80, 60, 127, 100));
    VOICE (Evolution, "Slow Mo Waves",
           .osc (1, Muted, 0, 100).waves (1, wMuted, wBoing).lfo (2, 7, Triangle, 60, Dst::Osc1Shape)
           .osc (2, Church, -12, 60).lp (100, 10).amp (70, 60, 127, 90));
    // env4 on F1Cutoff and env5 on Dst::Air share their last three arguments (0, 127, 90), with
    // amounts of 100 and 60.
    VOICE (Evolution, "Dawn Rising",
           .osc (1, Saw, 0, 100).osc (2, Saw, 12, 80).lp (20, 40).env4 (Dst::F1Cutoff, 100, 115, 0, 127, 90)
           .env5 (Dst::Air, 60, 110, 0, 127, 90).amp (100, 60, 127, 100));
    VOICE (Evolution, "Wandering Tones",
           .osc (1, Sine, 0, 100).osc (2, Tri, 7, 70).lfo (2, 4, RandomStep, 20, Dst::Osc2Freq)
           .lfo (3, 10, Triangle, 40, Dst::Pan).lp (110, 0).amp (60, 60, 127, 90)
           .delay (1, 0, 40, 60, 80, -20).delaySync (1, DTime::dQuarterDot));

    // Vox: formant waves and band-pass filters.
    VOICE (Vox, "Ahh Choir",
           .osc (1, Ahhh, 0, 110, -5).osc (2, Ahhh, 0, 100, 5).lp (110, 5).amp (40, 60, 127, 60)
           .lfo (2, 95, Triangle, 6, Dst::OscAllFreq));
    VOICE (Vox, "Ohh Choir",
           .osc (1, Ohhhh, 0, 110).osc (2, Ohhhh, 12, 60, 4).lp (100, 5).amp (45, 60, 127, 60));
    VOICE (Vox, "Vocal Pad",
           .osc (1, SuperAhhh, 0, 110).shapeMod (1, 20).lp (105, 10).amp (60, 60, 127, 80));
    // The only entry in this list with lfoSync, which is why lfo 2 has 0 as its second argument.
    // It steps F2Cutoff on sixteenths.
    VOICE (Vox, "Robot Voice",
           .osc (1, Buzzzz, 0, 110).character (0, 0, 50, 60, 0).route (2, 0).svf (80, 90, 0, 127)
           .lfo (2, 0, RandomStep, 60, Dst::F2Cutoff).lfoSync (2, LTime::sixteenth).lp (130, 10).amp (0, 0, 127, 15));
    VOICE (Vox, "Whisper Vox",
           .osc (4, WhiteNoise, 0, 110).route (2, 0).svf (90, 100, 0, 127).lfo (2, 20, Triangle, 40, Dst::F2Cutoff)
           .lp (130, 0).amp (30, 60, 127, 50));
    // Shares mod (1, Src::Aftertouch, 50, Dst::Lfo1Amount) exactly with Drawn Overtones. Slot 5
    // sends ModWheel at 80 to F2Cutoff.
    VOICE (Vox, "Formant Lead",
           .osc (1, Meh, 0, 110).osc (2, Saw, 0, 50).route (2, 0).svf (85, 95, 0, 127)
           .mod (1, Src::Aftertouch, 50, Dst::Lfo1Amount).mod (5, Src::ModWheel, 80, Dst::F2Cutoff)
           .glide (15).lp (120, 10).amp (3, 0, 127, 25));
    VOICE (Vox, "Choir Swell",
           .osc (1, Ahhh, 0, 100).osc (2, Ohhhh, 0, 100, 6).osc (3, Ahhh, 12, 50).lp (70, 5)
           .env4 (Dst::F1Cutoff, 40, 80, 0, 127, 70).amp (80, 60, 127, 80));
    // Like Ahh Choir, adds a fast Triangle (100) with a small amount (10) on OscAllFreq.
    VOICE (Vox, "Meh Vox",
           .osc (1, Meh, 0, 110).lp (110, 10).amp (10, 40, 120, 30).lfo (2, 100, Triangle, 10, Dst::OscAllFreq));
    // Two delays with opposite sixth arguments (-25 and 25) sync to a half note and a dotted
    // quarter.
    VOICE (Vox, "Angelic Voices",
           .osc (1, SuperOhhh, 12, 110).osc (2, Sine, 24, 30).lp (120, 0).amp (60, 60, 127, 90)
           .delay (1, 0, 50, 70, 80, -25).delaySync (1, DTime::dHalf).delay (2, 0, 45, 65, 80, 25)
           .delaySync (2, DTime::dQuarterDot));
    VOICE (Vox, "Male Choir",
           .osc (1, Ohhhh, -12, 110).osc (2, Ahhh, -12, 90, 5).lp (80, 5).amp (45, 60, 127, 60));
    VOICE (Vox, "Talking Box",
           .osc (1, Saw, 0, 110).route (2, 0).svf (70, 110, 0, 127).env5 (Dst::F2Cutoff, 50, 20, 40, 30, 20)
           .lp (110, 20).amp (0, 0, 127, 20));
    // Moves Osc1Shape between wAhhh and wOhhhh with env4 instead of an LFO.
    VOICE (Vox, "Vowel Sweep",
           .osc (1, Ahhh, 0, 110).waves (1, wAhhh, wOhhhh).env4 (Dst::Osc1Shape, 60, 50, 70, 0, 40)
           .lp (115, 5).amp (20, 60, 127, 45));
    VOICE (Vox, "Breath Vox",
           .osc (1, Ohhhh, 0, 100).osc (4, RedNoise, 0, 50).lp (95, 10).amp (35, 60, 127, 55));
    VOICE (Vox, "Super Ahhh Pad",
           .osc (1, SuperAhhh, 0, 110).shapeMod (1, 40).osc (2, SuperAhhh, 12, 60).shapeMod (2, 40)
           .lp (110, 5).amp (50, 60, 127, 75));
    VOICE (Vox, "Hum Vox",
           .osc (1, Meh, -12, 100).osc (2, Sine, 0, 60).lp (60, 10).amp (25, 60, 127, 40));

    // Bells: inharmonic partials, FM and ring modulation, long decays.
    VOICE (Bells, "Tubular Bell",
           .osc (1, Sine, 0, 110).osc (2, Sine, 19, 60, 20).modulator (1, Sine, 19, 20).fm (1, 80).env4 (Dst::Osc1FM, 60, 0, 60, 0, 60)
           .lp (140, 0).amp (0, 95, 0, 90));
    // modulator (1, Tines, 24) repeats osc 2's wave and offset. The same holds in Tubular Bell,
    // Ring Mod Bell, Ice Bell, Temple Bell and Glass Harmonics. This entry applies it through am
    // rather than fm.
    VOICE (Bells, "Glass Bell",
           .osc (1, Sine, 12, 110).osc (2, Tines, 24, 60).modulator (1, Tines, 24).am (1, 90).lp (150, 0).amp (0, 85, 0, 80)
           .delay (1, 0, 30, 45, 100).delaySync (1, DTime::dQuarterDot));
    VOICE (Bells, "Church Bell",
           .osc (1, Church, 0, 110).osc (2, Sine, -12, 70).osc (3, Sine, 15, 50).lp (130, 0).amp (0, 110, 0, 110));
    // Has no osc 2. The modulator sits at offset 34 with fourth argument -31. fm 140 is the
    // largest fm amount in the lists, and env4 on Osc1FM shapes it, as in Tubular Bell and Ice
    // Bell.
    VOICE (Bells, "FM Bell",
           .osc (1, Sine, 12, 110).modulator (1, Sine, 34, -31).fm (1, 140).env4 (Dst::Osc1FM, 50, 0, 70, 0, 70).lp (164, 0, 0)
           .amp (0, 90, 0, 85));
    VOICE (Bells, "Music Box",
           .osc (1, Sine, 24, 110).osc (2, Tines, 36, 40).lp (150, 0).amp (0, 60, 0, 60)
           .delay (1, 0, 35, 40, 100).delaySync (1, DTime::d8th));
    VOICE (Bells, "Wind Chimes",
           .osc (1, Sine, 24, 100).osc (2, Sine, 31, 70, 8).lfo (2, 40, RandomStep, 20, Dst::Osc1Freq)
           .lp (150, 0).amp (0, 90, 0, 100).delay (1, 0, 40, 60, 100, 30).delaySync (1, DTime::dQuarter));
    VOICE (Bells, "Crystal Bells",
           .osc (1, SuperTines, 12, 110).modulator (1, Sine, 30).am (1, 60).lp (145, 0).amp (0, 80, 0, 80)
           .delay (1, 0, 35, 55, 100, -25).delaySync (1, DTime::dQuarterDot));
    VOICE (Bells, "Celesta",
           .osc (1, Sine, 12, 110).osc (2, Tri, 24, 40).lp (135, 0).amp (0, 55, 0, 55));
    // modulator slot 2 copies osc 1's Tines at 0, the reverse of the other bells. Soft Bell Keys
    // does the same with fm.
    VOICE (Bells, "Gamelan",
           .osc (1, Tines, 0, 110).osc (2, Sine, 6, 60, 20).modulator (2, Tines, 0).am (2, 60).lp (140, 0).amp (0, 80, 0, 80));
    // Along with Soft Bell Keys, this is the only Bells entry whose amp third argument is not 0
    // (80 here, 20 there).
    VOICE (Bells, "Bell Pad",
           .osc (1, Tines, 12, 100).osc (2, Saw, 0, 60, 6).lp (100, 5).fenv (30, 0, 80, 40, 80)
           .amp (0, 90, 80, 90));
    // am 200 is the largest am amount in the lists. The modulator's Sine, 17, 30 equals osc 2's
    // offset and fifth argument.
    VOICE (Bells, "Ring Mod Bell",
           .osc (1, Sine, 12, 100).osc (2, Sine, 17, 100, 30).modulator (1, Sine, 17, 30).am (1, 200).lp (150, 0).amp (0, 80, 0, 80));
    VOICE (Bells, "Temple Bell",
           .osc (1, Sine, -12, 110).fm (1, 60).osc (2, Sine, 7, 50).modulator (1, Sine, 7).lp (120, 0).amp (0, 115, 0, 115)
           .lfo (2, 60, Triangle, 8, Dst::Vca));
    VOICE (Bells, "Ice Bell",
           .osc (1, Sine, 24, 100).osc (2, Shrill, 24, 40).modulator (1, Shrill, 24).fm (1, 100).env4 (Dst::Osc1FM, 40, 0, 40, 0, 40)
           .lp (150, 0).amp (0, 70, 0, 70).delay (1, 0, 40, 50, 110, 20).delaySync (1, DTime::d8thDot));
    VOICE (Bells, "Glockenspiel",
           .osc (1, Sine, 24, 115).osc (2, Sine, 36, 40).lp (160, 0, 0).amp (0, 50, 0, 55));
    VOICE (Bells, "Soft Bell Keys",
           .osc (1, Tines, 12, 100).osc (2, Sine, 0, 80).modulator (2, Tines, 12).fm (2, 40).lp (115, 5).amp (0, 75, 20, 60));

    // Harmonics: tones built from chosen partials.
    VOICE (Harmonics, "Harmonic Series",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 80).osc (3, Sine, 19, 60).osc (4, Sine, 24, 45)
           .lp (164, 0, 0).amp (5, 0, 127, 30));
    // Offsets 0, 19, 28, 34 with levels falling 110, 70, 45, 30. Only the top two get fifth
    // arguments, -14 and -31.
    VOICE (Harmonics, "Odd Harmonics",
           .osc (1, Sine, 0, 110).osc (2, Sine, 19, 70).osc (3, Sine, 28, 45, -14).osc (4, Sine, 34, 30, -31)
           .lp (164, 0, 0).amp (5, 0, 127, 30));
    VOICE (Harmonics, "Overtone Sweep",
           .osc (1, Saw, 0, 110).lp (40, 120).env4 (Dst::F1Cutoff, 90, 90, 0, 127, 80).amp (20, 0, 127, 50));
    VOICE (Harmonics, "Fifths Drone",
           .osc (1, Saw, -12, 100).osc (2, Saw, -5, 90).osc (3, Saw, 0, 80).lp (85, 30).amp (30, 0, 127, 70));
    // Offsets step by 12 from -12 to 24 while levels fall 100, 90, 80, 60.
    VOICE (Harmonics, "Octave Stack",
           .osc (1, Tri, -12, 100).osc (2, Tri, 0, 90).osc (3, Tri, 12, 80).osc (4, Tri, 24, 60)
           .lp (140, 0).amp (3, 0, 127, 25));
    // Uses Harmonic Series' offsets (0, 12, 19, 24). lfo 2 at 20 and lfo 3 at 14 move Osc3Level
    // and Osc4Level independently.
    VOICE (Harmonics, "Harmonic Pad",
           .osc (1, Sine, 0, 100).osc (2, Sine, 12, 80).osc (3, Sine, 19, 60).osc (4, Sine, 24, 50)
           .lfo (2, 20, Triangle, 40, Dst::Osc3Level).lfo (3, 14, Triangle, 40, Dst::Osc4Level)
           .lp (164, 0, 0).amp (50, 0, 127, 70));
    VOICE (Harmonics, "Shimmer Partials",
           .osc (1, Sine, 12, 100).osc (2, Sine, 24, 70, 3).osc (3, Sine, 31, 50, 5).osc (4, Sine, 36, 40, -4)
           .lp (164, 0, 0).amp (30, 0, 127, 80).delay (1, 0, 45, 60, 100, -30).delaySync (1, DTime::dQuarterDot));
    VOICE (Harmonics, "Bright Partials",
           .osc (1, Saw, 0, 90).osc (2, Sine, 19, 70).osc (3, Sine, 24, 60).osc (4, Sine, 28, 50, -14)
           .lp (130, 0).amp (3, 0, 127, 30));
    VOICE (Harmonics, "Hollow Harmonics",
           .osc (1, Pulse, 0, 100).osc (2, Sine, 19, 50).lp (105, 40).amp (3, 0, 127, 30));
    VOICE (Harmonics, "Glass Harmonics",
           .osc (1, Sine, 12, 100).osc (2, Sine, 24, 90).modulator (1, Sine, 24).am (1, 40).lp (164, 0, 0).amp (10, 60, 100, 60));
    // lp (50, 110, 127) is the other lp call with 127 as the third argument. ModWheel on slot 5,
    // at 90, drives F1Cutoff.
    VOICE (Harmonics, "Drawn Overtones",
           .osc (1, Saw, 0, 110).lp (50, 110, 127).mod (1, Src::Aftertouch, 50, Dst::Lfo1Amount)
           .mod (5, Src::ModWheel, 90, Dst::F1Cutoff).amp (5, 0, 127, 30));
    VOICE (Harmonics, "Pure Fifths",
           .osc (1, Sine, 0, 110).osc (2, Sine, 7, 100).osc (3, Sine, 19, 60).lp (164, 0, 0).amp (5, 0, 127, 30));
    // svf's second argument of 115 is the highest in either list, and lfo 2 at 6 sweeps F2Cutoff
    // slowly.
    VOICE (Harmonics, "Overtone Chant",
           .osc (1, Saw, -12, 110).route (2, 0).svf (70, 115, 0, 127).lfo (2, 6, Triangle, 70, Dst::F2Cutoff)
           .lp (120, 0).amp (40, 0, 127, 60));
    VOICE (Harmonics, "Partials Bell",
           .osc (1, Sine, 0, 100).osc (2, Sine, 24, 80).osc (3, Sine, 31, 60).osc (4, Sine, 36, 50)
           .lp (164, 0, 0).amp (0, 80, 0, 80));
    // Offsets descend by 12 from 12 to -24, and levels fall 100, 80, 70, 60 with depth.
    VOICE (Harmonics, "Sub Harmonics",
           .osc (1, Sine, 12, 100).osc (2, Sine, 0, 80).osc (3, Sine, -12, 70).osc (4, Sine, -24, 60)
           .lp (164, 0, 0).amp (5, 0, 127, 30));

    // Pads: slow attack, long release, width from detuning and delays.
    VOICE (Pads, "Warm Pad",
           .osc (1, Saw, 0, 100, -7).osc (2, Saw, 0, 100, 7).lp (78, 10).fenv (20, 60, 70, 80, 70)
           .amp (60, 60, 127, 75));
    // Every Pads and Evolution entry passes 60 and 127 as amp's second and third arguments; they
    // differ in the first and fourth. Here shapeMod 30 follows each SuperSaw osc.
    VOICE (Pads, "Super Saw Pad",
           .osc (1, SuperSaw, 0, 110).shapeMod (1, 30).osc (2, SuperSaw, 12, 60).shapeMod (2, 30).lp (100, 5)
           .amp (55, 60, 127, 80));
    VOICE (Pads, "Dark Pad",
           .osc (1, Saw, -12, 100).osc (2, Pulse, 0, 80, -5).lp (50, 15).amp (70, 60, 127, 85));
    VOICE (Pads, "Glass Pad",
           .osc (1, Tines, 12, 100).osc (2, Sine, 0, 80).lp (120, 0).amp (50, 60, 127, 80)
           .delay (1, 0, 40, 60, 90, -30).delaySync (1, DTime::dQuarterDot));
    VOICE (Pads, "Soft Pulse Pad",
           .osc (1, Pulse, 0, 100).osc (2, Pulse, 0, 100, 6).lfo (2, 20, Triangle, 40, Dst::Osc1Shape)
           .lfo (3, 25, Triangle, 40, Dst::Osc2Shape).lp (85, 10).amp (55, 60, 127, 75));
    // The only character call with a nonzero first argument (90), over a low white-noise layer.
    VOICE (Pads, "Airy Pad",
           .osc (1, Saw, 0, 90).osc (4, WhiteNoise, 0, 30).character (90, 0, 0, 0, 0).lp (110, 5)
           .amp (70, 60, 127, 85));
    // The osc fifth arguments -5, 5, -2, 2 cancel in pairs across the four saws.
    VOICE (Pads, "Para Chord Pad",
           .keyMode (Paraphonic).osc (1, Saw, 0, 95, -5).osc (2, Saw, 0, 95, 5).osc (3, Saw, 0, 95, -2)
           .osc (4, Saw, 0, 95, 2).lp (85, 10).amp (50, 60, 127, 80));
    VOICE (Pads, "Velvet Pad",
           .osc (1, Tri, 0, 100).osc (2, Saw, 0, 70, 8).lp (72, 5).amp (60, 60, 127, 80));
    VOICE (Pads, "Sweep Pad",
           .osc (1, Saw, 0, 100, -6).osc (2, Saw, 0, 100, 6).lp (45, 60).lfo (2, 10, Triangle, 60, Dst::F1Cutoff)
           .amp (50, 60, 127, 80));
    VOICE (Pads, "Fifths Pad",
           .osc (1, Saw, 0, 100).osc (2, Saw, 7, 90, 5).lp (85, 10).amp (60, 60, 127, 80));
    // Osc 1 and 2 at offset 0 are spread by ±25, and the quieter octave pair at offset 12 by ±12.
    VOICE (Pads, "Wide Detune Pad",
           .osc (1, Saw, 0, 100, -25).osc (2, Saw, 0, 100, 25).osc (3, Saw, 12, 60, -12).osc (4, Saw, 12, 60, 12)
           .lp (90, 10).amp (55, 60, 127, 80));
    VOICE (Pads, "Wavetable Pad",
           .osc (1, Gothic, 0, 100).waves (1, wGothic, wChurch).osc (2, Mellow, 12, 70)
           .lfo (2, 15, Triangle, 50, Dst::Osc1Shape).lp (105, 5).amp (50, 60, 127, 80));
    // lp starts at 40, and env4 with amount 70 opens F1Cutoff over an attack argument of 100.
    VOICE (Pads, "Sunrise Pad",
           .osc (1, Saw, 0, 100).osc (2, Tri, 12, 70).lp (40, 20).env4 (Dst::F1Cutoff, 70, 100, 0, 127, 80)
           .amp (80, 60, 127, 85));
    VOICE (Pads, "Tines Pad",
           .osc (1, Tines, 0, 100).osc (2, Tines, 12, 80, 6).lp (100, 5).amp (40, 60, 127, 75));
    VOICE (Pads, "Noise Air Pad",
           .osc (1, Sine, 0, 100).osc (2, Sine, 12, 60).osc (4, WhiteNoise, 0, 35).lp (95, 30).amp (60, 60, 127, 80));
    // The only voice using dHalfDot and dWhole. The two delays take opposite sixth arguments, -35
    // and 35.
    VOICE (Pads, "Deep Space Pad",
           .osc (1, SuperSaw, -12, 100).osc (2, Sine, 19, 40).lp (65, 40).lfo (2, 5, Triangle, 50, Dst::F1Cutoff)
           .amp (70, 60, 127, 100).delay (1, 0, 50, 80, 70, -35).delaySync (1, DTime::dHalfDot)
           .delay (2, 0, 45, 75, 70, 35).delaySync (2, DTime::dWhole));
}
