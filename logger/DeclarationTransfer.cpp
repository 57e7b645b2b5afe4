/*
 * Keeps what the declaring side last set and runs the listener's sends and read-back checks on the
 * port. Setters and checks copy or read the shared fields under mutex_. Each check therefore works
 * on one consistent set of task list, positions, Cai302 points and declared number.
 * SendDeclaration records the number that later decides which check VerifyDeclaration runs.
 */
#include "logger/DeclarationTransfer.h"

#include "link/CambridgeWire.h"
#include "link/SerialPort.h"
#include "logger/CambridgeCommands.h"
#include "platform/Prompt.h"

namespace {
constexpr int kTaskEntryLength = 9;
constexpr int kPayloadOffset = 3;  // after a short frame's length and checks
// Each read-back try re-enters upload mode before the "d" query; a failed mode change uses up that
// try.
constexpr int kReadBackAttempts = 3;

bool ReadDeclaration(SerialPort& port, WireReply& reply, DeclarationReply layout) {
    for (int attempt = 0; attempt < kReadBackAttempts; ++attempt) {
        if (!EnterUploadMode(port)) continue;
        if (QueryRecord(port, 'd', reply, layout)) return true;
    }
    return false;
}
}  // namespace

void DeclarationTransfer::SetGpsNavDeclaration(const LoggerTaskList& list,
                                               const std::array<DeclaredPosition, kGpsNavDeclarationSlots>& positions) {
    std::lock_guard lock(mutex_);
    taskList_ = list;
    positions_ = positions;
}

void DeclarationTransfer::SetCaiPoints(const std::vector<CaiDeclaredPoint>& sent) {
    std::lock_guard lock(mutex_);
    caiSent_ = sent;
}

LoggerTaskList DeclarationTransfer::TaskList() const {
    std::lock_guard lock(mutex_);
    return taskList_;
}

bool DeclarationTransfer::SendTaskList(SerialPort& port, uint8_t task) {
    const LoggerTaskList list = TaskList();
    // One break follows whether or not the line went out; only the line's result is returned.
    const bool sent = EnterDownloadMode(port) && SendLine(port, TaskListLine(task, list), LinePauses::AroundBreak);
    (void)SendBreaks(port, 1);
    return sent;
}

bool DeclarationTransfer::VerifyTaskList(SerialPort& port, uint8_t task) {
    const LoggerTaskList list = TaskList();
    WireReply reply;
    // Task numbers above 9 are refused before any exchange.
    if (task > 9 || !EnterUploadMode(port) || !QueryRecord(port, 't', reply)) return false;
    // Each task takes 9 bytes after the 3 leading frame bytes; task 2 starts at 3 + 18 = 21.
    const uint8_t* entry = reply.bytes + kPayloadOffset + kTaskEntryLength * task;
    for (size_t i = 0; i < kTaskEntryLength; ++i) {
        // All nine bytes must equal the list as last set.
        if (entry[i] != list[i]) return false;
    }
    return true;
}

bool DeclarationTransfer::SendDeclaration(SerialPort& port, uint8_t number) {
    {
        std::lock_guard lock(mutex_);
        // Recorded before sending, so the later check matches this number even when the send
        // fails.
        declaredNumber_ = number;
    }
    const bool sent = EnterDownloadMode(port) && SendLine(port, DeclareLine(number), LinePauses::AroundBreak);
    (void)SendBreaks(port, 1);
    return sent;
}

bool DeclarationTransfer::VerifyDeclaration(SerialPort& port) {
    int number = 0;
    {
        std::lock_guard lock(mutex_);
        number = declaredNumber_;
    }
    // Any number other than kDeclareCai302 gets the GpsNav check.
    return number == kDeclareCai302 ? VerifyCaiDeclaration(port) : VerifyGpsNavDeclaration(port);
}

bool DeclarationTransfer::VerifyGpsNavDeclaration(SerialPort& port) {
    WireReply reply;
    if (!ReadDeclaration(port, reply, DeclarationReply::GpsNav)) return false;
    // The lock is held through decoding and matching, so a setter waits instead of changing the
    // data mid-compare.
    std::lock_guard lock(mutex_);
    return GpsNavDeclarationMatches(DecodeGpsNavDeclaration(reply.bytes + kPayloadOffset), positions_, taskList_);
}

bool DeclarationTransfer::VerifyCaiDeclaration(SerialPort& port) {
    WireReply reply;
    if (!ReadDeclaration(port, reply, DeclarationReply::Cai302)) return false;
    std::vector<CaiDeclaredPoint> sent;
    {
        std::lock_guard lock(mutex_);
        // Copied so the lock is not held while the prompts are shown.
        sent = caiSent_;
    }
    std::vector<CoordinateFailure> failures;
    // The Cai302 reply is decoded from its start with its full count, not from the short-frame
    // payload offset.
    const bool ok = CaiDeclarationMatches(DecodeCaiDeclaration(reply.bytes, reply.count), sent, failures);
    for (const CoordinateFailure& f : failures) platform::ShowPrompt(f.text, f.title);
    return ok;
}
