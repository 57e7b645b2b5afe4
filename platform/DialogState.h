#pragma once
// The dialog engine's own state, shared by its sources (Dialog*.cpp); the
// user-interface thread alone touches it.
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace platform {

class Bitmap;
class Canvas;

struct ControlState {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    Rect rect;  // client coordinates
    uint32_t style = kStyleNone;
    bool enabled = true;
    bool checked = false;
    // Lists and combo boxes.
    std::vector<std::string> items;
    int selected = -1;
    int top = 0;
    int itemHeight = kListItemHeight;
    bool dropped = false;  // a combo box showing its list
    // Scroll bars.
    ScrollInfo scroll;
    bool pressed = false;  // drawn pushed in while the pen is on it
};

struct DialogState {
    WindowHandle handle = kNoWindow;
    std::string caption;
    Rect rect;  // on the screen
    std::vector<ControlState> controls;
    DialogProcedure procedure;
    bool modal = false;
    bool ended = false;
    int result = 0;
    int focus = -1;  // index of the edit box typed into

    Point ClientOrigin() const;
    Rect ClientRect() const;  // on the screen
    ControlState* Find(int id);
};

// Where the pen went down, so its moves and release stay with that control.
struct PenCapture {
    bool active = false;
    WindowHandle dialog = kNoWindow;
    int control = -1;  // index, -1 for none
    int part = 0;      // ListPart or ScrollPart where it went down
    int item = -1;     // the list item under the pen
    int grabOffset = 0;
};

struct DialogEngine {
    std::vector<std::unique_ptr<DialogState>> open;       // bottom first
    std::vector<std::unique_ptr<DialogState>> graveyard;  // closed while their procedure ran
    int procedureDepth = 0;
    PenCapture pen;
};

DialogEngine& Engine();
DialogState* FindDialog(WindowHandle handle);
ControlState* FindControl(WindowHandle dialog, int id);
// Calls the dialog's procedure (it may close the dialog meanwhile).
LResult CallProcedure(DialogState& dialog, MessageId message, WParam wParam, LParam lParam);
void Notify(DialogState& dialog, const ControlState& control, Notification code);
void Scroll(DialogState& dialog, const ControlState& control, ScrollCode code, int position);

// Script commands (DialogScript.cpp).
void RegisterDialogScriptCommands();

// Input (DialogInput.cpp): true when the message was for the dialogs.
bool RouteInput(const Message& message);

// Lists.
int VisibleRows(const ControlState& list);
bool ListNeedsScrollBar(const ControlState& list);
void ClampTop(ControlState& list);
void ShowItem(ControlState& list, int index);
Rect ComboListRect(const DialogState& dialog, const ControlState& combo);  // on the screen, below the box
int ComboVisibleRows(const ControlState& combo);

// Drawing (DialogPaint.cpp).
void PaintDialogs(Bitmap& screen);
void RestoreUnderDialogs();
// Before the main window paints: its own last picture back on the screen.
void PutBackUnderDialogs(Bitmap& screen);
void PaintDialog(Canvas& canvas, const DialogState& dialog);
// The lines of `text` broken at '\n' and between words to fit `width`.
std::vector<std::string> WrapText(const Canvas& canvas, std::string_view text, int width);

// Scroll bar geometry shared by painting and input, in screen coordinates.
struct ScrollGeometry {
    Rect up, down, track, thumb;
};
ScrollGeometry ScrollBarGeometry(const Rect& bar, const ScrollInfo& info);
ScrollInfo ListScrollInfo(const ControlState& list);

}  // namespace platform
