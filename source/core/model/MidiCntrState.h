#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "BoundedWordQueue.h"
#include "CableListener.h"
#include "MidiCntrStateListener.h"
#include "ProgramSelection.h"
#include "StateCode.h"
#include "stateListener.h"
#include "core/programs/Bank_Program.h"
#include "core/midi/MIDI_PORTS_Control.h"
#include "core/midi/MidiLatency.h"
#include "KeptLibrary.h"
#include "MessageThreadCall.h"

namespace SafeFileIO { struct ReadResult; }

class QorResor;

// The synth model and MIDI engine: one per plug-in instance, held by value in the
// processor. It keeps the edit buffer, the eight synth banks and the program bank,
// the synth's global parameters and the settings block, the parameter table and the
// NRPN maps, the MIDI ports to the synth, and the queues and listener lists through
// which the interface hears of changes.
//
// Threads: the message thread, the MIDI input thread and the host's audio thread all
// touch it. Scalars that cross threads are atomics; `lock` guards the queues, the
// listener lists, toHostBuffer and the NRPN running state. The operations are
// implemented in several files of this folder, grouped by concern.
class MidiCntrState : public juce::MidiInputCallback,
                      public juce::ChangeBroadcaster
{
public:
    MidiCntrState();
    ~MidiCntrState() override;

    //==============================================================================
    // Numbering shared by the model, the processor and the MIDI paths: programs are
    // numbered globally as bank * 99 + program over the synth's eight banks, and
    // parameters from 1024 on are the specials (the program number first), whose table
    // rows follow the program rows from firstSpecialRow.
    static constexpr int synthBanks = 8;
    static constexpr int programsPerBank = Bank_Program::numSlots;
    static constexpr int firstSpecialParameter = 1024;
    static constexpr int programNumberParameter = firstSpecialParameter;

    // The table row of a parameter number; -1 for the bytes between the program rows
    // and the specials, which have none.
    int rowOfParameter (int param) const noexcept;

    //==============================================================================
    // Start-up and shutdown
    void init();
    void shutdown();
    // Reopens the input and output named in portSettings, when a device bears that name.
    void reopenSavedPorts();
    // Stops the MIDI input, so no input callback reaches the model any more.
    void stopMidiInput();

    //==============================================================================
    // Edit buffer
    void setEditBufferByte (int pos, int value);
    // Byte pos of the edit buffer (0 past its end), read under the lock: the MIDI input,
    // the audio thread and the interface write it while hosts read values on theirs.
    int editBufferByte (int pos) const;

    //==============================================================================
    // State codes, parameter-value queue, listener lists
    // Queues the code and tells the listeners on the posting thread; from the audio
    // thread (a thread inside MIDI_PORTS_Control::RealtimeScope) the telling is owed
    // and done on the message thread within owedNoticePeriodMs.
    void postStateCode (int code);
    void postStateCodeToStateListeners (int code);
    static constexpr int owedNoticePeriodMs = 10;
    void postNoteOffCode (int channel, int note);
    // Posts a kind 0x10 code when the value fits its 8 bits; returns false otherwise,
    // and always for the program-number special.
    bool postParameterCode (int param, int value);
    std::vector<StateCode> takeStateCodes();
    std::vector<NrpnQueueEntry> takeNrpnEntries();
    // Appends one received NRPN value and announces it with the change broadcast.
    void queueNrpnEntry (NrpnQueueEntry entry);

    void addCableListener (CableListener*);
    void addStateListener (stateListener*);
    void addMidiCntrStateListener (MidiCntrStateListener*);
    // Notices can be owed only once an audio thread runs, so the timer that hands them
    // on starts then, from prepareToPlay: an instance a host only scans starts none.
    void startOwedNotices()  { owedNotices.start(); }
    void removeStateListener (stateListener*);
    void removeMidiCntrStateListener (MidiCntrStateListener*);
    void notifyCableListeners (int param, int value, bool endGesture, bool sendToSynth, bool tellInterface);

    static constexpr std::size_t stateCodeCapacity = 8192;
    static constexpr std::size_t nrpnQueueCapacity = 8192;

    //==============================================================================
    // Parameter table and NRPN maps
    void buildParameterTable();
    // Read afterwards without a lock from every thread.
    static void buildNrpnMaps (juce::Array<juce::int16>& nrpnOfParameter, juce::Array<juce::int16>& parameterOfNrpn);

    //==============================================================================
    // Settings, ports and bank data files. The load-or-save operations take mode 0
    // (load), 1 (save) or anything else (make sure the file exists); each returns false
    // when a file it had to write could not be written.
    bool loadOrSaveSettings (int mode);
    bool loadOrSavePorts (int mode);
    // Writes the fields this instance changed (all of them with whole true) over the
    // file as it is on disk then; one that changed nothing writes nothing.
    bool savePorts (bool whole = false);
    // Reads the banks at start-up: from the bank data file as far as it holds them
    // whole, the rest from the factory image.
    void loadBanks();
    // Writes the banks that changed since they were read or last written over the file
    // as it is on disk then, keeping the banks other instances saved meanwhile; an
    // instance that changed nothing leaves the file to the others. A file on disk that
    // ends inside a bank is first copied aside whole. With againAfterFailure false, banks
    // whose save failed are not tried again until they change.
    bool saveBanks (bool againAfterFailure = true);

    // Every byte of the file; empty when it is missing, a folder, unreadable or larger
    // than maxBytes.
    static constexpr juce::int64 defaultMaxFileBytes = 16 * 1024 * 1024;
    static juce::MemoryBlock loadFileData (const juce::File&, juce::int64 maxBytes = defaultMaxFileBytes);
    // Replaces the file by the block's bytes, creating its folder when needed. The bytes
    // go to a temporary file beside it, which then takes the file's place, so a failed
    // or interrupted write leaves the old file whole. Returns false on failure.
    static bool writeFileData (const juce::MemoryBlock&, const juce::File&);
    static juce::File getSettingsFolder();
    static juce::File getSettingsFile();
    static juce::File getPortsFile();
    static juce::File getBankDataFile();

    // A stored file that is there but gave nothing (damaged, too large, not a regular
    // file) is never written over: it is moved aside under a new name in its own
    // folder, and the user is told. When it cannot be moved it stays as it is, and the
    // saves of `whatIsNotSaved` leave it alone for this instance's life.
    void keepUnreadable (const juce::File&, const juce::String& whatIsNotSaved);
    // A stored file that could not be read just now (a passing error), is not ours (a
    // link to a device, pipe, folder or nowhere) or is a folder stays exactly as it is:
    // this instance runs on `whatIsTaken` for it, never writes it, and the user is told.
    void leaveAsItIs (const juce::File&, const SafeFileIO::ReadResult&, const juce::String& whatIsTaken);
    // False for a file kept in place that way.
    bool mayReplace (const juce::File&) const;

    //==============================================================================
    // Notices about the stored files (one kept under another name, a save that failed),
    // for the main window's status line: posting queues the text with a kindFileNotice
    // code, and the main window takes them when it next drains. Notices of files kept
    // under another name are shared by the instances of the process that use the same
    // settings folder: the first editor to drain takes them. Any thread but the audio
    // thread.
    void postFileNotice (const juce::String& text);
    // A notice about a stored file that every instance using the same settings folder
    // may tell: whichever editor in the process opens first shows it. The same notice
    // about that file found again in this process, by this instance or another, is not
    // told again until the file was read or saved well since (storedFileWorked).
    void postSharedFileNotice (const juce::File& file, const juce::String& text);
    // The stored file was read whole or saved: a trouble found with it later is new,
    // and told anew.
    static void storedFileWorked (const juce::File& file);
    // The notices waiting for this instance's editor: those an earlier instance or
    // process kept (getKeptNoticesFile, then removed), those shared by the instances of
    // the process, and this instance's own. Message thread.
    juce::StringArray takeFileNotices();
    // Notices an editor took but never had on screen long enough to be read: the next
    // editor in the process shows them.
    void handBackFileNotices (const juce::StringArray& texts);
    // Where notices that no editor could show wait for the next editor that opens, in
    // this process or at the next start (KeptNotices): what an instance still holds
    // when it ends, and, at the end of the last instance of the process, what every
    // instance left untold.
    static constexpr const char* keptNoticesName = "did2vantornotices.txt";
    static juce::File getKeptNoticesFile();

    //==============================================================================
    // Ports
    void openDevice (bool isInput, int index);
    // Opens the first available device with exactly this name (3 characters or more);
    // for the input, the open one is closed first. Nothing when no device matches.
    void openDeviceByName (bool isInput, const juce::String& name);

    //==============================================================================
    // Messages to the synth
    void sendIdentityRequest();
    // Asks the synth for its global parameters (answered with a global parameter dump).
    void sendGlobalParameterRequest();
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendNrpn (int nrpn, int value);
    void sendParameter (int param, int value, int delayMs, double sampleRateToUse);
    void sendDumpRequest (int type, int bank, int program);
    void addControllerToHostBuffer (int channel, int controller, int value);
    void selectProgram (int global, bool sendToSynth, bool echo);
    // Adds a message to toHostBuffer at the millisecond counter and drops what is older
    // than 500 ms there.
    void addToHostBuffer (const juce::MidiMessage& message);
    // The same for any buffer, stamped with the given millisecond counter (caller locks).
    static void addToHostBufferAt (juce::MidiBuffer& buffer, const juce::MidiMessage& message, juce::uint32 counterMs);

    //==============================================================================
    // MIDI input from the synth (the MIDI input thread)
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* messageData,
                                    int numBytesSoFar, double timestamp) override;
    // The model's own handling of one message from the synth: state codes, NRPN, bank
    // select and program change, SysEx assembly. Both builds' input callbacks end here.
    void handleSynthMessage (const juce::MidiMessage& message);
    // Program change p from the synth: selects when p differs from the current program
    // or no bank is current.
    void followProgramChange (int program);
    // Makes bank and program current and loads that slot when they name one.
    void selectFromSynth (int bank, int program);
    // One complete SysEx message, then a program or edit-buffer dump within it.
    void handleSysex (const juce::uint8* data, int length);
    void receiveProgramDump (const juce::uint8* data, int length);
    // Message thread: writes a program into slot `program` of banks[bank] (toBank) or
    // into the edit buffer.
    void storeProgram (bool toBank, int bank, int program, const juce::uint8* data, int length);
    // CC 38 from the synth: queues the value of the NRPN that CC 99, 98 and 6 set up.
    void completeNrpn (int dataLsb);
    // Adds the bytes of a message to the SysEx message under assembly and hands it on
    // once it is complete.
    void appendSysex (const juce::uint8* data, int size);
    // An identity reply or a global parameter dump: the synth is on-line.
    void synthHasAnswered();
    // The synth's next edit of any parameter goes out as a whole NRPN.
    void forgetRunningNrpn();
    // Message thread: writes the port indices of a scan answer into the settings block;
    // false when none is waiting.
    bool takeScannedPorts();

    // Nothing the synth sends is longer than one dump (1178 bytes); the cap still holds
    // a bank's worth of dumps (116,622 bytes). A SysEx message that grows past it is
    // dropped whole.
    static constexpr int maxSysexBytes = 128 * 1024;

    //==============================================================================
    // Host detection and MIDI latency
    int currentLatency() const;
    void setSampleRate (double newRate);
    // The latency part of start-up, for the given host code.
    void restoreLatencySettings (int hostCode);

    //==============================================================================
    // Members, in the model's declaration order.
    juce::Array<CableListener*> cableListeners;
    juce::Array<stateListener*> stateListeners;
    BoundedWordQueue<NrpnQueueEntry> nrpnQueue { nrpnQueueCapacity };
    juce::MemoryBlock globalParams;
    std::unique_ptr<MIDI_PORTS_Control> ports;
    juce::StringArray portSettings;
    // The strings as this instance read them from the ports file or last wrote them
    // there: a field that differs is one this instance changed, and a save writes only
    // those, over the file as other instances left it.
    juce::StringArray portsAsStored;
    juce::Rectangle<int> screenArea;
    std::atomic<int> touchSlider1 { 0 }, touchPressure { 0 }, touchSlider2 { 0 };
    std::atomic<int> sliderLatch1 { 0 }, sliderLatch2 { 0 };
    std::atomic<int> slider1Value { 0 }, sliderPressureValue { 0 }, slider2Value { 0 };
    // The interface's shared images: the kit makes them when a control first needs them
    // (QorResor::of), so an instance whose editor never opens decodes no picture.
    std::shared_ptr<QorResor> sharedImages;
    BoundedWordQueue<StateCode> stateCodes { stateCodeCapacity };
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<bool> editorCreated { false };
    std::atomic<int> latencyPreset { 0 };
    LatencyValues latencies;
    std::atomic<int> rateIndex { 0 };
    std::atomic<bool> aboutShown { false };
    std::atomic<bool> settingsWereReset { false };
    // Whether a connection check is owed for the settings file at this path: some
    // instance in this process found it too short to read, and no editor on the screen
    // has shown the check since. Hosts build instances of their own (a scan, a probe)
    // before the user's, and the first of them, which found the reset, never shows an
    // editor; the file it leaves behind is whole, so the user's instance finds nothing
    // to reset. Message thread.
    static bool connectionCheckOwed (const juce::File& settingsFile);
    static void setConnectionCheckOwed (const juce::File& settingsFile, bool owed);
    std::atomic<bool> usesLatencyPresets { false };
    std::atomic<bool> clockOn { false };
    std::atomic<int> synthChannel { 1 };
    std::atomic<int> hostChannel { 65535 };
    // Thru exists only in the instrument build; the control build keeps the two flags
    // unused, so both builds share one layout of this class (and one compiled copy of
    // every file that includes it).
    std::atomic<bool> thruInToHost { false };
    std::atomic<bool> thruHostToOut { false };
    std::atomic<bool> programChangeToHost { false };
    std::atomic<bool> transferRunning { false };
    std::atomic<bool> transferReceiving { false };
    std::atomic<int> transferKind { -1 };
    std::atomic<int> transferStep { 0 };
    std::atomic<int> transferBank { 0 };
    std::atomic<int> currentPreset { -1 };
    std::atomic<int> keyboardOctave { 2 };
    std::atomic<int> keyboardVelocity { 100 };
    std::atomic<bool> localLoad { false };   // the bank view's "Use Loaded Data" switch
    juce::MemoryBlock settings;
    // The block as this instance read it or last wrote it: a setting that differs from
    // it is one this instance changed, and a save writes only those, over the file as
    // other instances left it.
    juce::MemoryBlock settingsAsStored;
    // A value the instance worked out for itself where the block held none (the zoom
    // and size an editor opens at): used as a setting, but no change of this instance's,
    // so it never goes over what another instance saved.
    void settingWorkedOut (std::size_t offset, std::size_t size);
    // Serialises loading and saving the settings block (its storage is replaced by a
    // load). Single bytes are read and written in place on the message thread.
    juce::CriticalSection settingsLock;

    // The parameter table, built once at start-up and read-only afterwards.
    juce::Array<juce::int16> paramMin, paramMax, paramDisplayType;
    juce::StringArray paramName;
    juce::Array<juce::int16> paramSection;
    int firstSpecialRow = 0;
    juce::Array<int> paramHostIndex;
    juce::Array<int> hostParameterList;

    // The NRPN maps, built once at start-up and read-only afterwards.
    juce::Array<juce::int16> nrpnOfParameter, parameterOfNrpn;

    // The current bank and program, one word; the halves for code that needs only one.
    ProgramSelection currentSelection;
    ProgramSelection::Half currentBank { currentSelection, true };
    ProgramSelection::Half currentProgram { currentSelection, false };
    int lastSentParam = -1;
    int lastSentMsb = 0, lastSentLsb = 0;
    int lastSentDelayMs = 0;       // messages with different delays may swap on the wire
    double latestNrpnDueMs = 0.0;  // when the latest-due parameter NRPN so far reaches the synth
    juce::MidiBuffer outgoing;     // scratch block of the senders, guarded by lock
    juce::uint8 rxNrpnLsb = 255, rxNrpnMsb = 255;
    juce::uint8 rxDataMsb = 0;
    std::atomic<float> zoom { 1.0f };
    // The keyboard strip's scale: the window width over the nominal width.
    std::atomic<float> keyboardScale { 1.0f };
    juce::OwnedArray<Bank_Program> banks;
    std::unique_ptr<Bank_Program> programBank;
    std::unique_ptr<KeptLibrary> keptLibrary;
    std::atomic<bool> scanPanelOpen { false };
    std::atomic<bool> synthAnswered { false };
    // Counts the global parameter dumps received, so a reader can tell fresh globals
    // from the ones it saw before its request.
    std::atomic<int> globalDumpsReceived { 0 };
    std::atomic<int> scanInputIndex { 255 }, scanOutputIndex { 255 };
    juce::Array<juce::uint8> sysexBuffer;        // storage reserved at start-up
    juce::Array<juce::uint8> receivedProgram;    // input thread: the program of the last dump
    // Port indices of a scan answer, in >> 8 and out & 0xFF, for the message thread;
    // -1 when none is waiting.
    std::atomic<int> scannedPorts { -1 };
    MessageThreadCall scannedPortsSave { [this] { if (takeScannedPorts()) loadOrSaveSettings (1); } };
    juce::CriticalSection lock;
    juce::MidiBuffer toHostBuffer;
    juce::Array<MidiCntrStateListener*> midiCntrStateListeners;
    // The banks' fingerprint as they were read at start-up or last written.
    // Each bank as this instance read it from the bank data file or last wrote it there.
    std::array<juce::uint64, 8> storedBankFingerprints {};
    // The banks as they were when a save last failed.
    std::array<juce::uint64, 8> failedBankFingerprints {};
    // Guards the file notices and the files kept in place.
    juce::CriticalSection fileNoticeLock;
    juce::StringArray fileNotices;
    juce::Array<juce::File> filesKeptInPlace;

private:
    void tellMidiCntrStateListeners();
    void tellEditBufferReplaced();
    // Counts the instances of the process, so that the last one to end keeps the
    // notices the others left untold.
    void instanceStarted();
    void keepUntoldNotices();

    // What the audio thread posted without telling anyone: the message thread looks
    // for it on a short timer and tells the listeners there.
    struct OwedNotices : private juce::Timer
    {
        explicit OwedNotices (MidiCntrState& m) : model (m) {}
        ~OwedNotices() override { stopTimer(); }
        void start()  { startTimer (owedNoticePeriodMs); }
        void stop()   { stopTimer(); }
        void timerCallback() override;

        MidiCntrState& model;
        std::atomic<bool> listeners { false }, editBufferReplaced { false }, stateListeners { false };
    };
    OwedNotices owedNotices { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
