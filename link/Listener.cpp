// The listener and watchdog threads of the instrument link.
#include <algorithm>

#include "link/CambridgeWire.h"
#include "link/InstrumentLink.h"
#include "link/SentenceParser.h"
#include "link/TaskTransfer.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

namespace {
constexpr int kDataTimeoutMs = 5000;    // waiting for data
constexpr int kProbeTimeoutMs = 200;    // around command exchanges
constexpr int kReadChunk = 1023;
constexpr int kReopenTicks = 4;
constexpr int64_t kWatchdogTickMs = 3000;
constexpr int kTransferAttempts = 10;
}  // namespace

void InstrumentLink::ListenerMain() {
    SetConnectionState(FixStatus::Connecting);
    Notify(0);
    ResumeOutput(Probe::First);
    (void)port.SetReadTimeout(kDataTimeoutMs);
    watchdogTicks = 0;
    uint8_t emptyReads = 0;
    for (;;) {
        ListenerRound(emptyReads);
        if (stopEvent.Wait(0)) break;
        if (sendTurnpointsEvent.Wait(0)) RunTurnpointTransfer();
        if (declareEvent.Wait(0)) RunDeclaration();
    }
    // Leaves a Cambridge instrument in command mode for whoever uses the port next.
    (void)port.SetReadTimeout(kProbeTimeoutMs);
    (void)SendBreaks(port, 4);
    platform::SleepMs(1000);
    listenerRunning_ = false;
    stoppedEvent.Set();
}

void InstrumentLink::ListenerRound(uint8_t& emptyReads) {
    if (!port.IsOpen() || port.DeviceGone()) {
        // A port that went away (an unplugged adapter) is opened again; in
        // between, the round lasts a read time-out like an empty read.
        ReopenPort(kDataTimeoutMs);
        if (!port.IsOpen()) platform::SleepMs(kProbeTimeoutMs);
    }
    uint8_t byte = 0;
    size_t got = 0;
    if (!port.Read(&byte, 1, got)) got = 0;
    if (got == 0) {
        watchdogTicks = 0;
        if (emptyReads < 255) ++emptyReads;
        OnEmptyRead(emptyReads);
        return;
    }
    // Data after a silence: the probes' short time-out would make every gap
    // between two fixes look like a lost receiver.
    if (emptyReads >= 2) (void)port.SetReadTimeout(kDataTimeoutMs);
    emptyReads = 0;
    FeedAndNotify(&byte, 1);
    uint8_t buffer[kReadChunk];
    for (int waiting = port.BytesWaiting(); waiting > 0; waiting = port.BytesWaiting()) {
        size_t n = 0;
        if (!port.Read(buffer, static_cast<size_t>(std::min(waiting, kReadChunk)), n) || n == 0) break;
        FeedAndNotify(buffer, n);
    }
    if (watchdogTicks.load() >= kReopenTicks) {
        ReopenPort(kDataTimeoutMs);
        watchdogTicks = 0;
    }
}

// From the third empty read on, both checks run: the off state with the
// baud-reset probe, then the command-mode probe. A stream that starts again
// meanwhile ends the probing: its bytes are read by the next round.
void InstrumentLink::OnEmptyRead(uint8_t emptyReads) {
    if (emptyReads >= 3) {
        SetConnectionState(FixStatus::NoData);
        Notify(0);
        if (port.BytesWaiting() > 0) return;
        SendBaudResetProbe(port);
    }
    if (emptyReads >= 2) {
        (void)port.SetReadTimeout(kProbeTimeoutMs);
        if (ProbeSilentLine()) {
            SetConnectionState(FixStatus::Connecting);
            Notify(0);
            if (state.mode.load() != LinkMode::Cai302) (void)StartLogOutput(port);
            ResumeOutput(Probe::First);
            watchdogTicks = 0;
            (void)port.SetReadTimeout(kDataTimeoutMs);
        }
    }
}

