/*
 * Owns one serial port and runs the listener and watchdog threads that read it, driven from the
 * user-interface thread. Listen starts or stops both threads. Close and ChangePort stop them, wait
 * for the listener's stoppedEvent, join both and only then close the port. Task transfers run on
 * the listener through events while it listens, and on the calling thread otherwise. Setting
 * requests only go into the shared LinkState.
 */
#include "link/InstrumentLink.h"

#include "link/CambridgeWire.h"
#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/Prompt.h"

namespace {
// Before task points are sent the listener may still be busy with a transfer.
constexpr int64_t kRestartWaitMs = 8000;
}  // namespace

InstrumentLink::InstrumentLink() { Construct(); }

InstrumentLink::InstrumentLink(SerialPort::DeviceOpener opener) : port(std::move(opener)) { Construct(); }

InstrumentLink::~InstrumentLink() { Close(); }

void InstrumentLink::Close() {
    Listen(false);
    watchdogWake_.Set();
    if (listenerRunning_.load()) WaitStopped(kRestartWaitMs);
    if (listener_.Joinable()) listener_.Join();
    if (watchdog_.Joinable()) watchdog_.Join();
    port.Close();
}

// Pointing state.writer at writer_ makes the parser's requests go out through this link's port.
void InstrumentLink::Construct() {
    state.mode = LinkMode::GpsNav;
    ResetRequests(state);
    state.mcCreadyRequest = 0;
    state.ballastRequest = 0;
    state.bugsRequest = 0;
    state.writer = &writer_;
    EditFlightData(state, [](FlightData& d) { d = FlightData{}; });
}

// Resets the link flags and pending values but keeps the flight data and the queued setting
// requests.
int InstrumentLink::Init(platform::WindowHandle window, const std::string& name, platform::MessageId message) {
    portName = name;
    message_ = message;
    window_ = window;
    listening = false;
    simulatorRunning = false;
    state.valuesCurrent = false;
    state.pendingWaypoint = kNothingPending;
    state.pendingTaskLeg = kNothingPending;
    port.SetEquipmentType(static_cast<char>(state.equipment.load()));
    return port.Open(portName, baudRate.load(), 100) ? 0 : 5;
}

int InstrumentLink::ChangePort(const std::string& name, int baud) {
    // Read before Listen(false) clears the flag, so the listener can be restarted afterwards.
    const bool wasListening = listening.load();
    Listen(false);
    if (listenerRunning_.load()) (void)WaitStopped(kRestartWaitMs);
    if (listener_.Joinable()) listener_.Join();
    watchdogWake_.Set();
    if (watchdog_.Joinable()) watchdog_.Join();
    port.Close();
    baudRate = baud;
    // The listener is restarted even when the port did not open; it keeps retrying the open on its
    // own.
    const int result = Init(window_, name, message_);
    if (wasListening) (void)Listen(true);
    return result;
}

bool InstrumentLink::Listen(bool on) {
    // While the simulator runs, no thread is started or stopped and the current state is reported.
    if (simulatorRunning.load()) return listening.load();
    if (on && !listening.load()) {
        // A listener still ending from the last stop must finish first: two
        // would share the port.
        if (listenerRunning_.load() && !WaitStopped(kRestartWaitMs)) return false;
        // The old threads are joined before the events are reset, so a stop or wake meant for them
        // cannot reach the new ones.
        if (listener_.Joinable()) listener_.Join();
        watchdogWake_.Set();
        if (watchdog_.Joinable()) watchdog_.Join();
        stopEvent.Reset();
        sendTurnpointsEvent.Reset();
        stoppedEvent.Reset();
        // Cleared after the join so the new watchdog does not wake at once from the Set above.
        watchdogWake_.Reset();
        listening = true;  // the watchdog runs while this is set
        // Set before Start so that WaitStopped, called straight after, waits for this listener.
        listenerRunning_ = true;
        bool listenerStarted = listener_.Start([this] { ListenerMain(); }, platform::ThreadPriority::Normal, "listener");
        if (!listenerStarted) listenerRunning_ = false;
        watchdogRunning_ = true;
        bool watchdogStarted = watchdog_.Start([this] { WatchdogMain(); }, platform::ThreadPriority::Normal, "watchdog");
        if (!watchdogStarted) watchdogRunning_ = false;
        // If either thread failed to start, the stop and wake events end whichever one did start.
        if (!listenerStarted || !watchdogStarted) {
            listening = false;
            stopEvent.Set();
            watchdogWake_.Set();
            platform::ShowPrompt("Error Listening", "Error");
        }
    } else if (!on && listening.load()) {
        // Stopping does not wait or join here; the next start, ChangePort or Close does that.
        stopEvent.Set();
        listening = false;
        watchdogWake_.Set();
    }
    return listening.load();
}

