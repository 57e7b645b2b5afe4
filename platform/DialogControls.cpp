// What a dialog procedure does to its controls: texts, numbers, marks,
// enabling, list contents and scroll bars.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/Dialog.h"
#include "platform/DialogState.h"
#include "platform/Window.h"

namespace platform {
namespace {

// Only list and combo boxes carry items, a selection and a top index.
bool IsList(const ControlState& c) { return c.kind == ControlKind::ListBox || c.kind == ControlKind::ComboBox; }

// Null for a missing id or a control of another kind. The list calls below then do nothing, or
// answer -1, 0 or an empty text.
ControlState* List(WindowHandle dialog, int id) {
    ControlState* c = FindControl(dialog, id);
    return c && IsList(*c) ? c : nullptr;
}

// Sorted lists compare without regard to case, as list boxes always did.
bool LessCaseBlind(std::string_view a, std::string_view b) {
    // Characters are cast to unsigned char before tolower, since passing a negative char is
    // undefined. "apple" sorts before "Banana".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

constexpr size_t kMaxItems = 32767;  // the index must fit a scroll position

}  // namespace

bool HasControl(WindowHandle dialog, int id) { return FindControl(dialog, id) != nullptr; }

// The visible rows follow the height, so the top index is clamped again after the move.
void MoveControl(WindowHandle dialog, int id, const Rect& rect) {
    if (ControlState* c = FindControl(dialog, id)) {
        c->rect = rect;
        ClampTop(*c);
        Invalidate();
    }
}

void SetControlText(WindowHandle dialog, int id, std::string_view text) {
    ControlState* c = FindControl(dialog, id);
    if (!c) return;
    c->text = text;
    Invalidate();
}

Rect ControlRect(WindowHandle dialog, int id) {
    const ControlState* c = FindControl(dialog, id);
    return c != nullptr ? c->rect : Rect{};
}

std::string ControlText(WindowHandle dialog, int id) {
    ControlState* c = FindControl(dialog, id);
    if (!c) return {};
    // A combo box with a selection answers the selected item, not its own text field.
    if (c->kind == ControlKind::ComboBox && c->selected >= 0) return c->items[static_cast<size_t>(c->selected)];
    return c->text;
}

void SetControlInt(WindowHandle dialog, int id, int value) { SetControlText(dialog, id, std::to_string(value)); }

std::optional<int> ControlInt(WindowHandle dialog, int id) {
    if (!HasControl(dialog, id)) return std::nullopt;
    std::string text = ControlText(dialog, id);
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return std::nullopt;
    const char* begin = text.c_str() + start;
    char* end = nullptr;
    long value = std::strtol(begin, &end, 10);
    // Text without digits, or a value outside -2147483647..2147483647, answers nothing;
    // "-2147483648" is refused too.
    if (end == begin || value < -2147483647L || value > 2147483647L) return std::nullopt;
    while (*end == ' ') ++end;
    // Spaces may trail the number, so " 42 " gives 42, while "12a" gives nothing.
    if (*end != '\0') return std::nullopt;
    return static_cast<int>(value);
}

void EnableControl(WindowHandle dialog, int id, Enable enable) {
    if (ControlState* c = FindControl(dialog, id)) {
        c->enabled = enable == Enable::Yes;
        Invalidate();
    }
}

bool IsControlEnabled(WindowHandle dialog, int id) {
    ControlState* c = FindControl(dialog, id);
    return c && c->enabled;
}

void SetChecked(WindowHandle dialog, int id, Check check) {
    if (ControlState* c = FindControl(dialog, id)) {
        c->checked = check == Check::Yes;
        Invalidate();
    }
}

bool IsChecked(WindowHandle dialog, int id) {
    ControlState* c = FindControl(dialog, id);
    return c && c->checked;
}

void CheckRadioButton(WindowHandle dialog, int first, int last, int checked) {
    DialogState* d = FindDialog(dialog);
    if (!d) return;
    for (ControlState& c : d->controls) {
        // Every control with an id in first..last is set or cleared, whatever its kind. If
        // `checked` lies outside the range, all of them are cleared.
        if (c.id >= first && c.id <= last) c.checked = c.id == checked;
    }
    Invalidate();
}

int ListAdd(WindowHandle dialog, int id, std::string_view text) {
    ControlState* c = List(dialog, id);
    if (!c) return -1;
    // Unsorted lists append at the end.
    if ((c->style & kStyleSorted) == 0) return ListInsert(dialog, id, -1, text);
    // After any equal names, so equal names keep the order they came in.
    auto at = std::upper_bound(c->items.begin(), c->items.end(), text,
                               [](std::string_view t, const std::string& item) { return LessCaseBlind(t, item); });
    // The upper bound lies after any case-blind equal names, so "b" added to a, B, c goes after B
    // at index 2.
    return ListInsert(dialog, id, static_cast<int>(at - c->items.begin()), text);
}

int ListInsert(WindowHandle dialog, int id, int index, std::string_view text) {
    ControlState* c = List(dialog, id);
    if (!c || c->items.size() >= kMaxItems) return -1;
    int count = static_cast<int>(c->items.size());
    // -1 and any index past the end both append.
    if (index < 0 || index > count) index = count;
    c->items.insert(c->items.begin() + index, std::string(text));
    // The selection stays on the same item: selected 2 with an insert at 1 becomes 3. A selection
    // of -1 is never moved, since index is at least 0 here.
    if (c->selected >= index) ++c->selected;
    Invalidate();
    return index;
}

bool ListDelete(WindowHandle dialog, int id, int index) {
    ControlState* c = List(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return false;
    c->items.erase(c->items.begin() + index);
    // Deleting the selected item leaves nothing selected.
    if (c->selected == index) {
        c->selected = -1;
    } else if (c->selected > index) {
        --c->selected;
    }
    // With fewer items the highest top index may have dropped.
    ClampTop(*c);
    Invalidate();
    return true;
}

void ListClear(WindowHandle dialog, int id) {
    if (ControlState* c = List(dialog, id)) {
        c->items.clear();
        c->selected = -1;
        c->top = 0;
        Invalidate();
    }
}

int ListCount(WindowHandle dialog, int id) {
    ControlState* c = List(dialog, id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

std::string ListText(WindowHandle dialog, int id, int index) {
    ControlState* c = List(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
    return c->items[static_cast<size_t>(index)];
}

int ListSelection(WindowHandle dialog, int id) {
    ControlState* c = List(dialog, id);
    return c ? c->selected : -1;
}

void SetListSelection(WindowHandle dialog, int id, int index) {
    ControlState* c = List(dialog, id);
    if (!c) return;
    // An out-of-range index clears the selection. Only list boxes scroll to show the new
    // selection; combo boxes are not scrolled.
    c->selected = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
    if (c->selected >= 0 && c->kind == ControlKind::ListBox) ShowItem(*c, c->selected);
    Invalidate();
}

int ListTopIndex(WindowHandle dialog, int id) {
    ControlState* c = List(dialog, id);
    return c ? c->top : 0;
}

void SetListTopIndex(WindowHandle dialog, int id, int index) {
    if (ControlState* c = List(dialog, id)) {
        c->top = index;
        ClampTop(*c);
        Invalidate();
    }
}

void SetListItemHeight(WindowHandle dialog, int id, int pixels) {
    if (ControlState* c = List(dialog, id)) {
        // Heights are held to 8..100 pixels, so 0 becomes 8.
        c->itemHeight = std::clamp(pixels, 8, 100);
        ClampTop(*c);
        Invalidate();
    }
}

void SetScrollInfo(WindowHandle dialog, int id, const ScrollInfo& info) {
    ControlState* c = FindControl(dialog, id);
    if (!c || c->kind != ControlKind::ScrollBar) return;
    ScrollInfo s = info;
    s.max = std::max(s.max, s.min);
    // The page can be no larger than the whole range, max - min + 1.
    s.page = std::clamp(s.page, 0, s.max - s.min + 1);
    // The thumb cannot run past the last page.
    int highest = std::max(s.min, s.max - std::max(s.page - 1, 0));
    // For min 0, max 99, page 10 and position 95, highest is 99 - 9 = 90, so the position becomes
    // 90.
    s.position = std::clamp(s.position, s.min, highest);
    c->scroll = s;
    Invalidate();
}

ScrollInfo GetScrollInfo(WindowHandle dialog, int id) {
    ControlState* c = FindControl(dialog, id);
    return c && c->kind == ControlKind::ScrollBar ? c->scroll : ScrollInfo{};
}

// This is at least one row, and an item height of 0 is taken as 1. A 100-pixel list with 16-pixel
// items shows 6 rows.
int VisibleRows(const ControlState& list) { return std::max(1, list.rect.Height() / std::max(list.itemHeight, 1)); }

bool ListNeedsScrollBar(const ControlState& list) { return static_cast<int>(list.items.size()) > VisibleRows(list); }

void ClampTop(ControlState& list) {
    // With 10 items and 6 rows the top index can be at most 4; a list that fits keeps top 0.
    int highest = std::max(0, static_cast<int>(list.items.size()) - VisibleRows(list));
    list.top = std::clamp(list.top, 0, highest);
}

void ShowItem(ControlState& list, int index) {
    if (index < list.top) list.top = index;
    // With top 0 and 6 rows, showing index 8 moves top to 3, so index 8 becomes the last visible
    // row.
    if (index >= list.top + VisibleRows(list)) list.top = index - VisibleRows(list) + 1;
    ClampTop(list);
}

ScrollInfo ListScrollInfo(const ControlState& list) {
    int rows = VisibleRows(list);
    int count = static_cast<int>(list.items.size());
    // The scroll bar runs over 0..count-1 with a page of visible rows. Under SetScrollInfo's
    // limit, that makes the highest position count - rows, the same as ClampTop's highest top.
    return {0, std::max(count - 1, 0), rows, list.top};
}

int ComboVisibleRows(const ControlState& combo) {
    // A dropped-down combo shows one to six rows; an empty one still shows one.
    return std::min<int>(std::max<size_t>(combo.items.size(), 1), 6);
}

Rect ComboListRect(const DialogState& dialog, const ControlState& combo) {
    Point o = dialog.ClientOrigin();
    int height = ComboVisibleRows(combo) * combo.itemHeight + 2;
    // Client coordinates become screen coordinates through the dialog's client origin, and the
    // list hangs below the box at the box's width.
    Rect r{o.x + combo.rect.left, o.y + combo.rect.bottom, o.x + combo.rect.right, o.y + combo.rect.bottom + height};
    // Opens upwards when the screen ends below it.
    if (r.bottom > kScreenHeight) r = {r.left, o.y + combo.rect.top - height, r.right, o.y + combo.rect.top};
    return r;
}

}  // namespace platform
