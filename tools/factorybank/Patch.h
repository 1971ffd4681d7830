#pragma once

#include "InitProgram.h"
#include "ProgramRows.h"

#include <initializer_list>
#include <string>

// Oscillator shapes.
enum Shape
{
    Off, Saw, SuperSaw, Pulse, Tri, Sine, Tines, Mellow, Church, Muted, Nasal, Boing, Gothic,
    Ahhh, Shrill, Ohhhh, Buzzzz, Meh, SuperTines, SuperMellow, SuperChurch, SuperMuted, SuperNasal,
    SuperBoing, SuperGothic, SuperAhhh, SuperShrill, SuperOhhh, SuperBuzzz, SuperMeh,
    RedNoise, WhiteNoise, VioletNoise
};

// Waves for the left and right ends of a wave oscillator's shape sweep.
enum Wave { wTines, wMellow, wChurch, wMuted, wNasal, wBoing, wGothic, wAhhh, wShrill, wOhhhh, wBuzzzz, wMeh };

enum LfoShape { Triangle, RevSaw, SawUp, Square, Pulse1, Pulse2, Pulse3, RandomStep };

// Modulation sources.
namespace Src
{
    enum
    {
        Off, Osc1, Osc2, Osc3, Osc4, Lfo1, Lfo2, Lfo3, Lfo4, Flt1Env, Flt2Env, VcaEnv, Env4, Env5,
        PitchBend, ModWheel, Slider1, Slider2, Slider1Press, Slider2Press, Aftertouch, Breath, Foot,
        Expression, Velocity, NoteNumber, Random, DC, AudioOut, ExtAudioIn, EnvFollower, PeakHold,
        Cv1, Cv2, Cv3, Cv4, SeqTrack1
    };
}

// Modulation destinations (modulation slots and LFOs reach 0..98, envelopes 4 and 5
// and the sequencer tracks 0..142).
namespace Dst
{
    enum
    {
        Off, Osc1Freq, Osc2Freq, Osc3Freq, Osc4Freq, OscAllFreq, Osc1Level, Osc2Level, Osc3Level,
        Osc4Level, Osc1Shape, Osc2Shape, Osc3Shape, Osc4Shape, OscAllShape, SubLevel, Osc1FM, Osc2FM,
        Osc3FM, Osc4FM, OscAllFM, Osc1AM, Osc2AM, Osc3AM, Osc4AM, OscAllAM, Osc1Slop, Osc2Slop,
        Osc3Slop, Osc4Slop, OscAllSlop, Air, Girth, Hack, Decimate, Drive, F1Cutoff, F1Res, F2Cutoff,
        F2Res, F2LpNotchHp, F2NormBp, FilterMix, SerialParallel, Vca, Pan, Distortion, FeedbackAmount,
        FeedbackTune, Delay1Amount, Delay2Amount, Delay3Amount, Delay4Amount, Delay1Time, Delay2Time,
        Delay3Time, Delay4Time, DelayAllTime, Delay1Feedback, Delay2Feedback, Delay3Feedback,
        Delay4Feedback, Delay1Pan, Delay2Pan, Delay3Pan, Delay4Pan, Lfo1Freq, Lfo2Freq, Lfo3Freq,
        Lfo4Freq, Lfo1Amount, Lfo2Amount, Lfo3Amount, Lfo4Amount, F1EnvAmount, F2EnvAmount,
        AmpEnvAmount, Env4Amount, Env5Amount, F1Attack, F2Attack, AmpAttack, Env4Attack, Env5Attack,
        AllAttack, F1Decay, F2Decay, AmpDecay, Env4Decay, Env5Decay, AllDecay, F1Release, F2Release,
        AmpRelease, Env4Release, Env5Release, AllRelease, Mod1Amount
    };
}

// Envelopes in program order.
enum Env { Flt1, Flt2, Vca, Env4, Env5 };

// Key modes.
enum KeyMode { LowNote, HighNote, LastNote, Paraphonic };

// Arpeggiator modes.
enum ArpMode { ArpUp, ArpDown, ArpUpDown, ArpAssign, ArpRandom };

