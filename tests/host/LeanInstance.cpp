#include "LeanInstance.h"
#include "EditorSnapshot.h"
#include "HostReport.h"
#include "support/MessagePump.h"

#include <fstream>
#include <unistd.h>

using namespace hostreport;

namespace
{
    // Resident set size of this process in KB (Linux), 0 when it cannot be read.
    juce::int64 residentKB()
    {
        std::ifstream statm ("/proc/self/statm");
        long long pages = 0, resident = 0;
        if (! (statm >> pages >> resident))
            return 0;
        return resident * (juce::int64) sysconf (_SC_PAGESIZE) / 1024;
    }
}

bool runLeanInstance (InstanceReport& host, const juce::PluginDescription& description, bool openEditor, bool openLibrary,
                      const std::function<void()>& beforeClosing, int programToAdd)
{
    const auto before = residentKB();

    auto plugin = host.create (description);
    if (plugin == nullptr)
        return false;

    if (programToAdd >= 0)
        plugin->setCurrentProgram (programToAdd);

    // A host that loads a plug-in prepares it and runs it; only then is it settled.
    const bool passed = InstanceReport::runBlocks (*plugin, 4);
    number ("memory.instanceKB", residentKB() - before);

    bool editorOk = true;
    if (openEditor)
    {
        const auto withoutEditor = residentKB();
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        editorOk = editor != nullptr;
        if (editor != nullptr)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
            // Messages and timers run a while: the window comes up and draws.
            vantortest::pumpTimersDueWithin (200);
            number ("memory.editorKB", residentKB() - withoutEditor);
            editor.reset();
        }
        flag ("editor.created", editorOk);
    }

    const bool libraryOk = ! openLibrary || openLibraryPage (*plugin, beforeClosing, programToAdd >= 0);
    if (! openLibrary && beforeClosing)
        beforeClosing();

    plugin.reset();
    flag ("instance.destroyed", true);
    return passed && editorOk && libraryOk;
}
