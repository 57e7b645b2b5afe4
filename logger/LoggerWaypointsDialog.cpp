/*
 * Shows the waypoint wait dialog and runs a transfer inside it. RunWaitDialog registers the
 * template on first use and starts a timer when the dialog initialises. On the timer's first tick
 * it runs the work with a callback that writes the status control, then closes the dialog.
 */
#include "logger/LoggerWaypointsDialog.h"

#include "platform/Dialog.h"
#include "platform/Message.h"

namespace {
constexpr uint32_t kStartTimer = 1;
constexpr int64_t kStartDelayMs = 50;
constexpr int64_t kNoticeMs = 3500;
const char* const kTemplateName = "WAITDIALOG";
}  // namespace

void RegisterWaitDialogTemplate() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.rect = {20, 100, 220, 200};
    t.controls = {
        {kWaitTitleId, ControlKind::Static, "Transfer    Waypoints", {0, 4, 200, 30},
         platform::kStyleCentre | platform::kStyleBold},
        {kWaitStatusId, ControlKind::Static, "", {0, 40, 200, 96}, platform::kStyleCentre | platform::kStyleMultiLine},
    };
    platform::RegisterDialogTemplate(kTemplateName, std::move(t));
}

void RunWaitDialog(const std::function<void(const TransferStatus& status)>& work) {
    if (!platform::FindDialogTemplate(kTemplateName)) RegisterWaitDialogTemplate();
    bool ran = false;
    auto procedure = [&](platform::WindowHandle dialog, platform::MessageId message, platform::WParam w,
                         platform::LParam) -> platform::LResult {
        if (message == platform::kMsgInitDialog) platform::StartDialogTimer(dialog, kStartTimer, kStartDelayMs);
        // ran stops a second tick queued before the timer stopped, and tells the caller afterwards
        // whether the work ran.
        if (message == platform::kMsgTimer && w == kStartTimer && !ran) {
            platform::StopDialogTimer(dialog, kStartTimer);
            ran = true;
            // The work runs inside the timer message, so the dialog is already shown but handles
            // no other messages until the work returns.
            work([dialog](const std::string& text) { platform::SetControlText(dialog, kWaitStatusId, text); });
            platform::EndDialog(dialog, 0);
        }
        return 0;
    };
    (void)platform::RunDialog(kTemplateName, platform::kMainWindow, procedure);
    // If RunDialog returned without the timer firing, the work still runs, with an empty status
    // callback.
    if (!ran) work({});
}

void ShowTransferNotice(const std::string& title, const std::string& text) {
    platform::ShowScreenText(title + "\n" + text, {20, 100, 220, 200}, kNoticeMs);
}
