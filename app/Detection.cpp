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
constexpr int kStatusRecordLength = 33;
// Where the status record tells the logger type: the reply's payload starts
// after the three frame bytes.
constexpr int kLoggerTypeIndex = 3 + 30;
constexpr int kNmeaReadTimeoutMs = 5000;
constexpr int kNmeaMinimumBytes = 20;

struct DetectRun {
    InstrumentLink* link = nullptr;
    int mode = static_cast<int>(LinkMode::NoData);
};

}  // namespace

int DetectOnPort(InstrumentLink& link, const std::function<void(std::string_view)>& show) {
    SerialPort& port = link.port;
    (void)SendBreaks(port, 5);
    WireReply reply;
    bool answered = SendBreaks(port, 1) && EnterUploadMode(port, ConfirmUpload::No) &&
                    QueryRecord(port, 'w', reply, DeclarationReply::GpsNav, ConfirmUpload::No);
    if (answered && reply.count >= kStatusRecordLength) {
        bool cai302 = reply.count > kLoggerTypeIndex && reply.bytes[kLoggerTypeIndex] == 3;
        if (cai302) {
            show("Cambridge 300 Found...");
        } else {
            show("GPS-Nav Found...");
            (void)StartLogOutput(port);
        }
        show("Initializing Vantora");
        platform::PauseWithDialogs(2000);
        return static_cast<int>(cai302 ? LinkMode::Cai302 : LinkMode::GpsNav);
    }
    (void)port.SetReadTimeout(kNmeaReadTimeoutMs);
    size_t total = 0;
    for (int attempt = 0; attempt < 3 && total < static_cast<size_t>(kNmeaMinimumBytes); ++attempt) {
        uint8_t buffer[50];
        size_t count = 0;
        if (!port.Read(buffer, sizeof buffer, count)) count = 0;
        total += count;
    }
    (void)port.SetReadTimeout(100);
    if (total >= static_cast<size_t>(kNmeaMinimumBytes)) {
        platform::PauseWithDialogs(1000);
        show("NMEA GPS Found, Initializing");
        return static_cast<int>(LinkMode::NmeaOnly);
    }
    show("No NMEA data ...");
    platform::PauseWithDialogs(2000);
    return static_cast<int>(LinkMode::NoData);
}

void RegisterDetectionTemplate() {
    using platform::ControlKind;
    platform::DialogTemplate box;
    box.caption = "Loading";
    box.rect = {20, 100, 220, 230};
    box.controls.push_back({-1, ControlKind::Static, "Connect Status", {8, 6, 192, 24}, platform::kStyleBold});
    box.controls.push_back({kDetectStatusId, ControlKind::Static, "", {8, 30, 192, 64}, platform::kStyleMultiLine});
    box.controls.push_back({kDetectOkId, ControlKind::Button, "OK", {70, 70, 130, 70 + platform::kButtonHeight},
                            platform::kStyleDisabled});
    platform::RegisterDialogTemplate("LEVELDIALOG", std::move(box));
}

int Detect(InstrumentLink& link, platform::WindowHandle parent) {
    if (!platform::FindDialogTemplate("LEVELDIALOG")) RegisterDetectionTemplate();
    DetectRun run{&link};
    int result = platform::RunDialog(
        "LEVELDIALOG", parent,
        [&run](platform::WindowHandle dialog, platform::MessageId message, platform::WParam w, platform::LParam) {
            switch (message) {
                case platform::kMsgInitDialog:
                    platform::SetControlText(dialog, kDetectStatusId, "Looking For GPS...");
                    platform::StartDialogTimer(dialog, kStartTimer, kStartDelayMs);
                    return platform::LResult{1};
                case platform::kMsgTimer:
                    if (w == kStartTimer) {
                        platform::StopDialogTimer(dialog, kStartTimer);
                        run.mode = DetectOnPort(*run.link, [dialog](std::string_view text) {
                            platform::SetControlText(dialog, kDetectStatusId, text);
                            platform::UpdateWindow();
                        });
                        platform::EnableControl(dialog, kDetectOkId, platform::Enable::Yes);
                        platform::StartDialogTimer(dialog, kCloseTimer, kCloseDelayMs);
                    } else if (w == kCloseTimer) {
                        platform::StopDialogTimer(dialog, kCloseTimer);
                        platform::EndDialog(dialog, run.mode);
                    }
                    return platform::LResult{0};
                case platform::kMsgCommand:
                    if (platform::CommandId(w) == kDetectOkId) platform::EndDialog(dialog, run.mode);
                    return platform::LResult{0};
                default:
                    return platform::LResult{0};
            }
        });
    int mode = result < 0 ? run.mode : result;
    link.state.mode = static_cast<LinkMode>(mode);
    return mode;
}
