/*
 * Runs the modal flight-transfer dialog and the worker thread that talks to the logger behind it.
 * WorkerMain looks at the logger with a single break after each quarter-second wait and reports
 * changes through Send. On a fresh answer it reads the pilot record and flight list into Shared
 * under its mutex, then announces Connected. Pressing Transfer stores the chosen data set and sets
 * transferEvent. The worker then runs Transfer, whose progress calls become messages handled by
 * ShowProgress on the user-interface thread. A kind-100 message after a completed read makes the
 * dialog write the files, and closing waits, pumping messages, for workerEnded.
 */
#include "logger/LogTransferDialog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "link/CambridgeWire.h"
#include "link/SerialPort.h"
#include "logger/GpsNavTransfer.h"
#include "logger/LogFiles.h"
#include "logger/LogImage.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Event.h"
#include "platform/MessageLoop.h"
#include "platform/Thread.h"

using namespace platform;

namespace {

// Longest wait for a transfer request; when none arrives, the loop goes on to a connection check,
// so an idle dialog looks at the logger after each 250 ms wait.
constexpr int64_t kWatchMs = 250;
// After a transfer that did not finish, the worker sleeps this long before its loop looks at the
// logger again.
constexpr int kErrorPauseMs = 6000;
const char* const kTemplateName = "LogTransfer";

// What the worker found, copied under the lock by the dialog when told.
struct Shared {
    // Guards the three fields below; the worker holds it only while filling them, and the
    // user-interface thread also holds it while the files are written.
    std::mutex mutex;
    std::string connectedText;
    std::vector<std::string> lines;
    LogImage image;
};

// One dialog run's state, on RunLogTransferDialog's stack and shared by reference with the worker,
// which is joined there before the stack frame ends.
struct TransferDialog {
    explicit TransferDialog(SerialPort& p) : port(p) {}
    SerialPort& port;
    WindowHandle dialog = kNoWindow;
    // The worker loop runs while this is true; Exit and the end of RunDialog clear it.
    std::atomic<bool> open{false};
    // One-based data set of the chosen flight, written by StartTransfer before the event is set
    // and read by the worker in Transfer.
    std::atomic<int> dataSet{0};
    AutoResetEvent transferEvent;
    // Set as WorkerMain's last act, so the closing wait can pump messages until it fires.
    AutoResetEvent workerEnded;
    Thread worker;
    Shared shared;
    std::string prefix = "Transferring Log... ";  // UI thread only
    long total = 0;                               // UI thread only
};

// snprintf cuts anything past 255 characters, so the result is always terminated.
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// The worker's look at the logger: breaks answered or not; on a new answer
// the pilot record and the flight list. False when it must be tried again.
bool Connect(TransferDialog& t) {
    // Shown first, because the pause and reads below take seconds during which the dialog would
    // otherwise keep its old state.
    Send(t.dialog, kMsgTransferState, static_cast<WParam>(LoggerConnection::Connecting));
    SleepMs(2000);
    std::vector<uint8_t> pilotPayload;
    // A failed pilot read returns before Shared is touched, so the dialog keeps showing Connecting
    // until a later look succeeds.
    if (!ReadPilotPayload(t.port, pilotPayload)) return false;
    const PilotRecord pilot = DecodePilotRecord(pilotPayload.data());
    const std::vector<GpsNavListEntry> list = ReadGpsNavFlightList(t.port);
    {
        std::lock_guard lock(t.shared.mutex);
        // BibId starts with "C"; substr(1) leaves the three base-36 digits, so logger 36 shows
        // "010".
        t.shared.connectedText = Format("Connected\n%s (%s)\nRecorder SN: %s", pilot.pilotName.c_str(),
                                        pilot.gliderId.c_str(), BibId(pilot.loggerId).substr(1).c_str());
        t.shared.lines.clear();
        for (const GpsNavListEntry& e : list) t.shared.lines.push_back(FlightListLine(e));
    }
    // Send is synchronous, and the lock is already released here, so ShowState can take it to read
    // the fresh lines.
    Send(t.dialog, kMsgTransferState, static_cast<WParam>(LoggerConnection::Connected));
    return true;
}

void Transfer(TransferDialog& t) {
    LogImage image;
    auto progress = [&t](long value, int kind) {
        Send(t.dialog, kMsgTransferProgress, static_cast<WParam>(value), static_cast<LParam>(kind));
    };
    // Runs on the worker; each progress call blocks until the dialog has handled the message.
    if (TransferGpsNavLog(t.port, t.dataSet.load(), image, progress, nullptr) == GpsNavTransferResult::Done) {
        {
            std::lock_guard lock(t.shared.mutex);
            // Only a finished read replaces the stored image; a failed one leaves the previous
            // image as it was.
            t.shared.image = std::move(image);
        }
        // Kind 100 makes ShowProgress write the files from the image just stored.
        progress(0, 100);
    } else {
        SleepMs(kErrorPauseMs);
    }
}

void WorkerMain(TransferDialog& t) {
    bool lastAnswered = false, first = true;
    while (t.open.load()) {
        // A transfer request ends the wait at once; continue then skips the connection check for
        // this turn.
        if (t.transferEvent.Wait(kWatchMs)) {
            Transfer(t);
            continue;
        }
        (void)t.port.SetReadTimeout(100);
        const bool answered = SendBreaks(t.port, 1);
        // The first look always reports; later looks report only when the answer changed.
        if (answered == lastAnswered && !first) continue;
        first = false;
        lastAnswered = answered;
        if (!answered) Send(t.dialog, kMsgTransferState, static_cast<WParam>(LoggerConnection::NotConnected));
        else if (!Connect(t)) lastAnswered = false;  // tried again at the next look
    }
    t.workerEnded.Set();
}

void ShowState(TransferDialog& t, LoggerConnection state) {
    // Exit is enabled on every state change, which also releases it after a transfer left it
    // disabled.
    EnableControl(t.dialog, kExitButtonId, Enable::Yes);
    if (state == LoggerConnection::NotConnected) {
        SetControlText(t.dialog, kConnectionTextId, "Not Connected");
        SetControlText(t.dialog, kTransferStatusId, "");
    } else if (state == LoggerConnection::Connecting) {
        SetControlText(t.dialog, kConnectionTextId, "Connecting...");
    } else {
        std::lock_guard lock(t.shared.mutex);
        SetControlText(t.dialog, kConnectionTextId, t.shared.connectedText);
        SetControlText(t.dialog, kTransferStatusId, Format("%d File(s) available", static_cast<int>(t.shared.lines.size())));
        ListClear(t.dialog, kFlightListId);
        for (const std::string& line : t.shared.lines) ListAdd(t.dialog, kFlightListId, line);
        // Preselecting the first flight lets Transfer start without the pilot picking a line.
        if (!t.shared.lines.empty()) SetListSelection(t.dialog, kFlightListId, 0);
    }
}

void ShowProgress(TransferDialog& t, long value, int kind) {
    auto percent = [&t](long part) {
        // Percent of the announced total, 0 until a total above zero arrives; total 4000 and part
        // 1000 give 25 Percent.
        return Format("%s %d Percent", t.prefix.c_str(), t.total > 0 ? static_cast<int>(part * 100 / t.total) : 0);
    };
    if (kind == kProgressTotal) {
        t.total = value;
        SetControlText(t.dialog, kTransferStatusId, percent(0));
    } else if (kind == kProgressRead) {
        SetControlText(t.dialog, kTransferStatusId, percent(value));
    } else if (kind == kProgressWaypoints) {
        // Only the prefix changes; the next percent text carries it.
        t.prefix = "Transferring Waypoints... ";
    } else if (kind == kProgressTimeout || kind == 100) {
        std::string status = "An Error Occurred";
        if (kind == 100) {
            std::lock_guard lock(t.shared.mutex);
            // The files are written on the user-interface thread under the lock, and the returned
            // status replaces the percent text.
            status = WriteLogFiles(t.shared.image).status;
        }
        SetControlText(t.dialog, kTransferStatusId, status);
        EnableControl(t.dialog, kFlightListId, Enable::Yes);
        EnableControl(t.dialog, kExitButtonId, Enable::Yes);
    }
}

void StartTransfer(TransferDialog& t) {
    const int line = ListSelection(t.dialog, kFlightListId);
    // A selection outside the list's lines, as with an empty list, starts nothing.
    if (line < 0 || line >= ListCount(t.dialog, kFlightListId)) return;
    // Lines follow the flight list's order and data sets count from one, so the first line asks
    // for data set 1.
    t.dataSet = line + 1;
    t.prefix = "Transferring Log... ";
    t.total = 0;
    // A disabled list also blocks further Transfer presses, since the command handler checks it.
    EnableControl(t.dialog, kFlightListId, Enable::No);
    EnableControl(t.dialog, kExitButtonId, Enable::No);
    SetControlText(t.dialog, kTransferStatusId, "Transferring Log... ");
    // Set last, after prefix and total are reset, so the first progress message finds them fresh.
    t.transferEvent.Set();
}

LResult Procedure(TransferDialog& t, WindowHandle dialog, MessageId message, WParam w, LParam l) {
    switch (message) {
        case kMsgInitDialog:
            t.dialog = dialog;
            t.open = true;
            // If the worker cannot start, the dialog closes at once with result 0.
            if (!t.worker.Start([&t] { WorkerMain(t); }, ThreadPriority::Normal, "transfer")) {
                t.open = false;
                EndDialog(dialog, 0);
            }
            return 1;
        case kMsgTransferState: ShowState(t, static_cast<LoggerConnection>(w)); return 0;
        case kMsgTransferProgress: ShowProgress(t, static_cast<long>(w), static_cast<int>(l)); return 0;
        case kMsgCommand: {
            const int id = CommandId(w), code = CommandCode(w);
            // Double-clicking a list line acts like the Transfer button.
            if (id == kTransferButtonId || (id == kFlightListId && code == kNotifyDoubleClick)) {
                if (IsControlEnabled(dialog, kFlightListId)) StartTransfer(t);
            } else if (id == kExitButtonId && IsControlEnabled(dialog, kExitButtonId)) {
                t.open = false;
                EndDialog(dialog, kExitButtonId);
            }
            return 0;
        }
        default: return 0;
    }
}

}  // namespace

