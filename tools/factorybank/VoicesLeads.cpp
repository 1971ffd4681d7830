// Soft, bright, resonant and sync leads: single-note voices with glide and vibrato.
#include "Voices.h"

// Four lead groups are built from VOICE calls like the other voice files. Every lfo call here uses
// slot 2, and lfoSync appears only in Bubbly Res Lead and LFO Sync Sweep.
void addLeads (VoiceList& list)
{
    // The call lp (164, 0, 0) also appears in Glide Sine Lead, Vibrato Sine, Chip Lead and FM
    // Bright Lead. 164 is the largest first lp value in these files.
    VOICE (SoftLead, "Sine Whistle",
           .osc (1, Sine, 12, 115).lp (164, 0, 0).amp (5, 0, 127, 25).glide (25));
    // This is the only noise oscillator with a nonzero third value, 12. lfo slot 2 with 0 in the
    // fourth position plus env4 on Dst::Lfo2Amount repeats the Flute and Trumpet Lead pairing.
    VOICE (SoftLead, "Flute Lead",
           .osc (1, Tri, 12, 110).osc (4, WhiteNoise, 12, 20).lp (110, 5).fenv (15, 10, 50, 60, 25)
           .amp (12, 30, 110, 25).lfo (2, 105, Triangle, 0, Dst::OscAllFreq)
           .env4 (Dst::Lfo2Amount, 20, 70, 0, 127, 30));
    VOICE (SoftLead, "Soft Triangle",
           .osc (1, Tri, 0, 110).osc (2, Tri, 12, 50, 5).lp (100, 10).amp (5, 0, 127, 30).glide (15));
    VOICE (SoftLead, "Mellow Ohh Lead",
           .osc (1, Ohhhh, 0, 110).lp (110, 10).amp (10, 0, 127, 35).lfo (2, 100, Triangle, 10, Dst::OscAllFreq));
    // glide (55, 2) is placed before amp, and its two-argument form matches Trombone Glide.
    VOICE (SoftLead, "Glide Sine Lead",
           .osc (1, Sine, 0, 110).osc (2, Sine, 12, 40, 4).lp (164, 0, 0).glide (55, 2).amp (3, 0, 127, 30));
    VOICE (SoftLead, "Ocarina",
           .osc (1, Sine, 12, 110).osc (2, Tri, 12, 30).lp (120, 0).amp (15, 20, 110, 20)
           .lfo (2, 100, Triangle, 8, Dst::OscAllFreq));
    VOICE (SoftLead, "Warm Square Lead",
           .osc (1, Pulse, 0, 110).lp (80, 15).fenv (20, 5, 60, 60, 30).amp (3, 0, 127, 30).glide (20));
    // RedNoise appears only in this voice, and like every noise source it sits in slot 4.
    VOICE (SoftLead, "Breathy Lead",
           .osc (1, Sine, 0, 100).osc (4, RedNoise, 0, 40).lp (95, 10).amp (20, 30, 110, 35));
    VOICE (SoftLead, "Soft Saw Lead",
           .osc (1, Saw, 0, 110).lp (70, 10).fenv (25, 10, 60, 50, 35).amp (5, 0, 127, 35).glide (18));
    VOICE (SoftLead, "Recorder",
           .osc (1, Pulse, 12, 100).shapeMod (1, -50).osc (2, Tri, 12, 60).lp (95, 5).amp (8, 10, 115, 18));
    // Both delays are synced, slot 1 to DTime::dQuarterDot and slot 2 to DTime::dHalf, so both
    // second values are 0. The sixth values are -35 and 35.
    VOICE (SoftLead, "Dream Delay Lead",
           .osc (1, Tri, 0, 110).osc (2, Sine, 19, 30).lp (105, 10).amp (15, 0, 127, 45)
           .delay (1, 0, 55, 60, 80, -35).delaySync (1, DTime::dQuarterDot)
           .delay (2, 0, 45, 50, 80, 35).delaySync (2, DTime::dHalf));
    // lfo slot 2 holds a fixed fourth value of 18, with no env4 on Dst::Lfo2Amount.
    VOICE (SoftLead, "Vibrato Sine",
           .osc (1, Sine, 0, 115).lp (164, 0, 0).amp (5, 0, 127, 30).lfo (2, 108, Triangle, 18, Dst::OscAllFreq));
    // glide (70) is the largest glide value in these files.
    VOICE (SoftLead, "Portamento Lead",
           .osc (1, Tri, 0, 110).osc (2, Saw, 0, 40, 7).glide (70).lp (95, 15).amp (3, 0, 127, 30));
    VOICE (SoftLead, "Hollow Pulse",
           .osc (1, Pulse, 0, 110).osc (2, Pulse, 12, 40).shapeMod (2, 30).lp (90, 25).amp (5, 0, 127, 30));
    VOICE (SoftLead, "Night Flute",
           .osc (1, Sine, 0, 110).osc (2, Tri, 12, 30).osc (4, WhiteNoise, 0, 12).lp (85, 20)
           .amp (25, 40, 100, 50).delay (1, 0, 40, 55, 70).delaySync (1, DTime::dHalf));
    VOICE (SoftLead, "Soft Wave Lead",
           .osc (1, Mellow, 0, 110).osc (2, Sine, -12, 40).lp (100, 10).amp (8, 0, 127, 30));

    // Only Bright Saw Lead, Twin Saw Lead and Fifth Lead add fenv in the BrightLead group.
    VOICE (BrightLead, "Bright Saw Lead",
           .osc (1, Saw, 0, 110, -4).osc (2, Saw, 0, 100, 4).lp (130, 20).fenv (20, 0, 50, 90, 25)
           .amp (0, 0, 127, 25).glide (10));
    VOICE (BrightLead, "Super Saw Lead",
           .osc (1, SuperSaw, 0, 115).shapeMod (1, 35).lp (140, 10).amp (0, 0, 127, 30)
           .delay (1, 0, 30, 35).delaySync (1, DTime::d8th));
    VOICE (BrightLead, "Twin Saw Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, 12, 90, 6).lp (125, 25).fenv (25, 0, 45, 80, 25)
           .amp (0, 0, 127, 25));
    VOICE (BrightLead, "Square Lead",
           .osc (1, Pulse, 0, 110).osc (2, Pulse, -12, 60).shapeMod (2, 20).lp (125, 15).amp (0, 0, 127, 25));
    VOICE (BrightLead, "Screaming Lead",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 100, 7).lp (115, 60).character (0, 40, 30, 0, 90)
           .distortion (70).glide (12).amp (0, 0, 127, 25));
    VOICE (BrightLead, "Octave Saw Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, -12, 90).lp (128, 20).amp (0, 0, 127, 25));
    VOICE (BrightLead, "Fifth Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, 7, 90).lp (120, 20).fenv (30, 0, 40, 70, 25).amp (0, 0, 127, 25));
    // shapeMod (1, 50) is the largest shapeMod given to a SuperSaw oscillator here.
    VOICE (BrightLead, "Trance Lead",
           .osc (1, SuperSaw, 0, 115).shapeMod (1, 50).osc (2, Saw, 12, 60).lp (135, 15).amp (0, 0, 127, 35)
           .delay (1, 0, 45, 45).delaySync (1, DTime::d8thDot));
    VOICE (BrightLead, "Hard Pulse Lead",
           .osc (1, Pulse, 0, 115).shapeMod (1, -45).lp (130, 20).character (0, 0, 40, 0, 40).amp (0, 0, 127, 20));
    VOICE (BrightLead, "Shrill Lead",
           .osc (1, Shrill, 0, 110).lp (140, 10).amp (0, 0, 127, 25).lfo (2, 110, Triangle, 10, Dst::OscAllFreq));
    VOICE (BrightLead, "Buzz Lead",
           .osc (1, Buzzzz, 0, 110).osc (2, Saw, 12, 50).lp (130, 20).character (0, 0, 20, 0, 50).amp (0, 0, 127, 25));
    VOICE (BrightLead, "Glide Saw Lead",
           .osc (1, Saw, 0, 110, -5).osc (2, Saw, 0, 110, 5).glide (45, 1).lp (125, 20).amp (0, 0, 127, 25));
    // Chip Lead shares lp (164, 0, 0) with Sine Whistle. Its character call puts 70 in the fourth
    // position and 0 in the rest.
    VOICE (BrightLead, "Chip Lead",
           .osc (1, Pulse, 12, 110).shapeMod (1, -55).lp (164, 0, 0).amp (0, 0, 127, 10)
           .character (0, 0, 0, 70, 0).lfo (2, 140, Triangle, 10, Dst::OscAllFreq));
    // distortion (100) is the largest distortion value in these files.
    VOICE (BrightLead, "Distorted Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, 0, 110, 10).lp (105, 40).distortion (100)
           .character (0, 60, 0, 0, 70).amp (0, 0, 127, 25));
    VOICE (BrightLead, "Edge Lead",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 12, 80).shapeMod (2, -40).character (0, 0, 80, 0, 30)
           .lp (130, 30).amp (0, 0, 127, 25));
    // fm (1, 110) is higher than the 70 in FM Digital EP. env4 here puts 60 in its fourth
    // position, where FM Digital EP has 0.
    VOICE (BrightLead, "FM Bright Lead",
           .osc (1, Sine, 0, 110).modulator (1, Sine, 12).fm (1, 110).lp (164, 0, 0).amp (0, 0, 127, 25)
           .env4 (Dst::Osc1FM, 30, 0, 60, 60, 30));

    VOICE (ResLead, "Res Saw Lead",
           .osc (1, Saw, 0, 110).lp (85, 100).fenv (45, 0, 50, 40, 30).amp (0, 0, 127, 25));
    // glide (25, 1) uses the two-argument form, and envVelocity on Flt1 is 70.
    VOICE (ResLead, "Acid Lead",
           .osc (1, Saw, 0, 110).lp (60, 115).fenv (70, 0, 35, 0, 20).envVelocity (Flt1, 70)
           .glide (25, 1).amp (0, 0, 127, 20));
    // This is the only lp call with nonzero third and fourth values, 127 and 127. Oscillator 1
    // gets a fourth value of 30, against 110 to 115 in most leads.
    VOICE (ResLead, "Self-Osc Whistle",
           .osc (1, Pulse, 0, 30).lp (90, 127, 127).amp (5, 0, 127, 30));
    // lfo slot 2 is aimed at Dst::F1Cutoff with a fourth value of 55 and has no sync.
    VOICE (ResLead, "Wah Res Lead",
           .osc (1, Saw, 0, 110).lp (70, 105).lfo (2, 70, Triangle, 55, Dst::F1Cutoff).amp (0, 0, 127, 25));
    VOICE (ResLead, "Squelch Lead",
           .osc (1, Pulse, 0, 110).shapeMod (1, -20).lp (55, 118).fenv (80, 0, 28, 10, 15).amp (0, 0, 127, 20));
    // As in Swelling Strings, fenv is left out, and env4 is aimed at Dst::F1Cutoff over an lp
    // first value of 50.
    VOICE (ResLead, "Res Sweep Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, 0, 90, 8).lp (50, 100).env4 (Dst::F1Cutoff, 70, 80, 0, 127, 50)
           .amp (0, 0, 127, 30));
    // Vocal Res Lead and Talking Res Lead are the only voices aimed at Dst::F2Cutoff, and both
    // call svf.
    VOICE (ResLead, "Vocal Res Lead",
           .osc (1, Saw, 0, 110).route (2, 0).svf (85, 100, 0, 127).lp (120, 30)
           .lfo (2, 45, Triangle, 35, Dst::F2Cutoff).amp (0, 0, 127, 25));
    VOICE (ResLead, "Notch Res Lead",
           .osc (1, Saw, 0, 110).osc (2, Pulse, 0, 70).route (2, 0).svf (90, 80, 64, 0).lp (125, 60)
           .amp (0, 0, 127, 25));
    VOICE (ResLead, "Res Pulse Lead",
           .osc (1, Pulse, 0, 110).shapeMod (1, -35).lp (78, 100).fenv (40, 5, 45, 50, 30)
           .lfo (2, 40, Triangle, 30, Dst::Osc1Shape).amp (0, 0, 127, 25));
    // lfo slot 2 uses RandomStep, its only use in these files. Its second value is 0 because
    // lfoSync (2, LTime::sixteenth) follows.
    VOICE (ResLead, "Bubbly Res Lead",
           .osc (1, Saw, 0, 110).lp (75, 110).lfo (2, 0, RandomStep, 40, Dst::F1Cutoff)
           .lfoSync (2, LTime::sixteenth).amp (0, 0, 127, 25));
    VOICE (ResLead, "Howling Res Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, 12, 60).lp (95, 122).fenv (30, 30, 60, 50, 40)
           .character (0, 0, 0, 0, 50).amp (5, 0, 127, 35));
    VOICE (ResLead, "Res Fifths Lead",
           .osc (1, Saw, 0, 110).osc (2, Saw, 7, 90).lp (72, 108).fenv (55, 0, 40, 30, 25).amp (0, 0, 127, 25));
    // env5 and mod slot 5 (Src::ModWheel) both act on Dst::F2Cutoff. mod slot 1 sends
    // Src::Aftertouch to Dst::Lfo1Amount, the same call Wheel Sync Lead makes.
    VOICE (ResLead, "Talking Res Lead",
           .osc (1, Saw, 0, 110).route (2, 0).svf (70, 110, 0, 127).env5 (Dst::F2Cutoff, 60, 10, 40, 20, 30)
           .lp (110, 40).mod (5, Src::ModWheel, 70, Dst::F2Cutoff).mod (1, Src::Aftertouch, 50, Dst::Lfo1Amount)
           .amp (0, 0, 127, 25));
    VOICE (ResLead, "Singing Res Lead",
           .osc (1, Tri, 0, 110).osc (2, Saw, 12, 40).lp (100, 115).glide (30)
           .lfo (2, 105, Triangle, 12, Dst::OscAllFreq).amp (5, 0, 127, 30));
    VOICE (ResLead, "Peak Res Lead",
           .osc (1, SuperSaw, 0, 110).shapeMod (1, 20).lp (88, 112).fenv (35, 0, 55, 60, 30).amp (0, 0, 127, 25));

    // Sync leads: oscillator 2 hard-synced to oscillator 1, its pitch swept.
    VOICE (SyncLead, "Hard Sync Lead",
           .osc (1, Saw, 0, 40).osc (2, Saw, 12, 110).sync (2).env4 (Dst::Osc2Freq, 40, 0, 55, 20, 30)
           .lp (130, 10).amp (0, 0, 127, 25));
    // Every SyncLead voice calls sync (2) after oscillator 2 and gives oscillator 1 a lower fourth
    // value than oscillator 2, as with 50 and 110 here. Each one also aims env4, lfo slot 2 or a
    // mod slot at Dst::Osc2Freq.
    VOICE (SyncLead, "Sync Sweep",
           .osc (1, Saw, 0, 50).osc (2, Saw, 5, 110).sync (2).env4 (Dst::Osc2Freq, 70, 10, 90, 0, 60)
           .lp (120, 20).amp (0, 0, 127, 35));
    // Sync Brass and Sync Bass add fenv; most sync leads do not.
    VOICE (SyncLead, "Sync Brass",
           .osc (1, Saw, 0, 80).osc (2, Saw, 7, 100).sync (2).env4 (Dst::Osc2Freq, 35, 15, 45, 30, 30)
           .lp (90, 10).fenv (45, 15, 50, 60, 35).amp (10, 40, 110, 35));
    VOICE (SyncLead, "Sync Bass",
           .osc (1, Saw, -12, 80).osc (2, Saw, -5, 100).sync (2).env4 (Dst::Osc2Freq, 50, 0, 35, 0, 20)
           .lp (80, 30).fenv (40, 0, 35, 10, 20).amp (0, 50, 80, 15));
    // Here lfo slot 2, not env4, is aimed at Dst::Osc2Freq, and distortion (60) is paired with
    // character.
    VOICE (SyncLead, "Screaming Sync",
           .osc (1, Saw, 0, 60).osc (2, Saw, 19, 110).sync (2).lfo (2, 30, Triangle, 40, Dst::Osc2Freq)
           .lp (135, 20).distortion (60).character (0, 0, 0, 0, 70).amp (0, 0, 127, 25));
    // Dst::Osc2Freq is reached only through mod slot 5 from Src::ModWheel, with 90. There is no
    // env4 or lfo call.
    VOICE (SyncLead, "Wheel Sync Lead",
           .osc (1, Saw, 0, 60).osc (2, Saw, 3, 110).sync (2).mod (1, Src::Aftertouch, 40, Dst::Lfo1Amount)
           .mod (5, Src::ModWheel, 90, Dst::Osc2Freq).lp (125, 15).amp (0, 0, 127, 25));
    VOICE (SyncLead, "Sync Pulse Lead",
           .osc (1, Pulse, 0, 50).osc (2, Pulse, 12, 110).shapeMod (2, -30).sync (2)
           .env4 (Dst::Osc2Freq, 30, 0, 45, 30, 30).lp (125, 25).amp (0, 0, 127, 25));
    // lfo slot 2 has 0 as its second value because lfoSync (2, LTime::q4) follows.
    VOICE (SyncLead, "LFO Sync Sweep",
           .osc (1, Saw, 0, 50).osc (2, Saw, 7, 110).sync (2).lfo (2, 0, Triangle, 60, Dst::Osc2Freq)
           .lfoSync (2, LTime::q4).lp (125, 15).amp (0, 0, 127, 30));
    VOICE (SyncLead, "Sync Keys",
           .osc (1, Saw, 0, 60).osc (2, Saw, 12, 100).sync (2).env4 (Dst::Osc2Freq, 45, 0, 40, 0, 30)
           .lp (110, 10).fenv (30, 0, 50, 10, 40).amp (0, 65, 0, 45));
    VOICE (SyncLead, "Soft Sync Pad",
           .osc (1, Tri, 0, 60).osc (2, Tri, 12, 100).sync (2).lfo (2, 25, Triangle, 25, Dst::Osc2Freq)
           .lp (95, 10).amp (45, 60, 127, 65));
    // mod slot 5 uses Src::Velocity instead of Src::ModWheel to act on Dst::Osc2Freq.
    VOICE (SyncLead, "Velocity Sync",
           .osc (1, Saw, 0, 60).osc (2, Saw, 5, 110).sync (2).mod (5, Src::Velocity, 80, Dst::Osc2Freq)
           .lp (125, 15).amp (0, 0, 127, 25));
    // sync names slot 2 only. Oscillator 3 is added after it with the same third value of 7 and a
    // lower fourth value of 50.
    VOICE (SyncLead, "Sync Fifths",
           .osc (1, Saw, 0, 70).osc (2, Saw, 7, 110).sync (2).osc (3, Saw, 7, 50)
           .env4 (Dst::Osc2Freq, 50, 0, 50, 30, 30).lp (120, 15).amp (0, 0, 127, 25));
    VOICE (SyncLead, "Dirty Sync Lead",
           .osc (1, Pulse, 0, 60).osc (2, Saw, 10, 110).sync (2).env4 (Dst::Osc2Freq, 45, 0, 60, 20, 30)
           .character (0, 50, 40, 20, 60).distortion (50).lp (120, 20).amp (0, 0, 127, 25));
    // amp comes before lp here, and amp's third value of 0 sets this voice apart from the other
    // sync leads.
    VOICE (SyncLead, "Sync Stab",
           .osc (1, Saw, 0, 70).osc (2, Saw, 12, 110).sync (2).env4 (Dst::Osc2Freq, 60, 0, 25, 0, 15)
           .amp (0, 35, 0, 20).lp (130, 15));
    // glide (40) sits between sync (2) and env4, and takes the one-argument form.
    VOICE (SyncLead, "Sync Glide Lead",
           .osc (1, Saw, 0, 60).osc (2, Saw, 9, 110).sync (2).glide (40).env4 (Dst::Osc2Freq, 25, 0, 50, 40, 30)
           .lp (125, 15).amp (0, 0, 127, 25));
}
