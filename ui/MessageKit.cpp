/*
 * Runs the kit's modal message box, its yes/no question, its modeless wait notice and its pick
 * list through the platform dialog engine. Each function cuts its texts into the shared
 * MessageKit, and the dialog procedure copies them into the controls when the dialog initialises.
 * The kit must therefore outlive any dialog opened with it. ShowMessage and PickOne block in
 * RunDialog. OpenWaitNotice leaves its dialog in kit.waitDialog until CloseWaitNotice destroys it,
 * and it closes any earlier notice first.
 */
#include "ui/MessageKit.h"

#include <algorithm>

#include "platform/Dialog.h"
#include "platform/Window.h"

using namespace platform;

namespace {

constexpr uint32_t kCloseTimer = 1;
constexpr int64_t kOkTimeoutMs = 30000;
constexpr int64_t kQuestionTimeoutMs = 15000;
constexpr size_t kMaxEntries = 50;
constexpr size_t kMaxEntryLength = 39;
constexpr int kRowHeight = 30;
constexpr int kMaxRows = 10;
constexpr int kFrame = 2;           // the dialog's border, top and bottom together
constexpr int kOkStripHeight = 32;  // as tall as the message boxes' buttons

// For example, a 300-character text keeps its first 254 characters.
std::string Cut(std::string_view text) { return std::string(text.substr(0, MessageKit::kMaxText)); }

// A missing text control is reported, and the dialog goes on without it.
void PutTexts(WindowHandle dialog, int textId, int titleId, const MessageKit& kit) {
    // The error is reported, but both texts are still set.
    if (!HasControl(dialog, textId) || !HasControl(dialog, titleId)) {
        ShowSystemMessage("No window handle.", "Dialog Error");
    }
    SetControlText(dialog, textId, kit.message);
    SetControlText(dialog, titleId, kit.title);
}

}  // namespace

int ShowMessage(MessageKit& kit, WindowHandle parent, std::string_view message, std::string_view title,
                MessageStyle style) {
    kit.message = Cut(message);
    kit.title = Cut(title);
    // Every style other than YesNo is treated as an OK message.
    bool question = style == MessageStyle::YesNo;
    auto procedure = [&kit, question](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            PutTexts(dialog, kMessageTextId, kMessageTitleId, kit);
            // The countdown starts when the dialog initialises: 15 s for a question, 30 s for a
            // message.
            StartDialogTimer(dialog, kCloseTimer, question ? kQuestionTimeoutMs : kOkTimeoutMs);
        } else if (id == kMsgTimer && w == kCloseTimer) {
            // A timeout answers "neither" to a question and OK to a message.
            EndDialog(dialog, question ? kAnswerNeither : kAnswerOk);
        } else if (id == kMsgCommand && CommandCode(w) == kNotifyClick) {
            int control = CommandId(w);
            // A question ignores the OK id, and a message ignores Yes and No.
            if (question && control == kYesId) EndDialog(dialog, kAnswerYes);
            if (question && control == kNoId) EndDialog(dialog, kAnswerNo);
            if (!question && control == kMessageOkId) EndDialog(dialog, kAnswerOk);
        }
        return 0;
    };
    if (!question) {
        // An OK message uses the given parent and always returns kAnswerOk. A question always uses
        // the main window.
        RunDialog("MessBox", parent, procedure);
        return kAnswerOk;
    }
    int answer = RunDialog("MessBoxYN", kMainWindow, procedure);
    // A dialog that could not run (or a program quitting) answers neither.
    return answer == kAnswerYes || answer == kAnswerNo ? answer : kAnswerNeither;
}

bool OpenWaitNotice(MessageKit& kit, WindowHandle parent, std::string_view message, std::string_view title) {
    // The earlier notice is closed first, so its handle is not lost when waitDialog is
    // overwritten.
    if (kit.waitDialog != kNoWindow) CloseWaitNotice(kit, parent);
    kit.message = Cut(message);
    kit.title = Cut(title);
    // waitTitle is kept apart because a later ShowMessage overwrites kit.title, and
    // ReplaceWaitNotice needs the notice's own title.
    kit.waitTitle = kit.title;
    auto procedure = [&kit](WindowHandle dialog, MessageId id, WParam, LParam l) -> LResult {
        if (id == kMsgInitDialog) {
            PutTexts(dialog, kWaitTextId, kWaitTitleId, kit);
        } else if (id == kMsgNewData && l != 0) {
            // Sent by a worker, which waits meanwhile: its text stays valid.
            SetControlText(dialog, kWaitTextId, Cut(reinterpret_cast<const char*>(l)));
            // A lParam of 0 is ignored. A handled text returns 1.
            return 1;
        }
        return 0;
    };
    // This is modeless: CreateDialog returns at once and the notice stays open.
    kit.waitDialog = CreateDialog(kWaitNoticeId, parent, procedure);
    if (kit.waitDialog != kNoWindow) UpdateWindow();  // shown before the caller starts its long work
    return kit.waitDialog != kNoWindow;
}

void CloseWaitNotice(MessageKit& kit, WindowHandle) {
    // With no notice open this does nothing, so a second call is harmless.
    if (kit.waitDialog == kNoWindow) return;
    DestroyDialog(kit.waitDialog);
    kit.waitDialog = kNoWindow;
}

bool ReplaceWaitNotice(MessageKit& kit, WindowHandle parent, std::string_view message) {
    // The title is copied so the view passed on does not point into a string that OpenWaitNotice
    // reassigns.
    std::string title = kit.waitTitle;
    CloseWaitNotice(kit, parent);
    return OpenWaitNotice(kit, parent, message, title);
}

int PickOne(std::span<const std::string> entries) {
    auto procedure = [entries](WindowHandle dialog, MessageId id, WParam w, LParam) -> LResult {
        if (id == kMsgInitDialog) {
            // Only the first 50 entries are listed, each cut to 39 characters. Their list indexes
            // match the entries' indexes.
            size_t count = std::min(entries.size(), kMaxEntries);
            for (size_t i = 0; i < count; ++i) ListAdd(dialog, kPickListId, entries[i].substr(0, kMaxEntryLength));
            // There is always at least one row, so an empty list still has height, and never more
            // than ten rows.
            int rows = std::clamp(static_cast<int>(count), 1, kMaxRows);
            int listHeight = rows * kRowHeight;
            // Ten rows leave the OK strip only what the screen has left.
            int okHeight = std::min(kOkStripHeight, kScreenHeight - kFrame - listHeight);
            MoveDialog(dialog, {0, 0, kScreenWidth, listHeight + okHeight + kFrame});
            MoveControl(dialog, kPickListId, {0, 0, 238, listHeight});
            MoveControl(dialog, kPickOkId, {0, listHeight, 238, listHeight + okHeight});
            SetListItemHeight(dialog, kPickListId, kRowHeight);
        } else if (id == kMsgCommand && CommandId(w) == kPickListId && CommandCode(w) == kNotifySelChange) {
            int chosen = ListSelection(dialog, kPickListId);
            // Touching an entry closes the list at once; no confirmation is needed.
            if (chosen >= 0) EndDialog(dialog, chosen);
        } else if (id == kMsgCommand && CommandId(w) == kPickOkId && CommandCode(w) == kNotifyClick) {
            EndDialog(dialog, kNothingPicked);
        }
        return 0;
    };
    int chosen = RunDialog("PickOne", kMainWindow, procedure);
    // A negative result from a dialog that could not run becomes kNothingPicked.
    return chosen >= 0 ? chosen : kNothingPicked;
}
