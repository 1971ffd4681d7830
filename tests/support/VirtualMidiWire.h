#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vantortest
{
    // One direction of a MIDI cable: packets pushed in are delivered, in order, on the
    // wire's own thread. With a byte rate set, delivery is paced in real time like a
    // serial line (a packet of n bytes arrives n / rate seconds after the line became
    // free); without one it is immediate.
    class VirtualMidiWire
    {
    public:
        using Packet = std::vector<std::uint8_t>;
        using Deliver = std::function<void (const Packet&)>;

        static constexpr double dinBytesPerSecond = 3125.0;

        explicit VirtualMidiWire (Deliver deliverTo);
        ~VirtualMidiWire();

        void push (Packet packet);
        void setBytesPerSecond (double rate);   // 0: no pacing
        void clear();                           // drops what hasn't been delivered yet
        bool isIdle() const;
        bool waitUntilIdle (int timeoutMs) const;
        // Stops the thread; nothing is delivered afterwards. Owners call it before the
        // state the delivery function uses goes away.
        void shutdown();

    private:
        void run();

        Deliver deliver;
        mutable std::mutex lock;
        mutable std::condition_variable wake, idle;
        std::deque<Packet> queue;
        bool busy = false, quit = false;
        double bytesPerSecond = 0.0;
        double lineFreeAtMs = 0.0;
        std::thread thread;
    };
}