// The command-mode probe (four breaks, a 22-byte answer, three attempts),
// without discarding what the line brings meanwhile: bytes that carry a
// sentence start, or too few for an answer, are the receiver talking again
// and go to the parser. True when an instrument in command mode answered.
bool InstrumentLink::ProbeSilentLine() {
    static constexpr char kBreaks[] = {0x03, 0x03, 0x03, 0x03};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (port.BytesWaiting() > 0) return false;
        if (!port.Write(kBreaks, sizeof kBreaks)) continue;
        uint8_t reply[kBreakReplyLength];
        size_t got = 0;
        if (!port.Read(reply, sizeof reply, got) || got == 0) continue;
        const bool sentences = std::find(reply, reply + got, '$') != reply + got;
        if (got == sizeof reply && !sentences) return true;
        FeedAndNotify(reply, got);
        return false;
    }
    return false;
}

// A read may hold more than one fix (a busy machine, or an adapter that
// buffers): each line goes to the parser on its own, so every fix gets its
// own new-data cycle instead of the last one standing for all of them. The
// flight-data lock is taken once for the read and let go for each notice.
void InstrumentLink::FeedAndNotify(const uint8_t* bytes, size_t count) {
    struct Read {
        InstrumentLink* link;
        size_t count;
    } read{this, count};
    FeedLineReads(
        state, reinterpret_cast<const char*>(bytes), count, 0,
        [](void* context) {
            const Read& r = *static_cast<const Read*>(context);
            r.link->watchdogTicks = 0;
            r.link->Notify(r.count);
        },
        &read);
}

void InstrumentLink::ReopenPort(int readTimeoutMs) {
    port.Close();
    (void)port.Open(portName, baudRate.load(), readTimeoutMs);
}

void InstrumentLink::WatchdogMain() {
    while (listening.load()) {
        if (watchdogWake_.Wait(kWatchdogTickMs)) continue;  // woken to end (or restart)
        if (listening.load()) ++watchdogTicks;
    }
    watchdogRunning_ = false;
}

void InstrumentLink::PrepareTransfer() {
    (void)port.SetReadTimeout(kProbeTimeoutMs);
    (void)SendBreaks(port, 4);
    platform::SleepMs(1000);
}

void InstrumentLink::FinishTransfer() {
    (void)SendBreaks(port, 1);
    ResumeOutput(Probe::Skip);
    (void)port.SetReadTimeout(kDataTimeoutMs);
}

void InstrumentLink::RunTurnpointTransfer() {
    const uint8_t task = requestedTask.load();
    PrepareTransfer();
    bool sent = false;
    for (int attempt = 0; attempt < kTransferAttempts && !sent; ++attempt) {
        (void)SendBreaks(port, 4);
        sent = transfer_ && state.taskInLogger.load() && transfer_->SendTaskList(port, task);
    }
    if (!sent) platform::ShowPrompt("Task Not Sent to GPS-NAV, Re-Edit Task", "Task Error");
    if (!transfer_ || !transfer_->VerifyTaskList(port, task)) {
        platform::ShowPrompt("Task Not Sent to GPS-NAV, Re-Edit Task", "Task Error");
    }
    FinishTransfer();
}

void InstrumentLink::RunDeclaration() {
    const uint8_t task = requestedTask.load();
    PrepareTransfer();
    bool sent = false;
    for (int attempt = 0; attempt < kTransferAttempts && !sent; ++attempt) {
        (void)SendBreaks(port, 4);
        sent = transfer_ && state.taskInLogger.load() && transfer_->SendDeclaration(port, task);
    }
    if (!sent) platform::ShowPrompt("Declare task failed, Re-edit task", "Task Declaration Error");
    const bool verified = transfer_ && transfer_->VerifyDeclaration(port);
    const bool cai = state.equipment.load() == EquipmentType::Cai302;
    if (verified) {
        platform::ShowPrompt(cai ? "CAI-302 Task declaration verified" : "GPS-NAV Task declaration verified",
                             "Task Declared");
    } else {
        platform::ShowPrompt(cai ? "CAI-302 Declaration failed coordinate check, Re-edit task"
                                 : "GPS-NAV Declaration failed coordinate check, Re-edit task",
                             "Task Declaration Error");
    }
    FinishTransfer();
}
