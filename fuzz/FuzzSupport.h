#pragma once

// The fuzz targets share one program, vantor_fuzz, and its set-up (JUCE, a private
// HOME, a virtual MIDI backend); each target is one source file that registers its
// input handler and its seed writer under a name:
//
//     vantor_fuzz --target=NAME [libFuzzer options] [CORPUS...]
//     vantor_fuzz --write-seeds=DIR      (every target's seeds, into DIR/NAME/)
//
// The seeds are valid inputs, made by the plug-in's own writers; the build writes them
// once after linking. libFuzzer ignores arguments that start with "--".

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantorfuzz
{
    using Bytes = std::vector<std::uint8_t>;

    // Collects seed inputs into numbered files of a folder.
    class SeedWriter
    {
    public:
        explicit SeedWriter (const juce::File& folder);
        void add (const void* data, std::size_t size);
        void add (const Bytes& bytes)                 { add (bytes.data(), bytes.size()); }
        void add (const juce::MemoryBlock& block)     { add (block.getData(), block.getSize()); }
        int count() const noexcept                    { return written; }

    private:
        juce::File folder;
        int written = 0;
    };

    // A target: what it does with one input, and how it writes its seed corpus.
    struct Registration
    {
        using Run = int (*) (const std::uint8_t* data, std::size_t size);
        using Seeds = void (*) (SeedWriter&);

        // At static initialisation, once per target.
        Registration (const char* name, Run run, Seeds seeds);
    };

    // The settings folder, inside the private HOME of this process (removed at exit).
    juce::File settingsFolder();
    // Empties the settings folder, so the next model starts from no files.
    void clearSettingsFolder();
    // Empties the settings folder and writes the input as the one file it holds.
    void settingsFolderHoldingOnly (const juce::File& file, const std::uint8_t* data, std::size_t size);

    // The name of the virtual synth ports. The process runs on a virtual backend: an
    // input and an output named "Pro 2" and a few other devices, none of them connected
    // to anything. Outputs swallow what they are sent.
    juce::String synthPortName();

    // Delivers what waits for the message thread (async updates, change messages).
    void pumpMessages();

    // A plug-in prepared for audio, and a host's audio block to run through it.
    template <typename Processor>
    struct AudioRig
    {
        AudioRig (double sampleRate, int blockSize) : audio (2, blockSize)
        {
            processor.prepareToPlay (sampleRate, blockSize);
        }

        // One block of silence with no host MIDI, as the host's audio thread runs it.
        void runBlock()
        {
            audio.clear();
            hostMidi.clear();
            processor.processBlock (audio, hostMidi);
        }

        Processor processor;
        juce::AudioBuffer<float> audio;
        juce::MidiBuffer hostMidi;
    };

    // A finding the sanitizers cannot see (state lost or changed): reported, then the
    // process aborts, which libFuzzer records as a crash.
    [[noreturn]] void fail (const char* what);
    inline void check (bool condition, const char* what)   { if (! condition) fail (what); }

    // SysEx forms of a program, for seeds.
    Bytes programDump (int bank, int program, const juce::uint8* programBytes);
    Bytes editBufferDump (const juce::Array<juce::uint8>& program);
    // A recognisable program: byte i holds (i * seed) & 0xFF (bit 7 set in many bytes).
    juce::Array<juce::uint8> patternProgram (int seed);
}
