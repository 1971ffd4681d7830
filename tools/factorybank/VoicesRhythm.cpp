// Motion, sequences, percussion, noise, sound effects, arpeggios and templates.
#include "Voices.h"

// Fills the rhythm-oriented part of the bank in block order: Motion, Sequence, Percussion, Noise,
// SoundFX, Arpeggiator, then the uncategorised templates. Entries inside each block stay in the
// order written. Each entry is one VOICE call with a category, a display name and a chain of
// builder calls. Numbered calls such as lfo, lfoSync, lfoRestart, delay and delaySync pick a slot
// by their first argument, so a sync or restart call only reaches the slot with the same number.
void addRhythmAndEffects (VoiceList& list)
{
    // Motion: tempo-synced LFOs and repeating envelopes move the held sound.
    VOICE (Motion, "Pulsing Pad",
           .osc (1, Saw, 0, 100).osc (2, Saw, 0, 100, 8).lp (95, 10).lfo (2, 0, Square, 90, Dst::Vca)
           .lfoSync (2, LTime::eighth).amp (20, 60, 127, 50));
    // Uses the same two-saw layout as the entry above, with osc fifth arguments -7 and 7 set
    // symmetrically around zero. lfo 2 drives the Vca at amount 127 where Pulsing Pad uses 90, and
    // it is synced to a sixteenth instead of an eighth.
    VOICE (Motion, "Gated Strings",
           .osc (1, Saw, 0, 100, -7).osc (2, Saw, 0, 100, 7).lp (100, 5).lfo (2, 0, Square, 127, Dst::Vca)
           .lfoSync (2, LTime::sixteenth).amp (5, 60, 127, 40));
    // lfo, lfoSync and lfoRestart all name slot 2, so the restart reaches the Pulse1 gate on the
    // Vca. The delay and its delaySync both name slot 1. Changing the number in only one of these
    // calls would attach the sync or restart to a different slot.
    VOICE (Motion, "Trance Gate",
           .osc (1, SuperSaw, 0, 110).shapeMod (1, 40).lp (120, 10).lfo (2, 0, Pulse1, 127, Dst::Vca)
           .lfoSync (2, LTime::sixteenth).lfoRestart (2).amp (0, 0, 127, 40)
           .delay (1, 0, 35, 40).delaySync (1, DTime::d8thDot));
    // Keeps Trance Gate's restarted, synced lfo 2 but aims it at Dst::F1Cutoff instead of the Vca,
    // so amp stays at a held level while the cutoff moves. lp's second argument is 70 here,
    // against 10 in the gate voices.
    VOICE (Motion, "Filter Pulse",
           .osc (1, Saw, 0, 110).lp (60, 70).lfo (2, 0, RevSaw, 70, Dst::F1Cutoff).lfoSync (2, LTime::eighth)
           .lfoRestart (2).amp (0, 0, 127, 30));
    VOICE (Motion, "Stepping Filter",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 70).lp (55, 80).lfo (2, 0, RandomStep, 80, Dst::F1Cutoff)
           .lfoSync (2, LTime::sixteenth).amp (0, 0, 127, 30));
    // Across both voice lists, an lfo's second argument is 0 exactly when an lfoSync call for the
    // same slot follows. It is nonzero, as with 90 and 70 here, when no sync is given. Keep that
    // pairing when adding entries.
    VOICE (Motion, "Random Motion",
           .osc (1, Pulse, 0, 110).lp (70, 60).lfo (2, 90, RandomStep, 60, Dst::F1Cutoff)
           .lfo (3, 70, RandomStep, 40, Dst::Osc1Shape).amp (0, 0, 127, 30));
    // Runs two gates at once: lfo 2 switches Dst::Pan on an eighth while lfo 3 switches the Vca on
    // a sixteenth, each with its own lfoSync. Each pan position therefore spans two Vca pulses.
    VOICE (Motion, "Panning Pulse",
           .osc (1, Tri, 0, 100).osc (2, Saw, 12, 60).lp (110, 10).lfo (2, 0, Square, 127, Dst::Pan)
           .lfoSync (2, LTime::eighth).lfo (3, 0, Square, 70, Dst::Vca).lfoSync (3, LTime::sixteenth)
           .amp (5, 0, 127, 40));
    // amp's third argument is 0 here, where the held Motion voices pass 127. The two delays use
    // close settings (60, 70 and 55, 65), the same fifth argument 90 and opposite sixth arguments
    // -50 and 50. They sync to a dotted sixteenth on slot 1 and a dotted eighth on slot 2.
    VOICE (Motion, "Delay Motion",
           .osc (1, Saw, 0, 110).lp (90, 30).fenv (40, 0, 30, 0, 25).amp (0, 40, 0, 30)
           .delay (1, 0, 60, 70, 90, -50).delaySync (1, DTime::d16thDot)
           .delay (2, 0, 55, 65, 90, 50).delaySync (2, DTime::d8thDot));
    // Both saws sit at offset -12, separated only by the second one's fifth argument of 10. This
    // is the only use of LTime::quarterTrip in either list.
    VOICE (Motion, "Throb Bass",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 100, 10).lp (50, 60).lfo (2, 0, Triangle, 80, Dst::F1Cutoff)
           .lfoSync (2, LTime::quarterTrip).amp (0, 0, 127, 15));
    // In every voice in these lists that calls svf, route (2, 0) comes directly before it. Here
    // lfo 2 targets F2Cutoff, and lp (120, 10) is called as well, so this chain sets both lp and
    // svf.
    VOICE (Motion, "Wah Motion",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 70).route (2, 0).svf (70, 90, 0, 127)
           .lfo (2, 0, Triangle, 80, Dst::F2Cutoff).lfoSync (2, LTime::quarter).lp (120, 10).amp (0, 0, 127, 30));
    VOICE (Motion, "Tremolo Keys",
           .osc (1, Tines, 0, 110).osc (2, Sine, 12, 40).lp (115, 5).amp (0, 80, 30, 45)
           .lfo (2, 0, Triangle, 80, Dst::Vca).lfoSync (2, LTime::eighthTrip));
    // sync (2) and Dst::Osc2Freq both point at osc 2, which is set 12 above osc 1 and louder (110
    // against 60). The 2 in lfo, lfoSync and lfoRestart names LFO slot 2, which is a separate
    // numbering.
    VOICE (Motion, "Rhythmic Sync",
           .osc (1, Saw, 0, 60).osc (2, Saw, 12, 110).sync (2).lfo (2, 0, RevSaw, 60, Dst::Osc2Freq)
           .lfoSync (2, LTime::eighth).lfoRestart (2).lp (125, 15).amp (0, 0, 127, 30));
    // Repeats Env4 through envRepeat in place of an LFO. envRepeat takes the envelope name Env4
    // rather than a number. Only this voice, Hand Clap and Bird Chirp use it, each one paired with
    // an env4 call.
    VOICE (Motion, "Bouncing Filter",
           .osc (1, Saw, 0, 110).lp (50, 90).env4 (Dst::F1Cutoff, 70, 0, 30, 0, 20).envRepeat (Env4)
           .amp (5, 60, 127, 40));
    // Uses the Pulse2 LFO shape on the Vca with a sixteenth-triplet sync. Heartbeat is the only
    // other Pulse2 user, and it syncs to a quarter.
    VOICE (Motion, "Chopper",
           .osc (1, Pulse, 0, 100).osc (2, Saw, 0, 90, 6).lp (105, 15).lfo (2, 0, Pulse2, 127, Dst::Vca)
           .lfoSync (2, LTime::sixteenthTrip).amp (0, 0, 127, 30));
    VOICE (Motion, "Motion Bass",
           .osc (1, Saw, -12, 110).lp (55, 70).lfo (2, 0, Square, 60, Dst::F1Cutoff).lfoSync (2, LTime::sixteenth)
           .amp (0, 0, 127, 15));

    // Sequence: the step sequencer drives pitch (track 1) and often the filter (track 2).
    VOICE (Sequence, "Seq Pulse Bass",
           .osc (1, Saw, -12, 110).lp (60, 60).fenv (50, 0, 25, 10, 10).amp (0, 30, 60, 10).seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 0, 12, 0, 0, 12, 0, 7, 0, 0, 12, 0, 3, 0, 12, 10 }));
    // Every seqTrack list in this block has sixteen entries, except Seq Slow Chords, which has
    // four. This one climbs 0, 3, 7, 12, 15 and falls back in mirror order, then the second bar
    // peaks at 12 by way of 10.
    VOICE (Sequence, "Seq Minor Line",
           .osc (1, Pulse, 0, 110).lp (90, 30).fenv (35, 0, 30, 20, 15).amp (0, 40, 50, 15).seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 3, 7, 12, 15, 12, 7, 3, 0, 3, 7, 10, 12, 10, 7, 3 }));
    // Track 2 steps Dst::F1Res beside the pitch track. It ramps from 20 to 100 in steps of 20 and
    // back down to 40, then makes a second ramp that peaks at 120 on the fourteenth step before
    // dropping to 60.
    VOICE (Sequence, "Seq Techno Line",
           .osc (1, Saw, -12, 110).osc (2, Saw, -12, 100, 8).lp (55, 90).fenv (45, 0, 20, 0, 10).amp (0, 25, 0, 10)
           .seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 0, 0, 12, 0, 0, 10, 0, 0, 0, 0, 12, 0, 7, 0, 5 })
           .seqTrack (2, Dst::F1Res, { 20, 40, 60, 80, 100, 80, 60, 40, 20, 40, 60, 80, 100, 120, 100, 60 }));
    // Track 1 targets F1Cutoff here, so no track touches an oscillator frequency. Each group of
    // four steps ends on its highest value, and those group tops run 90, 110, 90, 120 across the
    // bar.
    VOICE (Sequence, "Seq Filter Steps",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 90).lp (40, 100).amp (0, 0, 127, 15).seq (Div::Sixteenth)
           .seqTrack (1, Dst::F1Cutoff, { 20, 60, 40, 90, 30, 70, 50, 110, 20, 60, 40, 90, 30, 80, 60, 120 }));
    // Odd steps return to 0 and even steps jump to 12, with 24 on step eight. The last four steps
    // move the pair up to 5, 17 and 7, 19, still twelve apart.
    VOICE (Sequence, "Seq Octave Jump",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 80, 5).lp (85, 40).fenv (40, 0, 25, 10, 12).amp (0, 30, 40, 12)
           .seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 12, 0, 12, 0, 12, 0, 24, 0, 12, 0, 12, 5, 17, 7, 19 }));
    // glide gets a second argument of 1 here, unlike the single-argument glide (15) calls
    // elsewhere. Track 2 holds F1EnvAmount at 60 on every odd step except the fifteenth (100). The
    // even steps reach 120 on steps four and twelve and the list's top value, 127, on step eight.
    VOICE (Sequence, "Seq Acid Line",
           .osc (1, Saw, -12, 115).lp (45, 115).fenv (70, 0, 28, 0, 12).glide (15, 1).amp (0, 0, 127, 10)
           .seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 0, 12, 0, 3, 0, 0, 15, 0, 7, 0, 10, 0, 12, 3, 0 })
           .seqTrack (2, Dst::F1EnvAmount, { 60, 90, 60, 120, 60, 90, 60, 127, 60, 90, 60, 120, 60, 90, 100, 60 }));
    // Div::Eighth steps at half the rate of the sixteenth-note lines around it. Slot 1's delay is
    // synced to a dotted quarter.
    VOICE (Sequence, "Seq Bells",
           .osc (1, Sine, 12, 110).osc (2, Tines, 24, 50).lp (140, 0).amp (0, 50, 0, 50).seq (Div::Eighth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 4, 7, 11, 12, 7, 4, 2, 0, 5, 9, 12, 14, 12, 9, 5 })
           .delay (1, 0, 35, 45, 100).delaySync (1, DTime::dQuarterDot));
    // seq gets a second argument of 3 here. The list rises through fifteen values from 0 to 24,
    // and the sixteenth entry drops back to 0.
    VOICE (Sequence, "Seq Random Walk",
           .osc (1, Tri, 0, 110).osc (2, Saw, 12, 40).lp (100, 30).amp (0, 35, 30, 15).seq (Div::Sixteenth, 3)
           .seqTrack (1, Dst::OscAllFreq, { 0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19, 20, 22, 24, 0 }));
    // Its list mirrors around step nine: it rises from 0 to 24 and comes back down through the
    // same values. The only jump on looping is from 3 back to 0.
    VOICE (Sequence, "Seq Ping Pong",
           .osc (1, Pulse, 0, 110).shapeMod (1, -20).lp (95, 35).fenv (30, 0, 30, 10, 12).amp (0, 35, 30, 12)
           .seq (Div::Sixteenth, 2)
           .seqTrack (1, Dst::OscAllFreq, { 0, 3, 7, 10, 12, 15, 19, 22, 24, 22, 19, 15, 12, 10, 7, 3 }));
    VOICE (Sequence, "Seq Berlin Line",
           .osc (1, Saw, -12, 110).osc (2, Saw, 0, 60, 6).lp (60, 70).fenv (40, 0, 22, 5, 10).amp (0, 28, 20, 10)
           .seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 12, 7, 12, 3, 12, 7, 12, 0, 12, 7, 12, 5, 12, 8, 12 })
           .delay (1, 0, 30, 50, 70).delaySync (1, DTime::d8thDot));
    VOICE (Sequence, "Seq Dub Steps",
           .osc (1, Sine, -12, 120).osc (2, Pulse, 0, 40).lp (70, 30).amp (0, 40, 0, 20).seq (Div::Eighth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 0, 7, 0, 10, 0, 7, 5, 0, 0, 7, 0, 12, 10, 7, 5 })
           .delay (1, 0, 50, 75, 60, -30).delaySync (1, DTime::dQuarterDot));
    VOICE (Sequence, "Seq Pluck Melody",
           .osc (1, Saw, 0, 110).osc (2, Tri, 12, 50).lp (80, 30).fenv (55, 0, 25, 0, 20).amp (0, 40, 0, 25)
           .seq (Div::Eighth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 7, 12, 14, 12, 7, 3, 5, 7, 10, 12, 15, 14, 12, 10, 7 }));
    // Each group of four steps rises by 7 per step from its own start: 0 to 21, again 0 to 21,
    // then 5 to 26 and 3 to 24.
    VOICE (Sequence, "Seq Fifths Run",
           .osc (1, Saw, 0, 110).osc (2, Saw, 7, 80).lp (90, 35).fenv (40, 0, 28, 10, 12).amp (0, 30, 30, 12)
           .seq (Div::Sixteenth)
           .seqTrack (1, Dst::OscAllFreq, { 0, 7, 14, 21, 0, 7, 14, 21, 5, 12, 19, 26, 3, 10, 17, 24 }));
    // The list rises strictly from 0 to 26. seq's second argument is 1 here; the same field is 2
    // in Seq Ping Pong and 3 in Seq Random Walk.
    VOICE (Sequence, "Seq Reverse Run",
           .osc (1, Pulse, 0, 110).osc (2, Saw, 0, 60, 7).lp (100, 25).fenv (35, 0, 25, 10, 12).amp (0, 30, 30, 12)
           .seq (Div::Sixteenth, 1)
           .seqTrack (1, Dst::OscAllFreq, { 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24, 26 }));
    // The only entry with three tracks. Tracks 1 to 3 set Osc2Freq, Osc3Freq and Osc4Freq, while
    // osc 1 gets no track. Step one stacks 3, 7, 12, step two 5, 8, 12, step three 4, 7, 11 and
    // step four 3, 7, 10. keyMode (Paraphonic) appears only where all four oscillators are
    // configured: here, in Basic Paraphonic and in Para Chord Pad.
    VOICE (Sequence, "Seq Slow Chords",
           .keyMode (Paraphonic).osc (1, Saw, 0, 95).osc (2, Saw, 0, 95, 5).osc (3, Saw, 0, 95, -5)
           .osc (4, Saw, 0, 95).lp (85, 10).amp (20, 60, 127, 50).seq (Div::Half)
           .seqTrack (1, Dst::Osc2Freq, { 3, 5, 4, 3 }).seqTrack (2, Dst::Osc3Freq, { 7, 8, 7, 7 })
           .seqTrack (3, Dst::Osc4Freq, { 12, 12, 11, 10 }));
    // The only seq call with a third argument: (Div::ThirtySecond, 0, 2). The first eight steps
    // descend from 24 to 0, and the second half descends again from 24 to 7.
    VOICE (Sequence, "Seq One Shot",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 12, 60).lp (110, 20).fenv (30, 0, 25, 10, 12).amp (0, 30, 30, 12)
           .seq (Div::ThirtySecond, 0, 2)
           .seqTrack (1, Dst::OscAllFreq, { 24, 19, 15, 12, 7, 3, 0, 0, 24, 22, 19, 17, 15, 12, 10, 7 }));

    // Percussion: pitched and noise hits with short decays.
    VOICE (Percussion, "Analog Kick",
           .osc (1, Sine, -24, 127).env4 (Dst::Osc1Freq, 70, 0, 14, 0, 10).lp (80, 0, 0).amp (0, 40, 0, 30));
    // Every Percussion entry passes 0 as amp's third argument, where held voices such as the
    // templates pass 127. The snare mixes a Tri on osc 1, with a pitch env4 of amount 30, and
    // white noise on osc 4 sent through the svf.
    VOICE (Percussion, "Noise Snare",
           .osc (1, Tri, 0, 80).osc (4, WhiteNoise, 0, 110).env4 (Dst::Osc1Freq, 30, 0, 8, 0, 5)
           .route (2, 0).svf (60, 0, 127, 0).lp (130, 0).amp (0, 32, 0, 25));
    // The two hi-hats match except for the svf's first two arguments (125, 20 against 120, 25) and
    // amp. In amp, the second and fourth values grow from 15 and 10 here to 45 and 40 on the open
    // hat.
    VOICE (Percussion, "Closed Hi-Hat",
           .osc (4, WhiteNoise, 0, 110).route (2, 0).svf (125, 20, 127, 0).lp (164, 0, 0).amp (0, 15, 0, 10));
    VOICE (Percussion, "Open Hi-Hat",
           .osc (4, WhiteNoise, 0, 110).route (2, 0).svf (120, 25, 127, 0).lp (164, 0, 0).amp (0, 45, 0, 40));
    // Sends repeated Env4 cycles to the Vca, on top of amp, while the noise sounds. env4's
    // trailing arguments here are 5, 0 and 0.
    VOICE (Percussion, "Hand Clap",
           .osc (4, WhiteNoise, 0, 120).route (2, 0).svf (100, 40, 0, 127).lp (150, 0, 0).amp (0, 25, 0, 30)
           .env4 (Dst::Vca, 60, 0, 5, 0, 0).envRepeat (Env4));
    // Kick, both toms, Conga, Zap Drum and Timpani share one recipe: a Sine on osc 1 with env4 on
    // Dst::Osc1Freq. The env4 amount ranges from 8 on Timpani to 100 on Zap Drum, with 70 on the
    // kick and 25 on each tom.
    VOICE (Percussion, "Low Tom",
           .osc (1, Sine, -12, 120).env4 (Dst::Osc1Freq, 25, 0, 30, 0, 20).lp (90, 0, 0).amp (0, 50, 0, 40));
    VOICE (Percussion, "High Tom",
           .osc (1, Sine, 0, 120).env4 (Dst::Osc1Freq, 25, 0, 28, 0, 18).lp (100, 0, 0).amp (0, 45, 0, 35));
    VOICE (Percussion, "Rim Shot",
           .osc (1, Tri, 12, 100).osc (4, WhiteNoise, 0, 60).route (2, 0).svf (95, 60, 0, 127)
           .lp (150, 0, 0).amp (0, 10, 0, 8));
    // Two Pulse oscillators at offsets 12 and 19 go through the svf, with osc 2's fifth argument
    // set to -20.
    VOICE (Percussion, "Cowbell",
           .osc (1, Pulse, 12, 100).osc (2, Pulse, 19, 90, -20).route (2, 0).svf (100, 50, 0, 127)
           .lp (150, 0, 0).amp (0, 30, 0, 25));
    // Has no envelope routing and no second oscillator: just one Sine at offset 24 with amp (0,
    // 12, 0, 10).
    VOICE (Percussion, "Claves",
           .osc (1, Sine, 24, 120).lp (150, 0, 0).amp (0, 12, 0, 10));
    VOICE (Percussion, "Shaker",
           .osc (4, WhiteNoise, 0, 100).route (2, 0).svf (115, 10, 127, 0).lp (164, 0, 0).amp (8, 20, 0, 15));
    VOICE (Percussion, "Conga",
           .osc (1, Sine, 0, 120).env4 (Dst::Osc1Freq, 15, 0, 12, 0, 10).lp (110, 0, 0).amp (0, 35, 0, 30));
    VOICE (Percussion, "Zap Drum",
           .osc (1, Sine, 0, 120).env4 (Dst::Osc1Freq, 100, 0, 25, 0, 20).lp (120, 0, 0).amp (0, 45, 0, 30));
    VOICE (Percussion, "Wood Block",
           .osc (1, Sine, 19, 110).route (2, 0).svf (110, 60, 0, 127).lp (150, 0, 0).amp (0, 10, 0, 8));
    // The only Percussion entry that layers two noise types, VioletNoise on osc 3 and WhiteNoise
    // on osc 4. Its amp values of 90 in the second and fourth positions are the largest in the
    // block.
    VOICE (Percussion, "Crash Cymbal",
           .osc (3, VioletNoise, 0, 80).osc (4, WhiteNoise, 0, 110).route (2, 0).svf (100, 10, 127, 0)
           .lp (164, 0, 0).amp (0, 90, 0, 90));
    // lp (70, 20) is the only Percussion lp call with a nonzero second argument.
    VOICE (Percussion, "Timpani",
           .osc (1, Sine, -12, 120).osc (2, Tri, -12, 50).env4 (Dst::Osc1Freq, 8, 0, 20, 0, 10).lp (70, 20)
           .amp (0, 80, 0, 70));

    // Noise: the noise oscillators through filters, for washes and weather.
    VOICE (Noise, "White Noise Wash",
           .osc (4, WhiteNoise, 0, 110).lp (100, 10).amp (50, 60, 127, 80));
    VOICE (Noise, "Red Noise Rumble",
           .osc (4, RedNoise, 0, 120).lp (50, 20).amp (30, 60, 127, 60));
    VOICE (Noise, "Violet Hiss",
           .osc (4, VioletNoise, 0, 100).route (2, 0).svf (110, 10, 127, 0).lp (164, 0, 0).amp (20, 0, 127, 40));
    // Two LFOs aim at F1Cutoff: a Triangle at 15 and a RandomStep at 7. lp's second argument is
    // 100.
    VOICE (Noise, "Howling Wind",
           .osc (4, WhiteNoise, 0, 110).lp (70, 100).lfo (2, 15, Triangle, 60, Dst::F1Cutoff)
           .lfo (3, 7, RandomStep, 30, Dst::F1Cutoff).amp (60, 0, 127, 80));
    // Two Triangle LFOs with identical settings (6 and 60) drive F1Cutoff and the Vca.
    VOICE (Noise, "Ocean Surf",
           .osc (4, RedNoise, 0, 120).lp (60, 20).lfo (2, 6, Triangle, 60, Dst::F1Cutoff)
           .lfo (3, 6, Triangle, 60, Dst::Vca).amp (60, 0, 127, 90));
    // RandomStep at 200 on the Vca. Together with Bird Chirp's Triangle, that is the highest free
    // LFO value in these lists.
    VOICE (Noise, "Rain",
           .osc (4, WhiteNoise, 0, 100).route (2, 0).svf (105, 20, 127, 0).lp (140, 0)
           .lfo (2, 200, RandomStep, 40, Dst::Vca).amp (40, 0, 127, 70));
    // env4's amount of -40 is negative, as are the amounts in Falling Bomb, UFO Landing and Water
    // Drip.
    VOICE (Noise, "Steam Release",
           .osc (4, WhiteNoise, 0, 110).route (2, 0).svf (100, 30, 127, 0).env4 (Dst::F2Cutoff, -40, 0, 80, 0, 60)
           .lp (164, 0, 0).amp (0, 80, 0, 60));
    // One of two lp calls with 127 as the third argument; the other is in Drawn Overtones. glide
    // (15) is called with no second argument.
    VOICE (Noise, "Noise Lead",
           .osc (4, WhiteNoise, 0, 110).lp (80, 118, 127).amp (5, 0, 127, 25).glide (15));
    // env4's arguments put 0 and 127 in the middle positions, as in Rising Riser and Long Sweep.
    // The percussion pitch envelopes instead have 0 in the second and fourth positions.
    VOICE (Noise, "Noise Sweep",
           .osc (4, WhiteNoise, 0, 110).lp (20, 80).env4 (Dst::F1Cutoff, 110, 100, 0, 127, 80).amp (30, 0, 127, 60));
    VOICE (Noise, "Breath Noise",
           .osc (4, RedNoise, 0, 110).route (2, 0).svf (85, 60, 0, 127).lp (140, 0).amp (25, 40, 100, 40));
    // character gets nonzero third and fourth arguments (60 and 110), while the Vca is shaken by a
    // RandomStep at 180.
    VOICE (Noise, "Static Crackle",
           .osc (4, VioletNoise, 0, 100).character (0, 0, 60, 110, 0).lfo (2, 180, RandomStep, 60, Dst::Vca)
           .lp (150, 0).amp (0, 0, 127, 20));
    VOICE (Noise, "Noise Pad",
           .osc (4, WhiteNoise, 0, 90).osc (1, Sine, 0, 50).lp (85, 50).amp (60, 60, 127, 80));
    VOICE (Noise, "Radio Tuning",
           .osc (4, WhiteNoise, 0, 90).osc (1, Sine, 12, 60).lfo (2, 30, RandomStep, 70, Dst::Osc1Freq)
           .route (2, 0).svf (95, 70, 0, 127).character (0, 0, 0, 60, 0).lp (140, 0).amp (10, 0, 127, 30));
    // The only svf call in these lists whose third argument is neither 0 nor 127 (it is 64). env4
    // sweeps F2Cutoff while lfo 3, at 8, moves Dst::Pan.
    VOICE (Noise, "Jet Flyby",
           .osc (4, WhiteNoise, 0, 110).route (2, 0).svf (40, 90, 64, 0).env4 (Dst::F2Cutoff, 100, 80, 80, 0, 60)
           .lfo (3, 8, Triangle, 60, Dst::Pan).lp (150, 0).amp (40, 60, 127, 70));
    VOICE (Noise, "Noise Burst",
           .osc (4, WhiteNoise, 0, 110).lp (120, 0).amp (0, 30, 0, 25));

    // Sound effects.
    VOICE (SoundFX, "Laser Zap",
           .osc (1, Saw, 24, 110).env4 (Dst::Osc1Freq, 110, 0, 22, 0, 15).lp (150, 0).amp (0, 30, 0, 20));
    // A Triangle LFO at 40 with amount 90 moves Osc1Freq up and down around the held pitch.
    VOICE (SoundFX, "Siren",
           .osc (1, Saw, 12, 100).lfo (2, 40, Triangle, 90, Dst::Osc1Freq).lp (120, 10).amp (0, 0, 127, 20));
    // env4 targets Dst::Lfo2Freq with amount -80, so the frequency of lfo 2's Triangle, which
    // starts at 160, moves over the note.
    VOICE (SoundFX, "UFO Landing",
           .osc (1, Sine, 12, 110).lfo (2, 160, Triangle, 60, Dst::Osc1Freq).env4 (Dst::Lfo2Freq, -80, 0, 100, 0, 80)
           .lp (150, 0).amp (0, 0, 127, 60).delay (1, 0, 40, 60, 90).delaySync (1, DTime::d8thDot));
    VOICE (SoundFX, "Alarm",
           .osc (1, Pulse, 24, 100).lfo (2, 0, Square, 127, Dst::Vca).lfoSync (2, LTime::sixteenth)
           .lp (150, 0).amp (0, 0, 127, 10));
    VOICE (SoundFX, "Bird Chirp",
           .osc (1, Sine, 36, 110).env4 (Dst::Osc1Freq, 60, 0, 10, 0, 5).envRepeat (Env4)
           .lfo (2, 200, Triangle, 20, Dst::Osc1Freq).lp (164, 0, 0).amp (0, 40, 0, 20));
    // env4 on OscAllFreq and env5 on F1Cutoff share the trailing arguments 120, 0, 127, 40. Their
    // amounts are 100 and 110.
    VOICE (SoundFX, "Rising Riser",
           .osc (1, SuperSaw, 0, 100).osc (4, WhiteNoise, 0, 60).env4 (Dst::OscAllFreq, 100, 120, 0, 127, 40)
           .lp (40, 60).env5 (Dst::F1Cutoff, 110, 120, 0, 127, 40).amp (20, 0, 127, 40));
    // Uses the largest negative env4 amount in the lists, -110, on Osc1Freq, starting from offset
    // 36.
    VOICE (SoundFX, "Falling Bomb",
           .osc (1, Sine, 36, 110).env4 (Dst::Osc1Freq, -110, 110, 0, 127, 30).lp (164, 0, 0).amp (0, 0, 127, 20));
    VOICE (SoundFX, "Robot Talk",
           .osc (1, Pulse, 0, 110).lfo (2, 90, RandomStep, 60, Dst::Osc1Freq).character (0, 0, 0, 80, 0)
           .route (2, 0).svf (85, 80, 0, 127).lp (140, 0).amp (0, 0, 127, 15));
    // A Pulse2 LFO, synced to a quarter and restarted through lfoRestart (2), gates a Sine at
    // offset -24 on the Vca.
    VOICE (SoundFX, "Heartbeat",
           .osc (1, Sine, -24, 127).lfo (2, 0, Pulse2, 127, Dst::Vca).lfoSync (2, LTime::quarter).lfoRestart (2)
           .lp (50, 0).amp (0, 0, 127, 20));
    VOICE (SoundFX, "Computer Blips",
           .osc (1, Pulse, 24, 100).lfo (2, 0, RandomStep, 90, Dst::Osc1Freq).lfoSync (2, LTime::sixteenth)
           .lp (150, 0).amp (0, 0, 127, 10));
    // mod slot 5 takes ModWheel at 60 to OscAllFreq. Formant Lead and Drawn Overtones also use
    // slot 5 for ModWheel, but aim it at a filter cutoff.
    VOICE (SoundFX, "Engine Rumble",
           .osc (1, Saw, -24, 110).osc (4, RedNoise, 0, 60).lp (40, 40).lfo (2, 150, RandomStep, 30, Dst::F1Cutoff)
           .mod (5, Src::ModWheel, 60, Dst::OscAllFreq).amp (10, 0, 127, 30));
    VOICE (SoundFX, "Water Drip",
           .osc (1, Sine, 24, 110).env4 (Dst::Osc1Freq, -60, 0, 15, 0, 10).lp (164, 0, 0).amp (0, 25, 0, 20)
           .delay (1, 0, 40, 50, 100).delaySync (1, DTime::dQuarter));
    // The only use of LTime::thirtySecond; it gates two Pulse oscillators at offsets 24 and 28.
    VOICE (SoundFX, "Phone Ring",
           .osc (1, Pulse, 24, 100).osc (2, Pulse, 28, 90).lfo (2, 0, Square, 127, Dst::Vca)
           .lfoSync (2, LTime::thirtySecond).lp (150, 0).amp (0, 0, 127, 10));
    VOICE (SoundFX, "Sonar Ping",
           .osc (1, Sine, 12, 110).lp (90, 60).amp (0, 70, 0, 60).delay (1, 0, 70, 90, 80).delaySync (1, DTime::dQuarter));
    // Red noise at level 127 is layered with white noise on osc 3 at 40. amp is (10, 110, 0, 110).
    VOICE (SoundFX, "Thunder",
           .osc (4, RedNoise, 0, 127).osc (3, WhiteNoise, 0, 40).lp (45, 20).lfo (2, 60, RandomStep, 50, Dst::F1Cutoff)
           .amp (10, 110, 0, 110));
    // Two free Triangle LFOs at 20 and 33 move Osc1Freq and F1Cutoff at different rates.
    VOICE (SoundFX, "Space Wobble",
           .osc (1, Saw, 0, 100).osc (2, Sine, 7, 60).lfo (2, 20, Triangle, 70, Dst::Osc1Freq)
           .lfo (3, 33, Triangle, 60, Dst::F1Cutoff).lp (80, 80).amp (10, 0, 127, 50)
           .delay (1, 0, 50, 70, 80, 30).delaySync (1, DTime::dQuarterDot));

    // Arpeggiator: held chords play as patterns at the tempo.
    VOICE (Arpeggiator, "Arp Up Pluck",
           .osc (1, Saw, 0, 110).lp (75, 35).fenv (60, 0, 25, 0, 20).amp (0, 40, 0, 25).arp (ArpUp, 2, Div::Sixteenth));
    // arp's first three arguments are the mode, a count (1 to 3 in this block) and a Div. Arp
    // Repeat Pulse adds a fourth argument of 2, and Arp Latch Pad adds a fifth, true.
    VOICE (Arpeggiator, "Arp Down Saw",
           .osc (1, Saw, 0, 110, -5).osc (2, Saw, 0, 100, 5).lp (100, 20).fenv (35, 0, 30, 30, 15).amp (0, 30, 60, 15)
           .arp (ArpDown, 1, Div::Sixteenth));
    VOICE (Arpeggiator, "Arp UpDown Bells",
           .osc (1, Sine, 12, 110).osc (2, Tines, 24, 50).lp (140, 0).amp (0, 55, 0, 50)
           .arp (ArpUpDown, 2, Div::Eighth).delay (1, 0, 30, 45, 100).delaySync (1, DTime::dQuarterDot));
    VOICE (Arpeggiator, "Arp Random Blips",
           .osc (1, Pulse, 12, 100).shapeMod (1, -40).lp (150, 0).amp (0, 15, 0, 10).arp (ArpRandom, 3, Div::Sixteenth));
    VOICE (Arpeggiator, "Arp Octave Bass",
           .osc (1, Saw, -12, 110).osc (2, Pulse, -12, 80).lp (60, 50).fenv (45, 0, 25, 10, 12).amp (0, 30, 50, 12)
           .arp (ArpUp, 2, Div::Eighth));
    // delay is called with only four arguments here, and lfo-free motion comes from the ArpUpDown
    // count of 3 on sixteenths.
    VOICE (Arpeggiator, "Arp Trance Saw",
           .osc (1, SuperSaw, 0, 110).shapeMod (1, 40).lp (110, 20).fenv (30, 0, 25, 20, 15).amp (0, 30, 40, 15)
           .arp (ArpUpDown, 3, Div::Sixteenth).delay (1, 0, 40, 45).delaySync (1, DTime::d8thDot));
    VOICE (Arpeggiator, "Arp Triplet Keys",
           .osc (1, Tines, 0, 110).osc (2, Sine, 12, 40).lp (115, 5).amp (0, 50, 0, 35)
           .arp (ArpUp, 2, Div::EighthTriplet));
    // The fourth arp argument, 0, has to be written out so that true can be given as the fifth,
    // since C++ arguments are positional.
    VOICE (Arpeggiator, "Arp Latch Pad",
           .osc (1, Saw, 0, 100, -7).osc (2, Saw, 0, 100, 7).lp (80, 10).amp (30, 60, 127, 60)
           .arp (ArpUp, 1, Div::Quarter, 0, true));
    VOICE (Arpeggiator, "Arp Sync Lead",
           .osc (1, Saw, 0, 60).osc (2, Saw, 12, 110).sync (2).env4 (Dst::Osc2Freq, 40, 0, 20, 0, 10)
           .lp (125, 15).amp (0, 30, 40, 15).arp (ArpUp, 2, Div::Sixteenth));
    VOICE (Arpeggiator, "Arp 3 Octaves",
           .osc (1, Sine, 0, 115).osc (2, Tri, 12, 40).lp (164, 0, 0).amp (0, 35, 30, 15).arp (ArpUp, 3, Div::Sixteenth));
    // The only use of Div::SixteenthHalfSwing.
    VOICE (Arpeggiator, "Arp Swing 16ths",
           .osc (1, Pulse, 0, 110).lp (95, 30).fenv (35, 0, 25, 10, 12).amp (0, 30, 30, 12)
           .arp (ArpUp, 1, Div::SixteenthHalfSwing));
    VOICE (Arpeggiator, "Arp Repeat Pulse",
           .osc (1, Pulse, 0, 110).shapeMod (1, 25).lp (105, 25).fenv (30, 0, 20, 10, 10).amp (0, 25, 20, 10)
           .arp (ArpUp, 1, Div::Sixteenth, 2));
    VOICE (Arpeggiator, "Arp Half Notes",
           .osc (1, Saw, 0, 100).osc (2, Tri, 12, 70, 5).lp (85, 10).amp (40, 60, 127, 70)
           .arp (ArpUpDown, 1, Div::Half));
    VOICE (Arpeggiator, "Arp Fast 32nds",
           .osc (1, Saw, 12, 100).lp (120, 20).amp (0, 15, 10, 8).arp (ArpUp, 2, Div::ThirtySecond));
    VOICE (Arpeggiator, "Arp Res Pluck",
           .osc (1, Saw, 0, 110).lp (55, 110).fenv (65, 0, 22, 0, 15).amp (0, 35, 0, 20).arp (ArpDown, 2, Div::Sixteenth));
    // The only use of ArpAssign.
    VOICE (Arpeggiator, "Arp Assign Keys",
           .osc (1, Tines, 0, 110).osc (2, Saw, 0, 40, 6).lp (100, 10).fenv (25, 0, 40, 10, 30).amp (0, 55, 10, 30)
           .arp (ArpAssign, 1, Div::Eighth));

    // Templates: plain starting points without a category.
    VOICE (NotAssigned, "Basic Saw", .osc (1, Saw, 0, 110).lp (164, 0, 0).amp (0, 0, 127, 20));
    // Basic Saw, Pulse, Sine and Noise differ only in wave and slot, with noise on osc 4. Each
    // keeps lp (164, 0, 0) and amp (0, 0, 127, 20).
    VOICE (NotAssigned, "Basic Pulse", .osc (1, Pulse, 0, 110).lp (164, 0, 0).amp (0, 0, 127, 20));
    VOICE (NotAssigned, "Basic Sine", .osc (1, Sine, 0, 110).lp (164, 0, 0).amp (0, 0, 127, 20));
    // The only template with fenv and a nonzero lp second argument (70).
    VOICE (NotAssigned, "Basic Two Saws",
           .osc (1, Saw, 0, 100, -4).osc (2, Saw, 0, 75, 4).lp (91, 70).fenv (66, 1, 33, 14, 11).amp (0, 0, 127, 40));
    // Sets all four oscillators, each with a different wave at level 90 and offset 0.
    VOICE (NotAssigned, "Basic Four Oscs",
           .osc (1, Saw, 0, 90).osc (2, Pulse, 0, 90).osc (3, Tri, 0, 90).osc (4, Sine, 0, 90).lp (164, 0, 0)
           .amp (0, 0, 127, 20));
    // Four identical saws with no fifth arguments, unlike Para Chord Pad, which spreads them by
    // -5, 5, -2 and 2.
    VOICE (NotAssigned, "Basic Paraphonic",
           .keyMode (Paraphonic).osc (1, Saw, 0, 95).osc (2, Saw, 0, 95).osc (3, Saw, 0, 95).osc (4, Saw, 0, 95)
           .lp (120, 0).amp (0, 0, 127, 20));
    VOICE (NotAssigned, "Basic Noise", .osc (4, WhiteNoise, 0, 110).lp (164, 0, 0).amp (0, 0, 127, 20));
}
