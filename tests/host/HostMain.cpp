// A small VST3 host for end-to-end checks: it loads a bundle the way a host does and
// prints, one fact per line, what a host sees of it.
//
//   vantor_host [--blocks N] [--screenshot FILE.png] BUNDLE.vst3
//   vantor_host --stress ROUNDS [--editor] BUNDLE.vst3     (see StressRun.h)
//   vantor_host --instantiate [--editor] [--library [--add-program N]] [--hold-until FILE] BUNDLE.vst3
//                                      (see LeanInstance.h; with --hold-until, the instance
//                                      stays open until FILE exists; with --add-program, it
//                                      selects host program N and the librarian adds it to
//                                      the library once it is released)
//   vantor_host --openings N BUNDLE.vst3                (see EditorOpenings.h)

#include "EditorOpenings.h"
#include "EditorSnapshot.h"
#include "FactoryReport.h"
#include "HostReport.h"
#include "InstanceReport.h"
#include "LeanInstance.h"
#include "StressRun.h"
#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace hostreport;

namespace
{
    struct Options
    {
        juce::File bundle;
        juce::File screenshot;
        juce::File holdUntil;
        int blocks = 16;
        int stressRounds = 0;
        int openings = 0;
        int programToAdd = -1;
        bool instantiateOnly = false;
        bool openEditor = false;
        bool openLibrary = false;
        bool valid = false;
    };

    Options parse (const juce::StringArray& args)
    {
        Options o;
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& a = args[i];
            if (a == "--blocks" && i + 1 < args.size())
                o.blocks = juce::jmax (1, args[++i].getIntValue());
            else if (a == "--stress" && i + 1 < args.size())
                o.stressRounds = juce::jmax (1, args[++i].getIntValue());
            else if (a == "--openings" && i + 1 < args.size())
                o.openings = juce::jmax (1, args[++i].getIntValue());
            else if (a == "--instantiate")
                o.instantiateOnly = true;
            else if (a == "--editor")
                o.openEditor = true;
            else if (a == "--library")
                o.openLibrary = true;
            else if (a == "--add-program" && i + 1 < args.size())
                o.programToAdd = juce::jlimit (0, 98, args[++i].getIntValue());
            else if (a == "--hold-until" && i + 1 < args.size())
                o.holdUntil = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (a == "--screenshot" && i + 1 < args.size())
                o.screenshot = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (a.startsWith ("-") || o.bundle != juce::File())
                return {};
            else
                o.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (a);
        }
        o.valid = o.bundle != juce::File();
        return o;
    }

    bool run (const Options& options)
    {
        text ("bundle", options.bundle.getFullPathName());
        if (! options.bundle.isDirectory())
        {
            error ("no bundle at " + options.bundle.getFullPathName());
            return false;
        }

        InstanceReport host;
        const auto scanned = [&]
        {
            if (host.scan (options.bundle))
                return true;
            error ("JUCE's VST3 hosting found no plug-in in the bundle");
            return false;
        };

        if (options.stressRounds > 0 || options.openings > 0 || options.instantiateOnly)
        {
            if (! scanned())
                return false;
            const auto& description = *host.descriptions[0];
            if (options.stressRounds > 0)
                return runStress (host, description, options.stressRounds, options.openEditor);
            if (options.openings > 0)
                return runEditorOpenings (host, description, options.openings);

            std::function<void()> hold;
            if (options.holdUntil != juce::File())
                hold = [&options]
                {
                    // Says so at once, for the script that waits for it.
                    line ("instance.holding", "yes");
                    std::cout.flush();
                    flag ("instance.released", vantortest::pumpUntil ([&] { return options.holdUntil.exists(); }, 120000));
                };
            return runLeanInstance (host, description, options.openEditor, options.openLibrary, hold,
                                    options.openLibrary ? options.programToAdd : -1);
        }

        bool ok = reportRawFactory (options.bundle);

        if (! scanned())
            return false;

        auto plugin = host.create (*host.descriptions[0]);
        if (plugin == nullptr)
            return false;

        InstanceReport::reportShape (*plugin);
        ok = InstanceReport::runBlocks (*plugin, options.blocks) && ok;

        if (auto second = host.create (*host.descriptions[0]))
            ok = InstanceReport::roundTripState (*plugin, *second) && ok;
        else
            ok = false;

        if (options.screenshot != juce::File())
            ok = writeEditorSnapshot (*plugin, options.screenshot) && ok;

        return ok;
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto options = parse (args);
    if (! options.valid)
    {
        std::cerr << "usage: vantor_host [--blocks N] [--screenshot FILE.png] BUNDLE.vst3\n"
                     "       vantor_host --stress ROUNDS [--editor] BUNDLE.vst3\n"
                     "       vantor_host --instantiate [--editor] [--library [--add-program N]] [--hold-until FILE] BUNDLE.vst3\n"
                     "       vantor_host --openings N BUNDLE.vst3\n";
        return 2;
    }

    bool ok = false;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        ok = run (options);
    }
    line ("result", ok ? "ok" : "failed");
    std::cout.flush();
    return ok ? 0 : 1;
}
