/*
 * Shows what a host sees of a VST3 bundle through JUCE's hosting, one key line per fact. Scanning
 * lists the bundle's descriptions, and instances are created at 44.1 kHz with 512-sample blocks.
 * The shape report prints buses, layout answers, MIDI, latency, tail, parameters and programs.
 * Running blocks feeds a sine and fixed MIDI through the instance and checks that the audio comes
 * out unchanged. The state check saves one instance, restores it into a second and compares the
 * two saves, then restores a project with reversed slots into that second instance.
 */
#include "InstanceReport.h"
#include "HostReport.h"
#include "HostState.h"

using namespace hostreport;
using namespace hoststate;

namespace
{
    // `create` and `runBlocks` both use these, so an instance is prepared with the same rate and
    // block size it was created with.
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;

    juce::String busKey (bool isInput, int index)
    {
        // Example: busKey (false, 1) gives "bus.out[1].", to which the field name is appended.
        return juce::String (isInput ? "bus.in[" : "bus.out[") + juce::String (index) + "].";
    }

    void reportBuses (juce::AudioPluginInstance& plugin, bool isInput)
    {
        const int count = plugin.getBusCount (isInput);
        number (isInput ? "bus.in.count" : "bus.out.count", count);

        for (int i = 0; i < count; ++i)
        {
            auto* bus = plugin.getBus (isInput, i);
            const auto key = busKey (isInput, i);
            text (key + "name", bus->getName());
            text (key + "defaultLayout", bus->getDefaultLayout().getDescription());
            text (key + "currentLayout", bus->getCurrentLayout().getDescription());
            flag (key + "enabled", bus->isEnabled());
            flag (key + "enabledByDefault", bus->isEnabledByDefault());
        }
    }

    void reportLayouts (juce::AudioPluginInstance& plugin)
    {
        // Only a plug-in with exactly one bus each way is asked; each candidate puts one channel
        // set on each bus.
        if (plugin.getBusCount (true) != 1 || plugin.getBusCount (false) != 1)
        {
            line ("layout", "skipped (not one input and one output bus)");
            return;
        }

        const std::pair<int, int> candidates[] = { { 1, 1 }, { 2, 2 }, { 1, 2 }, { 2, 1 }, { 2, 4 } };
        for (auto [ins, outs] : candidates)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (ins));
            layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outs));
            // Example: the pair {2, 4} prints "layout.2in4out: accepted" or "layout.2in4out:
            // refused", from a check that only asks and does not apply the layout.
            line ("layout." + juce::String (ins) + "in" + juce::String (outs) + "out",
                  plugin.checkBusesLayoutSupported (layout) ? "accepted" : "refused");
        }
    }

    void reportParameters (juce::AudioPluginInstance& plugin)
    {
        const auto& params = plugin.getParameters();
        number ("param.count", params.size());

        // The bypass parameter may be null, and then no line gets "bypass=yes".
        const auto* bypass = plugin.getBypassParameter();
        int automatable = 0;

        for (int i = 0; i < params.size(); ++i)
        {
            auto* p = params[i];
            juce::String id;
            // Only hosted parameters carry an ID; any other parameter prints an empty "id=".
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
                id = hosted->getParameterID();

            automatable += p->isAutomatable() ? 1 : 0;
            // Example: "param[3]: id=gain automatable=yes name=\"Gain\"", with the name cut to at
            // most 1024 characters.
            line ("param[" + juce::String (i) + "]",
                  "id=" + id
                  + " automatable=" + yesNo (p->isAutomatable())
                  + (p == bypass ? " bypass=yes" : "")
                  + " name=" + quoted (p->getName (1024)));
        }
        number ("param.automatable", automatable);
    }

    void reportPrograms (juce::AudioPluginInstance& plugin)
    {
        const int count = plugin.getNumPrograms();
        number ("program.count", count);
        number ("program.current", plugin.getCurrentProgram());
        for (int i = 0; i < count; ++i)
            text ("program[" + juce::String (i) + "].name", plugin.getProgramName (i));
    }
}

bool InstanceReport::scan (const juce::File& bundle)
{
    // The descriptions are kept in `descriptions`, so `create` and the callers can use them after
    // the scan.
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());
    number ("plugin.count", descriptions.size());

    for (int i = 0; i < descriptions.size(); ++i)
    {
        const auto& d = *descriptions[i];
        const auto key = "plugin[" + juce::String (i) + "].";
        text   (key + "name", d.name);
        text   (key + "descriptiveName", d.descriptiveName);
        text   (key + "manufacturer", d.manufacturerName);
        text   (key + "version", d.version);
        text   (key + "category", d.category);
        flag   (key + "isInstrument", d.isInstrument);
        text   (key + "format", d.pluginFormatName);
        number (key + "inputChannels", d.numInputChannels);
        number (key + "outputChannels", d.numOutputChannels);
        // The unique ID is printed as 8 upper-case hex digits: 0x1A2B becomes "00001A2B".
        line   (key + "uniqueId", juce::String::toHexString (d.uniqueId).paddedLeft ('0', 8).toUpperCase());
    }
    return ! descriptions.isEmpty();
}

std::unique_ptr<juce::AudioPluginInstance> InstanceReport::create (const juce::PluginDescription& description)
{
    juce::String message;
    // On failure JUCE fills `message`, which goes into the error line; the caller receives null.
    auto instance = format.createInstanceFromDescription (description, sampleRate, blockSize, message);
    if (instance == nullptr)
        error ("could not create the plug-in: " + message);
    return instance;
}

