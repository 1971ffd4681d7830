/*
 * Simulates a synthesizer on the virtual MIDI backend: it holds banks of programs, an edit buffer
 * and global values, answers the requests it recognises and logs what passes. Bytes the plug-in
 * writes reach the output device's sink, which records their due time and pushes them into the
 * inbound wire. That wire's thread feeds them byte by byte through a running-status parser into
 * handleMessage. Replies and panel actions go through send, which logs them and pushes them into
 * the outbound wire, whose thread emits them on the input device the plug-in reads. stateLock
 * guards the instrument's memory; logLock guards the logs and the handled count.
 */
#include "VirtualPro2.h"

#include <chrono>
#include <thread>

namespace vantortest
{
    namespace
    {
        // A SysEx longer than this keeps only its first bytes, but its end marker is still
        // appended and the shortened message handled.
        constexpr std::size_t sysexLimit = 200000;   // more than any dump, less than runaway

        // Returns a message's full length from its status byte: 0x93 gives 3, 0xC2 gives 2, 0xF2
        // gives 3; any status not listed, including real-time bytes and 0xF6, gives 1, so that
        // message completes at once.
        int lengthOfMessage (std::uint8_t status)
        {
            if (status >= 0x80 && status < 0xC0) return 3;
            if (status >= 0xC0 && status < 0xE0) return 2;
            if (status >= 0xE0 && status < 0xF0) return 3;
            if (status == 0xF1 || status == 0xF3) return 2;
            if (status == 0xF2) return 3;
            return 1;
        }

        double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
    }

    // Writes each byte as two uppercase hex digits separated by spaces: {0xF0, 0x7E} gives "F0
    // 7E"; an empty message gives an empty string.
    std::string hex (const MidiBytes& message)
    {
        std::string s;
        static const char digits[] = "0123456789ABCDEF";
        for (auto b : message)
        {
            if (! s.empty())
                s += ' ';
            s += digits[b >> 4];
            s += digits[b & 15];
        }
        return s;
    }

    // Joins the hex form of each message with a comma and a space; an empty list gives an empty
    // string.
    std::string hex (const std::vector<MidiBytes>& messages)
    {
        std::string s;
        for (auto& m : messages)
        {
            if (! s.empty())
                s += ", ";
            s += hex (m);
        }
        return s;
    }

    //==============================================================================
    VirtualPro2::VirtualPro2 (VirtualMidiBackend& b, const juce::String& portNameToUse, const juce::String& identifierPrefix)
        : backend (b), name (portNameToUse), prefix (identifierPrefix),
          programs (static_cast<std::size_t> (numBanks * programsPerBank)),
          inbound ([this] (const VirtualMidiWire::Packet& p) { receivePacket (p, 0.0); }),
          outbound ([this] (const VirtualMidiWire::Packet& p) { source->emit (p); })
    {
        // Every slot starts from defaultProgram, the edit buffer from bank 0 program 0, and global
        // i from i * 5 cut to seven bits, so slots differ from one another.
        for (int bk = 0; bk < numBanks; ++bk)
            for (int p = 0; p < programsPerBank; ++p)
                programs[static_cast<std::size_t> (bk * programsPerBank + p)] = defaultProgram (bk, p);
        edit = programs[0];
        for (int i = 0; i < numGlobals; ++i)
            globals[static_cast<std::size_t> (i)] = static_cast<std::uint8_t> ((i * 5) & 0x7F);
        // The default map uses an NRPN number directly as the byte index in a program.
        nrpnMap = [] (int n) { return n; };

        // Registered only after both wires exist, since the sink pushes into inbound as soon as a
        // port delivers.
        source = backend.addInputDevice (name, inputIdentifier());
        // The sink runs on whichever thread the backend delivers on; the due time is queued so
        // that receivePacket can pair it with its packet by order.
        backend.addOutputDevice (name, outputIdentifier(), [this] (const MidiBytes& bytes, double dueMs)
        {
            {
                const std::lock_guard<std::mutex> g (stateLock);
                dueTimes.push_back (dueMs);
            }
            ++traffic;
            inbound.push (bytes);
        });
    }

