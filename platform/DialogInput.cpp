// Pen and keys while dialogs are open: everything goes to the top dialog, the
// pen to the control under it, typed characters to the focused edit box.
#include <algorithm>

#include "platform/DialogState.h"
#include "platform/Window.h"

namespace platform {
namespace {

// Where on a list or scroll bar the pen went down.
enum Part { kPartNone, kPartItems, kPartUp, kPartDown, kPartPageUp, kPartPageDown, kPartThumb, kPartDropList };

// Control rectangles are stored relative to the dialog's client origin; this moves one into screen
// coordinates.
Rect OnScreen(const DialogState& d, const Rect& r) {
    Point o = d.ClientOrigin();
    return {r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

// The list's scroll bar sits inside its one-pixel frame along the right edge, kScrollBarWidth
// wide; PaintList draws it in the same place.
Rect ListBar(const Rect& list) {
    return {list.right - 1 - kScrollBarWidth, list.top + 1, list.right - 1, list.bottom - 1};
}

// Arrow buttons and the thumb are tested first; a point elsewhere in the track pages toward it, up
// when above the thumb.
Part ScrollPart(const ScrollGeometry& g, Point p) {
    if (g.up.Contains(p)) return kPartUp;
    if (g.down.Contains(p)) return kPartDown;
    if (g.thumb.Contains(p)) return kPartThumb;
    if (!g.track.Contains(p)) return kPartNone;
    return p.y < g.thumb.top ? kPartPageUp : kPartPageDown;
}

// Turns a thumb drag into a position: `grab` is where on the thumb the pen went down, and the
// result rounds to the nearest step. With a 100-pixel track, a 20-pixel thumb, min 0, max 49 and
// page 10, room is 80 and steps 40; a thumb top 40 pixels into the track gives (40 × 40 + 40) / 80
// = 20.
int ThumbPosition(const ScrollGeometry& g, const ScrollInfo& info, int y, int grab) {
    int range = info.max - info.min + 1;
    int room = g.track.Height() - g.thumb.Height();
    int steps = range - std::max(info.page, 1);
    // With no room to move or nothing to scroll the position stays at min, and no division by zero
    // happens.
    if (room <= 0 || steps <= 0) return info.min;
    int offset = std::clamp(y - grab - g.track.top, 0, room);
    return info.min + (offset * steps + room / 2) / room;
}

// Row under the pen, counted from the first shown item, past the one-pixel frame: with top 3, item
// height 18 and the pen 19 pixels below the list's top edge, it is 3 + 18 / 18 = item 4. Outside
// the items it returns -1.
int ItemAt(const DialogState& d, const ControlState& list, Point p) {
    Rect r = OnScreen(d, list.rect);
    int index = list.top + (p.y - r.top - 1) / std::max(list.itemHeight, 1);
    return index >= 0 && index < static_cast<int>(list.items.size()) ? index : -1;
}

// Same arithmetic as ItemAt, on the dropped list's rectangle; a point outside that rectangle gives
// -1.
int DropItemAt(const DialogState& d, const ControlState& combo, Point p) {
    Rect r = ComboListRect(d, combo);
    if (!r.Contains(p)) return -1;
    int index = combo.top + (p.y - r.top - 1) / std::max(combo.itemHeight, 1);
    return index >= 0 && index < static_cast<int>(combo.items.size()) ? index : -1;
}

// Labels and group boxes never take the pen, so a press on one falls through to the control
// beneath.
bool Clickable(const ControlState& c) {
    return c.enabled && c.kind != ControlKind::Static && c.kind != ControlKind::GroupBox;
}

// Later controls are painted over earlier ones, so both searches run from the last control back.
int ControlAt(const DialogState& d, Point p) {
    for (int i = static_cast<int>(d.controls.size()) - 1; i >= 0; --i) {
        const ControlState& c = d.controls[static_cast<size_t>(i)];
        // An open combo list hangs over other controls, so it wins before any control's own
        // rectangle is tested.
        if (c.kind == ControlKind::ComboBox && c.dropped && c.enabled && ComboListRect(d, c).Contains(p)) return i;
    }
    for (int i = static_cast<int>(d.controls.size()) - 1; i >= 0; --i) {
        const ControlState& c = d.controls[static_cast<size_t>(i)];
        if (Clickable(c) && OnScreen(d, c.rect).Contains(p)) return i;
    }
    return -1;
}

// `except` keeps the touched control's list open; -1 closes them all.
void CloseDropLists(DialogState& d, int except) {
    for (size_t i = 0; i < d.controls.size(); ++i) {
        if (static_cast<int>(i) != except) d.controls[i].dropped = false;
    }
}

// A page moves one row less than the visible rows, at least one; ClampTop then keeps `top` in
// range. Other parts, such as the thumb, leave `top` unchanged here.
void ScrollList(ControlState& list, Part part) {
    int page = std::max(VisibleRows(list) - 1, 1);
    if (part == kPartUp) list.top -= 1;
    if (part == kPartDown) list.top += 1;
    if (part == kPartPageUp) list.top -= page;
    if (part == kPartPageDown) list.top += page;
    ClampTop(list);
}

void PenDown(DialogState& d, Point p, bool twice) {
    PenCapture& pen = Engine().pen;
    // A new capture replaces any older one, bound to this dialog and the control under the pen,
    // with no part or item yet.
    pen = {true, d.handle, ControlAt(d, p), kPartNone, -1, 0};
    CloseDropLists(d, pen.control);
    if (pen.control < 0) return;
    ControlState& c = d.controls[static_cast<size_t>(pen.control)];
    Rect r = OnScreen(d, c.rect);
    switch (c.kind) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            // Buttons only show as pressed here; the click is sent on release.
            c.pressed = true;
            break;
        case ControlKind::Edit:
            d.focus = pen.control;
            break;
        case ControlKind::ComboBox:
            if (c.dropped && ComboListRect(d, c).Contains(p)) {
                pen.part = kPartDropList;
                pen.item = DropItemAt(d, c, p);
            } else {
                // Touching the closed part of a combo toggles its list.
                c.dropped = !c.dropped;
                // On opening, the selected item becomes the last visible row: selected 7 with 5
                // visible rows gives top 3, showing items 3 to 7.
                if (c.dropped && c.selected >= 0) c.top = std::max(0, c.selected - ComboVisibleRows(c) + 1);
            }
            break;
        case ControlKind::ListBox: {
            if (ListNeedsScrollBar(c) && ListBar(r).Contains(p)) {
                ScrollGeometry g = ScrollBarGeometry(ListBar(r), ListScrollInfo(c));
                pen.part = ScrollPart(g, p);
                // Distance from the thumb's top to the pen, kept so a drag moves the thumb without
                // jumping.
                pen.grabOffset = p.y - g.thumb.top;
                // Arrows and paging scroll at once on the press; a thumb press only starts a drag.
                ScrollList(c, static_cast<Part>(pen.part));
            } else {
                // A double click is stored as kPartItems + 100 so PenUp can send a double-click
                // notification instead of a selection change.
                pen.part = twice ? kPartItems + 100 : kPartItems;
                pen.item = ItemAt(d, c, p);
            }
            break;
        }
        case ControlKind::ScrollBar: {
            ScrollGeometry g = ScrollBarGeometry(r, c.scroll);
            pen.part = ScrollPart(g, p);
            pen.grabOffset = p.y - g.thumb.top;
            // The scroll bar's own position is not changed here; the procedure gets the code with
            // the current position.
            if (pen.part == kPartUp) Scroll(d, c, kScrollLineUp, c.scroll.position);
            if (pen.part == kPartDown) Scroll(d, c, kScrollLineDown, c.scroll.position);
            if (pen.part == kPartPageUp) Scroll(d, c, kScrollPageUp, c.scroll.position);
            if (pen.part == kPartPageDown) Scroll(d, c, kScrollPageDown, c.scroll.position);
            break;
        }
        default:
            break;
    }
    Invalidate();
}

void PenMove(DialogState& d, Point p) {
    PenCapture& pen = Engine().pen;
    if (pen.control < 0) return;
    ControlState& c = d.controls[static_cast<size_t>(pen.control)];
    Rect r = OnScreen(d, c.rect);
    if (c.kind == ControlKind::Button || c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) {
        // Repaints only when the pressed look changes as the pen leaves or re-enters the control.
        if (c.pressed != r.Contains(p)) Invalidate();
        c.pressed = r.Contains(p);
    } else if (pen.part == kPartThumb && c.kind == ControlKind::ListBox) {
        ScrollInfo info = ListScrollInfo(c);
        // Dragging a list's thumb sets the first shown row directly, with no message to the
        // procedure.
        c.top = ThumbPosition(ScrollBarGeometry(ListBar(r), info), info, p.y, pen.grabOffset);
        ClampTop(c);
        Invalidate();
    } else if (pen.part == kPartThumb && c.kind == ControlKind::ScrollBar) {
        // A scroll bar's drag only reports the tracked position; c.scroll is left as it is.
        Scroll(d, c, kScrollThumbTrack, ThumbPosition(ScrollBarGeometry(r, c.scroll), c.scroll, p.y, pen.grabOffset));
    }
}

void PenUp(DialogState& d, Point p) {
    // The capture is copied and cleared first, so a procedure called below sees no capture even if
    // it opens, closes or destroys dialogs.
    PenCapture pen = Engine().pen;
    Engine().pen = {};
    if (pen.control < 0) return;
    ControlState& c = d.controls[static_cast<size_t>(pen.control)];
    Rect r = OnScreen(d, c.rect);
    Invalidate();
    switch (c.kind) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            c.pressed = false;
            // A release outside the control cancels the click.
            if (r.Contains(p)) Notify(d, c, kNotifyClick);
            break;
        case ControlKind::ListBox:
            if (pen.part == kPartItems || pen.part == kPartItems + 100) {
                int item = ItemAt(d, c, p);
                // The selection changes only when down and up land on the same existing item
                // inside the list.
                if (item < 0 || item != pen.item || !r.Contains(p)) break;
                c.selected = item;
                Notify(d, c, pen.part == kPartItems ? kNotifySelChange : kNotifyDoubleClick);
            }
            break;
        case ControlKind::ComboBox:
            // A combo item is chosen only when pressed and released on the same item of its
            // dropped list; a release elsewhere leaves the list open.
            if (pen.part == kPartDropList && pen.item >= 0 && pen.item == DropItemAt(d, c, p)) {
                c.selected = pen.item;
                c.dropped = false;
                Notify(d, c, kNotifySelChange);
            }
            break;
        case ControlKind::ScrollBar:
            if (pen.part == kPartThumb) {
                // The final thumb position is reported once, on release.
                Scroll(d, c, kScrollThumbPosition,
                       ThumbPosition(ScrollBarGeometry(r, c.scroll), c.scroll, p.y, pen.grabOffset));
            }
            break;
        default:
            break;
    }
}

void Type(DialogState& d, unsigned char ch) {
    // Keys go only to a focused, enabled edit box; a dialog without one ignores them.
    if (d.focus < 0 || d.focus >= static_cast<int>(d.controls.size())) return;
    ControlState& edit = d.controls[static_cast<size_t>(d.focus)];
    if (!edit.enabled || edit.kind != ControlKind::Edit) return;
    if (ch == static_cast<unsigned char>(Key::Backspace)) {
        if (edit.text.empty()) return;
        edit.text.pop_back();
    } else {
        // Control characters and DEL are dropped, and the text stops growing at 255 characters.
        if (ch < 0x20 || ch == 0x7F || edit.text.size() >= 255) return;
        // Digits-only boxes take only 0 to 9; backspace still works in them.
        if ((edit.style & kStyleDigitsOnly) && (ch < '0' || ch > '9')) return;
        edit.text += static_cast<char>(ch);
    }
    Invalidate();
    // Each accepted key, backspace included, tells the procedure the edit text changed.
    Notify(d, edit, kNotifyEditChange);
}

}  // namespace

// Arrow buttons are as tall as the bar is wide, but no taller than a third of the bar; the track
// is what is left. The thumb is the track length times page over range, at least 14 pixels and
// never beyond the track. For a 16 × 150 bar with min 0, max 99, page 10 and position 45: buttons
// 16, track 118, thumb max(11, 14) = 14, steps 90, offset 104 × 45 / 90 = 52.
ScrollGeometry ScrollBarGeometry(const Rect& bar, const ScrollInfo& info) {
    int w = std::min(bar.Width(), bar.Height() / 3);
    ScrollGeometry g;
    g.up = {bar.left, bar.top, bar.right, bar.top + w};
    g.down = {bar.left, bar.bottom - w, bar.right, bar.bottom};
    g.track = {bar.left, g.up.bottom, bar.right, g.down.top};
    int range = info.max - info.min + 1;
    int length = g.track.Height();
    // Without a page, or with a page covering the whole range, the thumb fills the track.
    int thumb = info.page > 0 && range > info.page ? std::max(length * info.page / range, 14) : length;
    thumb = std::min(thumb, length);
    int steps = range - std::max(info.page, 1);
    int offset = steps > 0 ? (length - thumb) * (info.position - info.min) / steps : 0;
    offset = std::clamp(offset, 0, length - thumb);
    g.thumb = {bar.left, g.track.top + offset, bar.right, g.track.top + offset + thumb};
    return g;
}

bool RouteInput(const Message& message) {
    DialogEngine& engine = Engine();
    // With no dialog open, only pen moves and the release of a capture from a dialog that has
    // since closed are consumed; everything else returns false and goes on.
    if (engine.open.empty()) {
        // A release after the dialog closed still belongs to it.
        bool captured = engine.pen.active;
        if (message.id == kMsgPenUp) engine.pen = {};
        return captured && (message.id == kMsgPenUp || message.id == kMsgPenMove);
    }
    // Input always goes to the top dialog; pen events outside it are still consumed.
    DialogState& top = *engine.open.back();
    Point p{PointX(message.lParam), PointY(message.lParam)};
    switch (message.id) {
        case kMsgPenDown:
        case kMsgDoubleClick:
            PenDown(top, p, message.id == kMsgDoubleClick);
            break;
        case kMsgPenMove:
            // Moves and releases count only for a capture made on the top dialog; a release for
            // any other capture just clears it.
            if (engine.pen.active && engine.pen.dialog == top.handle) PenMove(top, p);
            break;
        case kMsgPenUp:
            if (engine.pen.active && engine.pen.dialog == top.handle) {
                PenUp(top, p);
            } else {
                engine.pen = {};
            }
            break;
        case kMsgChar:
            Type(top, static_cast<unsigned char>(message.wParam));
            break;
        default:
            break;  // arrow keys do nothing in a dialog
    }
    return true;
}

}  // namespace platform