void InstanceReport::reportShape (juce::AudioPluginInstance& plugin)
{
    text ("instance.name", plugin.getName());
    reportBuses (plugin, true);
    reportBuses (plugin, false);
    reportLayouts (plugin);
    flag ("midi.accepts", plugin.acceptsMidi());
    flag ("midi.produces", plugin.producesMidi());
    number ("latency", plugin.getLatencySamples());
    line ("tail", juce::String (plugin.getTailLengthSeconds()));
    flag ("editor.has", plugin.hasEditor());
    reportParameters (plugin);
    reportPrograms (plugin);
}

bool InstanceReport::runBlocks (juce::AudioPluginInstance& plugin, int numBlocks)
{
    plugin.prepareToPlay (sampleRate, blockSize);

    const int ins = plugin.getTotalNumInputChannels();
    const int outs = plugin.getTotalNumOutputChannels();
    line ("blocks.channels", juce::String (ins) + "in" + juce::String (outs) + "out");

    // There is always at least one channel, so a plug-in with no audio buses still gets a buffer.
    juce::AudioBuffer<float> buffer (juce::jmax (ins, outs, 1), blockSize);
    juce::MidiBuffer midi;
    bool passedThrough = true, extraSilent = true;
    int midiOut = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        buffer.clear();
        // The sample index runs on across blocks (block × 512 + s), so the sine is continuous;
        // each channel is offset by one radian.
        for (int ch = 0; ch < ins; ++ch)
            for (int s = 0; s < blockSize; ++s)
                buffer.setSample (ch, s, 0.5f * std::sin (0.05f * (float) (block * blockSize + s) + (float) ch));
        juce::AudioBuffer<float> input;
        // processBlock works in place, so the input is copied before the call for the comparison
        // afterwards.
        input.makeCopyOf (buffer);

        midi.clear();
        // Every block gets a note-on at sample 0, volume CC 90 at sample 100 and a note-off at
        // sample 256.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 100);
        midi.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize / 2);

        plugin.processBlock (buffer, midi);

        // Shared channels must match bit for bit; one differing sample clears passedThrough for
        // the rest of the run.
        for (int ch = 0; ch < juce::jmin (ins, outs); ++ch)
            for (int s = 0; s < blockSize; ++s)
                passedThrough = passedThrough && buffer.getSample (ch, s) == input.getSample (ch, s);
        // Outputs beyond the inputs were cleared before the call, so a non-zero magnitude means
        // the plug-in wrote to them.
        for (int ch = ins; ch < outs; ++ch)
            extraSilent = extraSilent && buffer.getMagnitude (ch, 0, blockSize) == 0.0f;
        // After processBlock the buffer holds the plug-in's MIDI output; the count is printed but
        // does not affect the result.
        midiOut += midi.getNumEvents();
    }

    plugin.releaseResources();

    number ("blocks.run", numBlocks);
    number ("blocks.size", blockSize);
    flag ("blocks.audioPassedThrough", passedThrough);
    flag ("blocks.extraOutputsSilent", extraSilent);
    number ("blocks.midiOutEvents", midiOut);
    return passedThrough && extraSilent;
}

namespace
{
    // A project saved with other programs in the slots than a fresh instance holds (the
    // saved slots in reverse order), restored into an instance as a host restores a
    // project, then saved again: the slots must come back as the project held them.
    void reportSlotsRestored (const juce::MemoryBlock& saved, juce::AudioPluginInstance& instance)
    {
        // The slots come from the first instance's save, so the second instance first holds them
        // in saved order.
        const auto original = slotsOf (saved);
        if (original.isEmpty())
        {
            line ("state.slots", "none (the chunk is too short for 99 programs)");
            return;
        }

        const auto project = reversedSlots (original);
        const auto projectState = withSlots (saved, project);
        // The restore goes into the instance that has just taken the plain saved state, so only
        // the slot order differs.
        instance.setStateInformation (projectState.getData(), (int) projectState.getSize());

        juce::MemoryBlock reloaded;
        instance.getStateInformation (reloaded);

        // With identical slots, reversing changes nothing and the restored check proves little;
        // this line shows which case applies.
        flag ("state.slots.differFromSaved", project != original);
        flag ("state.slots.restored", slotsOf (reloaded) == project);
    }
}

// Only full byte equality of the two saves decides the result; the component and slot lines are
// printed for diagnosis.
bool InstanceReport::roundTripState (juce::AudioPluginInstance& first, juce::AudioPluginInstance& second)
{
    juce::MemoryBlock saved, restored;
    first.getStateInformation (saved);
    second.setStateInformation (saved.getData(), (int) saved.getSize());
    second.getStateInformation (restored);

    const auto savedComponent = statePart (saved, "IComponent");
    const auto restoredComponent = statePart (restored, "IComponent");

    number ("state.size", (juce::int64) saved.getSize());
    number ("state.component.size", (juce::int64) savedComponent.getSize());
    number ("state.controller.size", (juce::int64) statePart (saved, "IEditController").getSize());
    // Prints -1 when the component part has no JUCE trailer.
    number ("state.plugin.size", pluginChunkSize (savedComponent));
    number ("state.restored.size", (juce::int64) restored.getSize());
    number ("state.restored.plugin.size", pluginChunkSize (restoredComponent));
    flag ("state.roundTrip.equal", saved == restored);
    flag ("state.roundTrip.componentEqual", savedComponent == restoredComponent);
    // This runs last because it overwrites the second instance's state with the project.
    reportSlotsRestored (saved, second);
    return saved == restored;
}