    VirtualPro2::~VirtualPro2()
    {
        // Disconnecting first keeps ports still open on the output from reaching this object; the
        // wires are shut down before the members their delivery functions use are destroyed.
        backend.disconnectOutput (outputIdentifier());
        backend.removeDevice (outputIdentifier());
        backend.removeDevice (inputIdentifier());
        inbound.shutdown();
        outbound.shutdown();
    }

    // Fills each slot with its own byte pattern and writes a label such as "VP 2-07" into the 20
    // bytes from 378, padded with spaces.
    VirtualPro2::Program VirtualPro2::defaultProgram (int bk, int p)
    {
        Program prog {};
        for (int k = 0; k < pro2::programSize; ++k)
            prog[static_cast<std::size_t> (k)] = static_cast<std::uint8_t> (k * 7 + bk * 31 + p * 3);
        prog[377] = static_cast<std::uint8_t> ((bk * programsPerBank + p) % 26);
        const auto label = juce::String ("VP ") + juce::String (bk) + "-" + juce::String (p).paddedLeft ('0', 2);
        for (int j = 0; j < 20; ++j)
            prog[static_cast<std::size_t> (378 + j)] = static_cast<std::uint8_t> (j < label.length() ? label[j] : ' ');
        return prog;
    }

    //==============================================================================
    VirtualPro2::Program VirtualPro2::program (int bk, int p) const
    {
        const std::lock_guard<std::mutex> g (stateLock);
        // at() throws std::out_of_range for a bank and program outside the table.
        return programs.at (static_cast<std::size_t> (bk * programsPerBank + p));
    }

    void VirtualPro2::setProgram (int bk, int p, const Program& data)
    {
        const std::lock_guard<std::mutex> g (stateLock);
        programs.at (static_cast<std::size_t> (bk * programsPerBank + p)) = data;
    }

    VirtualPro2::Program VirtualPro2::editBuffer() const
    {
        const std::lock_guard<std::mutex> g (stateLock);
        return edit;
    }

    void VirtualPro2::setEditBuffer (const Program& data)
    {
        const std::lock_guard<std::mutex> g (stateLock);
        edit = data;
    }

    int VirtualPro2::global (int index) const
    {
        const std::lock_guard<std::mutex> g (stateLock);
        // at() throws std::out_of_range for an index outside the globals.
        return globals.at (static_cast<std::size_t> (index));
    }

    void VirtualPro2::setGlobal (int index, int value)
    {
        const std::lock_guard<std::mutex> g (stateLock);
        globals.at (static_cast<std::size_t> (index)) = static_cast<std::uint8_t> (value);
    }

    int VirtualPro2::currentBank() const
    {
        const std::lock_guard<std::mutex> g (stateLock);
        return bank;
    }

    int VirtualPro2::currentProgram() const
    {
        const std::lock_guard<std::mutex> g (stateLock);
        return programNumber;
    }

    void VirtualPro2::setNrpnMap (std::function<int (int)> nrpnToByte)
    {
        const std::lock_guard<std::mutex> g (stateLock);
        nrpnMap = std::move (nrpnToByte);
    }

    // Clamps to 1..16: 0 becomes 1, 20 becomes 16. Channel messages received on other channels are
    // ignored.
    void VirtualPro2::setChannel (int channel1to16)  { channel = juce::jlimit (1, 16, channel1to16); }

