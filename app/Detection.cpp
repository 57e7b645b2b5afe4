#include "app/Detection.h"

#include "link/CambridgeWire.h"
#include "link/InstrumentLink.h"
#include "logger/CambridgeCommands.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

namespace {

constexpr uint32_t kStartTimer = 1;
constexpr uint32_t kCloseTimer = 2;
constexpr int64_t kStartDelayMs = 50;
constexpr int64_t kCloseDelayMs = 2000;
constexpr int64_t kLoggerHoldMs = 2000;  // "Initializing Vantora" stays up
constexpr int64_t kNoDataHoldMs = 2000;  // "No NMEA data ..." stays up
constexpr int64_t kNmeaPauseMs = 1000;   // before "NMEA GPS Found"
constexpr int kStatusRecordLength = 33;
// Where the status record tells the logger type: the reply's payload starts
// after the three frame bytes.
constexpr int kLoggerTypeIndex = 3 + 30;
constexpr int kNmeaReadTimeoutMs = 5000;
constexpr int kNmeaMinimumBytes = 20;
constexpr int kNmeaReads = 3;
constexpr int kLinkReadTimeoutMs = 100;

struct DetectRun {
    InstrumentLink* link = nullptr;
    int mode = static_cast<int>(LinkMode::NoData);
    bool ended = false;  // a text ended the detection: OK may close the box
};

// The logger's status query; a reply of the full record tells its type.
bool AskLogger(SerialPort& port, WireReply& reply) {
    return SendBreaks(port, 1) && EnterUploadMode(port, ConfirmUpload::No) &&
           QueryRecord(port, 'w', reply, DeclarationReply::GpsNav, ConfirmUpload::No) &&
           reply.count >= kStatusRecordLength;
}

// Up to three reads of 50 bytes of 5 s each, until 20 bytes came in all.
size_t ListenForSentences(SerialPort& port) {
    (void)port.SetReadTimeout(kNmeaReadTimeoutMs);
    size_t total = 0;
    for (int attempt = 0; attempt < kNmeaReads && total < static_cast<size_t>(kNmeaMinimumBytes); ++attempt) {
        uint8_t buffer[50];
        size_t count = 0;
        if (!port.Read(buffer, sizeof buffer, count)) count = 0;
        total += count;
    }
    (void)port.SetReadTimeout(kLinkReadTimeoutMs);
    return total;
}

}  // namespace

DetectOutcome DetectOnPort(InstrumentLink& link, const std::function<void(std::string_view)>& show) {
    SerialPort& port = link.port;
    (void)SendBreaks(port, 5);
    WireReply reply;
    if (AskLogger(port, reply)) {
        bool cai302 = reply.count > kLoggerTypeIndex && reply.bytes[kLoggerTypeIndex] == 3;
        // The line naming the logger is painted at once and stays while a
        // GPS-NAV is told to send its sentences; then the box says what the
        // program does next.
        show(cai302 ? "Cambridge 300 Found..." : "GPS-Nav Found...");
        if (!cai302) (void)StartLogOutput(port);
        show("Initializing Vantora");
        return {static_cast<int>(cai302 ? LinkMode::Cai302 : LinkMode::GpsNav), kLoggerHoldMs};
    }
    if (ListenForSentences(port) >= static_cast<size_t>(kNmeaMinimumBytes)) {
        platform::PauseWithDialogs(kNmeaPauseMs);
        show("NMEA GPS Found, Initializing");
        return {static_cast<int>(LinkMode::NmeaOnly), 0};
    }
    show("No NMEA data ...");
    return {static_cast<int>(LinkMode::NoData), kNoDataHoldMs};
}

void RegisterDetectionTemplate() {
    using platform::ControlKind;
    // 220 x 150 in the middle of the screen; the OK button is as large as the
    // message boxes' so a finger hits it.
    platform::DialogTemplate box;
    box.caption = "Loading";
    box.rect = {10, 90, 230, 240};
    box.controls.push_back({-1, ControlKind::Static, "Connect Status", {8, 8, 210, 26}, platform::kStyleBold});
    box.controls.push_back({kDetectStatusId, ControlKind::Static, "", {8, 32, 210, 80},
                            platform::kStyleMultiLine | platform::kStyleCentre});
    box.controls.push_back({kDetectOkId, ControlKind::Button, "OK", {66, 88, 152, 120}, platform::kStyleDisabled});
    platform::RegisterDialogTemplate("LEVELDIALOG", std::move(box));
}

int Detect(InstrumentLink& link, platform::WindowHandle parent) {
    if (!platform::FindDialogTemplate("LEVELDIALOG")) RegisterDetectionTemplate();
    DetectRun run{&link};
    auto show = [](platform::WindowHandle dialog) {
        return [dialog](std::string_view text) {
            platform::SetControlText(dialog, kDetectStatusId, text);
            platform::UpdateWindow();
        };
    };
    int result = platform::RunDialog(
        "LEVELDIALOG", parent,
        [&run, &show](platform::WindowHandle dialog, platform::MessageId message, platform::WParam w,
                      platform::LParam) {
            switch (message) {
                case platform::kMsgInitDialog:
                    platform::SetControlText(dialog, kDetectStatusId, "Looking For GPS...");
                    platform::StartDialogTimer(dialog, kStartTimer, kStartDelayMs);
                    return platform::LResult{1};
                case platform::kMsgTimer:
                    if (w == kStartTimer) {
                        platform::StopDialogTimer(dialog, kStartTimer);
                        DetectOutcome outcome = DetectOnPort(*run.link, show(dialog));
                        run.mode = outcome.mode;
                        run.ended = true;
                        platform::EnableControl(dialog, kDetectOkId, platform::Enable::Yes);
                        platform::StartDialogTimer(dialog, kCloseTimer, outcome.holdMs + kCloseDelayMs);
                    } else if (w == kCloseTimer) {
                        platform::EndDialog(dialog, run.mode);
                    }
                    return platform::LResult{0};
                case platform::kMsgCommand:
                    if (run.ended && platform::CommandId(w) == kDetectOkId &&
                        platform::CommandCode(w) == platform::kNotifyClick) {
                        platform::EndDialog(dialog, run.mode);
                    }
                    return platform::LResult{0};
                default:
                    return platform::LResult{0};
            }
        });
    int mode = result < 0 ? run.mode : result;
    link.state.mode = static_cast<LinkMode>(mode);
    return mode;
}
