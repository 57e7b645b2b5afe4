#pragma once
// How the settings dialogs and menu pages are laid out on the 240 x 320
// screen: one column of finger-sized boxes and buttons, groups framed, the
// closing buttons in one row at the bottom.
#include <initializer_list>

#include "platform/Dialog.h"

namespace settings::layout {

inline constexpr int kRowHeight = 26;
inline constexpr int kBottomRowTop = 264;

struct ButtonSpec {
    int id;
    const char* text;
    uint32_t style = platform::kStyleNone;
};

platform::DialogTemplate FullScreen(const char* caption);
// A frame titled `text` around `rows` rows starting at `top`; answers the
// top of the first row inside it.
int AddGroup(platform::DialogTemplate& d, const char* text, int top, int rows);
void AddCheckBox(platform::DialogTemplate& d, int id, const char* text, int top);
// Radio buttons side by side in one row.
void AddRadioRow(platform::DialogTemplate& d, std::initializer_list<ButtonSpec> buttons, int top);
void AddBottomRow(platform::DialogTemplate& d, std::initializer_list<ButtonSpec> buttons);
// A menu page: a column of wide buttons, each ending the page with its id.
platform::DialogTemplate MenuPage(const char* caption, std::initializer_list<ButtonSpec> buttons);
// The procedure of a menu page: a tapped button ends the page with its id.
platform::LResult MenuPageProcedure(platform::WindowHandle page, platform::MessageId message, platform::WParam w,
                                    platform::LParam);
// Registers `make()` under `name` unless a template is registered already.
template <typename Make>
void EnsureTemplate(const platform::DialogName& name, Make make) {
    if (!platform::FindDialogTemplate(name)) platform::RegisterDialogTemplate(name, make());
}

}  // namespace settings::layout

namespace settings {
// The two halves of RegisterSettingsDialogTemplates.
void RegisterCheckBoxDialogTemplates();
void RegisterChoiceDialogTemplates();
}  // namespace settings