    //==============================================================================
    void VirtualPro2::moveKnob (int nrpn, int value)
    {
        {
            // The instrument's own state changes before the NRPN goes out. Numbers from 1024
            // address globals; lower ones go through nrpnMap to an edit-buffer byte, and a result
            // outside the program is skipped.
            const std::lock_guard<std::mutex> g (stateLock);
            if (nrpn >= 1024 && nrpn < 1024 + numGlobals)
                globals[static_cast<std::size_t> (nrpn - 1024)] = static_cast<std::uint8_t> (value);
            else if (nrpn >= 0 && nrpn < 1024)
                if (const int byte = nrpnMap (nrpn); byte >= 0 && byte < pro2::programSize)
                    edit[static_cast<std::size_t> (byte)] = static_cast<std::uint8_t> (value);
        }
        const auto status = static_cast<std::uint8_t> (0xB0 + channel - 1);
        // Sent as four controller messages, number then value, each split into 7-bit halves: NRPN
        // 1030 with value 300 sends 99:8, 98:6, 6:2, 38:44.
        send ({ status, 99, static_cast<std::uint8_t> ((nrpn >> 7) & 0x7F) });
        send ({ status, 98, static_cast<std::uint8_t> (nrpn & 0x7F) });
        send ({ status, 6, static_cast<std::uint8_t> ((value >> 7) & 0x7F) });
        send ({ status, 38, static_cast<std::uint8_t> (value & 0x7F) });
    }

    void VirtualPro2::selectOnPanel (int bk, int p)
    {
        {
            const std::lock_guard<std::mutex> g (stateLock);
            // bankSelect follows bk even when it is out of range; the edit buffer and the current
            // bank and program change only for a valid slot.
            bankSelect = bk;
            if (bk >= 0 && bk < numBanks && p >= 0 && p < programsPerBank)
            {
                edit = programs[static_cast<std::size_t> (bk * programsPerBank + p)];
                bank = bk;
                programNumber = p;
            }
        }
        // The bank goes out as controller 32 before the program change, both cut to seven bits.
        send ({ static_cast<std::uint8_t> (0xB0 + channel - 1), 32, static_cast<std::uint8_t> (bk & 0x7F) });
        send ({ static_cast<std::uint8_t> (0xC0 + channel - 1), static_cast<std::uint8_t> (p & 0x7F) });
    }

    void VirtualPro2::sendProgramDump (int bk, int p)  { send (programDump (bk, p)); }
    void VirtualPro2::sendEditBufferDump()             { send (editBufferDump()); }
    void VirtualPro2::sendGlobalDump()                 { send (globalDump()); }
    // Raw bytes take the same logged path as replies.
    void VirtualPro2::emit (const MidiBytes& bytes)    { send (bytes); }

    //==============================================================================
    void VirtualPro2::dropReplies (int count)           { repliesToDrop = count; }
    void VirtualPro2::truncateDumps (int length)        { truncateTo = length; }
    void VirtualPro2::corruptDumps (bool shouldCorrupt) { corrupt = shouldCorrupt; }
    void VirtualPro2::echoEverything (bool shouldEcho)  { echo = shouldEcho; }

    void VirtualPro2::setDinSpeed (bool din)
    {
        // DIN speed paces both directions at 3125 bytes per second; 0 delivers at once.
        const double rate = din ? VirtualMidiWire::dinBytesPerSecond : 0.0;
        inbound.setBytesPerSecond (rate);
        outbound.setBytesPerSecond (rate);
    }

    //==============================================================================
    std::vector<VirtualPro2::Packet> VirtualPro2::receivedPackets() const
    {
        const std::lock_guard<std::mutex> g (logLock);
        return packets;
    }

    std::vector<MidiBytes> VirtualPro2::receivedMessages() const
    {
        const std::lock_guard<std::mutex> g (logLock);
        return received;
    }

    std::vector<MidiBytes> VirtualPro2::sentMessages() const
    {
        const std::lock_guard<std::mutex> g (logLock);
        return sent;
    }

    std::vector<VirtualPro2::Nrpn> VirtualPro2::receivedNrpns() const
    {
        const std::lock_guard<std::mutex> g (logLock);
        return nrpns;
    }

    int VirtualPro2::droppedReplies() const
    {
        const std::lock_guard<std::mutex> g (logLock);
        return dropped;
    }

    void VirtualPro2::clearLogs()
    {
        const std::lock_guard<std::mutex> g (logLock);
        packets.clear();
        received.clear();
        sent.clear();
        nrpns.clear();
        dropped = 0;
        handled = 0;
        // Bumping the generation keeps messages already being handled out of the fresh handled
        // count.
        ++logGeneration;
    }

