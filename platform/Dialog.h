#pragma once
// The dialog engine: dialogs made from registered templates, modal (a nested
// message loop; the caller gets the code passed to EndDialog) or modeless,
// drawn over the main window. Every call belongs to the user-interface thread;
// other threads reach a dialog only by Send (for example message 1025 with a
// new text), which the nested loop keeps serving.
//
// Dialog procedures get kMsgInitDialog once (lParam: the caller's value),
// kMsgCommand for control notifications, kMsgTimer for their timers,
// kMsgVScroll from scroll bars and whatever the program sends them (1025,
// 1027, 1028 with their parameters). The answer goes back to a sender.
//
// While a dialog is open, pen and key input goes to the top dialog: a tap
// outside it is swallowed, typed characters go to its focused edit box.
// The script commands `click ID`, `select ID INDEX` act on the top dialog and
// `dump` lists the open dialogs under "dialogs".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DialogTemplate.h"
#include "platform/Message.h"

namespace platform {

class Canvas;

inline constexpr MessageId kMsgInitDialog = 0x0110;
inline constexpr MessageId kMsgCommand = 0x0111;  // wParam: control id | notification << 16; lParam: control id
inline constexpr MessageId kMsgVScroll = 0x0115;  // wParam: ScrollCode | position << 16; lParam: control id

enum Notification : uint16_t {
    kNotifyClick = 0,        // a button or box was tapped
    kNotifySelChange = 1,    // a list or combo box got a new selection
    kNotifyDoubleClick = 2,  // an item of a list was tapped twice
    kNotifyEditChange = 3,   // an edit box's text was typed
};

enum ScrollCode : uint16_t {
    kScrollLineUp = 0,
    kScrollLineDown = 1,
    kScrollPageUp = 2,
    kScrollPageDown = 3,
    kScrollThumbPosition = 4,  // the thumb was let go at position
    kScrollThumbTrack = 5,     // the thumb is being dragged
};

constexpr WParam CommandParam(int id, Notification code) {
    return static_cast<WParam>((static_cast<uint32_t>(code) << 16) | (static_cast<uint32_t>(id) & 0xFFFF));
}
constexpr int CommandId(WParam w) { return static_cast<int>(w & 0xFFFF); }
constexpr int CommandCode(WParam w) { return static_cast<int>((w >> 16) & 0xFFFF); }

// Answers LResult; for sends it goes back to the sender.
using DialogProcedure = std::function<LResult(WindowHandle dialog, MessageId message, WParam wParam, LParam lParam)>;

// Runs the dialog modally until EndDialog; answers its code, or -1 when the
// template is missing or the program quit first. `parent` is the owner
// (kMainWindow), kept for the callers' sake: every dialog lies over the screen.
int RunDialog(const DialogName& key, WindowHandle parent, DialogProcedure procedure, LParam initParam = 0);
int RunDialog(const DialogTemplate& dialog, WindowHandle parent, DialogProcedure procedure, LParam initParam = 0);
// Opens a modeless dialog; kNoWindow when the template is missing.
WindowHandle CreateDialog(const DialogName& key, WindowHandle parent, DialogProcedure procedure, LParam initParam = 0);
WindowHandle CreateDialog(const DialogTemplate& dialog, WindowHandle parent, DialogProcedure procedure,
                          LParam initParam = 0);
// Ends a modal dialog once its procedure returns (a modeless one is destroyed).
void EndDialog(WindowHandle dialog, int result);
// Closes a dialog at once and stops its timers; false for an unknown handle.
bool DestroyDialog(WindowHandle dialog);
void DestroyAllDialogs();
bool IsDialog(WindowHandle dialog);
// Open dialogs, bottom first.
int DialogCount();
WindowHandle TopDialog();

// MoveWindow: the dialog's new place on the screen.
void MoveDialog(WindowHandle dialog, const Rect& rect);
Rect DialogRect(WindowHandle dialog);

// Controls, addressed by the dialog and their id (GetDlgItem).
bool HasControl(WindowHandle dialog, int id);
void MoveControl(WindowHandle dialog, int id, const Rect& rect);  // client coordinates
Rect ControlRect(WindowHandle dialog, int id);                     // client coordinates; empty when missing
void SetControlText(WindowHandle dialog, int id, std::string_view text);
std::string ControlText(WindowHandle dialog, int id);
// The height in pixels that a multi-line static control's text takes when
// wrapped to the control's width, every character shown.
int MultiLineTextHeight(WindowHandle dialog, int id);
void SetControlInt(WindowHandle dialog, int id, int value);
// The text read as a signed integer (GetDlgItemInt); nothing when it is not one.
std::optional<int> ControlInt(WindowHandle dialog, int id);
enum class Enable { No, Yes };
void EnableControl(WindowHandle dialog, int id, Enable enable);
bool IsControlEnabled(WindowHandle dialog, int id);
enum class Check { No, Yes };
void SetChecked(WindowHandle dialog, int id, Check check);
bool IsChecked(WindowHandle dialog, int id);
// Marks `checked` and clears the other buttons with ids first..last.
void CheckRadioButton(WindowHandle dialog, int first, int last, int checked);

// List and combo boxes. Indexes are 0-based; -1 means none.
int ListAdd(WindowHandle dialog, int id, std::string_view text);  // answers where it went (sorted lists sort it in)
int ListInsert(WindowHandle dialog, int id, int index, std::string_view text);  // -1: at the end
bool ListDelete(WindowHandle dialog, int id, int index);
void ListClear(WindowHandle dialog, int id);
int ListCount(WindowHandle dialog, int id);
std::string ListText(WindowHandle dialog, int id, int index);
int ListSelection(WindowHandle dialog, int id);
void SetListSelection(WindowHandle dialog, int id, int index);  // shows it; no notification
int ListTopIndex(WindowHandle dialog, int id);
void SetListTopIndex(WindowHandle dialog, int id, int index);
void SetListItemHeight(WindowHandle dialog, int id, int pixels);

// Scroll bars: the program keeps the position, as with SetScrollInfo.
struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int position = 0;
};
void SetScrollInfo(WindowHandle dialog, int id, const ScrollInfo& info);
ScrollInfo GetScrollInfo(WindowHandle dialog, int id);

// Dialog timers run on the program clock; they end with the dialog.
void StartDialogTimer(WindowHandle dialog, uint32_t id, int64_t intervalMs);
void StopDialogTimer(WindowHandle dialog, uint32_t id);

// A plain message box made without a template (the system's own), for
// reports about dialogs themselves.
void ShowSystemMessage(std::string_view text, std::string_view title);
// Lets `ms` of program time pass while serving messages and painting.
void PauseWithDialogs(int64_t ms);
// A centred text drawn on the screen in `rect` (lines at '\n'), shown at once;
// kept for `holdMs` when above 0, else until the next paint.
void ShowScreenText(std::string_view text, const Rect& rect, int64_t holdMs);
// Draws straight onto the window, as a window's own device context does:
// shown at once, gone with the next paint (a drag's rubber band).
void DrawOnWindow(const std::function<void(Canvas&)>& draw);
// Runs `work` on the user-interface thread (directly there, else by a send)
// and answers its result; 0 when no window is open to run it.
LResult RunOnUiThread(const std::function<LResult()>& work);

// The "dialogs" value of `dump`: [{"caption":..,"controls":[..]},..].
std::string DialogsJson();
// Registers the script commands and the dump section (done by the first dialog).
void InstallDialogEngine();

}  // namespace platform
