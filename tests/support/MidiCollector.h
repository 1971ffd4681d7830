/*
 * Collects MIDI input from the port's thread for a test thread to inspect. The input callback
 * appends each message's raw bytes under the lock and then wakes any waiter, while received,
 * waitFor and clear take the same lock, so reading never races with appending.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Patience.h"

namespace vantortest
{
    // A MIDI input callback that keeps every message it is given, for tests that listen
    // on a port themselves.
    class MidiCollector : public juce::MidiInputCallback
    {
    public:
        using Bytes = std::vector<std::uint8_t>;

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
        {
            {
                const std::lock_guard<std::mutex> g (lock);
                messages.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
            }
            // Notified after the lock is released, so a woken waitFor can take it at once.
            changed.notify_all();
        }

        // A copy, so the caller reads it while input keeps arriving.
        std::vector<Bytes> received() const
        {
            const std::lock_guard<std::mutex> g (lock);
            return messages;
        }

        // Counts everything since construction or the last clear, not since this call: true at
        // once if already reached, else the count's outcome at timeout.
        bool waitFor (std::size_t count, int timeoutMs = patientMs) const
        {
            std::unique_lock<std::mutex> g (lock);
            return changed.wait_for (g, std::chrono::milliseconds (timeoutMs), [&] { return messages.size() >= count; });
        }

        void clear()
        {
            const std::lock_guard<std::mutex> g (lock);
            messages.clear();
        }

    private:
        // Mutable so the const readers can lock and wait.
        mutable std::mutex lock;
        mutable std::condition_variable changed;
        std::vector<Bytes> messages;
    };
}