bool InstrumentLink::WaitStopped(int64_t ms) {
    // With no listener running there is nothing to wait for. A leftover stop signal is cleared so
    // a later wait cannot return early.
    if (!listenerRunning_.load()) {
        stoppedEvent.Reset();
        return true;
    }
    return platform::WaitWhilePumping(stoppedEvent, ms);
}

bool InstrumentLink::RequestSendTurnpoints(uint8_t task) {
    if (!state.taskInLogger.load()) return false;
    // While listening, the listener owns the port, so the transfer is handed to it; otherwise it
    // runs here, blocking the caller.
    if (listening.load()) {
        requestedTask = task;
        sendTurnpointsEvent.Set();
    } else {
        requestedTask = task;
        RunTurnpointTransfer();
    }
    return true;
}

bool InstrumentLink::RequestDeclare(uint8_t task) {
    if (!state.taskInLogger.load()) return false;
    requestedTask = task;
    if (listening.load()) declareEvent.Set();
    else RunDeclaration();
    return true;
}

void InstrumentLink::SetPendingWaypoint(uint32_t n) {
    if (!listening.load()) return;
    // n may equal the logger's waypoint count.
    if (n > static_cast<uint32_t>(loggerWaypointCount.load())) return;
    state.pendingWaypoint = n;
    state.destinationHold = 3;
}

void InstrumentLink::SetPendingTaskLeg(uint8_t task, uint8_t leg) {
    if (!state.taskInLogger.load() || !listening.load()) return;
    // Example: task 2, leg 3 gives 3 + 2 × 16 = 35.
    state.pendingTaskLeg = static_cast<uint32_t>(leg) + static_cast<uint32_t>(task) * 16;
}

void InstrumentLink::QueueMcCready(double knots) {
    ::QueueMcCready(state, knots);
}
void InstrumentLink::QueueBallast(double value) { ::QueueBallast(state, value); }
void InstrumentLink::QueueBugs(double percent) { ::QueueBugs(state, percent); }
void InstrumentLink::RequestAlarm() { ::RequestAlarm(state); }
void InstrumentLink::CancelAlarm() { ::CancelAlarm(state); }

void InstrumentLink::ResumeOutput(Probe probe) {
    const LinkMode mode = state.mode.load();
    if (probe == Probe::First && mode != LinkMode::NmeaOnly) {
        // One break first. If it fails, four breaks, then the baud-reset probe if those fail too.
        // A last single break must succeed, or no output is started.
        if (!SendBreaks(port, 1)) {
            if (!SendBreaks(port, 4)) SendBaudResetProbe(port);
            if (!SendBreaks(port, 1)) return;
        }
        if (mode != LinkMode::Cai302) (void)StartLogOutput(port);
    }
    if (mode == LinkMode::GpsNav || mode == LinkMode::Cai302) {
        // Up to three tries, 100 ms apart.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0) platform::SleepMs(100);
            if (EnterPnpMode(port)) break;
        }
    }
}

void InstrumentLink::SetConnectionState(FixStatus status) {
    // The alternating no-track marker makes every such change visible.
    EditFlightData(state, [status](FlightData& d) {
        d.fixStatus = status;
        d.track = d.track < 800 ? kNoTrackA : kNoTrackB;
    });
}

void InstrumentLink::Notify(platform::WParam bytes) {
    // A notifier takes precedence over the window; with neither, the notice is dropped.
    if (notifier_) notifier_(message_, bytes, kNewDataTag);
    else if (window_ != platform::kNoWindow) platform::Send(window_, message_, bytes, kNewDataTag);
}

void InstrumentLink::PortWriter::WriteRequest(std::string_view line) {
    // Only lines starting with "!a" pass 100 to SendAndExpect; a line shorter than two characters
    // never does.
    const bool destination = line.size() >= 2 && line[0] == '!' && line[1] == 'a';
    (void)SendAndExpect(port_, line, 0, destination ? 100 : 0);
}
