#pragma once
// Dialog templates: what a resource script held. Each subsystem registers its
// own templates by name or number; a dialog is made from one at run time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CanvasTypes.h"

namespace platform {

enum class ControlKind : uint8_t {
    Button,
    CheckBox,     // program-driven: a tap reports a click, the program sets the mark
    RadioButton,  // program-driven as well
    Static,
    Edit,
    ListBox,
    ComboBox,
    ScrollBar,  // vertical
    GroupBox,
};

// Style bits of a control.
enum ControlStyle : uint32_t {
    kStyleNone = 0,
    kStyleSorted = 1,      // list and combo box: items are kept in case-blind order
    kStyleDigitsOnly = 2,  // edit box: only digits can be typed
    kStyleCentre = 4,      // static text: centred
    kStyleBold = 8,        // static text: bold (titles)
    kStyleDisabled = 16,   // starts disabled
    kStyleMultiLine = 32,  // static text: wraps at words and at '\n'
    kStyleTitle = 64,      // static text: white on the title bar's colour
};

struct ControlTemplate {
    int id = 0;  // -1 for labels nobody addresses
    ControlKind kind = ControlKind::Static;
    std::string text;  // Windows-1252
    Rect rect;         // in the dialog's client area (below its title bar)
    uint32_t style = kStyleNone;
};

struct DialogTemplate {
    std::string caption;  // empty: no title bar
    Rect rect;            // the whole dialog on the 240 x 320 screen
    std::vector<ControlTemplate> controls;
};

// A template's key: a name ("MessBox") or a number (1146).
struct DialogName {
    std::string name;
    int number = -1;
    DialogName(const char* text) : name(text) {}  // NOLINT: names read like resources
    DialogName(std::string text) : name(std::move(text)) {}
    DialogName(int id) : number(id) {}
    bool operator==(const DialogName&) const = default;
};

// Registering a name again replaces its template (user-interface thread).
void RegisterDialogTemplate(const DialogName& key, DialogTemplate dialog);
const DialogTemplate* FindDialogTemplate(const DialogName& key);

// Sizes that a finger can hit on the 240 x 320 screen.
inline constexpr int kTitleBarHeight = 22;
inline constexpr int kButtonHeight = 28;
inline constexpr int kListItemHeight = 22;
inline constexpr int kScrollBarWidth = 18;

}  // namespace platform
