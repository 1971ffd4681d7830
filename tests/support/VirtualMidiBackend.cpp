/*
 * An in-memory MIDI backend for tests, whose devices can be added, removed or disconnected while
 * ports are open. Each input device is a Source that passes every emitted message to each started
 * listener. An output port either delivers at once or queues timed blocks for its own thread,
 * which hands the bytes to the device's sink when they are due. Shared Counters track open ports,
 * calls made on a port that has begun closing, and senders held back by the stall switch, so tests
 * can check how the port manager uses its threads. A loopback joins an output to an input through
 * a VirtualMidiWire.
 */
#include "VirtualMidiBackend.h"

#include "core/midi/HelperThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace vantortest
{
    namespace
    {
        // Copies only the raw bytes; the message's timestamp is dropped.
        VirtualMidiBackend::Bytes bytesOf (const juce::MidiMessage& m)
        {
            const auto* data = m.getRawData();
            return { data, data + m.getRawDataSize() };
        }
    }

    //==============================================================================
    struct VirtualMidiBackend::Source::Listener
    {
        std::mutex callbackLock;   // held while the callback runs, so stop() waits for it
        // Stays false until start(), so messages emitted after opening but before starting are
        // dropped.
        bool started = false;
        juce::MidiInputCallback* callback = nullptr;
    };

    void VirtualMidiBackend::Source::emit (const juce::MidiMessage& message)
    {
        // Listeners are copied under the source lock and called after it is released. Opening or
        // closing a port then never waits on a running callback, and the copied shared_ptrs keep
        // each listener alive until delivery ends.
        std::vector<std::shared_ptr<Listener>> copy;
        {
            const std::lock_guard<std::mutex> g (lock);
            copy = listeners;
        }
        for (auto& l : copy)
        {
            // Checking started and calling under callbackLock means stop() returns only after any
            // callback in progress has finished, and no callback begins after it.
            const std::lock_guard<std::mutex> g (l->callbackLock);
            if (l->started && l->callback != nullptr)
                l->callback->handleIncomingMidiMessage (nullptr, message);
        }
    }

    void VirtualMidiBackend::Source::emit (const Bytes& bytes)
    {
        // Empty byte vectors are ignored. The timestamp is the millisecond counter in seconds:
        // 12345 ms becomes 12.345.
        if (! bytes.empty())
            emit (juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()),
                                     juce::Time::getMillisecondCounter() * 0.001));
    }

    //==============================================================================
    class VirtualMidiBackend::InputPort final : public MidiInputPort
    {
    public:
        InputPort (std::shared_ptr<Source> s, juce::MidiInputCallback* cb, std::shared_ptr<Counters> c)
            : source (std::move (s)), counters (std::move (c)), listener (std::make_shared<Source::Listener>())
        {
            // The listener is registered but not started; the owner calls start() when it wants
            // messages.
            listener->callback = cb;
            const std::lock_guard<std::mutex> g (source->lock);
            source->listeners.push_back (listener);
            ++counters->openInputs;
        }

        ~InputPort() override
        {
            // Stopping first waits out any running callback before the listener leaves the source.
            stop();
            {
                const std::lock_guard<std::mutex> g (source->lock);
                auto& l = source->listeners;
                // Removes this port's listener by pointer, leaving other ports on the same source
                // alone.
                l.erase (std::remove (l.begin(), l.end(), listener), l.end());
            }
            --counters->openInputs;
        }

        void start() override
        {
            const std::lock_guard<std::mutex> g (listener->callbackLock);
            listener->started = true;
        }

        void stop() override
        {
            const std::lock_guard<std::mutex> g (listener->callbackLock);
            listener->started = false;
        }

    private:
        std::shared_ptr<Source> source;
        std::shared_ptr<Counters> counters;
        std::shared_ptr<Source::Listener> listener;
    };

    //==============================================================================
    struct VirtualMidiBackend::OutputDevice
    {
        std::mutex lock;
        Sink sink;

        void deliver (const Bytes& bytes, double dueMs)
        {
            const std::lock_guard<std::mutex> g (lock);
            if (sink)
                sink (bytes, dueMs);
        }
    };

    // State of one opened output port. The port and its sending thread share it by shared_ptr, and
    // the backend's openPorts list holds it weakly.
    struct VirtualMidiBackend::PortCore
    {
        struct Pending { double dueMs; Bytes bytes; };

        std::mutex lock;
        std::condition_variable wake;
        std::vector<Pending> pending;   // in time order; equal times keep their order
        // delivering is true while the thread hands a message to the sink with the lock released.
        // It keeps isIdle from reporting idle between taking a message off the queue and
        // delivering it.
        bool threadRunning = false, exitThread = false, delivering = false;
        std::thread thread;

        // closed is set when the port's destructor begins. inFlight counts calls currently inside
        // the port's methods, and Use maintains it.
        std::atomic<bool> closed { false };
        std::atomic<int> inFlight { 0 };

        bool isIdle()
        {
            const std::lock_guard<std::mutex> g (lock);
            return pending.empty() && ! delivering;
        }
    };

    class VirtualMidiBackend::OutputPort final : public MidiOutputPort
    {
    public:
        OutputPort (std::shared_ptr<OutputDevice> d, std::shared_ptr<PortCore> c, std::shared_ptr<Counters> n)
            : device (std::move (d)), core (std::move (c)), counters (std::move (n))
        {
            ++counters->openOutputs;
        }

        ~OutputPort() override
        {
            // Once closed is set, every later call is counted as a violation by Use, and a call
            // still running shows up in inFlight.
            core->closed = true;
            // Give a sender that slipped past the port manager's guard time to show up.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
            if (core->inFlight.load() > 0)
                ++counters->violations;
            // Stops the sending thread, which also drops anything still queued.
            stopThread();
            --counters->openOutputs;
        }

        void sendMessageNow (const juce::MidiMessage& m) override
        {
            const Use use (*this);
            // Immediate sends skip the queue and the thread: they reach the sink on the caller's
            // thread, stamped with the current high-resolution time.
            device->deliver (bytesOf (m), juce::Time::getMillisecondCounterHiRes());
        }

        bool sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double rate) override
        {
            const Use use (*this);
            {
                // While stalling is on, the sender counts itself as stalled, wakes
                // waitForStalledSender and blocks until stalling is turned off. With stalling off,
                // the wait returns at once.
                std::unique_lock<std::mutex> l (counters->stallLock);
                ++counters->stalledSenders;
                counters->stallChanged.notify_all();
                counters->stallChanged.wait (l, [this] { return ! counters->stalled; });
                --counters->stalledSenders;
            }
            {
                const std::lock_guard<std::mutex> g (core->lock);
                // The whole block must fit beside what is already queued. With capacity 4 and 3
                // pending, a 2-event block is refused and none of it is queued.
                if (core->pending.size() + static_cast<std::size_t> (buffer.getNumEvents()) > counters->queueCapacity.load())
                    return false;   // as a full queue refuses the whole block
                for (const auto meta : buffer)
                {
                    // For example, startMs 1000 and sample 4410 at rate 44100 give a due time of
                    // 1100 ms.
                    const double due = startMs + meta.samplePosition * 1000.0 / rate;
                    // upper_bound finds the first entry due strictly later, so inserting there
                    // keeps time order and places the message after any others due at the same
                    // time.
                    auto it = std::upper_bound (core->pending.begin(), core->pending.end(), due,
                                                [] (double t, const PortCore::Pending& p) { return t < p.dueMs; });
                    core->pending.insert (it, { due, Bytes (meta.data, meta.data + meta.numBytes) });
                }
            }
            // Wakes the thread so it looks again at the front of the queue, which may now be due
            // sooner.
            core->wake.notify_all();
            return true;
        }

        void clearAllPendingMessages() override
        {
            const Use use (*this);
            const std::lock_guard<std::mutex> g (core->lock);
            // Drops queued messages only; a message the thread has already taken is still
            // delivered.
            core->pending.clear();
        }

        // Started as the plug-in starts its own threads, so a test that makes those
        // starts fail (ThreadStartFaults) finds this one failing too.
        bool startBackgroundThread() override
        {
            const Use use (*this);
            const std::lock_guard<std::mutex> g (core->lock);
            // A second start succeeds without starting a second thread.
            if (core->threadRunning)
                return true;
            core->exitThread = false;
            // The thread holds its own shared_ptrs to the core and the device, so neither is freed
            // while it runs.
            core->thread = HelperThread::start ([c = core, d = device] { run (*c, *d); });
            // threadRunning records whether a thread was actually started.
            core->threadRunning = core->thread.joinable();
            return core->threadRunning;
        }

        void stopBackgroundThread() override
        {
            const Use use (*this);
            stopThread();
        }

    private:
        // Guard that each port method creates first: it counts the call in inFlight for its
        // duration and records a violation if the port had already begun closing.
        struct Use
        {
            explicit Use (OutputPort& p) : core (*p.core)
            {
                ++core.inFlight;
                if (core.closed.load())
                    ++p.counters->violations;
            }
            ~Use() { --core.inFlight; }
            PortCore& core;
        };

        void stopThread()
        {
            // The thread is taken out under the lock but joined outside it, because run needs the
            // lock to see exitThread and leave its loop.
            std::thread finishing;
            {
                const std::lock_guard<std::mutex> g (core->lock);
                if (! core->threadRunning)
                    return;
                core->exitThread = true;
                finishing = std::move (core->thread);
            }
            core->wake.notify_all();
            if (finishing.joinable())
                finishing.join();
            // Like JUCE's MidiOutput, a stopped thread takes what was queued with it;
            // only what is queued after the stop goes out after the next start.
            const std::lock_guard<std::mutex> g (core->lock);
            // Clearing after the join means nothing queued before the stop survives into the next
            // start.
            core->pending.clear();
            core->threadRunning = false;
        }

        // Sending-thread loop. It waits while the queue is empty, sleeps until the front message
        // is due, and delivers with the lock released so senders can keep queueing.
        static void run (PortCore& core, OutputDevice& device)
        {
            std::unique_lock<std::mutex> g (core.lock);
            while (! core.exitThread)
            {
                if (core.pending.empty())
                {
                    // Any wake-up loops back to check exitThread and the queue again, so spurious
                    // wake-ups do no harm.
                    core.wake.wait (g);
                    continue;
                }

                const double now = juce::Time::getMillisecondCounterHiRes();
                const double due = core.pending.front().dueMs;
                if (due > now)
                {
                    // A message due in 2.5 ms gives a wait of 2501 µs; the extra microsecond keeps
                    // truncation from waking the thread early. A new message or a stop notifies
                    // the thread and ends the wait sooner.
                    core.wake.wait_for (g, std::chrono::microseconds (static_cast<long long> ((due - now) * 1000.0) + 1));
                    continue;
                }

                auto next = std::move (core.pending.front());
                core.pending.erase (core.pending.begin());
                core.delivering = true;
                // Unlocking lets sendBlockOfMessages and clearAllPendingMessages go ahead during
                // the sink call, while delivering keeps isIdle false.
                g.unlock();
                device.deliver (next.bytes, next.dueMs);
                g.lock();
                core.delivering = false;
            }
        }

        std::shared_ptr<OutputDevice> device;
        std::shared_ptr<PortCore> core;
        std::shared_ptr<Counters> counters;
    };

    //==============================================================================
    VirtualMidiBackend::VirtualMidiBackend() : counters (std::make_shared<Counters>()) {}

    VirtualMidiBackend::~VirtualMidiBackend()
    {
        // Each loopback wire is shut down before the backend's members are destroyed.
        for (auto& w : loopbacks)
            w->shutdown();
    }

    std::shared_ptr<VirtualMidiBackend::Source> VirtualMidiBackend::addInputDevice (const juce::String& name,
                                                                                  const juce::String& identifier,
                                                                                  int position)
    {
        auto source = std::make_shared<Source>();
        const std::lock_guard<std::mutex> g (lock);
        // A negative or too-large position appends. With 2 inputs, position 5 appends and position
        // 0 puts the new one first.
        const auto at = position < 0 || position > static_cast<int> (inputs.size()) ? inputs.end() : inputs.begin() + position;
        inputs.insert (at, { juce::MidiDeviceInfo (name, identifier), source });
        return source;
    }

    void VirtualMidiBackend::addOutputDevice (const juce::String& name, const juce::String& identifier, Sink sink, int position)
    {
        auto device = std::make_shared<OutputDevice>();
        device->sink = std::move (sink);
        const std::lock_guard<std::mutex> g (lock);
        const auto at = position < 0 || position > static_cast<int> (outputs.size()) ? outputs.end() : outputs.begin() + position;
        outputs.insert (at, { juce::MidiDeviceInfo (name, identifier), device });
    }

    void VirtualMidiBackend::addLoopback (const juce::String& name, const juce::String& inputIdentifier,
                                          const juce::String& outputIdentifier)
    {
        auto source = addInputDevice (name, inputIdentifier);
        // The wire forwards each packet to the new input. The raw pointer w used by the output's
        // sink stays valid because loopbacks owns the wire for the backend's lifetime.
        auto wire = std::make_unique<VirtualMidiWire> ([source] (const VirtualMidiWire::Packet& p) { source->emit (p); });
        auto* w = wire.get();
        {
            const std::lock_guard<std::mutex> g (lock);
            loopbacks.push_back (std::move (wire));
        }
        addOutputDevice (name, outputIdentifier, [w] (const Bytes& bytes, double) { w->push (bytes); });
    }

    void VirtualMidiBackend::removeDevice (const juce::String& identifier)
    {
        const std::lock_guard<std::mutex> g (lock);
        // This only removes the devices from the lists. Ports already open keep their shared
        // source or device and go on working.
        inputs.erase (std::remove_if (inputs.begin(), inputs.end(),
                                      [&] (const InputEntry& e) { return e.info.identifier == identifier; }), inputs.end());
        outputs.erase (std::remove_if (outputs.begin(), outputs.end(),
                                       [&] (const OutputEntry& e) { return e.info.identifier == identifier; }), outputs.end());
    }

    void VirtualMidiBackend::disconnectOutput (const juce::String& identifier)
    {
        std::shared_ptr<OutputDevice> device;
        {
            const std::lock_guard<std::mutex> g (lock);
            // If several outputs share the identifier, the last one matched is disconnected.
            for (auto& e : outputs)
                if (e.info.identifier == identifier)
                    device = e.device;
        }
        // Clearing the sink under the device lock waits for any delivery in progress. After that
        // the device silently drops everything, while its ports stay open.
        if (device != nullptr)
        {
            const std::lock_guard<std::mutex> g (device->lock);
            device->sink = nullptr;
        }
    }

    bool VirtualMidiBackend::waitUntilOutputsIdle (int timeoutMs) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        for (;;)
        {
            bool idle = true;
            {
                const std::lock_guard<std::mutex> g (lock);
                // Expired ports are skipped. The backend counts as idle only when every live port
                // has an empty queue and no delivery in progress, checked every 1 ms until the
                // timeout.
                for (auto& weak : openPorts)
                    if (auto core = weak.lock())
                        idle = idle && core->isIdle();
            }
            if (idle)
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    //==============================================================================
    juce::Array<juce::MidiDeviceInfo> VirtualMidiBackend::availableInputs()
    {
        const std::lock_guard<std::mutex> g (lock);
        juce::Array<juce::MidiDeviceInfo> result;
        for (auto& e : inputs)
            result.add (e.info);
        return result;
    }

    juce::Array<juce::MidiDeviceInfo> VirtualMidiBackend::availableOutputs()
    {
        const std::lock_guard<std::mutex> g (lock);
        juce::Array<juce::MidiDeviceInfo> result;
        for (auto& e : outputs)
            result.add (e.info);
        return result;
    }

    std::unique_ptr<MidiInputPort> VirtualMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
    {
        std::shared_ptr<Source> source;
        {
            const std::lock_guard<std::mutex> g (lock);
            for (auto& e : inputs)
                if (e.info.identifier == identifier)
                    source = e.source;
        }
        // An unknown identifier or a null callback gives an empty pointer.
        if (source == nullptr || callback == nullptr)
            return {};
        return std::make_unique<InputPort> (source, callback, counters);
    }

    std::unique_ptr<MidiOutputPort> VirtualMidiBackend::openOutput (const juce::String& identifier)
    {
        const std::lock_guard<std::mutex> g (lock);
        for (auto& e : outputs)
        {
            if (e.info.identifier == identifier)
            {
                auto core = std::make_shared<PortCore>();
                // Expired entries are pruned on each open, so the list only holds ports that may
                // still be alive.
                openPorts.erase (std::remove_if (openPorts.begin(), openPorts.end(),
                                                 [] (const std::weak_ptr<PortCore>& w) { return w.expired(); }), openPorts.end());
                openPorts.push_back (core);
                return std::make_unique<OutputPort> (e.device, core, counters);
            }
        }
        return {};
    }

    void VirtualMidiBackend::stallTimedBlocks (bool shouldStall)
    {
        {
            const std::lock_guard<std::mutex> l (counters->stallLock);
            // Set under stallLock, so a blocked sender reads the new value when notified.
            counters->stalled = shouldStall;
        }
        counters->stallChanged.notify_all();
    }

    bool VirtualMidiBackend::waitForStalledSender (int timeoutMs)
    {
        std::unique_lock<std::mutex> l (counters->stallLock);
        // Returns true as soon as stalling is on and at least one sender is blocked, or false once
        // the timeout passes.
        return counters->stallChanged.wait_for (l, std::chrono::milliseconds (timeoutMs),
                                                [this] { return counters->stalled && counters->stalledSenders > 0; });
    }
}