    bool VirtualPro2::waitForMessages (std::size_t count, int timeoutMs) const
    {
        std::unique_lock<std::mutex> g (logLock);
        // handled counts messages fully handled since the last clearLogs, so count refers to the
        // current log only.
        return logChanged.wait_for (g, std::chrono::milliseconds (timeoutMs), [&] { return handled >= count; });
    }

    bool VirtualPro2::waitUntilIdle (int timeoutMs) const
    {
        // Replies reach the plug-in, whose callback may send again: idle means two
        // passes in a row find nothing moving anywhere.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        // Each pass waits for the backend's output ports and then both wires, then rechecks the
        // outputs and the inbound wire without waiting, because delivery on the outbound wire may
        // have made the plug-in send again.
        int quietPasses = 0;
        while (quietPasses < 2)
        {
            const auto left = static_cast<int> (std::chrono::duration_cast<std::chrono::milliseconds> (end - std::chrono::steady_clock::now()).count());
            if (left <= 0)
                return false;
            const bool quiet = backend.waitUntilOutputsIdle (left)
                               && inbound.waitUntilIdle (left)
                               && outbound.waitUntilIdle (left)
                               && backend.waitUntilOutputsIdle (0)
                               && inbound.isIdle();
            // A busy pass resets the count, so two consecutive quiet passes 2 ms apart are needed;
            // running out of time returns false.
            quietPasses = quiet ? quietPasses + 1 : 0;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        return true;
    }

    //==============================================================================
    void VirtualPro2::receivePacket (const MidiBytes& packet, double)
    {
        // Due times and packets arrive in the same order through the sink and the inbound wire, so
        // the oldest due time belongs to this packet; without one, 0 is logged.
        double due = 0.0;
        {
            const std::lock_guard<std::mutex> g (stateLock);
            if (! dueTimes.empty())
            {
                due = dueTimes.front();
                dueTimes.pop_front();
            }
        }
        {
            const std::lock_guard<std::mutex> g (logLock);
            packets.push_back ({ packet, due, nowMs() });
        }
        for (auto b : packet)
            feed (b);
    }

    void VirtualPro2::feed (std::uint8_t byte)
    {
        if (byte >= 0xF8)   // real-time bytes may come anywhere, even inside SysEx
        {
            // Handled alone, leaving the SysEx, the partial message and running status as they
            // were.
            handleMessage ({ byte });
            return;
        }

        // A new SysEx start discards any partial message and clears running status.
        if (byte == 0xF0)
        {
            inSysex = true;
            sysex.assign (1, byte);
            partial.clear();
            runningStatus = 0;
            return;
        }

        if (byte == 0xF7)
        {
            // An end marker outside SysEx is ignored.
            if (inSysex)
            {
                inSysex = false;
                sysex.push_back (byte);
                auto message = std::move (sysex);
                sysex.clear();
                handleMessage (message);
            }
            return;
        }

        if (byte & 0x80)
        {
            if (inSysex)   // a status byte ends an unfinished SysEx: it is lost
            {
                inSysex = false;
                sysex.clear();
            }
            // Channel statuses become the running status; system common ones clear it, so data
            // after them needs a new status.
            runningStatus = byte < 0xF0 ? byte : 0;
            partial.assign (1, byte);
            if (lengthOfMessage (byte) == 1)
            {
                auto message = std::move (partial);
                partial.clear();
                handleMessage (message);
            }
            return;
        }

        if (inSysex)
        {
            // Bytes beyond sysexLimit are dropped silently; the message still ends at 0xF7.
            if (sysex.size() < sysexLimit)
                sysex.push_back (byte);
            return;
        }

        // Running status: after 0x90 0x3C 0x40, the bytes 0x3E 0x40 form 0x90 0x3E 0x40 without a
        // repeated status.
        if (partial.empty())
        {
            if (runningStatus == 0)
                return;   // a stray data byte
            partial.assign (1, runningStatus);
        }
        partial.push_back (byte);
        // The message is handed on as soon as it reaches the length its status needs, leaving
        // partial empty for the next one.
        if (static_cast<int> (partial.size()) == lengthOfMessage (partial[0]))
        {
            auto message = std::move (partial);
            partial.clear();
            handleMessage (message);
        }
    }

    void VirtualPro2::handleMessage (const MidiBytes& message)
    {
        // Logged before it is handled, so the log keeps arrival order ahead of any reply;
        // waiters are woken only once it has taken effect.
        std::uint64_t generation = 0;
        {
            const std::lock_guard<std::mutex> g (logLock);
            received.push_back (message);
            // The generation taken here keeps a message whose handling overlaps a clearLogs out of
            // the new handled count.
            generation = logGeneration;
        }

        // Echoing sends the message back unchanged before it takes effect.
        if (echo.load())
            send (message);

        if (message[0] == 0xF0)
            handleSysex (message);
        else if (message[0] < 0xF0)
            handleChannelMessage (message);

        {
            const std::lock_guard<std::mutex> g (logLock);
            if (generation == logGeneration)
                ++handled;
        }
        logChanged.notify_all();
    }

    void VirtualPro2::handleChannelMessage (const MidiBytes& m)
    {
        // Only messages on the channel set by setChannel reach the instrument state.
        if ((m[0] & 0x0F) + 1 != channel.load())
            return;

        const int kind = m[0] & 0xF0;
        if (kind == 0xB0 && m.size() == 3)
        {
            const int value = m[2];
            switch (m[1])
            {
                case 99: rxNrpnMsb = value; break;
                case 98: rxNrpnLsb = value; break;
                case 6:  rxDataMsb = value; break;
                // Applied when the data LSB arrives, from the last MSB and LSB halves received:
                // 99:8, 98:6, 6:2, 38:44 applies NRPN 1030 with value 300. While either number
                // half is still negative, nothing is applied.
                case 38:
                    if (rxNrpnMsb >= 0 && rxNrpnLsb >= 0)
                        applyNrpn (rxNrpnMsb * 128 + rxNrpnLsb, rxDataMsb * 128 + value);
                    break;
                case 32:
                {
                    const std::lock_guard<std::mutex> g (stateLock);
                    bankSelect = value;
                    break;
                }
                default: break;
            }
        }
        else if (kind == 0xC0 && m.size() == 2)
        {
            const std::lock_guard<std::mutex> g (stateLock);
            // Loads the slot chosen by the last bank select into the edit buffer; an out-of-range
            // bank or program leaves everything as it was.
            if (bankSelect < numBanks && m[1] < programsPerBank)
            {
                edit = programs[static_cast<std::size_t> (bankSelect * programsPerBank + m[1])];
                bank = bankSelect;
                programNumber = m[1];
            }
        }
    }

    void VirtualPro2::applyNrpn (int number, int value)
    {
        {
            // Logged before it is applied, whether or not it maps to a stored value.
            const std::lock_guard<std::mutex> g (logLock);
            nrpns.push_back ({ number, value });
        }

        const std::lock_guard<std::mutex> g (stateLock);
        if (number >= 1024 && number < 1024 + numGlobals)
        {
            globals[static_cast<std::size_t> (number - 1024)] = static_cast<std::uint8_t> (value);
        }
        else if (number < 1024)
        {
            const int byte = nrpnMap (number);
            if (byte >= 0 && byte < pro2::programSize)
                edit[static_cast<std::size_t> (byte)] = static_cast<std::uint8_t> (value);
        }
    }

    void VirtualPro2::handleSysex (const MidiBytes& m)
    {
        const auto size = m.size();

        // A universal identity request addressed to all devices or to this channel gets a fixed
        // identity reply; it is not a dump, so truncation and corruption leave it alone.
        if (size == 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01
            && (m[2] == 0x7F || m[2] == channel.load() - 1))
        {
            reply ({ 0xF0, 0x7E, static_cast<std::uint8_t> (channel.load() - 1), 0x06, 0x02,
                     0x01, 0x2C, 0x01, 0x00, 0x00, 0x01, 0x05, 0x00, 0xF7 }, false);
            return;
        }

        // Anything else must carry the two bytes after 0xF0 checked here; the fourth byte selects
        // the command, and each command checks the exact length it expects.
        if (size < 5 || m[1] != 0x01 || m[2] != 0x2C)
            return;

        switch (m[3])
        {
            case 0x05:
                // A request naming a valid bank and program is answered with that stored program
                // as a dump.
                if (size == 7 && m[4] < numBanks && m[5] < programsPerBank)
                    reply (programDump (m[4], m[5]), true);
                break;
            case 0x06:
                if (size == 5)
                    reply (editBufferDump(), true);
                break;
            case 0x0E:
                // The reply to this request carries 0x0F and is not treated as a dump.
                if (size == 5)
                    reply (globalDump(), false);
                break;
            case 0x02:
                // A stored program carries its bank and program after the command byte and packed
                // data from byte 6; a wrong length or slot is ignored.
                if (size == 1178 && m[4] < numBanks && m[5] < programsPerBank)
                    setProgram (m[4], m[5], pro2::unpack (m.data() + 6, pro2::packedSize));
                break;
            case 0x03:
                // An edit buffer carries no slot, so its packed data starts at byte 4.
                if (size == 1176)
                    setEditBuffer (pro2::unpack (m.data() + 4, pro2::packedSize));
                break;
            default:
                break;
        }
    }

    void VirtualPro2::reply (MidiBytes message, bool isDump)
    {
        // Each dropped reply counts repliesToDrop down and dropped up, and nothing is sent.
        if (repliesToDrop.load() > 0)
        {
            --repliesToDrop;
            const std::lock_guard<std::mutex> g (logLock);
            ++dropped;
            return;
        }

        if (isDump)
        {
            // Keeps the first cut - 1 bytes and adds 0xF7, so the result is cut bytes long: with
            // cut 100, byte 100 is the end marker. A cut below 2 or not shorter than the message
            // leaves it whole.
            if (const int cut = truncateTo.load(); cut >= 2 && cut < static_cast<int> (message.size()))
            {
                message.resize (static_cast<std::size_t> (cut - 1));
                message.push_back (0xF7);
            }
            if (corrupt.load() && message.size() > 8)
            {
                // Changes one byte in the middle while the start and end markers stay in place.
                auto& b = message[message.size() / 2];
                b = static_cast<std::uint8_t> (b ^ 0x2A);   // stays a data byte
            }
        }
        send (message);
    }

    MidiBytes VirtualPro2::programDump (int bk, int p) const
    {
        // Header, bank and program, packed program data, then the end marker; program() takes
        // stateLock itself, so this is called without holding it.
        MidiBytes m { 0xF0, 0x01, 0x2C, 0x02, static_cast<std::uint8_t> (bk), static_cast<std::uint8_t> (p) };
        const auto packed = pro2::pack (program (bk, p));
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (0xF7);
        return m;
    }

    MidiBytes VirtualPro2::editBufferDump() const
    {
        MidiBytes m { 0xF0, 0x01, 0x2C, 0x03 };
        const auto packed = pro2::pack (editBuffer());
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (0xF7);
        return m;
    }

    MidiBytes VirtualPro2::globalDump() const
    {
        MidiBytes m { 0xF0, 0x01, 0x2C, 0x0F };
        {
            const std::lock_guard<std::mutex> g (stateLock);
            for (auto v : globals)
                m.push_back (v & 0x7F);
        }
        m.push_back (0xF7);
        return m;
    }

    void VirtualPro2::send (const MidiBytes& bytes)
    {
        // Empty messages are neither logged nor sent.
        if (bytes.empty())
            return;
        {
            const std::lock_guard<std::mutex> g (logLock);
            sent.push_back (bytes);
        }
        // traffic counts each message sent here and each block the sink receives.
        ++traffic;
        outbound.push (bytes);
    }
}
