// The baseline of the instantiation and editor-opening benchmarks: a VST3 plug-in that
// passes audio through and offers the same 879 index-based parameters and the same buses
// as Pro 2 Vantor, with a plain editor that fills itself with one grey, and nothing else. The
// editor is 1000 x 700, or the size that VANTOR_BARE_EDITOR_SIZE gives ("2426x882"), so
// the opening benchmark can open it at the size the measured editor opened at.
#include "BarePassThrough.h"

namespace
{
    constexpr int numParameters = 879;

    class BareEditor final : public juce::AudioProcessorEditor
    {
    public:
        explicit BareEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p)
        {
            const auto size = juce::SystemStats::getEnvironmentVariable ("VANTOR_BARE_EDITOR_SIZE", "1000x700");
            setSize (juce::jmax (100, size.upToFirstOccurrenceOf ("x", false, false).getIntValue()),
                     juce::jmax (100, size.fromFirstOccurrenceOf ("x", false, false).getIntValue()));
        }

        void paint (juce::Graphics& g) override                                   { g.fillAll (juce::Colour (0xff303438)); }
    };

    class BarePlugin final : public vantorbench::BarePassThrough
    {
    public:
        const juce::String getName() const override               { return "Vantor Bare"; }
        juce::AudioProcessorEditor* createEditor() override       { return new BareEditor (*this); }
        bool hasEditor() const override                           { return true; }

        using AudioProcessor::getParameterName;
        using AudioProcessor::getParameterText;
        int getNumParameters() override                           { return numParameters; }
        const juce::String getParameterName (int index) override  { return "Parameter " + juce::String (index); }
        float getParameter (int index) override                   { return values[(size_t) juce::jlimit (0, numParameters - 1, index)]; }
        const juce::String getParameterText (int index) override  { return juce::String (getParameter (index)); }
        void setParameter (int index, float value) override       { values[(size_t) juce::jlimit (0, numParameters - 1, index)] = value; }

    private:
        std::array<float, numParameters> values {};
    };
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BarePlugin();
}
