// The baseline of the instantiation benchmark: a VST3 plug-in that passes audio through
// and offers the same 879 index-based parameters and the same buses as Pro 2 Vantor,
// with an empty editor of the same default size, and nothing else.
#include "BarePassThrough.h"

namespace
{
    constexpr int numParameters = 879;

    class BareEditor final : public juce::AudioProcessorEditor
    {
    public:
        explicit BareEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p)   { setSize (1000, 700); }
        void paint (juce::Graphics& g) override                                   { g.fillAll (juce::Colours::black); }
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
