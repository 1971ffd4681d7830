#pragma once

#include "Patience.h"
#include "Pro2Packing.h"
#include "VirtualMidiBackend.h"
#include "VirtualMidiWire.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vantortest
{
    using MidiBytes = std::vector<std::uint8_t>;

    // "B0 63 04, B0 62 58": messages as hex, for readable expectations.
    std::string hex (const MidiBytes& message);
    std::string hex (const std::vector<MidiBytes>& messages);

    // An in-process Pro 2, as far as MIDI goes. It lists one output device (the synth's
    // MIDI in) and one input device (its MIDI out), both named portName(), on a virtual
    // backend, and then behaves like the synth on the other end of the cables:
    //
    //  - it reads the incoming byte stream (running status, SysEx split over several
    //    packets) on its own thread and answers the identity request (F0 7E 7F 06 01 F7),
    //    program and edit-buffer dump requests (F0 01 2C 05 bank program F7,
    //    F0 01 2C 06 F7) and the global parameter request (F0 01 2C 0E F7, answered
    //    with F0 01 2C 0F <100 globals> F7);
    //  - it applies NRPN (CC 99, 98, 6, 38; 1024 + i for global i), bank select (CC 32)
    //    and program change to its 8 x 99 programs and edit buffer, and stores program
    //    and edit-buffer dumps sent to it;
    //  - its knobs and program buttons send NRPN, bank select and program change;
    //  - it can misbehave on request.
    //
    // Replies leave on a second thread, which is therefore the thread on which the
    // plug-in's MIDI input callback runs.
    class VirtualPro2
    {
    public:
        using Program = pro2::Program;
        static constexpr int numBanks = 8, programsPerBank = 99, numGlobals = 100;

        explicit VirtualPro2 (VirtualMidiBackend& backend, const juce::String& portName = "Pro 2",
                              const juce::String& identifierPrefix = "virtual-pro2");
        ~VirtualPro2();

        juce::String portName() const                 { return name; }
        juce::String inputIdentifier() const          { return prefix + "-out"; }   // the plug-in's input
        juce::String outputIdentifier() const         { return prefix + "-in"; }    // the plug-in's output

        //==============================================================================
        // The synth's memory. Starts with distinct programs (values above 127 included),
        // each named "VP b-pp"; the edit buffer holds bank 0 program 0.
        Program program (int bank, int programNumber) const;
        void setProgram (int bank, int programNumber, const Program&);
        Program editBuffer() const;
        void setEditBuffer (const Program&);
        int global (int index) const;
        void setGlobal (int index, int value);
        int currentBank() const;
        int currentProgram() const;
        static Program defaultProgram (int bank, int programNumber);

        // Program byte written by NRPN n (n < 1024); -1 for none. Identity by default.
        void setNrpnMap (std::function<int (int nrpn)> nrpnToByte);
        void setChannel (int channel1to16);

        //==============================================================================
        // The front panel.
        void moveKnob (int nrpn, int value);              // applies it and sends the NRPN
        void selectOnPanel (int bank, int programNumber); // loads it, sends CC 32 and program change
        void sendProgramDump (int bank, int programNumber);
        void sendEditBufferDump();
        void sendGlobalDump();
        void emit (const MidiBytes& bytes);              // anything, as it stands

        //==============================================================================
        // Misbehaviour.
        void dropReplies (int count);            // the next count replies are never sent
        void truncateDumps (int length);         // dumps cut to length bytes (F7 kept last); 0 = off
        void corruptDumps (bool shouldCorrupt);  // one packed byte of every dump altered
        void echoEverything (bool shouldEcho);   // every message received goes back out
        void setDinSpeed (bool din);             // both directions paced at 3,125 bytes/s

        //==============================================================================
        struct Packet { MidiBytes bytes; double dueMs; double arrivedMs; };
        struct Nrpn { int number; int value; };

        std::vector<Packet> receivedPackets() const;     // as they came off the wire
        std::vector<MidiBytes> receivedMessages() const; // whole messages, parsed from the stream
        std::vector<MidiBytes> sentMessages() const;     // what it put on its MIDI out
        std::vector<Nrpn> receivedNrpns() const;
        int droppedReplies() const;
        void clearLogs();

        // Waits until count messages have arrived and taken effect (edit buffer, globals,
        // replies), so what a test reads next already holds them.
        bool waitForMessages (std::size_t count, int timeoutMs = patientMs) const;
        // Waits until nothing is queued or moving in either direction.
        bool waitUntilIdle (int timeoutMs = patientMs) const;
        // Packets put on either wire since the synth was made (never cleared): whether
        // anything moved between two readings.
        std::uint64_t trafficCount() const noexcept   { return traffic.load(); }

    private:
        void receivePacket (const MidiBytes& packet, double dueMs);
        void feed (std::uint8_t byte);
        void handleMessage (const MidiBytes& message);
        void handleChannelMessage (const MidiBytes& message);
        void handleSysex (const MidiBytes& message);
        void applyNrpn (int number, int value);
        void reply (MidiBytes message, bool isDump);
        MidiBytes programDump (int bank, int programNumber) const;
        MidiBytes editBufferDump() const;
        MidiBytes globalDump() const;
        void send (const MidiBytes& bytes);

        VirtualMidiBackend& backend;
        const juce::String name, prefix;
        std::shared_ptr<VirtualMidiBackend::Source> source;

        mutable std::mutex stateLock;
        std::vector<Program> programs;
        Program edit {};
        std::array<std::uint8_t, numGlobals> globals {};
        int bankSelect = 0, bank = 0, programNumber = 0;
        std::atomic<int> channel { 1 };
        std::function<int (int)> nrpnMap;
        std::deque<double> dueTimes;   // of the packets on the inbound wire, in order

        // The incoming stream parser (inbound thread only).
        MidiBytes sysex, partial;
        bool inSysex = false;
        std::uint8_t runningStatus = 0;
        int rxNrpnMsb = -1, rxNrpnLsb = -1, rxDataMsb = 0;

        mutable std::mutex logLock;
        mutable std::condition_variable logChanged;
        std::vector<Packet> packets;
        std::vector<MidiBytes> received, sent;
        std::vector<Nrpn> nrpns;
        int dropped = 0;
        // Messages of the current log that have been fully handled; a message logged
        // before clearLogs() never counts towards the new log's.
        std::size_t handled = 0;
        std::uint64_t logGeneration = 0;

        std::atomic<std::uint64_t> traffic { 0 };
        std::atomic<int> repliesToDrop { 0 }, truncateTo { 0 };
        std::atomic<bool> corrupt { false }, echo { false };

        VirtualMidiWire inbound, outbound;
    };
}
