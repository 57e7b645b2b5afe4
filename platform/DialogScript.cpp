// The dialogs as a script sees them: `click ID`, `select ID INDEX` on the top
// dialog and the "dialogs" section of `dump`; and the system's own message box.
#include <cstdlib>

#include "platform/Dialog.h"
#include "platform/DialogState.h"
#include "platform/MessageLoop.h"
#include "platform/Script.h"

namespace platform {
namespace {

// Gives the lowercase kind name written into each control's dump entry; a value outside the listed
// kinds yields "?".
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button: return "button";
        case ControlKind::CheckBox: return "checkbox";
        case ControlKind::RadioButton: return "radio";
        case ControlKind::Static: return "static";
        case ControlKind::Edit: return "edit";
        case ControlKind::ListBox: return "listbox";
        case ControlKind::ComboBox: return "combobox";
        case ControlKind::ScrollBar: return "scrollbar";
        case ControlKind::GroupBox: return "groupbox";
    }
    return "?";
}

// Accepts only base-10 text that strtol consumes completely and that lies within ±100000, so the
// cast to int cannot overflow; "12x" and "" fail.
bool ParseNumber(const std::string& text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -100000 || value > 100000) return false;
    out = static_cast<int>(value);
    return true;
}

// The top dialog's control named by args[0], or an error text.
std::string TopControl(const std::vector<std::string>& args, size_t count, ControlState*& control) {
    // Checks run in order: argument count, an open dialog, a numeric id, that id on the top
    // dialog, then enabled; the first failure's text comes back, and empty means the control is
    // usable.
    if (args.size() != count) return count == 1 ? "expects ID" : "expects ID INDEX";
    if (Engine().open.empty()) return "no dialog is open to take it";
    int id = 0;
    if (!ParseNumber(args[0], id)) return "expects a control id";
    // open is kept bottom first, so back() is the dialog a script acts on.
    control = Engine().open.back()->Find(id);
    if (!control) return "the top dialog has no control " + args[0];
    if (!control->enabled) return "control " + args[0] + " is disabled";
    return {};
}

// The notification is posted, so a dialog it opens runs in the loop, not
// inside this script line.
std::string Click(const std::vector<std::string>& args) {
    ControlState* c = nullptr;
    if (std::string error = TopControl(args, 1, c); !error.empty()) return error;
    // Check boxes and radio buttons pass, but they only report the click; their mark is left for
    // the program to set.
    if (c->kind == ControlKind::Static || c->kind == ControlKind::GroupBox) return "control " + args[0] + " takes no taps";
    // The command's word packs the control id with the click code, and the id goes again in the
    // last parameter.
    Post(Engine().open.back()->handle, kMsgCommand, CommandParam(c->id, kNotifyClick), c->id);
    return {};
}

std::string Select(const std::vector<std::string>& args) {
    ControlState* c = nullptr;
    if (std::string error = TopControl(args, 2, c); !error.empty()) return error;
    if (c->kind != ControlKind::ListBox && c->kind != ControlKind::ComboBox) return "control " + args[0] + " is no list";
    int index = 0;
    // Valid indices run from 0 to size minus one: with three items "2" is taken, and "3" or "-1"
    // is refused.
    if (!ParseNumber(args[1], index) || index < 0 || index >= static_cast<int>(c->items.size())) {
        return "no item " + args[1] + " in control " + args[0];
    }
    WindowHandle dialog = Engine().open.back()->handle;
    // The selection is stored before the notification is posted, so the procedure sees the new
    // index when it reads it; a combo box's dropped list is closed as well.
    SetListSelection(dialog, c->id, index);
    c->dropped = false;
    Post(dialog, kMsgCommand, CommandParam(c->id, kNotifySelChange), c->id);
    return {};
}

std::string ControlJson(const ControlState& c) {
    std::string out = "{\"id\":" + std::to_string(c.id) + ",\"kind\":\"" + KindName(c.kind) + "\"";
    // A combo box with a selection shows that item's text; with selected at -1, or for other
    // kinds, the control's own text is used.
    std::string text = c.kind == ControlKind::ComboBox && c.selected >= 0 ? c.items[static_cast<size_t>(c.selected)] : c.text;
    out += ",\"text\":" + JsonQuoted(text);
    out += std::string(",\"checked\":") + (c.checked ? "true" : "false");
    out += std::string(",\"enabled\":") + (c.enabled ? "true" : "false");
    if (c.kind == ControlKind::ListBox || c.kind == ControlKind::ComboBox) {
        out += ",\"items\":[";
        for (size_t i = 0; i < c.items.size(); ++i) out += (i ? "," : "") + JsonQuoted(c.items[i]);
        out += "],\"selected\":" + std::to_string(c.selected) + ",\"top\":" + std::to_string(c.top);
    }
    if (c.kind == ControlKind::ScrollBar) {
        out += ",\"position\":" + std::to_string(c.scroll.position) + ",\"max\":" + std::to_string(c.scroll.max);
    }
    return out + "}";
}

}  // namespace

void RegisterDialogScriptCommands() {
    RegisterScriptCommand("click", Click);
    RegisterScriptCommand("select", Select);
}

std::string DialogsJson() {
    std::string out = "[";
    bool first = true;
    // Dialogs come out bottom first, so the last object is the one click and select act on.
    for (const auto& d : Engine().open) {
        out += first ? "" : ",";
        first = false;
        out += "{\"caption\":" + JsonQuoted(d->caption) + ",\"controls\":[";
        for (size_t i = 0; i < d->controls.size(); ++i) out += (i ? "," : "") + ControlJson(d->controls[i]);
        out += "]}";
    }
    return out + "]";
}

void ShowSystemMessage(std::string_view text, std::string_view title) {
    DialogTemplate box;
    box.caption = std::string(title);
    box.rect = {10, 90, 230, 230};
    box.controls = {
        {-1, ControlKind::Static, std::string(text), {6, 8, 212, 76}, kStyleMultiLine | kStyleCentre},
        {1, ControlKind::Button, "OK", {70, 84, 148, 84 + kButtonHeight}, kStyleNone},
    };
    // The label has id -1 and the only button has id 1, so a command from id 1 ends the box with
    // result 1; every other message returns 0.
    RunDialog(box, kMainWindow, [](WindowHandle dialog, MessageId message, WParam w, LParam) -> LResult {
        if (message == kMsgCommand && CommandId(w) == 1) EndDialog(dialog, 1);
        return 0;
    });
}

}  // namespace platform