void RegisterLogTransferTemplate() {
    DialogTemplate d;
    d.caption = "Select a file to transfer.";
    d.rect = {0, 0, 240, 320};
    d.controls = {
        {-1, ControlKind::GroupBox, "Logger Connection", {2, 2, 236, 74}, kStyleNone},
        {kConnectionTextId, ControlKind::Static, "Not Connected", {8, 18, 230, 70}, kStyleMultiLine},
        {kFlightListId, ControlKind::ListBox, "", {2, 78, 236, 196}, kStyleNone},
        {-1, ControlKind::GroupBox, "Status", {2, 198, 236, 258}, kStyleNone},
        {kTransferStatusId, ControlKind::Static, "", {8, 214, 230, 254}, kStyleMultiLine},
        {kTransferButtonId, ControlKind::Button, "Transfer", {4, 262, 116, 262 + kButtonHeight}, kStyleNone},
        {kExitButtonId, ControlKind::Button, "Exit", {122, 262, 234, 262 + kButtonHeight}, kStyleNone},
    };
    RegisterDialogTemplate(kTemplateName, d);
}

int RunLogTransferDialog(SerialPort& port, WindowHandle parent) {
    // The template is registered only on first use.
    if (!FindDialogTemplate(kTemplateName)) RegisterLogTransferTemplate();
    TransferDialog t(port);
    const int result = RunDialog(kTemplateName, parent, [&t](WindowHandle d, MessageId m, WParam w, LParam l) {
        return Procedure(t, d, m, w, l);
    });
    // Cleared here as well, for a dialog that ended other than through Exit.
    t.open = false;
    if (t.worker.Joinable()) {
        // The worker may be in the middle of a look at the logger: its sends
        // are served meanwhile, to a dialog that no longer answers.
        (void)WaitWhilePumping(t.workerEnded, AutoResetEvent::kInfinite);
        t.worker.Join();
    }
    return result;
}