// Clock divisions of the arpeggiator and sequencer.
namespace Div { enum { Half, Quarter, Eighth, EighthHalfSwing, EighthFullSwing, EighthTriplet,
                       Sixteenth, SixteenthHalfSwing, SixteenthFullSwing, SixteenthTriplet, ThirtySecond }; }

// Delay time divisions.
namespace DTime { enum { d64th, d32nd, d32ndDot, d16th, d16thDot, d8th, d8thDot, dQuarter, dQuarterDot, dHalf, dHalfDot, dWhole }; }

// LFO sync divisions.
namespace LTime { enum { q32, q16, q8, q6, q4, q3, half, quarterDot, quarter, quarterTrip, eighth, eighthTrip,
                         sixteenth, sixteenthTrip, thirtySecond, thirtySecondTrip }; }

// One program under construction, built from the initial program with the voice
// cleared: every oscillator off, no filter envelope amount, bend range 2, last-note
// priority, a plain modulation set (wheel to vibrato, slider 1 to air, slider 2 to
// hack, aftertouch to cutoff), everything else as in the initial program. Every
// setter checks its row's range.
class Patch
{
public:
    Patch();

    Patch& set (int row, int value);
    int get (int row) const   { return bytes[static_cast<size_t> (row)]; }

    // Oscillator i (1..4): shape, pitch in semitones from the base note, level, fine
    // tune in cents (-50..50).
    Patch& osc (int i, int shape, int semitones = 0, int level = 110, int cents = 0);
    Patch& shapeMod (int i, int amount);                 // -64..63
    Patch& waves (int i, int left, int right);
    Patch& fm (int i, int amount);                       // 0..255
    Patch& am (int i, int amount);                       // 0..255
    // FM and AM take their signal from a neighbouring oscillator. This puts a silent
    // copy (level 0) of the wanted modulator into each neighbour of oscillator i that is
    // still off (i - 1 and i + 1, counting round from 4 to 1), so the modulation sounds
    // the same whichever neighbour feeds it; a neighbour that already sounds is kept.
    Patch& modulator (int i, int shape, int semitones, int cents = 0);
    Patch& sub (int level);
    Patch& slop (int amount);                            // all four oscillators
    Patch& sync (int i);
    Patch& glide (int time, int mode = 0);               // all four oscillators
    Patch& bend (int semitones);
    Patch& character (int air, int girth, int hack, int decimate, int drive);

    // Filter 1 (low pass) and filter 2 (state variable).
    Patch& lp (int cutoff, int resonance, int keyTrack = 64);
    Patch& svf (int cutoff, int resonance, int lpNotchHp, int normalBp, int keyTrack = 64);
    Patch& route (int route, int serialParallel);

    // Envelopes: times and levels 0..127, amounts -127..127.
    Patch& env (int e, int attack, int decay, int sustain, int release);
    Patch& amp (int attack, int decay, int sustain, int release)  { return env (Vca, attack, decay, sustain, release); }
    Patch& fenv (int amount, int attack, int decay, int sustain, int release);
    Patch& env4 (int dest, int amount, int attack, int decay, int sustain, int release);
    Patch& env5 (int dest, int amount, int attack, int decay, int sustain, int release);
    Patch& envVelocity (int e, int amount);
    Patch& envRepeat (int e);

    // LFO i (1..4): free rate 0..255, shape, amount, destination.
    Patch& lfo (int i, int rate, int shape, int amount, int dest);
    Patch& lfoSync (int i, int division);
    Patch& lfoRestart (int i);

    // Modulation slot (1..16): source, amount -127..127, destination.
    Patch& mod (int slot, int source, int amount, int dest);

    // Delay i (1..4): free time 0..255, amount, feedback, low-pass, pan -64..63.
    Patch& delay (int i, int time, int amount, int feedback, int lowPass = 110, int pan = 0);
    Patch& delaySync (int i, int division);

    Patch& distortion (int amount);
    Patch& keyMode (int mode);

    Patch& arp (int mode, int octaves, int division, int repeats = 0, bool autoLatch = false);

    // Sequencer track (1..16) to a destination with 1 to 16 step values; fewer than 16
    // repeat until all 16 steps are set.
    Patch& seqTrack (int track, int dest, std::initializer_list<int> steps);
    Patch& seq (int division, int direction = 0, int playMode = 0);

    Program bytes;
    std::string name;
};
