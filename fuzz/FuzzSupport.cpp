/*
 * Sets up the one fuzzing process and hands each input to the target chosen on the command line.
 * Each target file's Registration adds its name, run function and seed writer to a list during
 * static initialisation. LLVMFuzzerInitialize then points HOME at a private folder that is removed
 * at exit, starts JUCE and installs a virtual MIDI backend. It then either writes every target's
 * seeds and exits, or selects the run function named by --target=. The remaining helpers give
 * targets a settings folder to fill, a message pump, the failing check, and SysEx and pattern
 * programs for seeds.
 */
#include "FuzzSupport.h"

#include "core/programs/DSI_Program.h"
#include "core/midi/MidiBackend.h"
#include "core/model/MidiCntrState.h"
#include "core/programs/SysexProgramCodec.h"
#include "controls/KitLookAndFeel.h"
#include "support/TestHome.h"
#include "support/VirtualMidiBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace juce
{
    // JUCE's own Linux message loop step (the plug-ins have no modal loops).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vantorfuzz
{
    namespace
    {
        // Stays an empty File until initialisation sets it; removeHome relies on that to skip the
        // delete.
        juce::File home;
        // Never shut down: JUCE's own function-local statics are destroyed at exit in an
        // order the process cannot control, and shutting JUCE down after them would free
        // what they already freed.
        juce::ScopedJuceInitialiser_GUI* juceInit = nullptr;

        struct Target
        {
            const char* name;
            Registration::Run run;
            Registration::Seeds seeds;
        };

        // A function-local static is built on first use, so Registrations in other files find the
        // list constructed whatever order their static initialisers run in.
        std::vector<Target>& targets()
        {
            static std::vector<Target> list;
            return list;
        }

        // LLVMFuzzerTestOneInput calls this without a null check; initialisation exits before any
        // input arrives when no target matched.
        Registration::Run selected = nullptr;

        // Memory-backed when /dev/shm is there: the models write their files at every run.
        juce::File makeHome()
        {
            juce::File base ("/dev/shm");
            // Falls back to the system temp folder when /dev/shm is missing or not writable.
            if (! base.isDirectory() || ! base.hasWriteAccess())
                base = juce::File::getSpecialLocation (juce::File::tempDirectory);
            return vantortest::makeUniqueFolder (base, "vantor-fuzz-home");
        }

        void installBackend()
        {
            auto virtualBackend = std::make_shared<vantortest::VirtualMidiBackend>();
            auto swallow = [] (const vantortest::VirtualMidiBackend::Bytes&, double) {};
            // The two "Pro 2" entries share a name but get distinct ids from the counter, e.g.
            // fuzz-0-in and fuzz-1-in; the last name is given as UTF-8 bytes, hence fromUTF8.
            const char* const names[] = { "Pro 2", "Pro 2", "NONE", "Midi Through Port-0", "Fuzz \xc3\xa9 Port" };
            int n = 0;
            for (auto* name : names)
            {
                const auto id = "fuzz-" + juce::String (n++);
                virtualBackend->addInputDevice (juce::String::fromUTF8 (name), id + "-in");
                virtualBackend->addOutputDevice (juce::String::fromUTF8 (name), id + "-out", swallow);
            }
            MidiBackend::install (virtualBackend);
        }

        void removeHome()
        {
            if (home != juce::File())
                home.deleteRecursively();
        }
    }

    //==============================================================================
    Registration::Registration (const char* name, Run run, Seeds seeds)
    {
        targets().push_back ({ name, run, seeds });
    }

    //==============================================================================
    SeedWriter::SeedWriter (const juce::File& f) : folder (f)
    {
        folder.createDirectory();
    }

    void SeedWriter::add (const void* data, std::size_t size)
    {
        // Names run seed-000, seed-001 and so on, so they sort in order for up to 1000 seeds; the
        // post-increment is also what count() reports.
        const auto file = folder.getChildFile ("seed-" + juce::String (written++).paddedLeft ('0', 3));
        file.replaceWithData (data, size);
    }

    juce::File settingsFolder()  { return MidiCntrState::getSettingsFolder(); }

    void clearSettingsFolder()
    {
        for (const auto& f : settingsFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            f.deleteRecursively();
    }

    void settingsFolderHoldingOnly (const juce::File& file, const std::uint8_t* data, std::size_t size)
    {
        // Clearing first leaves the input as the only file; the parent is created because the
        // folder may not exist yet.
        clearSettingsFolder();
        file.getParentDirectory().createDirectory();
        file.replaceWithData (data, size);
    }

    juce::String synthPortName()  { return "Pro 2"; }

    void pumpMessages()
    {
        // Stops when the queue is empty or after 1000 dispatches, so a message that keeps
        // reposting itself cannot hold up the run.
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
    }

    void fail (const char* what)
    {
        std::fprintf (stderr, "\n==vantor-fuzz== FAILED CHECK: %s\n", what);
        std::fflush (stderr);
        // Aborting makes libFuzzer record a crash and keep the input that caused it.
        std::abort();
    }

    //==============================================================================
    Bytes programDump (int bank, int program, const juce::uint8* programBytes)
    {
        Bytes m (SysexProgramCodec::programDumpSize);
        m[0] = 0xF0; m[1] = 0x01; m[2] = 0x2C; m[3] = 0x02;
        m[4] = static_cast<std::uint8_t> (bank);
        m[5] = static_cast<std::uint8_t> (program);
        // The packed body starts at programDumpBody; the header bytes come before it and F7 takes
        // the last byte.
        SysexProgramCodec::pack (programBytes, ProgramLayout::size, m.data() + SysexProgramCodec::programDumpBody);
        m.back() = 0xF7;
        return m;
    }

    Bytes editBufferDump (const juce::Array<juce::uint8>& program)
    {
        juce::Array<juce::uint8> message;
        DSI_Program::toEditBufferDump (message, program);
        return { message.begin(), message.end() };
    }

    juce::Array<juce::uint8> patternProgram (int seed)
    {
        juce::Array<juce::uint8> p;
        for (int i = 0; i < ProgramLayout::size; ++i)
            p.add (static_cast<juce::uint8> ((i * seed) & 0xFF));
        return p;
    }
}

//==============================================================================
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    using namespace vantorfuzz;

    // A fresh HOME before anything builds a model: no run reads or writes a user's files.
    home = makeHome();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    // Registered before JUCE starts, so the folder is removed even if a later step exits.
    std::atexit (removeHome);

    juceInit = new juce::ScopedJuceInitialiser_GUI();
    installBackend();

    // The look-and-feel every model shares lives as long as any plug-in instance does;
    // in a host that is the whole session. Held here, the targets that build a model per
    // input do not load its fonts each time.
    static juce::SharedResourcePointer<KitLookAndFeel> sharedLookAndFeel;

    static constexpr char seedsFlag[] = "--write-seeds=";
    static constexpr char targetFlag[] = "--target=";
    juce::String targetName;

    for (int i = 1; i < *argc; ++i)
    {
        const char* arg = (*argv)[i];
        // sizeof minus one leaves out the terminating null, so only the prefix is compared, and
        // arg plus that length is the value after "=".
        if (std::strncmp (arg, targetFlag, sizeof (targetFlag) - 1) == 0)
            targetName = arg + sizeof (targetFlag) - 1;

        if (std::strncmp (arg, seedsFlag, sizeof (seedsFlag) - 1) == 0)
        {
            const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (arg + sizeof (seedsFlag) - 1);
            int written = 0;
            for (const auto& t : targets())
            {
                SeedWriter writer (folder.getChildFile (t.name));
                t.seeds (writer);
                std::printf ("%s: %d seeds\n", t.name, writer.count());
                written += writer.count() > 0 ? 1 : 0;
            }
            // Exits 0 only when every target wrote at least one seed; this mode never returns to
            // libFuzzer.
            std::exit (written == static_cast<int> (targets().size()) ? 0 : 1);
        }
    }

    // If two targets share a name, the one registered last is selected.
    for (const auto& t : targets())
        if (targetName == t.name)
            selected = t.run;

    if (selected == nullptr)
    {
        std::fprintf (stderr, "usage: vantor_fuzz --target=NAME [libFuzzer options] [CORPUS...]\n"
                              "       vantor_fuzz --write-seeds=DIR\ntargets:");
        for (const auto& t : targets())
            std::fprintf (stderr, " %s", t.name);
        std::fprintf (stderr, "\n");
        // An unknown or missing target name ends the process here, before libFuzzer reads any
        // input.
        std::exit (2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    return vantorfuzz::selected (data, size);
}
