// The kit's dialog templates, laid out for the 240 x 320 screen with buttons a
// finger can hit: message boxes in the middle of the screen, the pick list
// over its top (it is sized when it opens).
#include <algorithm>

#include "platform/Dialog.h"
#include "platform/Window.h"
#include "ui/MessageKit.h"

using namespace platform;

namespace {

constexpr Rect kBoxRect{10, 70, 230, 250};  // 218 x 178 inside the frame
constexpr Rect kTitleRect{0, 0, 218, 24};
constexpr Rect kTextRect{6, 32, 212, 134};
constexpr int kButtonTop = 140;
constexpr int kButtonBottom = 140 + 32;

DialogTemplate MessageBoxTemplate(bool yesNo) {
    DialogTemplate box;
    box.rect = kBoxRect;
    box.controls.push_back({kMessageTitleId, ControlKind::Static, "", kTitleRect, kStyleTitle});
    box.controls.push_back({kMessageTextId, ControlKind::Static, "", kTextRect, kStyleMultiLine | kStyleCentre});
    if (yesNo) {
        box.controls.push_back({kYesId, ControlKind::Button, "Yes", {14, kButtonTop, 100, kButtonBottom}, kStyleNone});
        box.controls.push_back({kNoId, ControlKind::Button, "No", {118, kButtonTop, 204, kButtonBottom}, kStyleNone});
    } else {
        box.controls.push_back({kMessageOkId, ControlKind::Button, "OK", {66, kButtonTop, 152, kButtonBottom}, kStyleNone});
    }
    return box;
}

DialogTemplate WaitNoticeTemplate() {
    DialogTemplate notice;
    notice.rect = {20, 100, 220, 220};
    notice.controls.push_back({kWaitTitleId, ControlKind::Static, "", {0, 0, 198, 24}, kStyleTitle});
    notice.controls.push_back({kWaitTextId, ControlKind::Static, "", {6, 30, 192, 114}, kStyleMultiLine | kStyleCentre});
    return notice;
}

DialogTemplate PickOneTemplate() {
    // Resized when it opens: 30 pixels per entry, the OK strip below.
    DialogTemplate pick;
    pick.rect = {0, 0, 240, 320};
    pick.controls.push_back({kPickListId, ControlKind::ListBox, "", {0, 0, 238, 300}, kStyleNone});
    pick.controls.push_back({kPickOkId, ControlKind::Button, "OK", {0, 300, 238, 318}, kStyleNone});
    return pick;
}

}  // namespace

// The box grows downwards from its place in the middle; a text that still
// does not fit also takes the screen's whole width.
void FitMessageText(WindowHandle dialog) {
    int extra = MultiLineTextHeight(dialog, kMessageTextId) - kTextRect.Height();
    if (extra <= 0) return;
    const int most = kScreenHeight - kBoxRect.Height();
    Rect box = kBoxRect;
    Rect text = kTextRect;
    if (extra > most) {
        const int wider = kScreenWidth - kBoxRect.Width();
        box = {0, box.top, kScreenWidth, box.bottom};
        text.right += wider;
        MoveControl(dialog, kMessageTitleId, {kTitleRect.left, kTitleRect.top, kTitleRect.right + wider, kTitleRect.bottom});
        MoveControl(dialog, kMessageTextId, text);
        extra = MultiLineTextHeight(dialog, kMessageTextId) - kTextRect.Height();
    }
    extra = std::min(extra, most);
    const int shift = (box.Width() - kBoxRect.Width()) / 2;
    const int height = kBoxRect.Height() + extra;
    const int top = (kScreenHeight - height) / 2;
    MoveDialog(dialog, {box.left, top, box.right, top + height});
    MoveControl(dialog, kMessageTextId, {text.left, text.top, text.right, text.bottom + extra});
    for (int id : {kMessageOkId, kYesId, kNoId}) {
        if (!HasControl(dialog, id)) continue;
        const Rect button = ControlRect(dialog, id);
        MoveControl(dialog, id, {button.left + shift, button.top + extra, button.right + shift, button.bottom + extra});
    }
}

void RegisterMessageTemplates() {
    RegisterDialogTemplate("MessBox", MessageBoxTemplate(false));
    RegisterDialogTemplate("MessBoxYN", MessageBoxTemplate(true));
    RegisterDialogTemplate(kWaitNoticeId, WaitNoticeTemplate());
    RegisterDialogTemplate("PickOne", PickOneTemplate());
}
