#pragma once
// The connection to the GPS or soaring instrument: the serial port, the
// parser's state with the flight data, a listener thread that reads the port
// and feeds the parser, a watchdog thread that notices a stream that never
// completes a cycle, and the events through which the user-interface thread
// stops the listener and hands it task transfers.
//
// Threads: the user-interface thread starts and stops the link and queues
// requests; the listener owns the port while `listening`; the watchdog only
// counts. Every shared value is an atomic (see LinkState.h).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "link/CambridgeWaypoint.h"
#include "link/LinkState.h"
#include "link/RequestWriter.h"
#include "link/SerialPort.h"
#include "platform/Event.h"
#include "platform/Message.h"
#include "platform/Thread.h"

class TaskTransfer;

inline constexpr platform::LParam kNewDataTag = 66;  // lParam of every new-data message

class InstrumentLink {
public:
    // Delivers the new-data message synchronously: (message, bytes read, 66).
    using Notifier = std::function<void(platform::MessageId, platform::WParam, platform::LParam)>;
    enum class Probe { Skip, First };

    // Construct: link mode 3, requests cleared, flight data at its start values.
    InstrumentLink();
    explicit InstrumentLink(SerialPort::DeviceOpener opener);  // tests: their own devices
    ~InstrumentLink();
    InstrumentLink(const InstrumentLink&) = delete;
    InstrumentLink& operator=(const InstrumentLink&) = delete;

    // Opens the port at the configured baud rate (100 ms read time-out).
    // 0 on success, 5 when the port could not be opened. Without a notifier
    // the message is sent to `window` through the platform's message loop.
    int Init(platform::WindowHandle window, const std::string& portName,
             platform::MessageId message = platform::kMsgNewData);
    // Moves the link to another port or baud rate while the program runs:
    // the listener stops (its thread ended), the port is opened anew with
    // the same window and message, and the listener starts again when it
    // was running. Answers as Init; a port that does not open is retried by
    // the listener as an unplugged one would be.
    int ChangePort(const std::string& portName, int baud);
    void SetNotifier(Notifier notifier) { notifier_ = std::move(notifier); }
    void SetTaskTransfer(TaskTransfer* transfer) { transfer_ = transfer; }

    // Starts or stops the listener and the watchdog; the resulting `listening`.
    bool Listen(bool on);
    // Waits for the listener's last act, serving synchronous sends meanwhile
    // when called on the user-interface thread. True when it came.
    bool WaitStopped(int64_t ms);
    bool Listening() const { return listening.load(); }
    // Stops the listener and the watchdog, joins them and closes the port
    // (program end; the destructor does the same).
    void Close();

    bool RequestSendTurnpoints(uint8_t task);
    bool RequestDeclare(uint8_t task);
    void SetPendingWaypoint(uint32_t n);
    void SetPendingTaskLeg(uint8_t task, uint8_t leg);
    void QueueMcCready(double knots);
    void QueueBallast(double value);
    void QueueBugs(double percent);
    void RequestAlarm();
    void CancelAlarm();

    // Puts a Cambridge instrument back into its sentence output.
    void ResumeOutput(Probe probe);

    FlightData Flight() const { return ReadFlightData(state); }

    // Configuration (the COM-port settings and the instrument options).
    std::atomic<int> baudRate{4800};

    std::string portName;
    SerialPort port;
    LinkState state;  // mode, requests, flight data
    std::atomic<bool> listening{false};
    std::atomic<bool> simulatorRunning{false};
    std::atomic<int> watchdogTicks{0};
    std::atomic<uint8_t> requestedTask{0};
    platform::AutoResetEvent stopEvent;
    platform::AutoResetEvent sendTurnpointsEvent;
    platform::AutoResetEvent declareEvent;
    platform::AutoResetEvent stoppedEvent;

    // The waypoints held by the logger, as far as the program knows them;
    // written only while the listener is stopped.
    std::array<CambridgeWaypoint, kLoggerWaypointCapacity> loggerWaypoints{};
    std::atomic<int> loggerWaypointCount{0};

private:
    class PortWriter final : public RequestWriter {
    public:
        explicit PortWriter(SerialPort& port) : port_(port) {}
        void WriteRequest(std::string_view line) override;

    private:
        SerialPort& port_;
    };

    void Construct();
    void ListenerMain();
    void ListenerRound(uint8_t& emptyReads);
    void OnEmptyRead(uint8_t emptyReads);
    bool ProbeSilentLine();
    void FeedAndNotify(const uint8_t* bytes, size_t count);
    void ReopenPort(int readTimeoutMs);
    void WatchdogMain();
    void RunTurnpointTransfer();
    void RunDeclaration();
    void PrepareTransfer();
    void FinishTransfer();
    void SetConnectionState(FixStatus status);
    void Notify(platform::WParam bytes);

    platform::WindowHandle window_ = platform::kNoWindow;
    platform::MessageId message_ = platform::kMsgNewData;
    Notifier notifier_;
    TaskTransfer* transfer_ = nullptr;
    PortWriter writer_{port};
    platform::AutoResetEvent watchdogWake_;
    std::atomic<bool> listenerRunning_{false};
    std::atomic<bool> watchdogRunning_{false};
    platform::Thread listener_;
    platform::Thread watchdog_;
};
