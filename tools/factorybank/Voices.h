#pragma once

#include "Patch.h"

#include <functional>
#include <string>
#include <vector>

// The 26 program categories, in the order of the synth's category list.
namespace Cat
{
    enum
    {
        NotAssigned, Keys, Organs, Strings, SoftLead, BrightLead, ResLead, SyncLead, SoftBass,
        BrightBass, ResBass, SubBass, Brass, Instruments, Evolution, Motion, Synth, Vox, Bells,
        Harmonics, Sequence, Percussion, Noise, SoundFX, Pads, Arpeggiator, count
    };
}

struct Voice
{
    int category;
    std::string name;
    Program bytes;
};

class VoiceList
{
public:
    void add (int category, const char* name, const std::function<void (Patch&)>& design);
    std::vector<Voice> voices;
};

// One designer per group of categories.
void addKeysOrgansStrings (VoiceList&);
void addLeads (VoiceList&);
void addBasses (VoiceList&);
void addBrassInstrumentsSynths (VoiceList&);
void addTexturesAndTones (VoiceList&);
void addRhythmAndEffects (VoiceList&);

// Writes one program: `p` is the patch under construction.
#define VOICE(category, name, ...) list.add (Cat::category, name, [] (Patch& p) { p __VA_ARGS__; })
