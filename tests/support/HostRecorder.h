#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>
#include <string>
#include <vector>

namespace vantortest
{
    // Stands where a host's wrapper listens to a processor: records gestures, value
    // changes and display updates as short texts ("begin 874", "value 874 0.504",
    // "end 874", "display"; "programs" for a program list update, with ", state" when
    // the host is to mark its saved state out of date), when each arrived (high-resolution millisecond counter),
    // and whether it arrived on the message thread.
    class HostRecorder : public juce::AudioProcessorListener
    {
    public:
        explicit HostRecorder (juce::AudioProcessor& p) : processor (&p)   { processor->addListener (this); }
        ~HostRecorder() override                                           { if (processor != nullptr) processor->removeListener (this); }

        // For a recorder that outlives its processor.
        void processorDeleted()   { processor = nullptr; }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            record ("value " + std::to_string (index) + " " + juce::String (value, 3).toStdString());
        }

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            record ("begin " + std::to_string (index));
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            record ("end " + std::to_string (index));
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.parameterInfoChanged)
                record ("display");
            if (details.programChanged)
                record (details.nonParameterStateChanged ? "programs, state" : "programs");
        }

        // The events so far, forgetting them.
        std::vector<std::string> take()
        {
            std::vector<std::string> texts;
            for (auto& e : takeTimed())
                texts.push_back (std::move (e.text));
            return texts;
        }

        struct Event
        {
            std::string text;
            double atMs;
        };

        // The same, with the time each arrived.
        std::vector<Event> takeTimed()
        {
            const std::lock_guard<std::mutex> l (lock);
            return std::exchange (events, {});
        }

        bool allOnMessageThread() const
        {
            const std::lock_guard<std::mutex> l (lock);
            return offMessageThread == 0;
        }

    private:
        void record (std::string event)
        {
            const auto now = juce::Time::getMillisecondCounterHiRes();
            const std::lock_guard<std::mutex> l (lock);
            events.push_back ({ std::move (event), now });
            if (! juce::MessageManager::existsAndIsCurrentThread())
                ++offMessageThread;
        }

        juce::AudioProcessor* processor;
        mutable std::mutex lock;
        std::vector<Event> events;
        int offMessageThread = 0;
    };

    inline std::string joined (const std::vector<std::string>& events)
    {
        std::string out;
        for (const auto& e : events)
            out += (out.empty() ? "" : ", ") + e;
        return out;
    }
}
