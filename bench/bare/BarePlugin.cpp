// The baseline of the instantiation benchmark: a VST3 plug-in that passes audio through
// and offers the same 879 index-based parameters and the same buses as Pro 2 Vantor,
// with an empty editor of the same default size, and nothing else.
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    constexpr int numParameters = 879;

    class BareEditor final : public juce::AudioProcessorEditor
    {
    public:
        explicit BareEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p)   { setSize (1000, 700); }
        void paint (juce::Graphics& g) override                                   { g.fillAll (juce::Colours::black); }
    };

    class BarePlugin final : public juce::AudioProcessor
    {
    public:
        BarePlugin()
            : AudioProcessor (BusesProperties()
                                  .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                  .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        {
        }

        const juce::String getName() const override               { return "Vantor Bare"; }
        void prepareToPlay (double, int) override                 {}
        void releaseResources() override                          {}
        using AudioProcessor::processBlock;
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
        {
            for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
                buffer.clear (ch, 0, buffer.getNumSamples());
        }
        double getTailLengthSeconds() const override              { return 0.0; }
        bool acceptsMidi() const override                         { return true; }
        bool producesMidi() const override                        { return true; }
        juce::AudioProcessorEditor* createEditor() override       { return new BareEditor (*this); }
        bool hasEditor() const override                           { return true; }
        int getNumPrograms() override                             { return 1; }
        int getCurrentProgram() override                          { return 0; }
        void setCurrentProgram (int) override                     {}
        const juce::String getProgramName (int) override          { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override    {}
        void setStateInformation (const void*, int) override      {}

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
