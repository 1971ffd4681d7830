// Soft, bright, resonant and sub basses: an octave or two down, quick envelopes.
#include "Voices.h"

// Each VOICE hands its chained setter calls to list.add as the body of a lambda on a Patch. Every
// value passes Patch::set's range check or throws.
void addBasses (VoiceList& list)
{
    // osc (1, Sine, -12, 120) stores pitch 24 - 12 = 12 and level 120 for oscillator 1. amp writes
    // attack, decay, sustain and release of envelope index 2.
    VOICE (SoftBass, "Round Sine Bass",
           .osc (1, Sine, -12, 120).osc (2, Tri, 0, 30).lp (80, 0).amp (0, 60, 110, 15));
    // fenv (20, ...) stores 127 + 20 = 147 as the filter envelope amount; without it the
    // constructor's 127 leaves no filter envelope effect.
    VOICE (SoftBass, "Soft Tri Bass",
           .osc (1, Tri, -12, 120).lp (70, 5).fenv (20, 0, 40, 30, 15).amp (0, 0, 127, 12));
    // Oscillator 2's fine tune of 6 cents is stored as 56, against oscillator 1's 50.
    VOICE (SoftBass, "Warm Saw Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 90, 6).lp (55, 15).fenv (35, 0, 45, 20, 15).amp (0, 0, 127, 12));
    VOICE (SoftBass, "Finger Bass",
           .osc (1, Tri, -12, 110).osc (2, Saw, -12, 50).lp (65, 10).fenv (30, 0, 30, 10, 15)
           .amp (0, 55, 70, 15).envVelocity (Vca, 60));
    // glide (35) writes 35 to all four glide rows, leaves glide mode 0 and turns glide on.
    VOICE (SoftBass, "Fretless Bass",
           .osc (1, Sine, -12, 110).osc (2, Saw, -12, 40).lp (70, 20).fenv (20, 5, 45, 40, 20).glide (35)
           .amp (3, 60, 100, 20));
    VOICE (SoftBass, "Muted Pluck Bass",
           .osc (1, Muted, -12, 110).lp (75, 10).fenv (25, 0, 25, 0, 15).amp (0, 35, 0, 15));
    VOICE (SoftBass, "Deep Pulse Bass",
           .osc (1, Pulse, -12, 110).shapeMod (1, 10).lp (50, 10).fenv (30, 0, 40, 20, 15).amp (0, 0, 127, 12));
    VOICE (SoftBass, "Ladder Bass",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 80).osc (3, Saw, -24, 60).lp (58, 30)
           .fenv (40, 0, 50, 25, 15).amp (0, 0, 127, 12));
    VOICE (SoftBass, "Upright Bass",
           .osc (1, Tri, -12, 110).osc (2, Nasal, -12, 40).lp (70, 10).fenv (25, 0, 35, 0, 25).amp (0, 55, 30, 25));
    VOICE (SoftBass, "Dub Bass",
           .osc (1, Sine, -12, 120).osc (2, Pulse, -12, 40).lp (50, 25).amp (0, 0, 127, 30));
    VOICE (SoftBass, "Velvet Bass",
           .osc (1, Mellow, -12, 110).lp (70, 10).amp (2, 0, 127, 20));
    VOICE (SoftBass, "Mellow Saw Bass",
           .osc (1, Saw, -12, 100).lp (45, 10).fenv (20, 5, 60, 40, 20).amp (0, 0, 127, 15));
    VOICE (SoftBass, "Felt Bass",
           .osc (1, Tri, -12, 100).osc (2, Sine, 0, 40).lp (60, 0).amp (5, 50, 90, 25));
    VOICE (SoftBass, "Soft Octave Bass",
           .osc (1, Tri, -12, 100).osc (2, Tri, -24, 90).lp (65, 5).amp (0, 0, 127, 15));
    // env4 sets envelope 4's destination row to Dst::Osc1Freq, stores its amount as 147 and writes
    // its times, with decay 8 and sustain 0.
    VOICE (SoftBass, "Pluck Sine Bass",
           .osc (1, Sine, -12, 120).env4 (Dst::Osc1Freq, 20, 0, 8, 0, 5).lp (90, 0).amp (0, 45, 50, 15));
    // glide (50, 1) writes glide mode 1 instead of the default 0.
    VOICE (SoftBass, "Lazy Glide Bass",
           .osc (1, Saw, -12, 100).osc (2, Tri, -12, 80).glide (50, 1).lp (60, 15).fenv (25, 0, 50, 40, 20)
           .amp (0, 0, 127, 15));

    VOICE (BrightBass, "Bright Saw Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 100, 8).lp (85, 20).fenv (45, 0, 40, 30, 15).amp (0, 0, 127, 12));
    // shapeMod (1, -20) stores 64 - 20 = 44, and envVelocity (Flt1, 60) writes row 184.
    VOICE (BrightBass, "Punch Pulse Bass",
           .osc (1, Pulse, -12, 115).shapeMod (1, -20).lp (80, 25).fenv (55, 0, 30, 20, 12)
           .envVelocity (Flt1, 60).amp (0, 0, 127, 12));
    // character fills rows 76..80 in the order air, girth, hack, decimate, drive; distortion is a
    // separate row at 274.
    VOICE (BrightBass, "Driven Bass",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 90).lp (80, 30).character (0, 40, 0, 0, 80)
           .distortion (50).amp (0, 0, 127, 12));
    VOICE (BrightBass, "Rubber Bass",
           .osc (1, Pulse, -12, 110).lp (60, 50).fenv (60, 0, 35, 10, 15).env4 (Dst::Osc1Freq, 10, 0, 12, 0, 10)
           .amp (0, 0, 127, 12));
    VOICE (BrightBass, "Octave Saw Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, 0, 70).lp (90, 20).fenv (35, 0, 40, 40, 15).amp (0, 0, 127, 12));
    VOICE (BrightBass, "Slap Synth Bass",
           .osc (1, Saw, -12, 110).osc (2, Pulse, 0, 50).lp (95, 35).fenv (60, 0, 20, 15, 15).amp (0, 40, 60, 15));
    VOICE (BrightBass, "Funk Bass",
           .osc (1, Pulse, -12, 110).shapeMod (1, -30).lp (70, 45).fenv (60, 0, 25, 5, 12).amp (0, 40, 50, 12));
    VOICE (BrightBass, "Brass Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 100, 7).lp (65, 15).fenv (50, 10, 50, 50, 20)
           .amp (5, 40, 110, 20));
    VOICE (BrightBass, "Super Saw Bass",
           .osc (1, SuperSaw, -12, 115).shapeMod (1, 15).lp (90, 15).fenv (40, 0, 40, 40, 15).amp (0, 0, 127, 12));
    VOICE (BrightBass, "Growl Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 110, 15).lp (70, 60).lfo (2, 80, Triangle, 35, Dst::F1Cutoff)
           .character (0, 50, 0, 0, 60).amp (0, 0, 127, 12));
    VOICE (BrightBass, "Hack Bass",
           .osc (1, Saw, -12, 110).character (0, 0, 90, 0, 40).lp (90, 20).fenv (35, 0, 40, 30, 15)
           .amp (0, 0, 127, 12));
    VOICE (BrightBass, "Distorted Bass",
           .osc (1, Pulse, -12, 110).osc (2, Saw, -12, 100).distortion (110).lp (75, 20).amp (0, 0, 127, 12));
    // fenv amount 75 is stored as 202, near the top of the 0..254 range.
    VOICE (BrightBass, "Snappy Bass",
           .osc (1, Saw, -12, 115).lp (70, 30).fenv (75, 0, 15, 10, 10).amp (0, 30, 70, 10));
    VOICE (BrightBass, "Edge Bass",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 90).shapeMod (2, -50).lp (100, 15)
           .character (0, 0, 40, 0, 30).amp (0, 0, 127, 12));
    // modulator (1, Sine, 7) runs before any other osc call, so oscillators 4 and 2, both still
    // Off, become level-0 sines with pitch 24 + 7 = 31. lp (164, 0, 0) uses the top of cutoff 1's
    // range with key tracking 0.
    VOICE (BrightBass, "Clank FM Bass",
           .osc (1, Sine, -12, 115).modulator (1, Sine, 7).fm (1, 60).env4 (Dst::Osc1FM, 80, 0, 20, 0, 10).lp (164, 0, 0).amp (0, 0, 127, 12));
    VOICE (BrightBass, "Picked Bass",
           .osc (1, Saw, -12, 110).osc (2, Tri, -12, 80).lp (80, 15).fenv (45, 0, 22, 20, 15)
           .envVelocity (Flt1, 70).amp (0, 50, 60, 15));

    // fenv amount 75 is stored as 202, envVelocity (Flt1, 80) writes row 184, and glide (20, 1)
    // sets time 20 on all four oscillators with mode 1.
    VOICE (ResBass, "Acid Bass",
           .osc (1, Saw, -12, 115).lp (45, 115).fenv (75, 0, 30, 0, 15).glide (20, 1).envVelocity (Flt1, 80)
           .amp (0, 0, 127, 10));
    VOICE (ResBass, "Res Pluck Bass",
           .osc (1, Saw, -12, 110).lp (55, 100).fenv (60, 0, 25, 0, 15).amp (0, 40, 0, 15));
    // Rate 0 is left in the free-rate row, while lfoSync (2, LTime::eighth) sets LFO 2's sync flag
    // at row 164 and stores division 10 at row 148.
    VOICE (ResBass, "Wobble Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 100, 10).lp (45, 95).lfo (2, 0, Triangle, 70, Dst::F1Cutoff)
           .lfoSync (2, LTime::eighth).amp (0, 0, 127, 12));
    VOICE (ResBass, "Res Sweep Bass",
           .osc (1, Saw, -12, 110).lp (40, 105).env4 (Dst::F1Cutoff, 60, 0, 70, 0, 40).amp (0, 0, 127, 15));
    VOICE (ResBass, "Squelch Saw Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, 0, 50).lp (50, 110).fenv (65, 0, 35, 20, 15).amp (0, 0, 127, 12));
    VOICE (ResBass, "Rubber Res Bass",
           .osc (1, Pulse, -12, 110).lp (50, 100).fenv (50, 0, 45, 30, 15).amp (0, 0, 127, 12));
    // route (2, 0) writes filter routing 2 and serial/parallel 0. svf writes filter 2's cutoff,
    // resonance and key tracking (default 64), then LP/notch/HP 0 and normal/BP 127. env5 aims
    // envelope 5 at F2Cutoff.
    VOICE (ResBass, "Talking Bass",
           .osc (1, Saw, -12, 110).route (2, 0).svf (60, 105, 0, 127).env5 (Dst::F2Cutoff, 55, 0, 35, 20, 20)
           .lp (110, 20).amp (0, 0, 127, 12));
    VOICE (ResBass, "Res Pulse Bass",
           .osc (1, Pulse, -12, 110).shapeMod (1, -40).lp (55, 108).fenv (55, 0, 28, 10, 12).amp (0, 0, 127, 12));
    VOICE (ResBass, "Zap Bass",
           .osc (1, Saw, -12, 110).lp (60, 100).fenv (60, 0, 20, 15, 12).env4 (Dst::Osc1Freq, 60, 0, 10, 0, 10)
           .amp (0, 0, 127, 12));
    VOICE (ResBass, "Bouncy Res Bass",
           .osc (1, Saw, -12, 110).lp (50, 112).fenv (70, 0, 40, 5, 15).amp (0, 50, 80, 15));
    VOICE (ResBass, "Res Glide Bass",
           .osc (1, Saw, -12, 110).lp (48, 110).fenv (50, 0, 45, 40, 15).glide (45, 1).amp (0, 0, 127, 12));
    // envVelocity (Flt1, 100) writes row 184; Acid Bass uses 80 there and Vel Res Bass uses 127,
    // the row's top.
    VOICE (ResBass, "Filter Funk Bass",
           .osc (1, Pulse, -12, 110).shapeMod (1, -25).lp (58, 95).fenv (55, 0, 22, 0, 12)
           .envVelocity (Flt1, 100).amp (0, 0, 127, 12));
    VOICE (ResBass, "Dark Res Bass",
           .osc (1, Saw, -12, 110).osc (2, Sine, -24, 70).lp (35, 100).fenv (40, 0, 50, 20, 20).amp (0, 0, 127, 15));
    VOICE (ResBass, "Resonant Sub",
           .osc (1, Sine, -24, 110).osc (2, Saw, -12, 60).lp (40, 110).fenv (45, 0, 35, 10, 15).amp (0, 0, 127, 12));
    // mod (5, ...) reuses slot 5, which the constructor cleared; amount 40 is stored as 167.
    VOICE (ResBass, "Vel Res Bass",
           .osc (1, Saw, -12, 110).lp (45, 105).fenv (20, 0, 30, 10, 15).envVelocity (Flt1, 127)
           .mod (5, Src::Velocity, 40, Dst::F1Res).amp (0, 0, 127, 12));

    // Pitch -24 stores 0, the bottom of the pitch row, so no oscillator can be set lower; -25
    // would throw.
    VOICE (SubBass, "Pure Sub Bass",
           .osc (1, Sine, -24, 127).lp (60, 0, 0).amp (0, 0, 127, 12));
    VOICE (SubBass, "Sub Drop",
           .osc (1, Sine, -24, 127).env4 (Dst::Osc1Freq, 50, 0, 30, 0, 20).lp (60, 0, 0).amp (0, 80, 0, 30));
    VOICE (SubBass, "Boom Sub",
           .osc (1, Sine, -24, 127).env4 (Dst::Osc1Freq, 35, 0, 15, 0, 10).lp (70, 0, 0).amp (0, 90, 0, 60)
           .character (0, 20, 0, 0, 30));
    // sub (110) writes the single sub-oscillator level row 40.
    VOICE (SubBass, "Sub Octave Bass",
           .osc (1, Tri, -12, 110).sub (110).lp (60, 0).amp (0, 0, 127, 12));
    VOICE (SubBass, "Sub Triangle",
           .osc (1, Tri, -24, 127).lp (55, 0, 0).amp (0, 0, 127, 12));
    VOICE (SubBass, "Sub Pulse",
           .osc (1, Pulse, -24, 110).lp (45, 10).amp (0, 0, 127, 12));
    // Glide mode 1 with time 45, and filter 1 key tracking 0.
    VOICE (SubBass, "Deep Sub Glide",
           .osc (1, Sine, -24, 127).glide (45, 1).lp (60, 0, 0).amp (0, 0, 127, 15));
    VOICE (SubBass, "Sub Drive",
           .osc (1, Sine, -24, 120).character (0, 40, 0, 0, 75).lp (70, 0).amp (0, 0, 127, 12));
    VOICE (SubBass, "Sub Thump",
           .osc (1, Sine, -24, 127).osc (2, Tri, -12, 40).env4 (Dst::Osc1Freq, 20, 0, 6, 0, 5).lp (70, 0)
           .amp (0, 40, 60, 10));
    // slop (40) writes 40 to each oscillator's slop row, 44..47.
    VOICE (SubBass, "Sub Rumble",
           .osc (1, Sine, -24, 120).osc (2, Sine, -24, 100, 12).slop (40).lp (50, 0).amp (0, 0, 127, 15));
    // Envelope 4 targets OscAllFreq rather than Osc1Freq, with amount stored as 197.
    VOICE (SubBass, "Sub Kick Bass",
           .osc (1, Sine, -24, 127).env4 (Dst::OscAllFreq, 70, 0, 12, 0, 8).lp (70, 0, 0).amp (0, 55, 40, 20));
    // Cents -15 and 15 store fine 35 and 65, 30 apart around the centre 50.
    VOICE (SubBass, "Reese Sub",
           .osc (1, Saw, -24, 110, -15).osc (2, Saw, -24, 110, 15).lp (50, 10).amp (0, 0, 127, 12));
    VOICE (SubBass, "Sub Square",
           .osc (1, Pulse, -24, 100).lp (38, 0).amp (0, 0, 127, 12));
    VOICE (SubBass, "Layered Sub",
           .osc (1, Sine, -24, 120).osc (2, Saw, -12, 50).lp (65, 10).fenv (25, 0, 40, 20, 15).amp (0, 0, 127, 12));
    // LFO 2 goes to Osc2Level, synced at LTime::eighth, while LFO 1 keeps the constructor's
    // settings.
    VOICE (SubBass, "Sub Wobble",
           .osc (1, Sine, -24, 120).osc (2, Tri, -12, 60).lfo (2, 0, Triangle, 50, Dst::Osc2Level)
           .lfoSync (2, LTime::eighth).lp (55, 0).amp (0, 0, 127, 12));
}
